/*
 * Builds the title layer with the title above the screen and the play button below it, then brings
 * both in through actions and four one-shot timers measured from init. The first touch on the play
 * button drops its opacity from 255 to 254. That value locks the button against a second tap and
 * also serves as the stage that describeState reports. The touch starts a particle burst, and 0.6
 * s later Redirect_Method replaces the scene with Level_Screen.
 */
#include "game/shell/MainScreen.h"

#include <string>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Listeners.h"
#include "game/services/SceneFactory.h"
#include "game/services/Velmora.h"
#include "game/services/coin_panal.h"
#include "game/shell/Level_Screen.h"

namespace {

// Keeps the coin panel above the sprites, although it is added before them.
constexpr int kOverlayDepth = 10;
constexpr eng::Vec2 kLevelButtonOff{3347.77f, 716.4f};
constexpr eng::Vec2 kMoreGames{924.85f, 94.8f};
constexpr eng::Vec2 kBackground{512.f, 384.f};
constexpr eng::Vec2 kTitleStart{427.49f, 1200.f};
constexpr eng::Vec2 kTitleHome{427.49f, 606.f};
constexpr eng::Vec2 kPlayStart{410.14f, -228.8f};
constexpr eng::Vec2 kPlayHome{410.14f, 271.2f};
constexpr float kRedirectDelay = 0.6f;

// Timed steps, measured from the initialiser.
struct TimedStep {
    float at;
    void (MainScreen::*step)();
    const char* key;
};

}  // namespace

std::unique_ptr<eng::Scene> MainScreen::createScene() {
    return makeScreenScene<MainScreen>();
}

// The panel is a child of this layer and dies with it, so the global slot that init filled is
// given back here.
MainScreen::~MainScreen() {
    releaseSlot(Coin_Main, coin_);
}

void MainScreen::describeState(std::vector<std::pair<std::string, int>>& out) const {
    // Stage is 1 only at exactly 254, the value onTouchBegan sets; the null check covers a query
    // before init has made the button.
    out.emplace_back("stage", playButton && playButton->getOpacity() == 254 ? 1 : 0);
    out.emplace_back("touchLock", 0);
}

bool MainScreen::init() {
    if (!eng::Layer::init()) return false;

    coin_ = addChild(coin_panal::create(), kOverlayDepth);
    Coin_Main = coin_;
    coin_->LevelButton->setPosition(kLevelButtonOff);
    coin_->MoreGamesButton->setPosition(kMoreGames);

    eng::Audio& audio = eng::Audio::instance();
    for (const char* s : {"p3_buttonDown1.mp3", "tools_comes.mp3", "button_sound.mp3"})
        audio.preloadEffect(s);

    background = addChild(eng::Sprite::create("bg45qelb.png"));
    background->setPosition(kBackground);
    title = addChild(eng::Sprite::create("titleqelb.png"));
    title->setPosition(kTitleStart);
    playButton = addChild(eng::Sprite::create("btnqelb.png"));
    playButton->setPosition(kPlayStart);

    // The move takes 1.0 s, so the title is at rest before titleIdles starts at 1.4 s and the two
    // never compete for its position.
    title->runAction(eng::easeBackInOut(eng::MoveTo::create(1.0f, kTitleHome)));

    viewScale(this);

    // The rise runs from 0.7 s to 1.7 s, so the turn at 1.2 s overlaps it. That works because one
    // changes the position and the other the rotation and scale.
    static constexpr TimedStep kSteps[] = {
        {0.5f, &MainScreen::toolsComes, "MainScreen.sound"},
        {0.7f, &MainScreen::playRises, "MainScreen.rise"},
        {1.2f, &MainScreen::playTurns, "MainScreen.turn"},
        {1.4f, &MainScreen::titleIdles, "MainScreen.idle"},
    };
    for (const TimedStep& s : kSteps) {
        scheduleOnce([this, step = s.step](float) { (this->*step)(); }, s.at, s.key);
    }

    listenForTouches(*this, true);
    listenForKeys(*this);
    return true;
}

void MainScreen::toolsComes() {
    eng::Audio::instance().playEffect("tools_comes.mp3");
}

void MainScreen::playRises() {
    playButton->runAction(eng::easeBackInOut(eng::MoveTo::create(1.0f, kPlayHome)));
}

void MainScreen::playTurns() {
    eng::Audio::instance().playEffect("tools_comes.mp3");
    // Two full turns: a rotate-to 720 would take the shorter way and not turn at all.
    playButton->runAction(eng::RotateBy::create(0.8f, 720.f));
    // Runs beside the turn as a separate action, so the pulse starts at once instead of waiting
    // for the 0.8 s rotation.
    playButton->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(0.7f, 1.05f, 0.95f), eng::ScaleTo::create(0.7f, 0.95f, 1.0f))));
}

// One round lasts 0.7 + 0.7 + 0.5 + 0.9 + 0.1 = 2.9 s. The jump lands on kTitleHome, where the
// title already stands, so repeated rounds cause no drift.
void MainScreen::titleIdles() {
    title->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(0.7f, 1.05f, 0.95f), eng::ScaleTo::create(0.7f, 0.95f, 1.0f),
        eng::DelayTime::create(0.5f), eng::JumpTo::create(0.9f, kTitleHome, 20.f, 2),
        eng::DelayTime::create(0.1f))));
}

bool MainScreen::onTouchBegan(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
    // The bounding box is in the layer's coordinates, hence the converted point. Without the
    // opacity test a second tap would show the banner again and schedule the redirect again.
    if (playButton->getBoundingBox().containsPoint(touchPoint) && playButton->getOpacity() == 255) {
        Velmora::showBannerAdsTop();
        eng::Audio::instance().playEffect("p3_buttonDown1.mp3");
        playButton->setOpacity(254);
        auto burst = eng::ParticleSystem::create("activitySelection.plist");
        burst->setPosition(playButton->getPosition());
        burst->setScale(1.f);
        playBurst = addChild(std::move(burst));
        scheduleOnce(&MainScreen::Redirect_Method, kRedirectDelay);
    }
    return true;
}

void MainScreen::onTouchMoved(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}
void MainScreen::onTouchEnded(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}

void MainScreen::onKeyReleased(int) {
    eng::Director::instance().end();
}

void MainScreen::Redirect_Method(float) {
    eng::Director::instance().replaceScene(&Level_Screen::createScene);
}
