// The repairs and the fixture cleanings finished by a player who does only what the hints show.
#include "follow_fixes_cases.h"

namespace {

class FollowFixes : public testing::TestWithParam<follow::Case> {};

TEST_P(FollowFixes, FinishesByItsHints) {
    follow::runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fixes, FollowFixes, testing::ValuesIn(follow::kFixesCases),
                         follow::caseName);

}  // namespace
