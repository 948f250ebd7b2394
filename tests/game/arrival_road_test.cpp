// One day's arrival from the package tap to the room, once for each party kind, on the headless
// clock.
#include "arrival_support.h"
#include "game/shell/Level_Screen.h"
#include "repairs_play.h"

namespace arrival_test {
namespace {

struct Road {
    int kind;
    eng::Vec2 package;
    uint32_t leadDraw;  // arc4random: a single's lead is draw % 6 + 1, a pair's draw & 1 + 1
    int lead;
    std::vector<std::string> receptionGuests, doorsGuests;
};

class ArrivalRoadTest : public ArrivalTest, public ::testing::WithParamInterface<Road> {
  protected:
    static std::vector<std::string> guests(eng::SkeletonActor* const (&actors)[4]) {
        std::vector<std::string> out;
        for (eng::SkeletonActor* a : actors) {
            if (a != nullptr) out.push_back(a->characterName());
        }
        return out;
    }
};

TEST_P(ArrivalRoadTest, FromThePackageTapThroughReceptionDoorsAndRideIntoTheRoom) {
    const Road& road = GetParam();
    bareEngine();
    eng::setArc4randomSource([draw = road.leadDraw] { return draw; });
    pin(1, 3, 2);   // a boy-led couple's partner: women
    pin(1, 2, 2);   // a boy-led family's mother, drawn anew in each scene: women_2 at reception,
    pin(1, 2, 1);   // women at the doors,
    pin(1, 2, 2);   // women_2 in the lift
    pin(2, 10, 3);  // the floor
    run(&Level_Screen::createScene);
    frames(1);
    tap(road.package);
    seconds(0.15);
    ASSERT_EQ(screen(), "ReceptionView");
    EXPECT_EQ(whichlevelSelect, road.kind);
    EXPECT_EQ(charcterSelction, road.lead);

    seconds(1.1);
    {
        ReceptionView* r = reception();
        EXPECT_EQ(guests({r->leadActor, r->partnerActor, r->sonActor, r->motherActor}),
                  road.receptionGuests);
    }
    checkIn(true, false);
    seconds(4.0);
    ASSERT_EQ(screen(), "LiftView");
    EXPECT_EQ(Which_Room, 2);
    EXPECT_EQ(Which_bed, 2);

    seconds(4.1);
    LiftView* doors = layer<LiftView>();
    EXPECT_EQ(guests({doors->leadActor, doors->partnerActor, doors->sonActor, doors->motherActor}),
              road.doorsGuests);
    tap(at(doors->liftDoor));
    seconds(11.0);
    ASSERT_EQ(screen(), "LiftMovementView");

    seconds(9.1);
    tap(at(layer<LiftMovementView>()->repairSpot1));
    ASSERT_EQ(screen(), "ButtonFixing");
    repairs_play::toTheFinale(layer<ButtonFixing>());  // it pops 5 s later
    seconds(5.0);
    ASSERT_EQ(screen(), "LiftMovementView");
    EXPECT_EQ(CoupleVar, road.kind == 1 ? 0 : 2);
    seconds(3.0 + 2.0);  // floor 3: the room follows 5 s after the pop
    EXPECT_EQ(screen(), "RoomCleaningView");
    EXPECT_EQ(d.sceneDepth(), 1u);
    EXPECT_EQ(changes, (std::vector<std::string>{"run Level_Screen 1", "replace ReceptionView 1",
                                                 "replace LiftView 1", "replace LiftMovementView 1",
                                                 "push ButtonFixing 2", "pop LiftMovementView 1",
                                                 "replace RoomCleaningView 1"}));
}

INSTANTIATE_TEST_SUITE_P(
    EachParty, ArrivalRoadTest,
    ::testing::Values(Road{1, {216.34f, 500.f}, 1u, 2, {"girl_2"}, {"girl"}},
                      Road{2, {512.f, 350.f}, 0u, 1, {"boy", "women"}, {"boy", "women"}},
                      Road{3,
                           {813.07f, 500.f},
                           0u,
                           1,
                           {"boy", "girl", "boy_2", "women_2"},
                           {"boy", "girl", "boy_2", "women"}}),
    [](const ::testing::TestParamInfo<Road>& info) {
        return std::string(info.param.kind == 1   ? "Single"
                           : info.param.kind == 2 ? "Couple"
                                                  : "Family");
    });

}  // namespace
}  // namespace arrival_test
