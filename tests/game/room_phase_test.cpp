// The cleaning phase as a whole: the dirt draw, serving each kind once, the step endings and the
// end of the phase, in every room.
#include "room_support.h"

namespace room_test {
namespace {

using RoomPhaseTest = RoomTest;

// Two draws that between them show and clean all nine kinds, in each room.
TEST_F(RoomPhaseTest, EveryKindCanBeCleanedInEveryRoom) {
    const std::vector<uint32_t> first{Trash, Vacuum, Floor, Bed, Seat};
    const std::vector<uint32_t> second{HighDirt, Glass, Frame, Wall, Floor};
    for (int bed = 1; bed <= 4; ++bed) {
        for (const auto& kinds : {first, second}) {
            SCOPED_TRACE(bed);
            d.reset();
            openRoom(bed, 1, kinds, kinds);
            ASSERT_TRUE(cleanAll(kinds)) << "stuck at step " << room()->stepsBegun;
            EXPECT_EQ(room()->stepsBegun, 5);
        }
    }
}

}  // namespace
}  // namespace room_test
