// A whole day along the road a player takes, by the hints alone: from the package selection
// through reception, the lift and its repair, the room and every wish, to the camp fire's end
// and the next package selection.
#include <gtest/gtest.h>

#include "follow_support.h"

namespace {

class FollowDay : public testing::TestWithParam<follow::Case> {};

TEST_P(FollowDay, EndsAtTheNextPackageSelection) {
    follow::runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Day, FollowDay,
                         testing::Values(
                             // The package is the first one the follower tries: the single guest.
                             follow::Case{.name = "Single",
                                          .screen = "Level_Screen",
                                          .seed = 3,
                                          .untilScreen = "Level_Screen",
                                          .afterScreen = "CampFireView",
                                          .maxSeconds = 7200},
                             // A family, from the reception the package selection opens.
                             follow::Case{
                                 .name = "FamilyFromTheReception",
                                 .screen = "ReceptionView",
                                 .globals = {{"whichlevelSelect", "3"}, {"charcterSelction", "1"}},
                                 .seed = 7,
                                 .untilScreen = "Level_Screen",
                                 .afterScreen = "CampFireView",
                                 .maxSeconds = 7200}),
                         follow::caseName);

}  // namespace
