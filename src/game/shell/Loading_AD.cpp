/*
 * Shows a filling bar between chapters, then moves on to the chapter that LEVELNO selects. init
 * builds the sprites with the texts hidden and schedules progressbar_fill_start once. That method
 * starts the dots and the repeating progress_done tick, which advances the bar and, once it is
 * full, swaps the ads and replaces the scene. The bar's own percentage decides when loading ends;
 * the integer percentage runs beside it for the label and describeState. No real loading is
 * measured: the pace comes from the constants alone.
 */
#include "game/shell/Loading_AD.h"

#include <string>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/arrival/ReceptionView.h"
#include "game/breakfast/FoodCharacterView.h"
#include "game/campfire/CampFireView.h"
#include "game/laundry/LaundryView.h"
#include "game/pool/Swimming_Pool.h"
#include "game/room/DummyLevel.h"
#include "game/services/GameState.h"
#include "game/services/Listeners.h"
#include "game/services/SceneFactory.h"
#include "game/services/Velmora.h"

namespace {

constexpr eng::Vec2 kBackground{512.f, 384.f};
constexpr eng::Vec2 kFrameParked{-384.f, 90.37f};
constexpr eng::Vec2 kFrameHome{512.f, 170.37f};
// Same point as kFrameHome, so the frame comes to rest around the bar; move both together.
constexpr eng::Vec2 kBar{512.f, 170.37f};
constexpr eng::Vec2 kLoadingText{512.f, 100.f};
constexpr eng::Vec2 kDots[3] = {{591.32f, 94.8f}, {606.32f, 94.8f}, {621.32f, 94.8f}};
constexpr eng::Vec2 kMoreGames{943.77f, 90.f};
constexpr eng::Vec2 kNumberLabel{512.f, 246.f};
constexpr eng::Vec2 kPercentLabel{562.f, 246.f};
constexpr eng::Vec2 kDotsParked{2000.f, 2000.f};
constexpr const char* kFont = "fonts/Arial.ttf";
constexpr float kFontSize = 40.f;

// The frame is home at 1.0 + 0.5 = 1.5 s, before the fill starts at 2.0 s. Filling takes 100 / 2 =
// 50 ticks of 0.1 s, about 5 s, and one more tick leaves the screen.
constexpr float kFrameDelay = 1.0f;
constexpr float kFrameSlide = 0.5f;
constexpr float kFillStart = 2.0f;
constexpr float kTick = 0.1f;
constexpr float kStep = 2.f;

using Factory = std::unique_ptr<eng::Scene> (*)();
// In chapter order: chapter 1 is entry 0, so the result of chapterFor is used less one. The array
// size is tied to kChapters, and a missing entry would be a null factory.
constexpr Factory kChapterScreens[Loading_AD::kChapters] = {
    &ReceptionView::createScene, &LaundryView::createScene,   &FoodCharacterView::createScene,
    &DummyLevel::createScene,    &Swimming_Pool::createScene, &CampFireView::createScene,
};

}  // namespace

std::unique_ptr<eng::Scene> Loading_AD::createScene() {
    return makeScreenScene<Loading_AD>();
}

Loading_AD::~Loading_AD() = default;

// Maps any count onto 1..6. For 6 the remainder is 0, then 0 - 1 + 6 = 5, and 5 + 1 gives chapter
// 6; for 7 it is 1, then 6, which wraps to 0 and gives chapter 1. Adding kChapters keeps the sum
// from going negative: a count of -1 gives -1 - 1 + 6 = 4, so chapter 5.
int Loading_AD::chapterFor(int levelNo) {
    // The remainder first, so that no step overflows at the ends of int.
    return (levelNo % kChapters - 1 + kChapters) % kChapters + 1;
}

void Loading_AD::describeState(std::vector<std::pair<std::string, int>>& out) const {
    out.emplace_back("stage", percentage);
    // Constant, since this layer never locks its touches.
    out.emplace_back("touchLock", 0);
}

bool Loading_AD::init() {
    if (!eng::Layer::init()) return false;
    // The banner makes way for the rectangle ad while the bar fills; progress_done reverses both
    // calls.
    Velmora::hideBannerAds();
    Velmora::showRectangleBanner(Velmora::kRectangleTop);

    background = addChild(eng::Sprite::create("loadingscreen_bgqelb.png"));
    background->setPosition(kBackground);

    barFrame = addChild(eng::Sprite::create("progrss_bar_backqelb.png"));
    barFrame->setPosition(kFrameParked);
    barFrame->runAction(eng::Sequence::create(
        eng::DelayTime::create(kFrameDelay),
        eng::easeElasticInOut(eng::MoveTo::create(kFrameSlide, kFrameHome), 0.3f)));

    auto fill = eng::ProgressBar::create(eng::Sprite::create("proress_bar_frontqelb.png"));
    fill->setType(eng::ProgressBar::Type::Bar);
    fill->setMidpoint({0.f, 1.f});
    // Only the horizontal part changes with the percentage, so the bar keeps its full height and
    // grows from the left, where the midpoint's x of 0 puts it.
    fill->setBarChangeRate({1.f, 0.f});
    fill->setPercentage(0.f);
    fill->setPosition(kBar);
    bar = addChild(std::move(fill));

    loadingText = addChild(eng::Sprite::create("loading_textqelb.png"));
    loadingText->setPosition(kLoadingText);
    // The text, dots and number labels stay hidden until the fill begins, so the "0%" given to the
    // number label below is not seen: the first tick replaces it with "2".
    loadingText->setVisible(false);
    for (size_t i = 0; i < dots.size(); ++i) {
        dots[i] = addChild(eng::Sprite::create("circle_bigqelb.png"));
        dots[i]->setPosition(kDots[i]);
        dots[i]->setVisible(false);
    }

    moreGames = addChild(eng::Sprite::create("more_games_btnqelb.png"));
    moreGames->setPosition(kMoreGames);

    numberLabel = addChild(eng::Label::createWithSystemFont("0%", kFont, kFontSize));
    numberLabel->setPosition(kNumberLabel);
    numberLabel->setTextColor(eng::Color3B::white());
    numberLabel->setVisible(false);
    percentLabel = addChild(eng::Label::createWithSystemFont("%", kFont, kFontSize));
    percentLabel->setPosition(kPercentLabel);
    percentLabel->setTextColor(eng::Color3B::white());
    percentLabel->setVisible(false);

    scheduleOnce(&Loading_AD::progressbar_fill_start, kFillStart);

    listenForTouches(*this, false);
    return true;
}

void Loading_AD::progressbar_fill_start(float) {
    loadingText->setVisible(true);
    // One 2-s cycle: the dots come up at 0, 0.5 and 1 s and all go out at 1.5 s.
    using eng::DelayTime, eng::Show, eng::Hide, eng::Sequence, eng::RepeatForever;
    dots[0]->runAction(RepeatForever::create(Sequence::create(
        Show::create(), DelayTime::create(1.5f), Hide::create(), DelayTime::create(0.5f))));
    // The delays of each dot must add up to the same 2 s, here 0.5 + 1.0 + 0.5, or the three would
    // drift apart as they repeat.
    dots[1]->runAction(RepeatForever::create(
        Sequence::create(Hide::create(), DelayTime::create(0.5f), Show::create(),
                         DelayTime::create(1.0f), Hide::create(), DelayTime::create(0.5f))));
    dots[2]->runAction(RepeatForever::create(
        Sequence::create(Hide::create(), DelayTime::create(1.0f), Show::create(),
                         DelayTime::create(0.5f), Hide::create(), DelayTime::create(0.5f))));
    schedule(&Loading_AD::progress_done, kTick);
}

void Loading_AD::progress_done(float) {
    // The tick that brings the bar from 98 to 100 still returns here, so the full bar stays up for
    // one tick before the screen changes.
    if (bar->getPercentage() < 100.f) {
        numberLabel->setVisible(true);
        percentLabel->setVisible(true);
        bar->setPercentage(bar->getPercentage() + kStep);
        // Must advance by the same amount as the bar, or the number shown would no longer match
        // it. The cast loses nothing while kStep is a whole number.
        percentage += static_cast<int>(kStep);
        numberLabel->setString(std::to_string(percentage));
        return;
    }
    percentLabel->setVisible(false);
    numberLabel->setVisible(false);
    loadingText->setVisible(false);
    for (eng::Sprite* dot : dots) {
        // The blinking is stopped before hiding, since a Show still running in the cycle would
        // bring the dot back.
        dot->stopAllActions();
        dot->setVisible(false);
        dot->setPosition(kDotsParked);
    }
    Velmora::hideRectangleBanner();
    Velmora::showBannerAdsTop();
    Velmora::showInterstitialAds();
    // Ends the tick, so the ad calls above and the scene change below are made only once, even if
    // this layer lives on for some frames.
    unschedule(&Loading_AD::progress_done);
    // Past the sixth chapter the road starts over, so the screen never stays for good.
    eng::Director::instance().replaceScene(kChapterScreens[chapterFor(LEVELNO) - 1]);
}

bool Loading_AD::onTouchBegan(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
    // Tested on every touch, with no lock or running-action check, so repeated taps each open the
    // page, also while the bar fills.
    if (moreGames->getBoundingBox().containsPoint(touchPoint)) {
        Velmora::showMoreApps();
        eng::Audio::instance().playEffect("button_touch123.mp3");
    }
    return true;
}
void Loading_AD::onTouchMoved(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}
void Loading_AD::onTouchEnded(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.getLocation());
}
