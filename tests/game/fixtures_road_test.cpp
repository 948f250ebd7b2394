// The room's wishes open the four fixture cleanings; each is played whole by touches and comes
// back to the room, which shows the next wish.
#include <string>

#include "fixtures_support.h"
#include "game/laundry/IronView.h"
#include "room_support.h"

namespace fixtures_test {
namespace {

class FixtureRoadTest : public FixtureGestures<room_test::RoomTest> {};

TEST_F(FixtureRoadTest, TheWishesOpenTheCleaningsAndEachReturnsToTheRoom) {
    party(1, 1);
    RoomCleaningView* r = openRoom(2, 2);
    chooseAll();
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(bubbleReady());
        tap(r->wishBubble->getPosition());
        const std::string wish = screen();
        bool cleaning = true;
        if (wish == "Aquarium_view") {
            playAquarium(layer<Aquarium_view>());
        } else if (wish == "AcReparing_View") {
            playAirConditioner(layer<AcReparing_View>());
        } else if (wish == "Bathtub_view") {
            playBathtub(layer<Bathtub_view>());
        } else if (wish == "Wash_Basin_view") {
            playWashBasin(layer<Wash_Basin_view>());
        } else {
            cleaning = false;
            if (wish == "LaundryView") {
                d.replaceScene(&IronView::createScene);
                frames(1);
            }
            d.popScene();
            frames(1);
        }
        ASSERT_TRUE(until([this] { return screen() == "RoomCleaningView"; }, 8.0)) << wish;
        // A cleaning comes back by its own pop, after its celebration.
        EXPECT_EQ(playedCount("cheer.mp3"), cleaning ? 1 : 0) << wish;
        clearRecords();
        ASSERT_TRUE(until([n] { return poprandom == n + 1; }, 2.0)) << wish;
    }
    EXPECT_EQ(d.sceneDepth(), 1u);
}

}  // namespace
}  // namespace fixtures_test
