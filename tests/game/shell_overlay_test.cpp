// The overlay's buttons and back key, the leave-level popup, and the NEXT road.
#include <limits>

#include "engine/action.h"
#include "engine/sprite.h"
#include "game/repairs/ButtonFixing.h"
#include "game/repairs/LightFit.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/Hand_Indication.h"
#include "game/services/StandInView.h"
#include "game/services/coin_panal.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Loading_AD.h"
#include "repairs_play.h"
#include "shell_support.h"

namespace shell_test {
namespace {

// The light-bulb repair pushed over the room: its overlay's buttons stand at
// (886, 708) and (972, 708).
class OverlayTest : public ShellTest {
  protected:
    // The scene and the records of building it come first. The music and the looping effect start
    // afterwards, and their own play calls are cleared, so audioOps lists only what a test causes.
    void SetUp() override {
        ShellTest::SetUp();
        bareEngine();
        run(&RoomCleaningView::createScene);
        d.pushScene(&LightFit::createScene);
        frames(1);
        clearRecords();
        eng::Audio::instance().playBackgroundMusic("background_music_02.mp3", true);
        effect = eng::Audio::instance().playEffect("long.mp3", true);
        eng::Audio::instance().clearCalls();
    }
    coin_panal* coin() const { return coin_Light_view; }
    // Gives the newest popup. A closed one stays a child of the overlay with its parts moved far
    // away, so after a second opening there are two and the last one found is the open one. It is
    // null before the first opening.
    Exit_PopUp_Ad_View* popup() const {
        Exit_PopUp_Ad_View* last = nullptr;
        for (eng::Node* n : coin()->getChildren()) {
            if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(n)) last = p;
        }
        return last;
    }
    int popups() const {
        int n = 0;
        for (eng::Node* c : coin()->getChildren())
            n += dynamic_cast<Exit_PopUp_Ad_View*>(c) ? 1 : 0;
        return n;
    }
    // The popup comes only when the button's pulse is over, which 0.4 s covers.
    void openWithLevelButton() {
        tap(kLevel);
        seconds(0.4);
    }
    std::vector<std::string> audioOps() const {
        std::vector<std::string> out;
        for (const auto& c : eng::Audio::instance().calls()) out.emplace_back(c.op);
        return out;
    }
    // Director, music and effect must all stand still. The effect loops, so it can't have left the
    // playing state by simply running out.
    bool paused() const {
        return d.isPaused() && !eng::Audio::instance().isBackgroundMusicPlaying() &&
               eng::Audio::instance().effectState(effect) == eng::Audio::State::Paused;
    }

    // These places hold for the overlay of LightFit. The one of ButtonFixing has its level button
    // elsewhere, as the tap in the test of the pop's frame shows.
    static constexpr eng::Vec2 kLevel{886.f, 708.f};
    static constexpr eng::Vec2 kMore{972.f, 708.f};
    static constexpr eng::Vec2 kYes{905.999f, 600.f};
    static constexpr eng::Vec2 kNo{905.999f, 450.f};
    static constexpr eng::Vec2 kPopupMore{905.999f, 300.f};
    unsigned effect = 0;
};

TEST_F(OverlayTest, LevelButtonPulsesThenOpensThePopupOverAPausedGame) {
    tap(kLevel);
    EXPECT_EQ(played(), std::vector<std::string>({"tapbutton.mp3"}));
    tap(kLevel);  // still pulsing: ignored
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    // The checks on either side of the next 0.05 s pin the opening to the end of the pulse, near
    // 0.4 s.
    seconds(0.35);
    EXPECT_EQ(open_check, 0);
    seconds(0.05);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(paused());
    // The click is played at the touch and the pause follows at the end of the pulse, so play
    // stands before pauseAll.
    EXPECT_EQ(audioOps(), std::vector<std::string>({"play", "pauseAll", "musicPause"}));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getLocalZOrder(), coin_panal::kPopupDepth);
    EXPECT_EQ(adCalls(), std::vector<std::string>({"hideBanner", "showRectangleBanner"}));
    EXPECT_EQ(ads->calls().back().args, std::vector<int>({1}));
    // The pulse has to be finished before the pause, or the button would stand frozen at a wrong
    // size.
    EXPECT_EQ(coin()->LevelButton->getScale(), 1.0f);
}

TEST_F(OverlayTest, BackdropKeepsTouchesFromTheScreenBelow) {
    openWithLevelButton();
    tap({512.f, 384.f});  // the stand-in's middle: would pop it
    tap(kMore);
    EXPECT_EQ(screen(), "LightFit");
    // The second tap lies on the overlay's own button, which would have recorded a moreApps call
    // had the touch got through.
    EXPECT_EQ(adCount("moreApps"), 0);
    EXPECT_EQ(open_check, 1);
}

// One finger rests on the backdrop: a second one can't play the paused screen, but the popup's
// own buttons still answer it.
TEST_F(OverlayTest, ASecondFingerBesideOneOnTheBackdropReachesOnlyThePopupsButtons) {
    openWithLevelButton();
    // Finger 0 is never lifted in this test, so each tap of finger 1 arrives while the backdrop
    // already holds a touch.
    down({100.f, 100.f}, 0);
    frames(1);
    tap({512.f, 384.f}, 1);
    tap(kMore, 1);
    EXPECT_EQ(screen(), "LightFit");
    EXPECT_EQ(adCount("moreApps"), 0);
    EXPECT_EQ(open_check, 1);
    tap(kNo, 1);
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(d.isPaused());
}

TEST_F(OverlayTest, YesLeavesToThePackageSelectionAndKeepsThePushingSceneBelow) {
    openWithLevelButton();
    clearRecords();
    tap(kYes);
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(d.isPaused());
    EXPECT_TRUE(eng::Audio::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(eng::Audio::instance().effectState(effect), eng::Audio::State::None);  // stopped
    EXPECT_EQ(adCalls(), std::vector<std::string>({"rectangleBannerHide", "bannerAdTop"}));
    EXPECT_EQ(played(), std::vector<std::string>({"button_touch123k.mp3"}));
    // The click comes after the effects are stopped, so it is heard.
    EXPECT_EQ(audioOps(),
              std::vector<std::string>({"stopAll", "play", "resumeAll", "musicResume"}));
    EXPECT_EQ(screen(), "Level_Screen");
    // Depth 2 shows that only the repair on top was replaced; the room that pushed it is still at
    // the bottom of the stack.
    EXPECT_EQ(changes, std::vector<std::string>({"replace Level_Screen 2"}));
    EXPECT_EQ(std::string(d.sceneStack().front()->screenClass()), "RoomCleaningView");
}

TEST_F(OverlayTest, NoResumesWhereTheLevelStoodAndASecondPopupWorksTheSame) {
    // A pending step of the screen stands still while the popup is open.
    bool fired = false;
    // The probe needs 1 s of running time. About 0.4 s pass during the pulse, the 3 s under the
    // popup don't count, and the 0.6 s after no complete it.
    layer<LightFit>()->scheduleOnce([&](float) { fired = true; }, 1.0f, "probe");
    openWithLevelButton();
    seconds(3.0);
    EXPECT_FALSE(fired);
    clearRecords();
    tap(kNo);
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(d.isPaused());
    EXPECT_TRUE(eng::Audio::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(eng::Audio::instance().effectState(effect), eng::Audio::State::Playing);
    EXPECT_EQ(adCalls(), std::vector<std::string>({"rectangleBannerHide", "bannerAdTop"}));
    // Here the click follows the resuming, while on yes it comes before it.
    EXPECT_EQ(audioOps(), std::vector<std::string>({"resumeAll", "musicResume", "play"}));
    EXPECT_EQ(played(), std::vector<std::string>({"button_touch123k.mp3"}));
    Exit_PopUp_Ad_View* first = popup();
    // No doesn't remove the popup; it sends the parts to the far point, where taps on their old
    // places no longer meet them.
    EXPECT_EQ(first->YesButton->getPosition(), Hand_Indication::kFarPoint);
    EXPECT_EQ(first->PopupPanel->getPosition(), Hand_Indication::kFarPoint);
    EXPECT_EQ(screen(), "LightFit");
    seconds(0.6);
    EXPECT_TRUE(fired);

    openWithLevelButton();
    EXPECT_EQ(popups(), 2);
    // The second opening builds a new popup instead of bringing the first one back.
    EXPECT_NE(popup(), first);
    EXPECT_EQ(open_check, 1);
    tap(kNo);
    EXPECT_EQ(open_check, 0);
}

TEST_F(OverlayTest, PopupMoreOpensMoreAppsAndStaysOpen) {
    openWithLevelButton();
    clearRecords();
    tap(kPopupMore);
    tap(kPopupMore);
    EXPECT_EQ(adCalls(), std::vector<std::string>({"moreApps", "moreApps"}));
    EXPECT_EQ(playedCount("button_touch123k.mp3"), 2);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(d.isPaused());
}

TEST_F(OverlayTest, MoreGamesClicksAndOpensMoreAppsWithoutPulse) {
    tap(kMore);
    tap(kMore);
    // Without a pulse there is nothing to wait for, so the second tap counts as well, unlike on
    // the level button.
    EXPECT_EQ(adCalls(), std::vector<std::string>({"moreApps", "moreApps"}));
    EXPECT_EQ(playedCount("tapbutton.mp3"), 2);
    EXPECT_EQ(coin()->MoreGamesButton->getNumberOfRunningActions(), 0);
}

// The back key: nothing before 1.5 s; it opens one popup; it is blocked while the popup is open
// and for what is left of its 2 s after no.
TEST_F(OverlayTest, BackKeyTimesItsRules) {
    // The overlay was built one frame ago.
    seconds(1.45);
    // One frame and 1.45 s make about 1.47 s, just short of the limit.
    key(eng::kKeyBack);
    EXPECT_EQ(open_check, 0);
    seconds(0.05);  // 1.5 s
    // The limit has passed by now, so this key is ignored for its code and not for its time.
    key(42);
    EXPECT_EQ(open_check, 0);
    key(eng::kKeyBack);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(paused());
    key(eng::kKeyBack);
    // Five seconds are longer than the key's 2 s block, so it is the open popup that refuses the
    // next key.
    seconds(5.0);
    key(eng::kKeyBack);
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(open_check, 1);
    tap(kNo);
    EXPECT_EQ(open_check, 0);
    // The block began with the key that opened the popup and stood still during the pause. Nearly
    // all of its 2 s are therefore left after no: at 1.9 s the key is still refused, and 0.1 s
    // later it works.
    seconds(1.9);
    key(eng::kKeyBack);
    EXPECT_EQ(open_check, 0);
    seconds(0.1);
    key(eng::kKeyBack);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(popups(), 2);
}

TEST_F(OverlayTest, BackKeyThenYesLeavesTheLevel) {
    // This early key is ignored and must not start the 2 s block, or the key 1.5 s later would be
    // refused too.
    key(eng::kKeyBack);
    seconds(1.5);
    key(eng::kKeyBack);
    ASSERT_EQ(open_check, 1);
    EXPECT_EQ(adCalls(), std::vector<std::string>({"hideBanner", "showRectangleBanner"}));
    EXPECT_TRUE(played().empty());  // the key opens it without pulse or click
    tap(kYes);
    EXPECT_EQ(screen(), "Level_Screen");
    EXPECT_FALSE(d.isPaused());
    EXPECT_EQ(open_check, 0);
    // The new package selection's own overlay takes the key from its 1.5 s on.
    seconds(1.45);
    key(eng::kKeyBack);
    EXPECT_EQ(open_check, 0);
    seconds(0.1);
    key(eng::kKeyBack);
    EXPECT_EQ(open_check, 1);
}

TEST_F(OverlayTest, PopupDoesNotOpenUnderAPendingSceneChange) {
    // Two seconds take the key past its first 1.5 s, so that only the pending change can be what
    // refuses it.
    seconds(2.0);
    // The repair's own pop and the back key land in the same frame.
    d.runOnMainThread([] { eng::Director::instance().popScene(); });
    // The key goes straight into the input so that it and the queued pop both wait for the same
    // frame. A popup opened then would pause the game and vanish with its scene, leaving the room
    // paused with no button to resume it.
    d.input().keyReleased(eng::kKeyBack);
    frames(1);
    EXPECT_EQ(screen(), "RoomCleaningView");
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(d.isPaused());
    EXPECT_TRUE(eng::Audio::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(adCalls(), std::vector<std::string>());
}

TEST_F(OverlayTest, ReplaceLevelIsRefusedWhileAChangeIsPendingAndWhileOpen) {
    coin_panal* c = coin();
    // Both calls run in one callback, so the pop is requested but not yet carried out when
    // Replace_Level is reached.
    d.runOnMainThread([c] {
        eng::Director::instance().popScene();
        c->Replace_Level();
    });
    frames(1);
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(d.isPaused());
    EXPECT_EQ(screen(), "RoomCleaningView");

    // The repair is gone, so this part uses the room's overlay. The first call opens the popup and
    // the second finds it open and adds none.
    coin_panal* room = coin_RoomCleaningView_View;
    room->Replace_Level();
    room->Replace_Level();
    EXPECT_EQ(open_check, 1);
    int n = 0;
    for (eng::Node* ch : room->getChildren()) n += dynamic_cast<Exit_PopUp_Ad_View*>(ch) ? 1 : 0;
    EXPECT_EQ(n, 1);
}

// The button-panel repair's NEXT: on screen from 3.5 s after the finale until the pop at 5 s.
class NextRoadTest : public ShellTest {
  protected:
    // The room lies below so that the repair's pop has a scene to return to.
    void SetUp() override {
        ShellTest::SetUp();
        bareEngine();
        run(&RoomCleaningView::createScene);
    }
    // The repair played up to the move that puts its fourth screw back.
    void finale() {
        // The push takes effect in the frame that follows, and only then can layer find the
        // repair. The waits in the tests below count from the end of this method.
        d.pushScene(&ButtonFixing::createScene);
        frames(1);
        repairs_play::toTheFinale(layer<ButtonFixing>());
    }
    static constexpr eng::Vec2 kNext = ButtonFixing::kNextPlace;
};

TEST_F(NextRoadTest, NextRaisesTheChapterAndOpensTheLoadingScreenOverThePausedScene) {
    finale();
    // NEXT is still at its home at 3.45 s and in place at 3.55 s, which brackets the 3.5 s.
    seconds(3.45);
    EXPECT_EQ(Coin_ButtonFixing->NextButton->getPosition(), coin_panal::kNextButtonHome);
    seconds(0.1);
    EXPECT_EQ(Coin_ButtonFixing->NextButton->getPosition(), kNext);
    tap(kNext);
    EXPECT_EQ(played().back(), "tapbutton.mp3");
    // The chapter is raised when the pulse ends, between 0.38 and 0.41 s after the tap, and not at
    // the touch.
    seconds(0.38);
    EXPECT_EQ(LEVELNO, 0);
    seconds(0.03);
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(screen(), "Loading_AD");
    EXPECT_EQ(d.sceneDepth(), 2u);
    // This runs to about 6 s after the finale, past the pop due at 5 s. Had that timer outlived
    // its scene, it would have popped the loading screen.
    seconds(2.0);  // the repair's pop went with it
    EXPECT_EQ(screen(), "Loading_AD");
}

TEST_F(NextRoadTest, ALateNextIsOvertakenByThePop) {
    finale();
    // The pulse of a tap at 4.65 s would end at about 5.05 s, after the pop at 5 s, so neither the
    // chapter nor the loading screen follows.
    seconds(4.65);
    tap(kNext);
    seconds(0.5);
    EXPECT_EQ(LEVELNO, 0);
    EXPECT_EQ(screen(), "RoomCleaningView");
}

TEST_F(NextRoadTest, APopupOpenedInThePopsFrameHoldsThePopUntilNo) {
    finale();  // the pop falls due 300 frames after this one
    // With the tap's own frame, 276 frames are gone. The pulse lasts 0.4 s, which is 24 frames at
    // 60 a second, and so ends in frame 300 together with the pop.
    frames(275);
    tap({47.774467f, 716.4005f});  // its pulse ends in the pop's frame, before the timers run
    frames(23);
    EXPECT_EQ(open_check, 0);
    frames(1);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(d.isPaused());
    // The pop is due but its timer doesn't run while the game is paused; it comes with the frame
    // after no.
    seconds(1.0);
    EXPECT_EQ(screen(), "ButtonFixing");
    tap({905.999f, 450.f});  // no
    frames(1);
    EXPECT_EQ(screen(), "RoomCleaningView");
    EXPECT_FALSE(d.isPaused());
    EXPECT_EQ(open_check, 0);
}

TEST_F(NextRoadTest, ReplaceNextDoesNothingWhileAChangeIsPending) {
    finale();
    // At 4 s NEXT is on screen and the repair's own pop is still a second away, so the pop
    // requested below is the only change pending.
    seconds(4.0);
    coin_panal* c = Coin_ButtonFixing;
    d.runOnMainThread([c] {
        eng::Director::instance().popScene();
        c->Replace_Next();
    });
    frames(1);
    EXPECT_EQ(LEVELNO, 0);
    EXPECT_EQ(screen(), "RoomCleaningView");
}

TEST_F(NextRoadTest, SixChaptersInTurnThenTheRoadStartsOver) {
    const char* expected[] = {"ReceptionView", "LaundryView",  "FoodCharacterView", "DummyLevel",
                              "Swimming_Pool", "CampFireView", "ReceptionView",     "LaundryView"};
    // Eight rounds go two past the sixth chapter to show the wrap. LEVELNO is not set here, and
    // its check against n shows that it carries over from round to round through the reset.
    for (int n = 1; n <= 8; ++n) {
        d.reset();
        bareEngine();
        run(&RoomCleaningView::createScene);
        finale();
        // The tap at 4 s ends its pulse at about 4.4 s, well before the pop at 5 s.
        seconds(4.0);
        tap(kNext);
        seconds(0.4);
        ASSERT_EQ(screen(), "Loading_AD");
        ASSERT_EQ(LEVELNO, n);
        seconds(7.0);
        EXPECT_EQ(screen(), "Loading_AD") << n;
        seconds(0.1);
        EXPECT_EQ(screen(), expected[n - 1]) << n;
        EXPECT_EQ(d.sceneDepth(), 2u);
        EXPECT_EQ(std::string(d.sceneStack().front()->screenClass()), "RoomCleaningView");
    }
}

TEST_F(NextRoadTest, TheChapterCountStopsAtItsMaximum) {
    LEVELNO = std::numeric_limits<int>::max();
    finale();
    seconds(4.0);
    tap(kNext);
    seconds(0.4);
    ASSERT_EQ(screen(), "Loading_AD");
    // One more would overflow int, so the count stays where it is while the loading screen still
    // opens.
    EXPECT_EQ(LEVELNO, std::numeric_limits<int>::max());
    seconds(7.1);
    EXPECT_EQ(screen(), "ReceptionView");  // 2^31 - 1 is chapter 1 of the road
}

TEST_F(NextRoadTest, ChapterThatPopsReturnsIntoTheSceneBelow) {
    // NEXT raises this to 2, the laundry's chapter. The 7.6 s below cover the 0.4 s pulse and the
    // 7.1 s of loading.
    LEVELNO = 1;
    finale();
    seconds(4.0);
    tap(kNext);
    seconds(7.6);
    ASSERT_EQ(screen(), "LaundryView");
    // The laundry's own road to its pop is played in laundry_road_test.
    d.popScene();
    frames(1);
    EXPECT_EQ(screen(), "RoomCleaningView");
    // The loading screen replaced the repair and the chapter replaced the loading screen, so one
    // pop is enough to reach the room.
    EXPECT_EQ(d.sceneDepth(), 1u);
}

}  // namespace
}  // namespace shell_test
