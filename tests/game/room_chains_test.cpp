// The kinds served in chains: the floor (broom, phenyl bottle, mop) with the high dirt before or
// after it, the seat popup's needle and the glass popup's spray and wiper.
#include "room_support.h"

namespace room_test {
namespace {

using eng::Vec2;
using RoomChainsTest = RoomTest;

// Whichever of the floor and the high dirt comes first, the broom does the served kind's work.
TEST_F(RoomChainsTest, TheFloorAndTheHighDirtInBothOrders) {
    for (bool floorFirst : {true, false}) {
        SCOPED_TRACE(floorFirst ? "floor first" : "high dirt first");
        d.reset();
        const uint32_t a = floorFirst ? Floor : HighDirt;
        const uint32_t b = floorFirst ? HighDirt : Floor;
        RoomCleaningView* r = openRoom(2, 1, {Floor, HighDirt, Vacuum, Bed, Trash}, {a, b});
        for (uint32_t kind : {a, b}) {
            ASSERT_TRUE(served(kind == a ? 1 : 2));
            EXPECT_EQ(r->cobwebMode, kind == HighDirt);
            if (kind == HighDirt) {
                sweepHighDirt();
                for (int i = 1; i <= 3; ++i) EXPECT_EQ(r->highDirt[i]->getOpacity(), 0);
                EXPECT_EQ(r->broom->pictureName(), "broom_use_uprzuto.png");
                continue;
            }
            sweepFloor();
            EXPECT_EQ(r->stage, 3);
            for (int i = 1; i <= 8; ++i) EXPECT_EQ(r->floorSpot[i]->getOpacity(), 150);
            // The bottle three times, then the mop; the chain raises no step count.
            for (int drop = 1; drop <= 3; ++drop) {
                ASSERT_TRUE(until([r] { return r->floorSub == 1 && r->touchLock == 0; }, 6.0));
                press(r->phenylTray->getPosition());
                EXPECT_EQ(r->floorSub, 2);
                moveTo(r->puddle[drop]->getPosition());
                EXPECT_EQ(r->floorSub, 3);
                EXPECT_EQ(r->dropsPoured, drop);
                lift();
                seconds(2.05);
                EXPECT_TRUE(r->puddle[drop]->isVisible());
            }
            ASSERT_TRUE(until([r] { return r->floorSub == 4 && r->touchLock == 0; }, 6.0));
            EXPECT_EQ(r->stepsBegun, kind == a ? 1 : 2);
            mopFloor();
            EXPECT_EQ(r->floorSub, 6);
            for (int i = 1; i <= 8; ++i) EXPECT_EQ(r->floorSpot[i]->getOpacity(), 0);
            for (int i = 1; i <= 3; ++i) EXPECT_EQ(r->puddle[i]->getOpacity(), 0);
        }
    }
}

// The phenyl bottle comes back 1 s after each of the first two pours' hand-over, and after the
// third the mop comes 2 s after it; the mop fades the puddles by 5 down to 9.
TEST_F(RoomChainsTest, PhenylHandOversAndTheMopsPuddles) {
    RoomCleaningView* r = openRoom(1, 1, {Floor, Vacuum, Bed, Trash, Seat}, {Floor});
    ASSERT_TRUE(served(1));
    sweepFloor();
    ASSERT_TRUE(until([r] { return r->floorSub == 1 && r->touchLock == 0; }, 6.0));
    for (int drop = 1; drop <= 3; ++drop) {
        press(r->phenylTray->getPosition());
        moveTo(r->puddle[drop]->getPosition());
        lift();
        const double poured = now();
        const int comes = playedCount("panel_come.mp3");
        if (drop < 3) {
            ASSERT_TRUE(until([r] { return r->touchLock == 0; }, 5.0));
            EXPECT_NEAR(now() - poured, 3.0, 0.05);
            EXPECT_EQ(r->floorSub, 1);
        } else {
            ASSERT_TRUE(
                until([this, comes] { return playedCount("panel_come.mp3") > comes; }, 6.0));
            EXPECT_NEAR(now() - poured, 4.0, 0.05);
        }
    }
    ASSERT_TRUE(until([r] { return r->floorSub == 4 && r->touchLock == 0; }, 3.0));
    EXPECT_EQ(r->puddle[1]->getOpacity(), 254);
    press(r->mopTray->getPosition());
    for (int m = 0; m < 60; ++m)
        moveTo(r->puddle[2]->getPosition() + Vec2{30.f, 150.f + float(m % 2)});
    EXPECT_EQ(r->puddle[2]->getOpacity(), 9);
}

// The needle sews along the room's path (the single deluxe room's lies 103 left of and 20 below
// the double's); the seat's six pictures play on the close-up and the step ends 6 s after the
// needle reached the tear.
TEST_F(RoomChainsTest, TheNeedleSewsAlongTheRoomsPath) {
    struct Case {
        int bed;
        Vec2 end;  // the path's last point
    };
    const Case cases[] = {
        {1, {431.f, 358.f}}, {2, {534.f, 378.f}}, {3, {667.f, 345.f}}, {4, {667.f, 345.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bed);
        d.reset();
        RoomCleaningView* r = openRoom(c.bed, 1, {Seat, Vacuum, Bed, Trash, Frame}, {Seat});
        ASSERT_TRUE(served(1));
        clearRecords();
        tap(r->tornSeat->getPosition());
        EXPECT_EQ(played(), std::vector<std::string>({"arrow_tap.mp3", "pop_up_open.mp3"}));
        seconds(0.6);
        EXPECT_FLOAT_EQ(r->sewingPopup->getScale(), 1.f);
        ASSERT_TRUE(until([r] { return r->seatSub == 1 && r->touchLock == 0; }, 3.0));
        press(r->needle->getPosition());
        moveTo(r->seatCloseUp->getPosition());
        const double met = now();
        EXPECT_EQ(r->seatSub, 3);
        EXPECT_EQ(r->seatCloseUp->getOpacity(), 254);
        moveTo({100.f, 100.f});  // the needle keeps to its path
        EXPECT_NE(r->needle->getPosition(), (Vec2{100.f, 100.f}));
        // A picture a second from the meeting: the mended seat shows for the popup's last
        // second, before it closes.
        seconds(4.0);
        EXPECT_EQ(r->seatCloseUp->pictureName(), "seat_sewing_popup_5rzuto.png");
        seconds(1.0);
        EXPECT_EQ(r->seatCloseUp->pictureName(), "seat_sewing_popup_6rzuto.png");
        seconds(0.8);
        EXPECT_EQ(r->needle->getPosition(), c.end);
        EXPECT_EQ(r->seatSub, 3);
        ASSERT_TRUE(until([r] { return r->seatSub == 5; }, 1.0));
        EXPECT_NEAR(now() - met, 6.0, 0.05);
        frames(1);
        EXPECT_EQ(r->seatCloseUp->pictureName(), "seat_sewing_popup_6rzuto.png");
        EXPECT_FLOAT_EQ(r->tornSeat->getScale(), 0.f);
        lift();
    }
}

// The glass dirt keeps 255 through the spray's moves, reads 150 after the spray and 0 after the
// wiper; the popup closes 2 s after the wiper's hand-over.
TEST_F(RoomChainsTest, TheGlassDirtChangesOnlyWhenAStepFinishes) {
    RoomCleaningView* r = openRoom(3, 1, {Glass, Vacuum, Bed, Trash, Frame}, {Glass});
    ASSERT_TRUE(served(1));
    tap(r->windowDirt->getPosition());
    ASSERT_TRUE(until([r] { return r->glassSub == 1 && r->touchLock == 0; }, 3.0));
    press(r->glassSprayTray->getPosition());
    const int moves = rub(
        r->glassCloseUp->getPosition(), {50.f, 50.f},
        [r] { return r->glassCloseUp->getOpacity() != 255; }, 471);
    EXPECT_EQ(moves, 471);
    moveTo({900.f, 700.f});  // away from the dirt: nothing added, the sound plays on
    EXPECT_EQ(eng::Audio::instance().effectState(r->toolSoundId), eng::Audio::State::Playing);
    EXPECT_LT(r->progressFill->getPercentage(), 100.f);
    rub(
        r->glassCloseUp->getPosition(), {50.f, 50.f}, [r] { return r->glassSub != 2; }, 2);
    EXPECT_EQ(r->glassSub, 3);
    EXPECT_EQ(r->glassCloseUp->getOpacity(), 150);
    lift();
    ASSERT_TRUE(until([r] { return r->glassSub == 3 && r->touchLock == 0; }, 6.0));
    press(r->wiperTray->getPosition());
    rub(
        r->glassCloseUp->getPosition(), {0.f, 50.f}, [r] { return r->glassSub != 4; }, 500);
    EXPECT_EQ(r->glassSub, 5);
    EXPECT_EQ(r->glassCloseUp->getOpacity(), 0);
    lift();
    ASSERT_TRUE(until([r] { return r->glassSub == 10; }, 4.0));
    seconds(2.6);
    EXPECT_FLOAT_EQ(r->glassPopup->getScale(), 0.f);
    EXPECT_FLOAT_EQ(r->windowDirt->getScale(), 0.f);
    EXPECT_EQ(playedCount("popup_close.mp3"), 1);
}

}  // namespace
}  // namespace room_test
