// The pool played whole: from the room's fifth wish back into the room, and as chapter 5 back into
// the lift ride that lay below the chapter screens.
#include "game/arrival/LiftMovementView.h"
#include "game/services/coin_panal.h"
#include "pool_support.h"

namespace pool_test {
namespace {

using PoolRoadTest = PoolTest;

TEST_F(PoolRoadTest, FifthWishPlaysThePoolWholeBackIntoTheRoom) {
    bareEngine();
    run(&RoomCleaningView::createScene);
    frames(1);
    // The room's fifth wish pushes the pool.
    d.pushScene(&Swimming_Pool::createScene);
    frames(1);
    ASSERT_EQ(screen(), "Swimming_Pool");
    ASSERT_EQ(d.sceneDepth(), 2u);
    const std::pair<int, void (PoolTest::*)()> parts[] = {
        {1, &PoolTest::openBin},     {3, &PoolTest::throwGarbage}, {6, &PoolTest::catchLeaves},
        {8, &PoolTest::drain},       {11, &PoolTest::brushPool},   {14, &PoolTest::coverBack},
        {25, &PoolTest::repairTile}, {2800, &PoolTest::refill},    {28, &PoolTest::openChair},
        {32, &PoolTest::sprayBoth},  {58, &PoolTest::serveGuests},
    };
    for (const auto& [after, part] : parts) {
        (this->*part)();
        ASSERT_EQ(pool()->stage, after);
    }
    seconds(1.2);
    EXPECT_EQ(pool()->stage, 59);
    seconds(1.7);  // 2.9 s after the ice box
    EXPECT_EQ(screen(), "Swimming_Pool");
    seconds(0.2);
    EXPECT_EQ(screen(), "RoomCleaningView");
    EXPECT_EQ(d.sceneDepth(), 1u);
    EXPECT_EQ(Coin_Swimming_Pool, nullptr);
    EXPECT_EQ(Hand_Swimming_Pool, nullptr);
}

TEST_F(PoolRoadTest, ChapterFiveReturnsIntoThePausedLiftRide) {
    whichlevelSelect = 1;
    charcterSelction = 1;
    bareEngine();
    run(&LiftMovementView::createScene);
    seconds(9.1);
    auto* ride = layer<LiftMovementView>();
    tap(ride->repairSpot1->getPosition());
    ASSERT_EQ(d.sceneDepth(), 2u);
    LEVELNO = 4;
    d.runOnMainThread([] { Coin_ButtonFixing->Replace_Next(); });
    frames(1);
    ASSERT_EQ(screen(), "Loading_AD");
    seconds(7.2);
    ASSERT_EQ(screen(), "Swimming_Pool");
    ASSERT_EQ(d.sceneDepth(), 2u);
    clean();
    repair();
    serveGuests();
    seconds(3.1);
    EXPECT_EQ(screen(), "LiftMovementView");
    EXPECT_EQ(d.sceneDepth(), 1u);
    seconds(15.0);  // the ride goes on to its floor and into the room
    EXPECT_EQ(screen(), "RoomCleaningView");
}

}  // namespace
}  // namespace pool_test
