// The room chooser and the room, each case played by its hints to its end.
#include "follow_room_cases.h"

namespace {

class FollowRoom : public testing::TestWithParam<follow::Case> {};

TEST_P(FollowRoom, FinishesByItsHints) {
    follow::runCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Room, FollowRoom, testing::ValuesIn(follow::kRoomCases), follow::caseName);

}  // namespace
