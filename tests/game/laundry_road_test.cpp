// The laundry and the ironing end to end: over the room, and as chapter 2 over the lift ride.
#include "game/arrival/LiftMovementView.h"
#include "game/services/coin_panal.h"
#include "laundry_support.h"

namespace laundry_test {
namespace {

using LaundryRoadTest = LaundryTest;

TEST_F(LaundryRoadTest, PushedOverTheRoomThroughTheIroningAndBack) {
    bareEngine();
    run([] { return eng::Scene::create(); });
    frames(1);
    d.pushScene(&LaundryView::createScene);
    frames(1);
    ASSERT_EQ(screen(), "LaundryView");
    playLaundry();
    EXPECT_EQ(laundry()->stage, 20);
    seconds(2.1);
    ASSERT_EQ(screen(), "IronView");
    EXPECT_EQ(d.sceneDepth(), 2u);
    playIroning();
    seconds(5.6);
    EXPECT_EQ(d.sceneDepth(), 1u);
    EXPECT_EQ(changes, (std::vector<std::string>{"run  1", "push LaundryView 2",
                                                 "replace IronView 2", "pop  1"}));
}

TEST_F(LaundryRoadTest, ChapterTwoThroughTheIroningBackIntoThePausedLiftRide) {
    bareEngine();
    run(&LiftMovementView::createScene);
    seconds(9.1);
    LiftMovementView* ride = layer<LiftMovementView>();
    tap(at(ride->repairSpot1));
    ASSERT_EQ(screen(), "ButtonFixing");
    // The repair's NEXT, as after the first chapter.
    LEVELNO = 1;
    Coin_ButtonFixing->Replace_Next();
    frames(1);
    ASSERT_EQ(screen(), "Loading_AD");
    seconds(7.2);
    ASSERT_EQ(screen(), "LaundryView");
    EXPECT_EQ(LEVELNO, 2);
    playLaundry();
    seconds(2.1);
    ASSERT_EQ(screen(), "IronView");
    playIroning();
    seconds(5.6);
    ASSERT_EQ(screen(), "LiftMovementView");
    EXPECT_EQ(layer<LiftMovementView>(), ride);
    // The ride goes on from where it stood and ends in the room.
    for (int k = 0; k < 30 && screen() != "RoomCleaningView"; ++k) seconds(1.0);
    EXPECT_EQ(screen(), "RoomCleaningView");
    EXPECT_EQ(d.sceneDepth(), 1u);
    EXPECT_EQ(changes, (std::vector<std::string>{"run LiftMovementView 1", "push ButtonFixing 2",
                                                 "replace Loading_AD 2", "replace LaundryView 2",
                                                 "replace IronView 2", "pop LiftMovementView 1",
                                                 "replace RoomCleaningView 1"}));
}

}  // namespace
}  // namespace laundry_test
