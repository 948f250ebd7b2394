// The wash basin: four pours in any order, then the sponge; the double pour comes to one return.
#include <algorithm>
#include <array>

#include "fixtures_support.h"
#include "game/fixtures/Wash_Basin_view.h"

namespace fixtures_test {
namespace {

constexpr eng::Vec2 kBottle{911.f, 187.f};
constexpr eng::Vec2 kSponge{880.f, 139.f};
constexpr std::array<eng::Vec2, 4> kSpots{
    {{500.f, 289.f}, {216.f, 477.f}, {489.f, 644.f}, {735.f, 469.f}}};
// Where the tilted bottle stands while it pours kSpots[i]: 164 to 167 to the right of the spot and
// 14 to 75 above it. Both arrays share the index i.
constexpr std::array<eng::Vec2, 4> kPoses{
    {{667.f, 364.f}, {381.f, 526.f}, {655.f, 658.f}, {899.f, 487.f}}};

class WashBasinTest : public FixtureTest {
  protected:
    void SetUp() override {
        FixtureTest::SetUp();
        basin = open<Wash_Basin_view>();
        ASSERT_NE(basin, nullptr);
    }
    // Takes the bottle and pours spot i (0-based), then waits for the bottle to be back.
    void pourSpot(int i) {
        // The move alone starts the pour; the release that follows does not touch it. The basin
        // must be unlocked and spot i not yet poured. The wait covers 2 s of pouring and 1 s of
        // return, after which the lock is off again.
        press(kBottle);
        moveTo(kSpots[static_cast<size_t>(i)]);
        release(kSpots[static_cast<size_t>(i)]);
        seconds(3.0);
    }
    void pourAll() {
        // The bottle is locked for the first second, so an earlier press would be lost.
        seconds(1.0);
        for (int i = 0; i < 4; ++i) pourSpot(i);
        // From the fourth pour to stage 4 it takes 5 s. pourSpot has already waited 3 of them, so
        // this leaves 1 s to spare.
        seconds(3.0);  // the sponge is ready
    }
    // Points at the screen opened last; a test that resets and opens again must set it anew.
    Wash_Basin_view* basin = nullptr;
};

TEST_F(WashBasinTest, TheBottleComesAndCanBeTakenAfterOneSecond) {
    EXPECT_EQ(played().front(), "panel_come.mp3");
    seconds(0.6);
    EXPECT_EQ(basin->standingBottle->getPosition(), kBottle);
    // At 0.6 s the bottle stands in its place, but the lock runs to 1.0 s, so this press is lost
    // and the stage stays 0.
    press(kBottle);
    release(kBottle);
    EXPECT_EQ(basin->stage, 0);
    seconds(0.4);
    EXPECT_EQ(basin->stage, 1);
    EXPECT_EQ(basin->touchLock, 0);
    press(kBottle);
    EXPECT_EQ(basin->stage, 2);
    EXPECT_FALSE(basin->standingBottle->isVisible());
    EXPECT_TRUE(basin->pouringBottle->isVisible());
    EXPECT_FLOAT_EQ(basin->pouringBottle->getRotation(), 70.f);
    // Markers count from 1 and kSpots from 0, hence the shift by one.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(markerShown(basin, i, kSpots[i - 1])) << i;
}

TEST_F(WashBasinTest, APourPlaysOutThenTheBottleComesBack) {
    seconds(1.0);
    press(kBottle);
    // Drops the sounds of the opening and of the press, so the counts below belong to this pour
    // alone.
    clearRecords();
    moveTo(kSpots[2]);
    EXPECT_EQ(basin->pourCount, 1);
    EXPECT_EQ(basin->stage, 3);
    // The soap gets its opacity as the pour starts but stays invisible until the drop lands 2 s
    // later.
    EXPECT_EQ(basin->soapSpots[2]->getOpacity(), 254);
    EXPECT_EQ(basin->pouringBottle->getPosition(), kPoses[2]);
    // The drop starts 80 above spot 3 and 3 to its right (644 + 80 = 724, 489 + 3 = 492) and ends
    // exactly on the spot.
    EXPECT_EQ(basin->fallingDrop->getPosition(), (eng::Vec2{492.f, 724.f}));
    EXPECT_TRUE(markerAway(basin, 3));
    release(kSpots[2]);  // a release while it pours changes nothing
    EXPECT_EQ(basin->stage, 3);
    seconds(1.0);
    EXPECT_TRUE(basin->fallingDrop->isVisible());
    EXPECT_EQ(playedCount("drop.mp3"), 1);
    EXPECT_FALSE(basin->soapSpots[2]->isVisible());
    // 1.0 + 0.95 = 1.95 s, just short of the end: the bottle is already upright, but the drop
    // still shows and no chime has played. The next 0.05 s completes the pour.
    seconds(0.95);
    EXPECT_TRUE(basin->fallingDrop->isVisible());
    EXPECT_FLOAT_EQ(basin->pouringBottle->getRotation(), 0.f);
    EXPECT_EQ(playedCount("tool_complete.mp3"), 0);
    seconds(0.05);
    EXPECT_FALSE(basin->fallingDrop->isVisible());
    EXPECT_EQ(basin->fallingDrop->getPosition(), kSpots[2]);
    EXPECT_TRUE(basin->soapSpots[2]->isVisible());
    EXPECT_EQ(playedCount("tool_complete.mp3"), 1);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    // The stage is back at 1 after 2 s, yet the lock holds for 1 s more while the bottle goes
    // home. A press counts only when both stage and lock allow it.
    EXPECT_EQ(basin->stage, 1);
    EXPECT_FLOAT_EQ(basin->pouringBottle->getRotation(), 70.f);
    press(kBottle);  // still locked
    release(kBottle);
    EXPECT_EQ(basin->stage, 1);
    seconds(1.0);
    EXPECT_FALSE(basin->pouringBottle->isVisible());
    EXPECT_TRUE(basin->standingBottle->isVisible());
    EXPECT_EQ(basin->touchLock, 0);
    press(kBottle);
    EXPECT_EQ(basin->stage, 2);
    EXPECT_TRUE(markerAway(basin, 3));  // only the spots still to pour
    EXPECT_TRUE(markerShown(basin, 1, kSpots[0]));
}

TEST_F(WashBasinTest, PoursInAnyOrderBringTheSpongeAfterTheFourth) {
    const std::array<std::array<int, 4>, 3> orders{{{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}}};
    for (const auto& order : orders) {
        // One test body plays three rounds, so the reset and the base SetUp are run by hand. The
        // count of one for tool_back_to_place.mp3 can hold in each round only if the records start
        // over.
        d.reset();
        resetGameState();
        FixtureTest::SetUp();
        basin = open<Wash_Basin_view>();
        seconds(1.0);
        for (size_t k = 0; k < 3; ++k) pourSpot(order[k]);
        EXPECT_EQ(basin->sponge->getPosition(), (eng::Vec2{1380.f, 139.f}));
        press(kBottle);
        moveTo(kSpots[static_cast<size_t>(order[3])]);
        EXPECT_EQ(basin->pourCount, 4);
        // Checkpoints after the fourth pour: 2.0 s bottle upright, 3.0 s standing bottle leaves,
        // 4.0 s it is 500 further right (911 + 500 = 1411), 4.5 s sponge in place, 5.0 s stage 4,
        // 5.4 s bar in place.
        seconds(2.0);
        EXPECT_FLOAT_EQ(basin->pouringBottle->getRotation(), 0.f);
        seconds(1.0);
        EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 1);  // the standing bottle leaves
        seconds(1.0);
        EXPECT_EQ(basin->standingBottle->getPosition(), (eng::Vec2{1411.f, 187.f}));
        seconds(0.5);
        EXPECT_EQ(basin->sponge->getPosition(), kSponge);
        EXPECT_EQ(basin->stage, 3);
        seconds(0.5);
        EXPECT_EQ(basin->stage, 4);
        seconds(0.4);
        EXPECT_EQ(basin->progressFrame->getPosition(), (eng::Vec2{40.f, 360.f}));
    }
}

TEST_F(WashBasinTest, ABottleOverAPouredSpotPoursNothingAndGoesHome) {
    seconds(1.0);
    pourSpot(1);
    press(kBottle);
    // Spot 2 is already poured, so the count stays 1 and the bottle stays in the hand at stage 2.
    moveTo(kSpots[1]);
    EXPECT_EQ(basin->pourCount, 1);
    EXPECT_EQ(basin->stage, 2);
    clearRecords();
    release(kSpots[1]);
    EXPECT_EQ(basin->stage, 1);
    EXPECT_EQ(played(), std::vector<std::string>{"tool_back_to_place.mp3"});
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(basin->hand_->Arrow2[i]->isVisible()) << i;
    // The way home is checked at 0.45 s (still travelling), 0.55 s (standing again, but locked)
    // and 0.65 s (free), on both sides of the 0.6 s lock.
    seconds(0.45);
    EXPECT_FALSE(basin->standingBottle->isVisible());
    seconds(0.1);
    EXPECT_TRUE(basin->standingBottle->isVisible());
    EXPECT_FALSE(basin->pouringBottle->isVisible());
    press(kBottle);  // the lock holds for 0.6 s
    release(kBottle);
    EXPECT_EQ(basin->stage, 1);
    seconds(0.1);
    press(kBottle);
    EXPECT_EQ(basin->stage, 2);
}

// A bottle big enough to reach spot 4 from spot 1's pour pose pours both in one move: two
// chimes and one drop seen, but one return and one sponge, at its place.
TEST_F(WashBasinTest, ADoublePourBringsTheSpongeOnceToItsPlace) {
    seconds(1.0);
    pourSpot(1);
    pourSpot(2);
    // Spots 1 and 4 are left. Pose 1 at (667, 364) is 68 and 105 away from spot 4 at (735, 469),
    // which the doubled bottle covers.
    basin->pouringBottle->setScale(2.f);
    press(kBottle);
    clearRecords();
    moveTo(kSpots[0]);
    EXPECT_EQ(basin->pourCount, 4);
    // Spot 4 is poured after spot 1 within the same move, so its pose is the one that stays.
    EXPECT_EQ(basin->pouringBottle->getPosition(), kPoses[3]);
    seconds(2.0);
    EXPECT_EQ(playedCount("tool_complete.mp3"), 2);
    EXPECT_EQ(playedCount("drop.mp3"), 2);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    // 2 + 3 = 5 s after the move, the same moment at which a single fourth pour reaches stage 4.
    seconds(3.0);
    EXPECT_EQ(playedCount("panel_come.mp3"), 1);
    EXPECT_EQ(basin->sponge->getPosition(), kSponge);
    EXPECT_EQ(basin->stage, 4);
}

TEST_F(WashBasinTest, TheSpongeClearsEachDirtWithItsNumberedSpot) {
    pourAll();
    press(kSponge);
    EXPECT_EQ(basin->stage, 5);
    EXPECT_EQ(basin->sponge->getLocalZOrder(), 15);
    // Dirt 1 lies on spot 2; spot 1 lies on dirt 4 and still goes with dirt 1.
    const eng::Vec2 onDirt1{240.f, 470.f};  // the hit box meets dirt 1 and spot 2
    // Dirt loses 1 a move: 255 - 244 = 11. Soap spot 2 loses 5 a move and stops after 49 moves at
    // 254 - 245 = 9. The half unit up and down makes each position differ from the one before.
    for (int i = 0; i < 244; ++i) moveTo(onDirt1 + eng::Vec2{0.f, (i % 2) * 0.5f});
    EXPECT_EQ(basin->dirt[0]->getOpacity(), 11);
    EXPECT_EQ(basin->soapSpots[1]->getOpacity(), 9);  // faded by 5 a move down to 9
    EXPECT_EQ(basin->soapSpots[0]->getOpacity(), 254);
    EXPECT_TRUE(basin->soapBubbles->isVisible());
    // The 245th move finishes dirt 1. Soap spot 1 vanishes with it although the sponge has not
    // faded it, because the two share their number.
    moveTo(onDirt1);
    EXPECT_EQ(basin->dirt[0]->getOpacity(), 0);
    EXPECT_EQ(basin->soapSpots[0]->getOpacity(), 0);
    ASSERT_NE(basin->latestBurst, nullptr);
    EXPECT_EQ(basin->latestBurst->getPosition(), basin->dirt[0]->getPosition());
    EXPECT_TRUE(markerAway(basin, 1));

    // A release keeps bar and dirt; the re-pick marks only the dirt that is left.
    const float bar = basin->progressFill->getPercentage();
    release(onDirt1);
    EXPECT_EQ(basin->stage, 4);
    EXPECT_FALSE(basin->soapBubbles->isVisible());
    EXPECT_EQ(basin->sponge->getLocalZOrder(), 15);
    // The sponge is home after 0.5 s but locked until 0.6 s, so the first press is lost and the
    // second one takes it.
    seconds(0.5);
    EXPECT_EQ(basin->sponge->getPosition(), kSponge);
    press(kSponge);
    EXPECT_EQ(basin->stage, 4);
    seconds(0.1);
    press(kSponge);
    EXPECT_EQ(basin->stage, 5);
    EXPECT_FLOAT_EQ(basin->progressFill->getPercentage(), bar);
    EXPECT_TRUE(markerAway(basin, 1));
    for (int i = 2; i <= 4; ++i)
        EXPECT_TRUE(markerShown(basin, i, basin->dirt[i - 1]->getPosition()));
}

TEST_F(WashBasinTest, TheLastRubEndsTheBasinAndPopsSixSecondsLater) {
    pourAll();
    press(kSponge);
    // Pins the exact number of moves, so a change to the fade or to the hit boxes shows up here.
    const int moves = rubUntilDone(basin, 5, {0.f, 20.f}, basin->dirt);
    EXPECT_EQ(moves, 971);
    EXPECT_EQ(basin->stage, 6);
    EXPECT_EQ(basin->sponge->getOpacity(), 250);
    EXPECT_FLOAT_EQ(basin->progressFill->getPercentage(), 100.f);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(basin->dirt[i]->getOpacity(), 0) << i;
        EXPECT_EQ(basin->soapSpots[i]->getOpacity(), 0) << i;
    }
    release({500.f, 500.f});
    EXPECT_EQ(basin->stage, 6);
    seconds(1.0);
    EXPECT_EQ(basin->sponge->getPosition(), kSponge);
    seconds(2.0);
    EXPECT_EQ(basin->sponge->getPosition(), (eng::Vec2{1380.f, 139.f}));
    EXPECT_EQ(basin->progressFrame->getPosition(), (eng::Vec2{-260.f, 360.f}));
    // 1.0 + 2.0 + 2.9 = 5.9 s after the last rub the basin is still up; the last 0.1 s brings the
    // room back.
    seconds(2.9);
    EXPECT_EQ(screen(), "Wash_Basin_view");
    EXPECT_EQ(playedCount("cheer.mp3"), 1);
    seconds(0.1);
    EXPECT_EQ(screen(), "RoomCleaningView");
}

TEST_F(WashBasinTest, StateReportsThePours) {
    seconds(1.0);
    pourSpot(0);
    std::vector<std::pair<std::string, int>> state;
    basin->describeState(state);
    // Compares whole vectors, so the order of the entries counts as well as their values.
    EXPECT_EQ(state, (std::vector<std::pair<std::string, int>>{
                         {"stage", 1}, {"touchLock", 0}, {"pourCount", 1}}));
}

}  // namespace
}  // namespace fixtures_test
