// The trash: five throws into the bin, overlapping items, the reminders, and what a thrown item
// leaves behind.
#include "room_support.h"

namespace room_test {
namespace {

using eng::Vec2;

class RoomTrashTest : public RoomTest {
  protected:
    RoomCleaningView* serveTrash(int bed = 1, std::vector<uint32_t> then = {}) {
        std::vector<uint32_t> order{Trash};
        order.insert(order.end(), then.begin(), then.end());
        openRoom(bed, 1, {Trash, Vacuum, Seat, Glass, Bed}, order);
        EXPECT_TRUE(served(1));
        return room();
    }
    int reminders(Vec2 at) const {
        int n = 0;
        for (eng::Node* c : room()->getChildren()) {
            auto* p = dynamic_cast<eng::ParticleSystem*>(c);
            if (p && p->file() == "indication_particle.plist" && p->getPosition() == at) ++n;
        }
        return n;
    }
    void throwItem(int i) {
        RoomCleaningView* r = room();
        press(r->trashItem[i]->getPosition());
        moveTo(r->dustbinFront->getPosition());
        lift(r->dustbinFront->getPosition());
    }
};

TEST_F(RoomTrashTest, FiveThrowsThenTheBinLeavesAndTheNextKindComes) {
    for (int bed : {1, 3}) {
        SCOPED_TRACE(bed);
        d.reset();
        RoomCleaningView* r = serveTrash(bed, {Vacuum});
        for (int i = 1; i <= 5; ++i) {
            throwItem(i);
            EXPECT_EQ(r->stage, 2);
            EXPECT_EQ(r->trashInBin, i);
            EXPECT_EQ(r->heldTrash, 0);
            EXPECT_EQ(r->trashItem[i]->getOpacity(), 253);
            EXPECT_EQ(played().back(), "item_dust.mp3");
            EXPECT_FLOAT_EQ(r->trashItem[i]->getPositionX(), r->vip ? 123.f : 943.f);
            if (i < 5) {
                seconds(0.45);
                EXPECT_NE(r->touchLock, 0);
                EXPECT_TRUE(until([r] { return r->touchLock == 0; }, 0.2));
                EXPECT_EQ(r->stage, 0);
            }
        }
        const double thrown = now() - 1.0 / 60.0;
        seconds(0.7);
        EXPECT_FALSE(r->trashItem[5]->isVisible());
        EXPECT_FLOAT_EQ(r->trashItem[5]->getScale(), 0.f);
        const Vec2 binPlace = r->dustbin->getPosition();
        ASSERT_TRUE(
            until([r, binPlace] { return r->dustbinFront->getPosition() != binPlace; }, 3.0));
        EXPECT_NEAR(now() - thrown, 2.0, 0.05);
        EXPECT_FALSE(r->dustbinFront->isVisible());
        EXPECT_EQ(r->dustbin->pictureName(), "dustbin_close_1rzuto.png");
        ASSERT_TRUE(until([r] { return r->stepsBegun == 2; }, 3.0));
        EXPECT_NEAR(now() - thrown, 3.5, 0.05);
        EXPECT_EQ(r->dustbin->getPosition(), (Vec2{r->vip ? -430.f : 1390.f, 136.f}));
    }
}

TEST_F(RoomTrashTest, OfOverlappingItemsTheHighestNumberedIsPickedOnce) {
    RoomCleaningView* r = serveTrash();
    r->trashItem[2]->setPosition(r->trashItem[4]->getPosition());
    r->trashItem[3]->setPosition(r->trashItem[4]->getPosition());
    press(r->trashItem[4]->getPosition());
    EXPECT_EQ(r->heldTrash, 4);
    EXPECT_EQ(r->trashItem[4]->getOpacity(), 253);
    EXPECT_EQ(r->trashItem[2]->getOpacity(), 254);
    EXPECT_EQ(r->trashItem[3]->getOpacity(), 254);
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);
    lift();
    seconds(0.6);
    press(r->trashItem[2]->getPosition());
    EXPECT_EQ(r->heldTrash, 4);  // the returned 4 lies on top again
}

// Reminders fire 2 s after serving and every 10 s at each item's current place, also while it
// is dragged; a throw ends its item's reminders and the others go on.
TEST_F(RoomTrashTest, RemindersFollowTheItemUntilItsThrow) {
    RoomCleaningView* r = serveTrash();
    const Vec2 home1 = r->trashItem[1]->getPosition();
    seconds(1.05);  // 2 s after the bin began to come
    EXPECT_EQ(reminders(home1), 1);
    EXPECT_EQ(r->reminder->getLocalZOrder(), 5000);
    EXPECT_FLOAT_EQ(r->reminder->getScale(), 0.5f);
    seconds(8.5);
    press(r->trashItem[1]->getPosition());
    const Vec2 held{600.f, 500.f};
    moveTo(held);
    seconds(1.5);
    EXPECT_EQ(reminders(held), 1);
    moveTo(r->dustbinFront->getPosition());
    lift();
    const Vec2 home2 = r->trashItem[2]->getPosition();
    const int before1 = reminders(r->trashItem[1]->getPosition());
    seconds(20.0);
    EXPECT_EQ(reminders(r->trashItem[1]->getPosition()), before1);
    EXPECT_EQ(reminders(home2), 4);
}

// A thrown item holds nothing: the lift of a later seat tap returns no ghost, plays nothing and
// the popup's tool takes touches only 2 s after the tap.
TEST_F(RoomTrashTest, AThrownItemLeavesNothingToRelease) {
    RoomCleaningView* r = serveTrash(1, {Seat});
    for (int i = 1; i <= 5; ++i) {
        throwItem(i);
        until([r] { return r->touchLock == 0 || r->trashInBin == 5; }, 2.0);
    }
    ASSERT_TRUE(served(2));
    clearRecords();
    press(r->tornSeat->getPosition());
    const double tapped = now();
    lift();
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 0);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(r->trashItem[i]->getOpacity(), 253);
    ASSERT_TRUE(until([r] { return r->touchLock == 0; }, 3.0));
    EXPECT_NEAR(now() - tapped, 2.0, 0.05);
    EXPECT_EQ(r->seatSub, 1);
}

// Each pick and release leaves the item with the one pulse it had.
TEST_F(RoomTrashTest, ReleasesDoNotPileUpPulses) {
    RoomCleaningView* r = serveTrash();
    seconds(0.1);
    const int running = r->trashItem[3]->getNumberOfRunningActions();
    EXPECT_EQ(running, 1);
    for (int round = 0; round < 3; ++round) {
        press(r->trashItem[3]->getPosition());
        moveTo({500.f, 400.f});
        lift({500.f, 400.f});
        EXPECT_EQ(r->stage, 0);
        EXPECT_EQ(r->trashItem[3]->getOpacity(), 254);
        EXPECT_FALSE(r->dustbinFront->isVisible());
        EXPECT_EQ(played().back(), "tool_back_to_place.mp3");
        seconds(0.7);
        EXPECT_EQ(r->trashItem[3]->getNumberOfRunningActions(), running);
    }
}

}  // namespace
}  // namespace room_test
