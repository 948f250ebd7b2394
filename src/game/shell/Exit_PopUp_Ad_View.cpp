/*
 * Builds the popup from constant rows and, on yes or no, undoes what opening it did. coin_panal
 * has already paused the director and the sound when this layer is added; init then sets
 * open_check and swaps the banner for the rectangle ad. Yes and no both clear the flag, restore
 * the top banner and resume, but yes changes to Level_Screen while no stays in the level. More
 * leaves the pause and the flag as they are.
 */
#include "game/shell/Exit_PopUp_Ad_View.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/Listeners.h"
#include "game/services/Velmora.h"
#include "game/shell/Level_Screen.h"

namespace {

struct ButtonRow {
    const char* picture;
    eng::Vec2 position;
};
constexpr ButtonRow kBackdrop{"black_bgqelb.png", {512.f, 384.f}};
constexpr ButtonRow kPanel{"exit_popupqelb.png", {512.f, 118.f}};
constexpr ButtonRow kYes{"yes_btnqelb.png", {905.999f, 600.f}};
constexpr ButtonRow kNo{"no_btnqelb.png", {905.999f, 450.f}};
constexpr ButtonRow kMore{"more_games_btnqelb.png", {905.999f, 300.f}};

constexpr const char* kClick = "button_touch123k.mp3";

}  // namespace

Exit_PopUp_Ad_View::~Exit_PopUp_Ad_View() = default;

bool Exit_PopUp_Ad_View::init() {
    if (!eng::Layer::init()) return false;
    Velmora::hideBannerAds();
    Velmora::showRectangleBanner(Velmora::kRectangleTop);
    // Set after the base init has succeeded, so a popup that fails there does not block later
    // ones.
    open_check = 1;

    using Handler = void (Exit_PopUp_Ad_View::*)(eng::Button*, eng::Button::TouchEventType);
    // Creates one button from its row, passing the same picture twice. A null handler, as for the
    // panel, means no listener is attached.
    auto make = [this](const ButtonRow& row, Handler handler) {
        eng::Button* b = addChild(eng::Button::create(row.picture, row.picture));
        b->setPosition(row.position);
        if (handler) {
            b->addTouchEventListener(
                [this, handler](eng::Button* s, eng::Button::TouchEventType t) {
                    (this->*handler)(s, t);
                });
        }
        return b;
    };
    Backdrop = make(kBackdrop, &Exit_PopUp_Ad_View::touchEvent);
    PopupPanel = make(kPanel, nullptr);
    YesButton = make(kYes, &Exit_PopUp_Ad_View::Yes_touchEvent);
    NoButton = make(kNo, &Exit_PopUp_Ad_View::No_touchEvent);
    MoreButton = make(kMore, &Exit_PopUp_Ad_View::More_touchEvent);

    listenForTouches(*this, false);
    return true;
}

bool Exit_PopUp_Ad_View::onTouchBegan(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
    return true;
}
void Exit_PopUp_Ad_View::onTouchMoved(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}
void Exit_PopUp_Ad_View::onTouchEnded(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}

// The backdrop's handler is empty on purpose of its role here: pressing beside the other buttons
// neither closes the popup nor resumes the game.
void Exit_PopUp_Ad_View::touchEvent(eng::Button*, eng::Button::TouchEventType) {}

void Exit_PopUp_Ad_View::Yes_touchEvent(eng::Button*, eng::Button::TouchEventType type) {
    // Acting on Began alone makes one press run the handler once; the later phases of the same
    // touch return here.
    if (type != eng::Button::TouchEventType::Began) return;
    open_check = 0;
    Velmora::hideRectangleBanner();
    Velmora::showBannerAdsTop();
    eng::Audio& audio = eng::Audio::instance();
    // The level's paused effects are dropped, not carried into the next screen. The click has to
    // start after this call or it would be stopped too.
    audio.stopAllEffects();
    audio.playEffect(kClick);
    eng::Director& director = eng::Director::instance();
    // Undoes the pause made by coin_panal, so the next scene does not begin under a paused
    // director.
    director.resume();
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    director.replaceScene(&Level_Screen::createScene);
}

void Exit_PopUp_Ad_View::No_touchEvent(eng::Button*, eng::Button::TouchEventType type) {
    if (type != eng::Button::TouchEventType::Began) return;
    open_check = 0;
    Velmora::hideRectangleBanner();
    Velmora::showBannerAdsTop();
    eng::Audio& audio = eng::Audio::instance();
    // Unlike yes, the paused effects go on from where they were, since the level continues.
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    audio.playEffect(kClick);
    eng::Director::instance().resume();
    // The layer itself is not removed here; its five buttons are moved to the far point, and the
    // next opening creates a new popup.
    for (eng::Button* b : {Backdrop, YesButton, NoButton, MoreButton, PopupPanel}) {
        b->setPosition(Hand_Indication::kFarPoint);
    }
}

void Exit_PopUp_Ad_View::More_touchEvent(eng::Button*, eng::Button::TouchEventType type) {
    if (type != eng::Button::TouchEventType::Began) return;
    Velmora::showMoreApps();
    eng::Audio::instance().playEffect(kClick);
}
