/*
 * Plays each breakfast and laundry case as its own named test; a failure prints the follower's
 * log.
 */
#include "follow_food_cases.h"

namespace {

class FollowFood : public testing::TestWithParam<follow::Case> {};

TEST_P(FollowFood, FinishesByItsHints) {
    follow::runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Food, FollowFood, testing::ValuesIn(follow::kFoodCases), follow::caseName);

}  // namespace
