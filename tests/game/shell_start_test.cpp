// Start-up and life cycle, the game-wide values, and the road from launch to reception.
#include <algorithm>

#include "engine/label.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/services/coin_panal.h"
#include "game/shell/GameApplication.h"
#include "game/shell/Level_Screen.h"
#include "game/shell/MainScreen.h"
#include "game/shell/loading_screen.h"
#include "shell_support.h"

namespace shell_test {
namespace {

using StartTest = ShellTest;

TEST_F(StartTest, LaunchKeepsThePlatformWindowAndStoresTheDeviceFrame) {
    launch({1920.f, 1080.f});
    // The launch helper has already set a window with this name, so finding it again shows that
    // start-up did not put its own in its place.
    EXPECT_EQ(d.getOpenGLView()->name(), "platform");
    EXPECT_EQ(ResolutionSize, (eng::Size{1920.f, 1080.f}));
    EXPECT_EQ(Device_Resosultion_Height, 1080.f);
    EXPECT_EQ(d.getWinSize(), (eng::Size{1024.f, 768.f}));
    EXPECT_FALSE(d.isDisplayStats());
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60.0);
    // Design (512, 384) is the centre of the device screen.
    EXPECT_EQ(d.convertToUI({512.f, 384.f}), (eng::Vec2{960.f, 540.f}));
    // Stretched along each axis on its own: 1.875 across, 1.40625 up, no bars.
    EXPECT_EQ(d.convertToUI({0.f, 768.f}), (eng::Vec2{0.f, 0.f}));
    EXPECT_EQ(d.convertToUI({1024.f, 0.f}), (eng::Vec2{1920.f, 1080.f}));
    // Design y grows upwards and device y downwards: 100 * 1.875 = 187.5 across, and (768 - 668) *
    // 1.40625 = 140.625 down from the top.
    EXPECT_EQ(d.convertToUI({100.f, 668.f}), (eng::Vec2{187.5f, 140.625f}));
    const eng::SurfaceAttributes a = eng::Application::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.samples}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}));
}

TEST_F(StartTest, LaunchMakesAWindowOnlyWhenThereIsNone) {
    // The launch helper is not used here, because it sets a platform window first and the branch
    // that makes one would not run.
    game::startupEntry();
    ASSERT_TRUE(eng::launchApplication(*game::application()));
    ASSERT_NE(d.getOpenGLView(), nullptr);
    EXPECT_EQ(d.getOpenGLView()->name(), GameApplication::kWindowName);
}

TEST_F(StartTest, LaunchRunsTheSplashThenStartsMusicThenPreloadsInOrder) {
    bool splashFirst = false;
    // This takes the place of the fixture's recorder, so changes stays empty in this test. The
    // hook refers to a local variable, which is gone once the body ends; TearDown clears the hook
    // before it resets the engine.
    d.onSceneChange = [&](const char* op, const char* screen, const char*, size_t) {
        // An empty sound record at the moment the splash is run proves the order: music and
        // preloads can only have come afterwards.
        splashFirst = std::string(op) == "run" && std::string(screen) == "loading_screen" &&
                      eng::Audio::instance().calls().empty();
    };
    launch();
    EXPECT_TRUE(splashFirst);
    EXPECT_EQ(screen(), "loading_screen");
    const auto& calls = eng::Audio::instance().calls();
    // Three sound calls come before the preloads, the music start first among them, so preload i
    // is found at index 3 + i.
    ASSERT_EQ(calls.size(), 3u + 17u);
    EXPECT_EQ(calls[0].op, "musicPlay");
    EXPECT_EQ(calls[0].file, "background_music_02.mp3");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FLOAT_EQ(eng::Audio::instance().getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(eng::Audio::instance().getEffectsVolume(), 1.0f);
    for (size_t i = 0; i < 17; ++i) {
        EXPECT_EQ(calls[3 + i].op, "preload");
        EXPECT_EQ(calls[3 + i].file, GameApplication::kPreloaded[i]);
    }
    // The loop compares the calls with the game's own table and would accept a wrong name in it.
    // This one entry is pinned by its text, the space included.
    EXPECT_EQ(calls[3 + 7].file, "Tea Pour.mp3");
}

TEST_F(StartTest, StartupEntryLogsItsNameAndCreatesOneApplication) {
    game::startupEntry();
    eng::Application* first = game::application();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(eng::Application::getInstance(), first);
    game::startupEntry();
    EXPECT_EQ(game::application(), first);
    EXPECT_EQ(eng::Application::getInstance(), first);
    // The entry logs on each call, even when the application already exists, so two calls give two
    // lines but one object.
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& l) {
                                return l.find("\"main\"") != std::string::npos &&
                                       l.find("startupEntry") != std::string::npos;
                            }),
              2);
    game::destroyApplication();
    EXPECT_EQ(game::application(), nullptr);
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

TEST_F(StartTest, BackgroundDelaysATimedStepByTheTimeAway) {
    launch();
    // The splash's bar starts 2.6 s after it is built and ticks 0.1 s later.
    auto* splash = layer<loading_screen>();
    seconds(2.0);
    game::application()->applicationDidEnterBackground();
    // Ten seconds' worth of frames pass in the background without moving the clock, which still
    // reads exactly 2.0 s.
    frames(600);
    EXPECT_EQ(now(), 2.0);
    game::application()->applicationWillEnterForeground();
    // This brings the clock to 2.6 s, where the bar starts at 0 %; the next 0.1 s brings the first
    // tick, 2 %. Had the time away counted, the bar would be full by now.
    seconds(0.6);
    EXPECT_FLOAT_EQ(splash->progressBar->getPercentage(), 0.f);
    seconds(0.1);
    EXPECT_FLOAT_EQ(splash->progressBar->getPercentage(), 2.f);
    EXPECT_TRUE(eng::Audio::instance().isBackgroundMusicPlaying());
}

TEST_F(StartTest, GlobalsStartAtZeroAndReportAsJson) {
    // The whole string is compared, so a new, renamed or reordered value fails here and has to be
    // added to this text as well.
    EXPECT_EQ(game::globalsJson(),
              "{\"whichlevelSelect\":0,\"charcterSelction\":0,\"CoupleVar\":0,\"Which_Room\":0,"
              "\"Which_bed\":0,\"poprandom\":0,\"FoodViewCmplt\":[0,0,0,0,0,0,0,0,0,0],"
              "\"LEVELNO\":0,\"open_check\":0,\"app_cnt\":0,\"ResolutionSize\":[0,0],"
              "\"Device_Resosultion_Height\":0,\"velmoraRewardListener\":false}");
    // Width and height differ, so a swap of the two in the report would be noticed.
    launch({1280.f, 1000.f});
    FoodViewCmplt[1] = 1;
    const std::string json = game::globalsJson();
    EXPECT_NE(json.find("\"ResolutionSize\":[1280,1000]"), std::string::npos);
    EXPECT_NE(json.find("\"FoodViewCmplt\":[0,1,0"), std::string::npos);
}

// Launch, splash, title, package selection and reception, once for each package.
class StartRoadTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(StartRoadTest, LaunchToReception) {
    const int kind = GetParam();
    eng::setArc4randomSource([] { return 9u; });  // single: 9 % 6 + 1 = 4, pair: 9 & 1 + 1 = 2
    launch();
    auto* splash = layer<loading_screen>();
    ASSERT_NE(splash, nullptr);
    constexpr eng::Vec2 kPlayRest{501.18f, 99.6f};

    // The play button's resting place does nothing before the button has risen.
    seconds(5.0);
    tap(kPlayRest);
    EXPECT_EQ(screen(), "loading_screen");
    EXPECT_EQ(adCount("ShowAlertAD"), 0);

    // By 10 s the bar has been full since 7.6 s and the rise has ended, so the same point now hits
    // the button.
    seconds(5.0);
    EXPECT_FLOAT_EQ(splash->progressBar->getPercentage(), 100.f);
    EXPECT_FALSE(splash->percentLabel->isVisible());
    tap(kPlayRest);
    EXPECT_EQ(screen(), "MainScreen");
    EXPECT_EQ(adCalls(), std::vector<std::string>({"ShowAlertAD"}));
    EXPECT_EQ(played().back(), "button_sound.mp3");

    // The title's play button has come to rest after 1.7 s.
    seconds(2.0);
    auto* title = layer<MainScreen>();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(Coin_Main, nullptr);
    tap({410.14f, 271.2f});
    EXPECT_EQ(title->playButton->getOpacity(), 254);
    // 0.58 s rounds to 35 frames and 0.05 s to 3, so the change must fall within those last three
    // frames. A small shift in the title's delay fails one of the two checks.
    seconds(0.58);
    EXPECT_EQ(screen(), "MainScreen");
    seconds(0.05);
    EXPECT_EQ(screen(), "Level_Screen");
    EXPECT_EQ(adCount("bannerAdTop"), 1);

    constexpr eng::Vec2 kPackages[3] = {{216.34f, 500.f}, {512.f, 350.f}, {813.07f, 500.f}};
    // Emptying the records lets the lists below be compared whole: they hold only what the package
    // tap causes.
    clearRecords();
    tap(kPackages[kind - 1]);
    EXPECT_EQ(whichlevelSelect, kind);
    EXPECT_EQ(adCalls(), std::vector<std::string>({"bannerAdTop"}));
    EXPECT_EQ(played(), std::vector<std::string>({"button_touch123k.mp3"}));
    seconds(0.05);
    // The draw 9 gives a single lead 4, and gives the couple and the family lead 2, since both
    // take the lowest bit plus 1.
    EXPECT_EQ(charcterSelction, kind == 1 ? 4 : 2);
    EXPECT_EQ(screen(), "Level_Screen");
    seconds(0.05);
    EXPECT_EQ(screen(), "ReceptionView");
    EXPECT_EQ(changes, std::vector<std::string>({"replace ReceptionView 1"}));
}

// Each kind runs the whole road from a new launch, so no package depends on what another one left
// behind.
INSTANTIATE_TEST_SUITE_P(EachPackage, StartRoadTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace shell_test
