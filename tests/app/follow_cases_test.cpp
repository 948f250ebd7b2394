// Every activity screen, for each party and variant, finished by a player who does only what
// the hand and the markers show; each area keeps its table of cases in its own header.
#include <gtest/gtest.h>

#include "follow_arrival_cases.h"
#include "follow_fixes_cases.h"
#include "follow_food_cases.h"
#include "follow_pool_cases.h"
#include "follow_room_cases.h"

namespace {

class FollowCase : public testing::TestWithParam<follow::Case> {};

TEST_P(FollowCase, FinishesByItsHints) {
    follow::runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Arrival, FollowCase, testing::ValuesIn(follow::kArrivalCases),
                         follow::caseName);
INSTANTIATE_TEST_SUITE_P(Room, FollowCase, testing::ValuesIn(follow::kRoomCases), follow::caseName);
INSTANTIATE_TEST_SUITE_P(Fixes, FollowCase, testing::ValuesIn(follow::kFixesCases),
                         follow::caseName);
INSTANTIATE_TEST_SUITE_P(Food, FollowCase, testing::ValuesIn(follow::kFoodCases), follow::caseName);
INSTANTIATE_TEST_SUITE_P(Pool, FollowCase, testing::ValuesIn(follow::kPoolCases), follow::caseName);

}  // namespace
