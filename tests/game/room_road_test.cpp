// The room on the day's road: from the lift ride's replace through the cleaning, the makeover,
// the walk-in and the ten wishes to the camp fire; and from the chooser into a room's first wish.
#include "game/laundry/IronView.h"
#include "game/shell/Level_Screen.h"
#include "room_support.h"

namespace room_test {
namespace {

class RoomRoadTest : public RoomTest {
  protected:
    // The ride to floor 2 with its repair popped; ends when the room is running.
    void rideIntoTheRoom(int bed, std::vector<uint32_t> kinds) {
        bareEngine();
        party(3, 1);
        Which_bed = bed;
        pin(2, 10, 2);
        pin(1, 2, 1);
        draws.assign(kinds.begin(), kinds.end());
        draws.insert(draws.end(), kinds.begin(), kinds.end());
        run(&LiftMovementView::createScene);
        seconds(9.1);
        tap(at(layer<LiftMovementView>()->repairSpot1));
        ASSERT_EQ(screen(), "ButtonFixing");
        d.popScene();
        frames(1);
        ASSERT_TRUE(until([this] { return screen() == "RoomCleaningView"; }, 6.0));
        frames(1);
    }
    // Ends the activity the way it ends itself: a pop, or the laundry's replace and the pop.
    void endActivity() {
        if (screen() == "LaundryView") {
            d.replaceScene(&IronView::createScene);
            frames(1);
        }
        d.popScene();
        frames(1);
    }
};

TEST_F(RoomRoadTest, FromTheRideThroughTheWholeRoomToTheCampFire) {
    // Two days' rooms between them show and clean all nine kinds.
    rideIntoTheRoom(2, {Seat, Glass, HighDirt, Frame, Wall});
    EXPECT_EQ(changes.back(), "replace RoomCleaningView 1");
    RoomCleaningView* r = room();
    EXPECT_EQ(r->phaseOrder, 1);
    ASSERT_TRUE(cleanAll({Seat, Glass, HighDirt, Frame, Wall}));
    chooseAll(2);
    seconds(1.1);
    ASSERT_NE(r->sonActor, nullptr);
    const char* wishes[] = {"FoodView2",       "Aquarium_view", "FoodView1",    "AcReparing_View",
                            "Swimming_Pool",   "LaundryView",   "Bathtub_view", "FoodView3",
                            "Wash_Basin_view", "CampFireView"};
    for (const char* wish : wishes) {
        SCOPED_TRACE(wish);
        ASSERT_TRUE(bubbleReady());
        tap(r->wishBubble->getPosition());
        ASSERT_EQ(screen(), wish);
        if (std::string(wish) == "CampFireView") break;
        endActivity();
        ASSERT_EQ(screen(), "RoomCleaningView");
    }
    EXPECT_EQ(adCount("interstitialAd"), 11);    // the room's entry and ten wishes
    d.replaceScene(&Level_Screen::createScene);  // the camp fire's own end
    frames(1);
    EXPECT_EQ(screen(), "Level_Screen");
    EXPECT_EQ(d.sceneDepth(), 2u);

    d.reset();
    rideIntoTheRoom(3, {Trash, Vacuum, Floor, Bed, Frame});
    ASSERT_TRUE(cleanAll({Trash, Vacuum, Floor, Bed, Frame}));
    chooseAll(4);
    ASSERT_TRUE(bubbleReady());
    EXPECT_EQ(poprandom, 11);
}

TEST_F(RoomRoadTest, FromTheChooserIntoARoomMadeOverFirst) {
    bareEngine();
    pin(1, 2, 2);
    party(2, 1);
    run(&DummyLevel::createScene);
    frames(1);
    tap({500.f, 245.f});
    ASSERT_EQ(screen(), "RoomCleaningView");
    RoomCleaningView* r = room();
    EXPECT_EQ(r->bed, 4);
    EXPECT_EQ(r->phaseOrder, 2);
    chooseAll(3);
    ASSERT_TRUE(bubbleReady());
    EXPECT_EQ(r->partnerActor->characterName(), "girl");
    tap(r->wishBubble->getPosition());
    EXPECT_EQ(screen(), "FoodView2");
    EXPECT_EQ(d.sceneDepth(), 2u);
}

}  // namespace
}  // namespace room_test
