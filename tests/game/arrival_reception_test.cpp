// The reception check-in: stage order, luggage, passport, key and the lock windows.
#include "arrival_support.h"

namespace arrival_test {
namespace {

using ReceptionTest = ArrivalTest;

TEST_F(ReceptionTest, SingleGuestChecksInAndTheLiftDoorsFollowFourSecondsAfterTheKey) {
    bareEngine();
    party(1, 1);
    run(&ReceptionView::createScene);
    checkIn(true, true);
    ASSERT_EQ(reception()->stage, 14);
    seconds(3.9);
    EXPECT_EQ(screen(), "ReceptionView");
    seconds(0.2);
    EXPECT_EQ(screen(), "LiftView");
    EXPECT_EQ(Which_Room, 2);
    EXPECT_EQ(Which_bed, 4);
}

}  // namespace
}  // namespace arrival_test
