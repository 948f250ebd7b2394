// Splash, title, package selection and the developer level picker.
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/services/coin_panal.h"
#include "game/shell/LevelScreen.h"
#include "game/shell/Level_Screen.h"
#include "game/shell/MainScreen.h"
#include "game/shell/loading_screen.h"
#include "shell_support.h"

namespace shell_test {
namespace {

using SplashTest = ShellTest;

// The number is padded with spaces to three places, so 2, 50 and 100 give strings of equal length
// and the text keeps its width while the bar fills. The cases are whole values, so rounding is not
// covered here.
TEST_F(SplashTest, PercentTextIsAWholeNumberInThreeCharactersAndAPercentSign) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{2.f, "  2%"}, Case{50.f, " 50%"}, Case{100.f, "100%"}}) {
        EXPECT_EQ(loading_screen::percentText(c.value), c.text) << c.value;
    }
}

TEST_F(SplashTest, BarTicksFromTwoPointSixSecondsAndThePlayButtonRisesAfterTheFiftiethTick) {
    bareEngine();
    run(&loading_screen::createScene);
    auto* s = layer<loading_screen>();
    // A frame is a sixtieth of a second, so 149 frames stop one short of 2.5 s and the next one
    // must show both nodes. They appear 0.1 s before the bar's own start at 2.6 s.
    frames(149);  // 2.483 s
    EXPECT_FALSE(s->percentLabel->isVisible());
    EXPECT_FALSE(s->loadingAnimation->isVisible());
    frames(1);
    EXPECT_TRUE(s->percentLabel->isVisible());
    EXPECT_TRUE(s->loadingAnimation->isVisible());
    seconds(0.2);  // 2.7 s: the first tick
    EXPECT_FLOAT_EQ(s->progressBar->getPercentage(), 2.f);
    EXPECT_EQ(s->percentLabel->getString(), "  2%");
    // Each tick takes 0.1 s and adds 2 %. The 24 ticks run here make 25 in all, 50 % at 5.1 s; the
    // next 25 reach 100 % at 7.6 s, and one more tick hides the label and the animation.
    seconds(2.4);
    EXPECT_EQ(s->percentLabel->getString(), " 50%");
    seconds(2.5);
    EXPECT_EQ(s->percentLabel->getString(), "100%");
    // Reaching 100 % does not move the button yet: it is still below the screen until the closing
    // tick has run.
    EXPECT_EQ(s->playButton->getPositionY(), -200.f);
    seconds(0.1);  // the tick after 100 %
    EXPECT_FALSE(s->percentLabel->isVisible());
    EXPECT_FALSE(s->loadingAnimation->isVisible());
    // The rise is over within this second. The second after it shows that the bar stays at 100 %
    // and no tick runs on past the end.
    seconds(1.0);
    EXPECT_EQ(s->playButton->getPosition(), (eng::Vec2{501.18f, 99.6f}));
    seconds(1.0);
    EXPECT_FLOAT_EQ(s->progressBar->getPercentage(), 100.f);
}

TEST_F(SplashTest, MoreGamesStopsEffectsClicksPulsesAndOpensMoreApps) {
    bareEngine();
    run(&loading_screen::createScene);
    frames(1);
    // A looping effect does not end by itself, so one live effect after the tap means the loop was
    // stopped and the click started after that. With the order reversed the click would be
    // silenced too and the count would be 0.
    eng::Audio::instance().playEffect("long.mp3", true);
    tap({74.f, 70.f});
    EXPECT_EQ(eng::Audio::instance().liveEffects(), 1u);  // only the click
    EXPECT_EQ(played().back(), "button_sound.mp3");
    EXPECT_EQ(adCalls(), std::vector<std::string>({"moreApps"}));
    EXPECT_EQ(screen(), "loading_screen");
    // Unlike the title's play button, this one answers every tap, so the second tap adds a second
    // ad call.
    tap({74.f, 70.f});
    EXPECT_EQ(adCount("moreApps"), 2);
}

TEST_F(SplashTest, BackKeyDoesNothing) {
    bareEngine();
    run(&loading_screen::createScene);
    seconds(3.0);
    // At 3.0 s the bar is in the middle of its ticks. The two seconds that follow would catch a
    // reaction that comes late, such as a popup or a pause.
    key(eng::kKeyBack);
    seconds(2.0);
    EXPECT_EQ(screen(), "loading_screen");
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(d.isPaused());
}

using TitleTest = ShellTest;

TEST_F(TitleTest, ButtonsArriveOnTheirTimes) {
    bareEngine();
    run(&MainScreen::createScene);
    auto* t = layer<MainScreen>();
    // The design is 1024 wide, so an x of 3347.77 keeps this button far outside the picture: the
    // overlay has it, but the title does not show it.
    EXPECT_EQ(Coin_Main->LevelButton->getPosition(), (eng::Vec2{3347.77f, 716.4f}));
    EXPECT_EQ(Coin_Main->MoreGamesButton->getPosition(), (eng::Vec2{924.85f, 94.8f}));
    EXPECT_EQ(Coin_Main->getLocalZOrder(), 10);
    seconds(0.5);
    EXPECT_EQ(playedCount("tools_comes.mp3"), 1);
    seconds(0.7);
    EXPECT_EQ(playedCount("tools_comes.mp3"), 2);
    EXPECT_EQ(t->title->getPosition(), (eng::Vec2{427.49f, 606.f}));
    seconds(0.5);  // 1.7 s: the play button has risen
    EXPECT_EQ(t->playButton->getPosition(), (eng::Vec2{410.14f, 271.2f}));
    seconds(0.3);  // 2.0 s: two whole turns
    EXPECT_FLOAT_EQ(t->playButton->getRotation(), 720.f);
}

TEST_F(TitleTest, PlayIsOneShotAndLeadsToThePackageSelection) {
    bareEngine();
    run(&MainScreen::createScene);
    auto* t = layer<MainScreen>();
    seconds(2.0);
    tap({410.14f, 271.2f});
    ASSERT_NE(t->playBurst, nullptr);
    EXPECT_EQ(t->playBurst->file(), "activitySelection.plist");
    seconds(0.3);
    // The second tap lands while the title is still on screen, waiting for its change. One sound
    // and one banner call show that it was ignored and not merely overtaken by the new screen.
    tap({410.14f, 271.2f});
    EXPECT_EQ(playedCount("p3_buttonDown1.mp3"), 1);
    EXPECT_EQ(adCount("bannerAdTop"), 1);
    seconds(1.0);
    EXPECT_EQ(screen(), "Level_Screen");
    EXPECT_EQ(changes, std::vector<std::string>({"run MainScreen 1", "replace Level_Screen 1"}));
}

TEST_F(TitleTest, AnyKeyEndsTheProgram) {
    for (int code : {eng::kKeyBack, 42}) {
        // Each code gets a fresh director. Without the reset, the end caused by the back key could
        // satisfy the check for 42, which stands for an ordinary key.
        d.reset();
        bareEngine();
        run(&MainScreen::createScene);
        frames(1);
        key(code);
        EXPECT_TRUE(d.hasEnded()) << code;
    }
}

// The back key on the title opens the leave-level popup on its overlay and ends the program in
// the same release; an app launched again in this process still gets its popup.
TEST_F(TitleTest, ARelaunchAfterTheBackKeyOnTheTitleOpensThePopupAgain) {
    launch();
    d.replaceScene(&MainScreen::createScene);
    seconds(2.0);
    key(eng::kKeyBack);
    ASSERT_TRUE(d.hasEnded());
    ASSERT_EQ(open_check, 1);
    // Only the director is reset, not the game-wide values, because those survive when an app is
    // launched again in the same process. Adding resetGameState() here would hide a popup flag
    // left at 1.
    d.reset();
    launch();
    d.replaceScene(&Level_Screen::createScene);
    seconds(2.0);
    ASSERT_EQ(screen(), "Level_Screen");
    key(eng::kKeyBack);
    EXPECT_EQ(open_check, 1);
    // open_check alone could still hold the 1 of the first run; the pause shows that a popup was
    // opened now.
    EXPECT_TRUE(d.isPaused());
}

using PackageTest = ShellTest;

constexpr eng::Vec2 kSingle{216.34f, 500.f};
constexpr eng::Vec2 kCouple{512.f, 350.f};
constexpr eng::Vec2 kFamily{813.07f, 500.f};
constexpr eng::Vec2 kHome{111.77f, 711.6f};

// The values are set in steps: the kind in the tap's own frame, the lead one frame later (0.02 s
// rounds to one frame), and the screen change only after that. Reception therefore finds both
// values in place.
TEST_F(PackageTest, FamilyTapSetsTheKindAtOnceAndTheLeadBeforeReception) {
    bareEngine();
    eng::setArc4randomSource([] { return 0u; });
    run(&Level_Screen::createScene);
    frames(1);
    tap(kFamily);
    EXPECT_EQ(whichlevelSelect, 3);
    EXPECT_EQ(charcterSelction, 0);
    seconds(0.02);
    EXPECT_EQ(charcterSelction, 1);
    EXPECT_EQ(screen(), "Level_Screen");
    seconds(0.1);
    EXPECT_EQ(screen(), "ReceptionView");
}

TEST_F(PackageTest, LeadDrawsCoverTheirRanges) {
    struct Case {
        eng::Vec2 where;
        uint32_t draw;
        int lead;
    };
    // A single's lead is the draw modulo 6 plus 1, so 5 gives 6 and 6 wraps round to 1. The couple
    // and the family use the lowest bit plus 1: 6 gives 1, while 7 and 3 give 2.
    const Case cases[] = {{kSingle, 0u, 1}, {kSingle, 5u, 6}, {kSingle, 6u, 1},
                          {kCouple, 6u, 1}, {kCouple, 7u, 2}, {kFamily, 3u, 2}};
    for (const Case& c : cases) {
        d.reset();
        bareEngine();
        eng::setArc4randomSource([draw = c.draw] { return draw; });
        run(&Level_Screen::createScene);
        frames(1);
        tap(c.where);
        seconds(0.05);
        EXPECT_EQ(charcterSelction, c.lead) << c.where.x << " " << c.draw;
    }
}

TEST_F(PackageTest, OnlyTheFirstPackageTapIsTaken) {
    bareEngine();
    // The draws differ so that the leads tell the taps apart: 2 gives the couple lead 1, while 4
    // would give a single lead 5.
    uint32_t draws[] = {2u, 4u};
    int next = 0;
    eng::setArc4randomSource([&] { return draws[next++ % 2]; });
    run(&Level_Screen::createScene);
    frames(1);
    tap(kCouple);
    seconds(0.05);
    tap(kSingle);  // would give the couple's reception a single's lead
    seconds(0.05);
    EXPECT_EQ(screen(), "ReceptionView");
    EXPECT_EQ(whichlevelSelect, 2);
    EXPECT_EQ(charcterSelction, 1);
    EXPECT_EQ(adCount("bannerAdTop"), 1);
    EXPECT_EQ(playedCount("button_touch123k.mp3"), 1);
    EXPECT_EQ(changes.size(), 2u);  // the run and one replace
}

TEST_F(PackageTest, PackageTapStartsTheDaysWishesAgain) {
    bareEngine();
    poprandom = 10;
    LEVELNO = 3;
    CoupleVar = 2;
    run(&Level_Screen::createScene);
    frames(1);
    tap(kSingle);
    // Only poprandom goes back to zero. The day number and CoupleVar hold values other than zero
    // beforehand, so a reset that reached too far would show.
    EXPECT_EQ(poprandom, 0);
    EXPECT_EQ(LEVELNO, 3);
    EXPECT_EQ(CoupleVar, 2);
}

TEST_F(PackageTest, HomeButtonClicksAndReturnsToTheTitle) {
    bareEngine();
    run(&Level_Screen::createScene);
    frames(1);
    tap(kHome);
    EXPECT_EQ(screen(), "MainScreen");
    EXPECT_EQ(played(), std::vector<std::string>({"button_touch123k.mp3"}));
    // Going home makes no ad call, unlike a package tap, and leaves the kind at 0.
    EXPECT_EQ(adCalls(), std::vector<std::string>());
    EXPECT_EQ(whichlevelSelect, 0);
}

TEST_F(PackageTest, LayoutAndBobbing) {
    bareEngine();
    run(&Level_Screen::createScene);
    auto* l = layer<Level_Screen>();
    EXPECT_EQ(Coin_Level->LevelButton->getPosition(), (eng::Vec2{3347.77f, 716.4f}));
    EXPECT_EQ(Coin_Level->MoreGamesButton->getPosition(), (eng::Vec2{211.77f, 711.6f}));
    EXPECT_EQ(l->homeButton->getLocalZOrder(), 50);
    seconds(1.3);  // package 1 has risen, packages 2 and 3 are on their way
    // The first package is at rest and is compared as an exact float; the other two are caught in
    // mid-movement, so their interpolated heights get a small tolerance.
    EXPECT_FLOAT_EQ(l->packages[0]->getPositionY(), 612.8f);
    EXPECT_NEAR(l->packages[1]->getPositionY(), 446.8f, 0.01f);
    EXPECT_NEAR(l->packages[2]->getPositionY(), 576.8f, 0.01f);
    EXPECT_EQ(l->packages[2]->getLocalZOrder(), 5);
}

TEST_F(PackageTest, OverlayDestroyedWithTheScreenLeavesNoSlot) {
    bareEngine();
    run(&Level_Screen::createScene);
    frames(1);
    ASSERT_NE(Coin_Level, nullptr);
    tap(kHome);
    // One more frame lets the old screen go. Its overlay must clear its own slot, or Coin_Level
    // would point at a destroyed node, while the title's overlay already fills Coin_Main.
    frames(1);
    EXPECT_EQ(Coin_Level, nullptr);
    EXPECT_NE(Coin_Main, nullptr);
}

using PickerTest = ShellTest;

TEST_F(PickerTest, EachButtonOpensItsScreen) {
    struct Case {
        float x;
        const char* opens;
    };
    for (const Case& c : {Case{200.f, "FoodCharacterView"}, Case{500.f, "LaundryView"},
                          Case{800.f, "ReceptionView"}}) {
        d.reset();
        bareEngine();
        run(&LevelScreen::createScene);
        frames(1);
        ASSERT_EQ(layer<LevelScreen>()->background->pictureName(), "VTQ_FV_1_bg.png");
        tap({c.x, 384.f});
        EXPECT_EQ(screen(), c.opens) << c.x;
        // A depth of 1 means the picker was replaced and not left underneath, so nothing returns
        // to it.
        EXPECT_EQ(d.sceneDepth(), 1u);
    }
}

}  // namespace
}  // namespace shell_test
