// End to end through the headless clock: the lift ride breaks down, a repair is played whole,
// and the ride goes on into the room.
#include "game/arrival/LiftMovementView.h"
#include "game/repairs/ButtonFixing.h"
#include "game/repairs/LightFit.h"
#include "game/repairs/WireFix.h"
#include "repairs_play.h"
#include "repairs_support.h"

namespace repairs_test {
namespace {

class RepairRoadTest : public RepairTest {
  protected:
    static constexpr int kFloor = 3;
    // The ride with its floor and bulb-or-wire draw pinned, up to the tap on a repair spot.
    void rideInto(eng::Sprite* LiftMovementView::*spot, int repairDraw) {
        bareEngine();
        party(1, 1);
        pin(2, 10, kFloor);
        pin(1, 2, repairDraw);
        run(&LiftMovementView::createScene);
        seconds(9.1);
        tap(at(layer<LiftMovementView>()->*spot));
    }
    // From the pop (at most 0.05 s ago), the ride takes 1 s, then a second a floor, then 1 s more
    // to open the room.
    void rideOnIntoTheRoom(const char* repair) {
        ASSERT_EQ(screen(), "LiftMovementView");
        seconds(1.0 + kFloor + 0.9);
        EXPECT_EQ(screen(), "LiftMovementView");
        seconds(0.15);
        EXPECT_EQ(screen(), "RoomCleaningView");
        EXPECT_EQ(d.sceneDepth(), 1u);
        EXPECT_EQ(changes, (std::vector<std::string>{
                               "run LiftMovementView 1", std::string("push ") + repair + " 2",
                               "pop LiftMovementView 1", "replace RoomCleaningView 1"}));
    }
    void drag3(eng::Vec2 from, eng::Vec2 to) {
        press(from);
        slide(from + eng::Vec2{4.f, 4.f});
        slide(to);
        release(to);
    }
};

TEST_F(RepairRoadTest, TheButtonPanelIsMendedAndTheRideGoesOn) {
    rideInto(&LiftMovementView::repairSpot1, 1);
    ASSERT_EQ(screen(), "ButtonFixing");
    repairs_play::toTheFinale(layer<ButtonFixing>());
    seconds(4.95);
    ASSERT_EQ(screen(), "ButtonFixing");
    seconds(0.05);
    rideOnIntoTheRoom("ButtonFixing");
    EXPECT_EQ(LEVELNO, 0);
}

// NEXT replaces the repair with the loading screen of chapter 1, the ride left paused below.
TEST_F(RepairRoadTest, NextLeadsFromTheButtonPanelIntoTheFirstChapter) {
    rideInto(&LiftMovementView::repairSpot1, 1);
    repairs_play::toTheFinale(layer<ButtonFixing>());
    seconds(4.0);
    tap(ButtonFixing::kNextPlace);
    seconds(0.45);
    EXPECT_EQ(screen(), "Loading_AD");
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(d.sceneDepth(), 2u);
    EXPECT_EQ(changes, (std::vector<std::string>{"run LiftMovementView 1", "push ButtonFixing 2",
                                                 "replace Loading_AD 2"}));
    seconds(15.0);
    EXPECT_EQ(screen(), "ReceptionView");
    EXPECT_EQ(d.sceneDepth(), 2u);
}

TEST_F(RepairRoadTest, TheWiresAreJoinedAndTheRideGoesOn) {
    rideInto(&LiftMovementView::repairSpot2, 2);
    ASSERT_EQ(screen(), "WireFix");
    WireFix* w = layer<WireFix>();
    for (int c = 0; c < WireFix::kCables; ++c) {
        drag3(at(w->cableEnds[2 * c]), at(w->cableEnds[2 * c + 1]));
        seconds(0.2);
    }
    EXPECT_EQ(w->joinCount, WireFix::kAllJoined);
    seconds(1.75);
    ASSERT_EQ(screen(), "WireFix");
    seconds(0.1);
    rideOnIntoTheRoom("WireFix");
}

TEST_F(RepairRoadTest, TheBulbIsChangedAndTheRideGoesOn) {
    rideInto(&LiftMovementView::repairSpot2, 1);
    ASSERT_EQ(screen(), "LightFit");
    LightFit* v = layer<LightFit>();
    seconds(1.1);
    drag3(at(v->oldBulb), LightFit::kBinPoint);
    seconds(3.1);
    drag3(at(v->newBulb), LightFit::kSocketPoint);
    EXPECT_EQ(v->stage, LightFit::Done);
    seconds(1.95);
    ASSERT_EQ(screen(), "LightFit");
    seconds(0.05);
    rideOnIntoTheRoom("LightFit");
}

}  // namespace
}  // namespace repairs_test
