/*
 * Lays out three buttons in a row from a table; when a touch on one ends, the running scene is
 * replaced by the one its row names.
 */
#include "game/shell/LevelScreen.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "game/arrival/ReceptionView.h"
#include "game/breakfast/FoodCharacterView.h"
#include "game/laundry/LaundryView.h"
#include "game/services/SceneFactory.h"

namespace {

using Factory = std::unique_ptr<eng::Scene> (*)();
struct Entry {
    float x;
    Factory opens;
};
// Row i belongs to buttons[i], and init loops over the size of buttons, so the table and that
// array must keep the same length and order.
constexpr Entry kEntries[3] = {
    {200.f, &FoodCharacterView::createScene},
    {500.f, &LaundryView::createScene},
    {800.f, &ReceptionView::createScene},
};
constexpr float kButtonsY = 384.f;

}  // namespace

std::unique_ptr<eng::Scene> LevelScreen::createScene() {
    return makeScreenScene<LevelScreen>();
}

LevelScreen::~LevelScreen() = default;

bool LevelScreen::init() {
    if (!eng::Layer::init()) return false;
    background = addChild(eng::Sprite::create("VTQ_FV_1_bg.png"));
    background->setPosition(512.f, 384.f);
    for (size_t i = 0; i < buttons.size(); ++i) {
        eng::Button* b = addChild(eng::Button::create("CloseNormal.png", "CloseNormal.png"));
        b->setPosition(kEntries[i].x, kButtonsY);
        // The factory is captured by value, so the listener depends on neither the loop variable
        // nor this layer.
        b->addTouchEventListener(
            [opens = kEntries[i].opens](eng::Button*, eng::Button::TouchEventType type) {
                if (type == eng::Button::TouchEventType::Ended)
                    eng::Director::instance().replaceScene(opens);
            });
        buttons[i] = b;
    }
    return true;
}
