// Every pool and camp-fire case finishes when played only by what the hints show.
#include <gtest/gtest.h>

#include "follow_pool_cases.h"

namespace {

class FollowPool : public testing::TestWithParam<follow::Case> {};

TEST_P(FollowPool, FinishesByItsHints) {
    follow::runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowPool, testing::ValuesIn(follow::kPoolCases),
                         follow::caseName);

}  // namespace
