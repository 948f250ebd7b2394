// The reception, the lift doors and the lift ride, each case played by its hints to its end.
#include "follow_arrival_cases.h"

namespace {

class FollowArrival : public testing::TestWithParam<follow::Case> {};

TEST_P(FollowArrival, FinishesByItsHints) {
    follow::runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Arrival, FollowArrival, testing::ValuesIn(follow::kArrivalCases),
                         follow::caseName);

}  // namespace
