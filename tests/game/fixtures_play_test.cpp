// Each fixture screen pushed over the running room and played whole by touches alone, to its
// pop back into the room.
#include <algorithm>

#include "fixtures_support.h"
#include "game/fixtures/AcReparing_View.h"
#include "game/fixtures/Aquarium_view.h"
#include "game/fixtures/Bathtub_view.h"
#include "game/fixtures/Wash_Basin_view.h"

namespace fixtures_test {
namespace {

class FixturePlayTest : public FixtureTest {
  protected:
    // Call this straight after the last gesture, since s counts from there. It brackets the pop by
    // a tenth of a second on each side: for 6.0 the screen must still be up at 5.9 s and gone by
    // 6.1 s. The 1 in the record is the depth once the room is alone again.
    void expectPopAfter(double s, const char* from) {
        seconds(s - 0.1);
        EXPECT_EQ(screen(), from);
        seconds(0.2);
        EXPECT_EQ(screen(), "RoomCleaningView");
        EXPECT_EQ(changes.back(), "pop RoomCleaningView 1");
        EXPECT_EQ(playedCount("QF_Full_Screen.mp3"), 1);
    }
};

TEST_F(FixturePlayTest, TheWashBasinPlaysToItsPop) {
    auto* basin = open<Wash_Basin_view>();
    // Depth 2 is the room with this screen on top; without it the pop would have no room to return
    // to.
    ASSERT_EQ(changes.back(), "push Wash_Basin_view 2");
    playWashBasin(basin);
    EXPECT_EQ(playedCount("drop.mp3"), 4);
    expectPopAfter(6.0, "Wash_Basin_view");
}

TEST_F(FixturePlayTest, TheBathtubPlaysToItsPop) {
    auto* tub = open<Bathtub_view>();
    ASSERT_EQ(changes.back(), "push Bathtub_view 2");
    playBathtub(tub);
    EXPECT_EQ(playedCount("rubbing_cream.mp3"), 1);
    expectPopAfter(6.0, "Bathtub_view");
}

TEST_F(FixturePlayTest, TheAirConditionerPlaysToItsPop) {
    auto* ac = open<AcReparing_View>();
    ASSERT_EQ(changes.back(), "push AcReparing_View 2");
    playAirConditioner(ac);
    EXPECT_EQ(playedCount("beep.mp3"), 1);
    expectPopAfter(6.0, "AcReparing_View");
}

TEST_F(FixturePlayTest, TheAquariumPlaysToItsPop) {
    auto* aq = open<Aquarium_view>();
    ASSERT_EQ(changes.back(), "push Aquarium_view 2");
    playAquarium(aq);
    // Read before expectPopAfter, while the aquarium is still the running screen.
    EXPECT_EQ(aq->catchCount, 7);
    expectPopAfter(4.0, "Aquarium_view");
}

}  // namespace
}  // namespace fixtures_test
