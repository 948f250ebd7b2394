// The cooking scenes' shared frame, played on the fried-egg scene: the start lock, picks, drops
// the moment the boxes meet, the return of an item let go elsewhere, the clock, the leave-level
// popup and the end.
#include "breakfast_support.h"
#include "engine/director.h"
#include "game/breakfast/FoodView2.h"
#include "game/services/GameState.h"
#include "game/services/coin_panal.h"

namespace breakfast_test {
namespace {

using P = FoodView2::Part;
constexpr eng::Vec2 kEggHome{800.4508f, 267.60028f};
// The arrow stands here while the egg is held, and the same point is the finger's target for the
// drop. The egg itself comes to rest a little away from it.
constexpr eng::Vec2 kPanMarker{305.5774f, 458.40033f};
constexpr eng::Vec2 kAway{600.f, 600.f};
constexpr eng::Vec2 kHint1From{754.47894f, 254.40022f};

using FrameTest = CookingTest<FoodView2>;

// The lock opens about 0.7 s after the start: a tap at 0.68 changes nothing, a touch at 0.72 takes
// the egg. A change to the opening's length has to move both probes together.
TEST_F(FrameTest, BuildsInTheKitchensOrderAndWaitsLocked) {
    EXPECT_EQ(scene->touchLock, 1);
    EXPECT_EQ(Hand_Food2_View->getLocalZOrder(), 10);
    EXPECT_EQ(coin_Food2_View->getLocalZOrder(), 51);
    EXPECT_EQ(coin_Food2_View->LevelButton->getPosition(), coin_panal::kLevelButtonHome);
    EXPECT_EQ(coin_Food2_View->MoreGamesButton->getPosition(), coin_panal::kMoreGamesHome);
    // Hint layer before the clock at the same depth, so the clock covers the markers.
    const auto& kids = scene->getChildren();
    const auto hintAt = std::find(kids.begin(), kids.end(), Hand_Food2_View);
    const auto clockAt = std::find(kids.begin(), kids.end(), scene->clockLayer);
    EXPECT_LT(hintAt, clockAt);
    EXPECT_EQ(scene->clockLayer->getPosition(), CookingScene::kClockParked);
    EXPECT_FLOAT_EQ(scene->clockHourHand->getRotation(), -50.f);
    EXPECT_EQ(scene->background->pictureName(), "VTQ_FV_1_bg.png");
    EXPECT_FALSE(scene->hitBox->isVisible());
    EXPECT_FLOAT_EQ(scene->hitBox->getScale(), 1.5f);
    // The egg starts 500 units to the right of its place, at 1300.4508 against 800.4508, and has
    // finished its slide by 0.68 s.
    EXPECT_EQ(pos(P::RawEgg), (eng::Vec2{1300.4508f, 267.60028f}));

    runTo(0.68);
    tap(kEggHome);
    EXPECT_EQ(scene->stage, 0);
    // With the egg already at rest, only the lock can have refused the tap. An earlier probe would
    // prove less, since the egg might simply not have been under the finger.
    EXPECT_EQ(pos(P::RawEgg), kEggHome);
    runTo(0.72);
    down(kEggHome);
    frames(1);
    EXPECT_EQ(scene->stage, 1);
    EXPECT_EQ(scene->touchLock, 1);
    EXPECT_EQ(scene->toolHome, kEggHome);
    EXPECT_EQ(played().back(), "tapbutton.mp3");
    EXPECT_EQ(Hand_Food2_View->Hand->getPosition(), Hand_Indication::kFarPoint);
    EXPECT_EQ(Hand_Food2_View->Arrow2[1]->getPosition(), kPanMarker);
}

TEST_F(FrameTest, DropIsTakenTheMomentTheBoxesMeetAndTheLiftChangesNothing) {
    runTo(0.75);
    down(kEggHome);
    move({500.f, 400.f});
    frames(1);
    EXPECT_EQ(scene->stage, 1);
    // The finger is now at about (325.58, 428.40), yet the egg has to end at (315.49286,
    // 488.40033). The scene sets the resting place itself instead of leaving the item under the
    // finger.
    move(kPanMarker + eng::Vec2{20.f, -30.f});
    frames(1);
    EXPECT_EQ(scene->stage, 2);
    EXPECT_EQ(played().back(), "bubble_pop.mp3");
    EXPECT_EQ(Hand_Food2_View->Arrow2[1]->getPosition(), Hand_Indication::kFarPoint);
    EXPECT_EQ(pos(P::RawEgg), (eng::Vec2{315.49286f, 488.40033f}));
    move({100.f, 100.f});  // the finger goes on: the egg stays
    up({100.f, 100.f});
    frames(1);
    EXPECT_EQ(scene->stage, 2);
    EXPECT_EQ(playedCount("return_tool.mp3"), 0);
    EXPECT_FALSE(scene->isScheduled(&ActivityView::touchmanage));
    EXPECT_EQ(pos(P::RawEgg).x, 315.49286f);
}

TEST_F(FrameTest, LetGoElsewhereTheItemGoesBackShowsItsHintAndUnlocksHalfASecondLater) {
    runTo(0.75);
    down(kEggHome);
    move(kAway);
    frames(1);
    up(kAway);
    frames(1);
    // Read one frame after the lift, so the unlock falls slightly before released + 0.5, between
    // the probes at 0.45 and 0.52.
    const double released = since();
    EXPECT_EQ(played().back(), "return_tool.mp3");
    EXPECT_EQ(scene->stage, 0);
    EXPECT_EQ(Hand_Food2_View->Arrow2[1]->getPosition(), Hand_Indication::kFarPoint);
    runTo(released + 0.45);
    EXPECT_EQ(scene->touchLock, 1);
    tap(kEggHome);
    EXPECT_EQ(scene->stage, 0);
    runTo(released + 0.52);
    EXPECT_EQ(scene->touchLock, 0);
    EXPECT_EQ(pos(P::RawEgg), kEggHome);
    // The hand is moving along its hint, so it is only held to within 20 units of the starting
    // point.
    EXPECT_LT(Hand_Food2_View->Hand->getPosition().distance(kHint1From), 20.f);
    down(kEggHome);
    frames(1);
    EXPECT_EQ(scene->stage, 1);
}

TEST_F(FrameTest, TouchesThatTakeNothingLockNothingAndScheduleNothing) {
    runTo(0.75);
    const eng::Vec2 panHome{493.07043f - 300.f, 205.20027f};  // inside the pan, not the egg
    // The first point is empty background; the second is (193.07, 205.20), on an item whose turn
    // has not come. Neither may set the lock, because no return would follow to release it.
    for (eng::Vec2 p : {eng::Vec2{100.f, 700.f}, panHome}) {
        clearRecords();
        tap(p);
        EXPECT_EQ(scene->stage, 0) << p.x;
        EXPECT_EQ(scene->touchLock, 0) << p.x;
        EXPECT_FALSE(scene->isScheduled(&ActivityView::touchmanage)) << p.x;
        EXPECT_TRUE(played().empty()) << p.x;
    }
}

TEST_F(FrameTest, ClockTurnsForFourSecondsStopsEveryEffectAndBringsStepTwo) {
    runTo(0.75);
    carry(kEggHome, kPanMarker);
    // carry has already run past the drop, which is counted as two frames (2/60 s) before now. The
    // times below build on it: the clock starts to come in 3.7 s after the drop.
    const double drop = since() - 2.0 / 60.0;
    const double come = drop + 3.7;
    runTo(come + 0.1);
    EXPECT_EQ(playedCount("Entry_SFX_1.mp3"), 2);  // the plate left at 3 s, the clock now
    runTo(come + 0.25);
    EXPECT_EQ(scene->clockLayer->getPosition(), (eng::Vec2{0.f, 0.f}));
    runTo(come + 2.0);
    EXPECT_NEAR(secondsAt(frameOf("play", "clocksound.mp3")), come + 0.5, 0.05);
    tap(pos(P::Pan));
    EXPECT_EQ(scene->stage, 2);
    EXPECT_EQ(scene->touchLock, 1);
    runTo(come + 4.6);
    // The sound starts at come + 0.5 and everything is stopped at come + 4.5, which gives the four
    // seconds of turning. Meanwhile the hour hand goes from -50 to 0.
    EXPECT_NEAR(secondsAt(frameOf("stopAll")), come + 4.5, 0.05);
    EXPECT_FLOAT_EQ(scene->clockHourHand->getRotation(), 0.f);
    EXPECT_EQ(scene->item(P::CookingEgg)->pictureName(), "VTQ_FV_2_Egg_5.png");
    runTo(come + 5.15);
    EXPECT_EQ(scene->item(P::CookingEgg)->pictureName(), "VTQ_FV_2_Egg_6.png");
    runTo(come + 5.35);
    EXPECT_EQ(scene->clockLayer->getPosition(), CookingScene::kClockParked);
    // The clock is parked again before the player may act; the lock holds on until shortly before
    // come + 6.02.
    EXPECT_EQ(scene->touchLock, 1);
    runTo(come + 5.1 + 0.92);
    EXPECT_EQ(scene->touchLock, 0);
}

TEST_F(FrameTest, PopupNoResumesTheStepAndYesLeavesWithoutTheFlag) {
    runTo(0.05);
    tap(coin_panal::kLevelButtonHome);
    runTo(0.5);  // the popup opened 0.4 s after the tap, 0.3 s before the first unlock
    ASSERT_EQ(open_check, 1);
    seconds(2.0);  // the engine stands still
    EXPECT_EQ(scene->touchLock, 1);
    const eng::Vec2 eggThen = pos(P::RawEgg);
    tap({905.999f, 450.f});  // no
    EXPECT_EQ(open_check, 0);
    const double resumed = since();
    while (scene->touchLock != 0 && since() < resumed + 1.0) frames(1);
    // The popup stopped the engine at 0.05 + 0.4 = 0.45 s, leaving 0.25 s of the 0.7 s lock. The
    // two seconds spent in the popup must not count towards it.
    EXPECT_NEAR(since() - resumed, 0.7 - 0.45, 0.05);
    EXPECT_NE(eggThen, kEggHome);  // it was still arriving
    EXPECT_EQ(pos(P::RawEgg), kEggHome);
    frames(1);
    down(kEggHome);
    frames(1);
    EXPECT_EQ(scene->stage, 1);
    // Letting the egg go at home still runs the half-second return, so 0.6 s is waited out before
    // the popup is opened again.
    up(kEggHome);
    seconds(0.6);

    tap(coin_panal::kLevelButtonHome);
    seconds(0.5);
    tap({905.999f, 600.f});  // yes
    seconds(0.5);
    EXPECT_EQ(screen(), "Level_Screen");
    // Leaving through the popup must not look like a finished dish, which is what this flag
    // reports.
    EXPECT_EQ(FoodViewCmplt[1], 0);
}

}  // namespace
}  // namespace breakfast_test
