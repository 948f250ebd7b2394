/*
 * Lays out four large buttons in a two by two grid and turns a tap on one of them into the bed
 * number of the next room. The touch listener first stores the touch in node space as touchPoint,
 * and the began handler then tests the buttons against that point. A hit drops the button's
 * opacity to 254, writes the shared Which_bed and asks the director for the room scene, whose
 * initialiser reads that number.
 */
#include "game/room/DummyLevel.h"

#include "engine/director.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneSteps.h"

namespace {
// Two columns 300 apart, two rows 300 apart, from the top left.
constexpr eng::Vec2 kFirstButton{200.f, 545.f};
constexpr float kButtonSpacing = 300.f;
constexpr float kButtonScale = 5.f;
}  // namespace

std::unique_ptr<eng::Scene> DummyLevel::createScene() {
    return makeScreenScene<DummyLevel>();
}

void DummyLevel::describeState(std::vector<std::pair<std::string, int>>& out) const {
    int tapped = 0;
    // Opacity 254 is the mark a tap leaves; 0 is reported while no button carries it.
    for (int b = 1; b <= 4; ++b) tapped = roomButton[b]->getOpacity() == 254 ? b : tapped;
    out.emplace_back("buttonTapped", tapped);
}

bool DummyLevel::init() {
    if (!eng::Layer::init()) return false;
    for (int b = 1; b <= 4; ++b) {
        // Column (b - 1) % 2, row (b - 1) / 2: button 2 is at (500, 545), button 3 at (200, 245).
        const eng::Vec2 at{kFirstButton.x + kButtonSpacing * static_cast<float>((b - 1) % 2),
                           kFirstButton.y - kButtonSpacing * static_cast<float>((b - 1) / 2)};
        roomButton[b] = steps::addSprite(this, "CloseNormal.png", at, 0);
        roomButton[b]->setScale(kButtonScale);
    }
    auto touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](const eng::Touch& t) {
        touchPoint = convertToNodeSpace(t.getLocation());
        return onTouchBegan(t);
    };
    touches->onTouchMoved = [this](const eng::Touch& t) {
        touchPoint = convertToNodeSpace(t.getLocation());
    };
    touches->onTouchEnded = [this](const eng::Touch& t) {
        touchPoint = convertToNodeSpace(t.getLocation());
    };
    addTouchListener(std::move(touches));
    auto keys = eng::KeyListener::create();
    keys->onKeyReleased = [](int) {};
    addKeyListener(std::move(keys));
    return true;
}

bool DummyLevel::onTouchBegan(const eng::Touch&) {
    // One room per chooser: a tap while the change to the room is pending would set the bed of a
    // room that is not the one being built.
    eng::Director& director = eng::Director::instance();
    if (director.isSceneChangePending()) return true;
    for (int b = 1; b <= 4; ++b) {
        eng::Sprite* button = roomButton[b];
        if (button->getOpacity() != 255 || !steps::hit(button, touchPoint)) continue;
        button->setOpacity(254);
        // Set before the change is requested, so the number is in place whenever the director
        // builds the room.
        Which_bed = b;
        director.replaceScene(&RoomCleaningView::createScene);
        break;
    }
    return true;
}
