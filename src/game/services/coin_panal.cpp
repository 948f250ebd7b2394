/*
 * Puts three buttons over a screen and turns taps and the back key into actions. init places the
 * sprites and registers the layer for touches and keys. A tap on the level or next button starts a
 * pulse whose last step calls Replace_Level or Replace_Next, while the more-games tap acts at
 * once. The back key goes straight to Replace_Level. The globals open_check and LEVELNO decide
 * whether a popup may open and which chapter comes next.
 */
#include "game/services/coin_panal.h"

#include <limits>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "game/services/GameState.h"
#include "game/services/Listeners.h"
#include "game/services/Velmora.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Loading_AD.h"

coin_panal::~coin_panal() = default;

bool coin_panal::init() {
    if (!eng::Layer::init()) return false;

    // Scaled to zero, so it is never seen: it exists to carry the delay action that onKeyReleased
    // uses as its clock.
    BackKeyTimer = addChild(eng::Sprite::create("level_button.png"));
    BackKeyTimer->setPosition(0.f, 0.f);
    BackKeyTimer->setScale(0.f);
    NextButton = addChild(eng::Sprite::create("next_button.png"));
    // The home is at y -300, and nothing in this class moves the button from there.
    NextButton->setPosition(kNextButtonHome);
    LevelButton = addChild(eng::Sprite::create("level_button.png"));
    LevelButton->setPosition(kLevelButtonHome);
    MoreGamesButton = addChild(eng::Sprite::create("Moregames.png"));
    MoreGamesButton->setPosition(kMoreGamesHome);

    listenForTouches(*this, false);

    keys_ = listenForKeys(*this);
    // The listener stays off until EnabledKeyBack runs 1.5 s later, so an early back press does
    // nothing.
    keys_->setEnabled(false);

    scheduleOnce(&coin_panal::EnabledKeyBack, kKeyBackDelay);
    return true;
}

void coin_panal::EnabledKeyBack(float) {
    keys_->setEnabled(true);
}

bool coin_panal::onTouchBegan(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
    auto hit = [this](eng::Sprite* b) {
        // A button with a running action takes no tap, so a second tap during the pulse cannot
        // queue its callback twice.
        return b->getBoundingBox().containsPoint(touchPoint) && b->getNumberOfRunningActions() == 0;
    };
    if (hit(LevelButton)) {
        eng::Audio::instance().playEffect("tapbutton.mp3");
        pressPulse(LevelButton, &coin_panal::Replace_Level);
    } else if (hit(NextButton)) {
        eng::Audio::instance().playEffect("tapbutton.mp3");
        pressPulse(NextButton, &coin_panal::Replace_Next);
    } else if (hit(MoreGamesButton)) {
        eng::Audio::instance().playEffect("tapbutton.mp3");
        Velmora::showMoreApps();
    }
    return true;
}

void coin_panal::onTouchMoved(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}
void coin_panal::onTouchEnded(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}

// Two scalings of 0.2 s each come first, so the callback runs about 0.4 s after the tap.
void coin_panal::pressPulse(eng::Sprite* button, void (coin_panal::*then)()) {
    button->runAction(
        eng::Sequence::create(eng::easeBackOut(eng::ScaleTo::create(0.2f, 1.1f)),
                              eng::easeBackOut(eng::ScaleTo::create(0.2f, 1.0f)),
                              eng::CallFunc::create([this, then] { (this->*then)(); })));
}

void coin_panal::Replace_Level() {
    if (open_check != 0) return;
    // A popup opened under a scene change would go with its screen and leave the game paused.
    eng::Director& director = eng::Director::instance();
    if (director.isSceneChangePending()) return;
    eng::Audio& audio = eng::Audio::instance();
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    director.pause();
    if (auto popup = Exit_PopUp_Ad_View::create()) addChild(std::move(popup), kPopupDepth);
}

void coin_panal::Replace_Next() {
    // A refused change must not count a chapter.
    eng::Director& director = eng::Director::instance();
    if (director.isSceneChangePending()) return;
    // The count stops at its maximum rather than overflow.
    if (LEVELNO < std::numeric_limits<int>::max()) ++LEVELNO;
    // LEVELNO must be raised before this: Loading_AD picks the chapter from it.
    director.replaceScene(&Loading_AD::createScene);
    NextButton->setOpacity(254);
}

void coin_panal::onKeyReleased(int keyCode) {
    if (keyCode != eng::kKeyBack) return;
    // The delay started below keeps this count above zero for 2 s, and releases in that time are
    // dropped. It starts even when open_check kept the popup from opening.
    if (BackKeyTimer->getNumberOfRunningActions() > 0) return;
    if (open_check == 0) Replace_Level();
    BackKeyTimer->runAction(eng::DelayTime::create(kKeyBackDebounce));
}
