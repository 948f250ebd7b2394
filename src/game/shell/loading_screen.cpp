/*
 * Lays out the splash and runs it as a chain. The title's opening sequence ends by scheduling
 * progressbar_fill_start, which starts the repeating progress_done; that fills the bar, then stops
 * itself and sends the play button up. The button has no enabled flag: its place below the screen
 * is what keeps it out of reach until the bar is full. A touch on it replaces the scene with
 * MainScreen, while the more-games button answers throughout.
 */
#include "game/shell/loading_screen.h"

#include <cstdio>

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/services/BannerFit.h"
#include "game/services/Listeners.h"
#include "game/services/SceneFactory.h"
#include "game/services/Velmora.h"
#include "game/shell/MainScreen.h"

namespace {

constexpr eng::Vec2 kBackground{512.f, 384.f};
constexpr eng::Vec2 kTitle{493.07f, 480.f};
constexpr eng::Vec2 kMoreGames{74.f, 70.f};
constexpr float kMoreGamesScale = 0.8f;
constexpr eng::Vec2 kProgressFrame{512.f, 236.f};
constexpr eng::Vec2 kProgressBar{264.11f, 266.4f};
constexpr eng::Vec2 kLabel{512.f, 295.2f};
constexpr eng::Vec2 kPlayStart{501.18f, -200.f};
constexpr eng::Vec2 kPlayHome{501.18f, 99.6f};
constexpr eng::Vec2 kAnimation{549.86f, 154.8f};

// Equals the title's sequence, 1.0 + 3 x 0.5 s, so the label and the animation appear just before
// the bar starts to move. Change the two together.
constexpr float kShowLoading = 2.5f;
constexpr float kFillStartDelay = 0.1f;
constexpr float kTick = 0.1f;
// At 2 percent per 0.1 s tick the bar needs 50 ticks, about 5 s, from empty to full.
constexpr float kStep = 2.f;
constexpr const char* kClick = "button_sound.mp3";

}  // namespace

std::unique_ptr<eng::Scene> loading_screen::createScene() {
    return makeScreenScene<loading_screen>();
}

loading_screen::~loading_screen() = default;

// The number is padded to three places, so the text has four characters from "  2%" to "100%". The
// buffer has room to spare, and snprintf would cut longer text short, not overrun it.
std::string loading_screen::percentText(float percentage) {
    char text[16];
    std::snprintf(text, sizeof text, "%3.0f%%", static_cast<double>(percentage));
    return text;
}

void loading_screen::describeState(std::vector<std::pair<std::string, int>>& out) const {
    // The cast drops any fraction. Before init has made the bar the stage is 0.
    out.emplace_back("stage", static_cast<int>(progressBar ? progressBar->getPercentage() : 0.f));
    out.emplace_back("touchLock", 0);
}

bool loading_screen::init() {
    if (!eng::Layer::init()) return false;
    viewScale(this);

    background = addChild(eng::Sprite::create("Loding_Screen_Landscape_Bg.png"));
    background->setPosition(kBackground);
    title = addChild(eng::Sprite::create("Loding_Screen_Title.png"));
    title->setPosition(kTitle);

    moreGames = addChild(eng::Sprite::create("loading_button_more_games_.png"));
    moreGames->setPosition(kMoreGames);
    moreGames->setScale(kMoreGamesScale);
    // Shrinks to 0.7 and returns to 0.8, the scale set above, so each one-second round joins the
    // next without a jump.
    moreGames->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.7f), eng::ScaleTo::create(0.5f, 0.8f))));

    progressFrame = addChild(eng::Sprite::create("Loding_Screen_Progress_2.png"));
    progressFrame->setPosition(kProgressFrame);
    auto bar = eng::ProgressBar::create(eng::Sprite::create("Loding_Screen_Progress_1.png"));
    bar->setType(eng::ProgressBar::Type::Bar);
    // With the anchor at the top left, kProgressBar names that corner and not the centre. The
    // midpoint and the change rate make the bar grow from its left edge along x alone, at full
    // height.
    bar->setAnchorPoint({0.f, 1.f});
    bar->setMidpoint({0.f, 1.f});
    bar->setBarChangeRate({1.f, 0.f});
    bar->setPercentage(0.f);
    bar->setPosition(kProgressBar);
    progressBar = addChild(std::move(bar));

    percentLabel = addChild(eng::Label::createWithTTF("0%", "arial.ttf", 50.f));
    percentLabel->setTextColor(eng::Color3B::white());
    percentLabel->setPosition(kLabel);
    percentLabel->setVisible(false);

    playButton = addChild(eng::Sprite::create("loading_play_btn.png"));
    playButton->setPosition(kPlayStart);

    loadingAnimation = addChild(eng::Sprite::create("loading_ani_1.png"));
    loadingAnimation->setPosition(kAnimation);
    loadingAnimation->setVisible(false);
    loadingAnimation->runAction(eng::RepeatForever::create(eng::Animate::create(
        {"loading_ani_1.png", "loading_ani_2.png", "loading_ani_3.png"}, 0.2f)));
    scheduleOnce(
        [this](float) {
            percentLabel->setVisible(true);
            loadingAnimation->setVisible(true);
        },
        kShowLoading, "loading_screen.show");

    // Narrowing the x scale to 0 and widening it again looks like a flip. The fill is started from
    // the end of this sequence, so lengthening it also delays the bar.
    title->runAction(eng::Sequence::create(
        eng::DelayTime::create(1.0f), eng::ScaleTo::create(0.5f, 1.f, 1.f),
        eng::ScaleTo::create(0.5f, 0.f, 1.f), eng::ScaleTo::create(0.5f, 1.f, 1.f),
        eng::CallFunc::create(
            [this] { scheduleOnce(&loading_screen::progressbar_fill_start, kFillStartDelay); })));

    listenForTouches(*this, true);
    return true;
}

void loading_screen::progressbar_fill_start(float) {
    schedule(&loading_screen::progress_done, kTick);
}

// The test comes before the step: tick 50 sets 100 and shows "100%", and tick 51 takes the closing
// branch. The full bar is therefore seen for one tick before the label goes.
void loading_screen::progress_done(float) {
    if (progressBar->getPercentage() < 100.f) {
        progressBar->setPercentage(progressBar->getPercentage() + kStep);
        percentLabel->setString(percentText(progressBar->getPercentage()));
        return;
    }
    percentLabel->setVisible(false);
    loadingAnimation->setVisible(false);
    // Without this the closing branch would run again on every tick and keep adding moves to the
    // play button.
    unschedule(&loading_screen::progress_done);
    playButton->runAction(eng::easeBackOut(eng::MoveTo::create(1.0f, kPlayHome)));
}

bool loading_screen::onTouchBegan(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
    eng::Audio& audio = eng::Audio::instance();
    if (playButton->getBoundingBox().containsPoint(touchPoint)) {
        Velmora::ShowOverlayAD();
        audio.playEffect(kClick);
        eng::Director::instance().replaceScene(&MainScreen::createScene);
    }
    if (moreGames->getBoundingBox().containsPoint(touchPoint)) {
        // Stopping must come first, or it would cut off the click played on the next line.
        audio.stopAllEffects();
        audio.playEffect(kClick);
        moreGames->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.9f),
                                                   eng::ScaleTo::create(0.1f, 1.0f)));
        Velmora::showMoreApps();
    }
    return true;
}

void loading_screen::onTouchMoved(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}
void loading_screen::onTouchEnded(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}
