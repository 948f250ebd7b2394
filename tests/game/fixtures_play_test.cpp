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
    // The four pours, each bottle taken again once it is back.
    void pourAll(PouringView* screen) {
        seconds(1.0);
        for (eng::Sprite* spot : screen->soapSpots) {
            if (spot->getOpacity() != 255) continue;
            press(screen->standingBottle->getPosition());
            moveTo(spot->getPosition());
            release(spot->getPosition());
            seconds(3.0);
        }
        seconds(3.0);
    }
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
    ASSERT_EQ(changes.back(), "push Wash_Basin_view 2");
    pourAll(basin);
    press(basin->sponge->getPosition());
    rubUntilDone(basin, 5, {0.f, 20.f}, basin->dirt);
    release({512.f, 300.f});
    EXPECT_EQ(playedCount("drop.mp3"), 4);
    expectPopAfter(6.0, "Wash_Basin_view");
}

TEST_F(FixturePlayTest, TheBathtubPlaysToItsPop) {
    auto* tub = open<Bathtub_view>();
    ASSERT_EQ(changes.back(), "push Bathtub_view 2");
    pourAll(tub);
    press(tub->brush->getPosition());
    rubUntilDone(tub, 5, {0.f, 20.f}, tub->dirt);
    release({512.f, 300.f});
    seconds(4.0);
    press(tub->mop->getPosition());
    rubUntilDone(tub, 8, {-10.f, -220.f}, tub->stains);
    release({512.f, 300.f});
    expectPopAfter(6.0, "Bathtub_view");
}

TEST_F(FixturePlayTest, TheAirConditionerPlaysToItsPop) {
    auto* ac = open<AcReparing_View>();
    ASSERT_EQ(changes.back(), "push AcReparing_View 2");
    seconds(1.0);
    drag(ac->restingRemote->getPosition(), ac->remoteDropZone->getPosition());
    seconds(1.1);
    tap(ac->looseRemote->getPosition());
    seconds(1.1);
    drag(ac->looseRemote->getPosition(), ac->restingRemote->getPosition());
    seconds(2.0);
    press(ac->blower->getPosition());
    rubUntilDone(ac, 9, {130.f, 80.f}, std::span(ac->dust).first(5));
    release({512.f, 300.f});
    seconds(4.0);
    press(ac->hanky->getPosition());
    rubUntilDone(ac, 12, {0.f, 100.f}, std::span(ac->dust).last(5));
    release({512.f, 300.f});
    EXPECT_EQ(playedCount("beep.mp3"), 1);
    expectPopAfter(6.0, "AcReparing_View");
}

TEST_F(FixturePlayTest, TheAquariumPlaysToItsPop) {
    auto* aq = open<Aquarium_view>();
    ASSERT_EQ(changes.back(), "push Aquarium_view 2");
    seconds(1.0);
    press(aq->hanky->getPosition());
    rubUntilDone(aq, 2, {0.f, 20.f}, aq->glassSpots);
    release({512.f, 300.f});
    seconds(3.1);
    tap(aq->lid->getPosition());
    seconds(2.0);
    press(aq->net->getPosition());
    // Each flake under the net's box, as near as the tank lets the net go.
    for (eng::Sprite* f : aq->flakes) {
        const eng::Vec2 n = f->getPosition() + eng::Vec2{70.f, 110.f};
        if (f->getOpacity() == 255)
            moveTo({std::clamp(n.x, 483.f, 800.f), std::clamp(n.y, 506.f, 639.f)});
    }
    release({512.f, 300.f});
    seconds(3.1);
    tap(aq->lid->getPosition());
    EXPECT_EQ(aq->catchCount, 7);
    expectPopAfter(4.0, "Aquarium_view");
}

}  // namespace
}  // namespace fixtures_test
