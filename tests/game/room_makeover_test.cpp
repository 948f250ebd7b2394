// The makeover: hints, thumbnails and their busy windows, the new pictures by room; then the
// guests' walk-in and the chain of wishes.
#include <limits>

#include "game/laundry/IronView.h"
#include "game/shell/Level_Screen.h"
#include "room_support.h"

namespace room_test {
namespace {

using eng::Vec2;

// Adds one step to the shared room fixture. Every test here passes 2 as the second argument of
// openRoom, the phase order that skips the cleaning, so the items take taps from the start.
class RoomMakeoverTest : public RoomTest {
  protected:
    // The 0.6 s covers the thumbnails' flight. A tap on a slot sent sooner would be ignored, so
    // wait this long before picking. Item k must still be unchanged and the makeover idle, or the
    // tap opens nothing.
    void openItem(int k) {
        tap(room()->itemTarget[k]->getPosition());
        seconds(0.6);
    }
};

TEST_F(RoomMakeoverTest, ThumbnailsFlyOutAndTakeAPickOnlyWhenTheMakeoverIsIdle) {
    RoomCleaningView* r = openRoom(1, 2);
    clearRecords();
    tap(r->itemTarget[2]->getPosition());
    EXPECT_EQ(r->chosenItem, 2);
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    // Tag 10 marks an item that takes no tap, and -1 one that may. Opening item 2 sets 10 on all
    // four, the opened one included.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(r->itemTarget[k]->getTag(), 10);
    // In flight and before the first opening is ready, no thumbnail reacts; nor does an item.
    seconds(0.3);
    EXPECT_EQ(playedCount("Entry_SFX.mp3"), 4);
    // The tap is aimed at where the thumbnail is in mid-flight, so a missing reaction comes from
    // the busy window and not from a missed target.
    tap(r->thumbSprite[1]->getPosition());
    tap(r->itemTarget[1]->getPosition());
    EXPECT_FALSE(r->itemChanged[2]);
    EXPECT_EQ(r->chosenItem, 2);
    seconds(0.3);
    EXPECT_EQ(r->thumbsReady, 1);
    // Slots are indexed by item, then thumbnail: [2][3] is the third choice for item 2, and the
    // picture's name ends in the same 2_3.
    EXPECT_EQ(r->thumbSprite[3]->getPosition(), r->thumbSlot[2][3]);
    EXPECT_EQ(r->thumbSprite[3]->pictureName(), "LR_Change_Thumb_2_3.png");

    tap(r->thumbSlot[2][3]);
    EXPECT_TRUE(r->itemChanged[2]);
    EXPECT_EQ(r->itemsChanged, 1);
    EXPECT_EQ(r->itemTarget[2]->pictureName(), "LR_Change_Use_deluxsingpi_2_3.png");
    // Within 1 s of a choice neither a thumbnail nor an item reacts, though the hints come back
    // after 0.5 s.
    tap(r->thumbSlot[2][1]);
    EXPECT_EQ(r->itemsChanged, 1);
    seconds(0.6);
    EXPECT_EQ(r->chosenItem, 0);
    EXPECT_EQ(r->thumbSprite[1]->getPosition(), (Vec2{10000.f, 10000.f}));
    // The tag is back at -1 about 0.6 s after the choice, yet the next tap still does nothing: the
    // tag alone does not open an item, the 1 s window must have passed too.
    EXPECT_EQ(r->itemTarget[1]->getTag(), -1);
    tap(r->itemTarget[1]->getPosition());
    EXPECT_EQ(r->chosenItem, 0);
    // 0.6 s and 0.4 s complete the second since the choice, so the same tap that failed above now
    // opens item 1.
    seconds(0.4);
    tap(r->itemTarget[1]->getPosition());
    EXPECT_EQ(r->chosenItem, 1);
    // A changed item never reacts again.
    EXPECT_EQ(r->itemTarget[2]->getTag(), 10);
}

TEST_F(RoomMakeoverTest, NewPicturesByRoomAndTheLastHint) {
    struct Case {
        int bed, item, thumb;
        const char* picture;
    };
    // The name joins the room's stem, the item and the thumbnail: bed 1, item 2, thumbnail 3 gives
    // deluxsingpi_2_3. Item 3 breaks the pattern in the single VIP room: bed 3 takes the plain vip
    // stem there, not vipsingpi.
    const Case cases[] = {
        {1, 2, 3, "LR_Change_Use_deluxsingpi_2_3.png"}, {2, 2, 3, "LR_Change_Use_delux_2_3.png"},
        {3, 4, 2, "LR_Change_Use_vipsingpi_4_2.png"},   {4, 4, 2, "LR_Change_Use_vip_4_2.png"},
        {2, 1, 4, "LR_Change_Use_delux_1_4.png"},       {3, 3, 1, "LR_Change_Use_vip_3_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        d.reset();
        RoomCleaningView* r = openRoom(c.bed, 2);
        openItem(c.item);
        tap(r->thumbSlot[c.item][c.thumb]);
        // Item 3 is drawn by lampSprite, while itemTarget[3] stays invisible and only marks where
        // to tap. The other items change their picture on the target itself.
        eng::Sprite* changed = c.item == 3 ? r->lampSprite : r->itemTarget[c.item];
        EXPECT_EQ(changed->pictureName(), c.picture);
        EXPECT_FALSE(r->itemTarget[3]->isVisible());
        // A new picture is animated in by its scale, so the check for full size waits until that
        // has settled.
        seconds(0.7);
        EXPECT_FLOAT_EQ(changed->getScaleX(), 1.f);
        EXPECT_FLOAT_EQ(changed->getScaleY(), 1.f);
    }
    // The lamp's thumbnails fly from its point to the column at x 545 in a VIP room.
    d.reset();
    RoomCleaningView* r = openRoom(4, 2);
    tap(r->itemTarget[3]->getPosition());
    EXPECT_EQ(r->itemPoint[3], (Vec2{667.f, 439.f}));
    seconds(0.6);
    EXPECT_EQ(r->thumbSprite[4]->getPosition(), (Vec2{545.f, 338.f}));
    // With only the pillow left the hand pulses on its hint point.
    for (int k : {3, 1, 2}) {
        // Item 3 was already opened by the tap above, so the first round goes straight to its
        // thumbnail. The rounds for 1 and 2 open their item first.
        if (r->chosenItem != k) openItem(k);
        tap(r->thumbSlot[k][1]);
        // Longer than the 1 s busy window, or the next round's openItem would be ignored.
        seconds(1.1);
    }
    EXPECT_EQ(r->itemsChanged, 3);
    EXPECT_EQ(r->hand_->Hand->getPosition(), (Vec2{798.f, 314.f}));
}

// --- walk-in ---

struct Party {
    // The first three values are set before the room opens, and the rest is what must then appear.
    // A null partner or mother means that no such actor may exist, and the scale or depth beside
    // it is not read.
    int kind, lead, coupleVar;
    const char* leadStem;
    float leadScale;
    const char* partner;  // or the daughter
    float partnerScale;
    const char* mother;
    int motherZ;
};

// clang-format off
const Party kParties[] = {
    {1, 1, 0, "boy",     0.3f, nullptr,     0.f,  nullptr,     0},
    {1, 2, 0, "girl",    1.0f, nullptr,     0.f,  nullptr,     0},
    {1, 6, 0, "old_woman", 0.3f, nullptr,   0.f,  nullptr,     0},
    {2, 1, 0, "boy",     0.3f, "girl",      0.8f, nullptr,     0},
    {2, 1, 2, "boy",     0.3f, "women",     0.3f, nullptr,     0},
    {2, 1, 3, "boy",     0.3f, "women_2",   0.3f, nullptr,     0},
    {2, 2, 1, "old_man", 0.3f, "old_woman", 0.3f, nullptr,     0},
    {3, 1, 0, "boy",     0.3f, "girl",      0.8f, "women",     4},
    {3, 1, 2, "boy",     0.3f, "girl",      0.8f, "women_2",   4},
    {3, 1, 3, "boy",     0.3f, "girl",      0.8f, "women",     4},
    {3, 2, 2, "old_man", 0.3f, "girl_2",    0.3f, "old_woman", 5},
};
// clang-format on

TEST_F(RoomMakeoverTest, TheGuestsWalkInAfterTheFourthChoice) {
    for (const Party& p : kParties) {
        SCOPED_TRACE(std::to_string(p.kind) + "/" + std::to_string(p.lead) + "/" +
                     std::to_string(p.coupleVar));
        d.reset();
        party(p.kind, p.lead);
        // Has to be set before openRoom so that the room finds it; the check near the end of the
        // loop proves that the room left it alone.
        CoupleVar = p.coupleVar;
        RoomCleaningView* r = openRoom(1, 2);
        ASSERT_NE(r->leadActor, nullptr);
        EXPECT_EQ(r->leadActor->characterName(), p.leadStem);
        EXPECT_EQ(r->guestSkeletonFile[1], std::string(p.leadStem) + ".json");
        EXPECT_FLOAT_EQ(r->leadActor->getScale(), p.leadScale);
        EXPECT_EQ(r->leadActor->getAnimation(), "walk");
        EXPECT_EQ(r->leadActor->getLocalZOrder(), 5);
        const Vec2 start = r->leadActor->getPosition();
        // 1024 is the screen's right edge, so the lead waits out of sight.
        EXPECT_GT(start.x, 1024.f);
        chooseAll();
        EXPECT_EQ(r->itemsChanged, 4);
        EXPECT_FALSE(r->makeoverOn);
        EXPECT_EQ(r->leadActor->getPosition(), start);  // it waited on the spot until now
        seconds(0.5);
        EXPECT_EQ(r->leadActor->getPosition(), start);
        seconds(1.0);
        EXPECT_LT(r->leadActor->getPositionX(), start.x);
        // Compares presence with presence, and stops the test on a mismatch before the actor is
        // dereferenced below.
        ASSERT_EQ(r->partnerActor != nullptr, p.partner != nullptr);
        if (p.partner) {
            EXPECT_EQ(r->partnerActor->characterName(), p.partner);
            EXPECT_FLOAT_EQ(r->partnerActor->getScale(), p.partnerScale);
        }
        ASSERT_EQ(r->motherActor != nullptr, p.mother != nullptr);
        if (p.mother) {
            EXPECT_EQ(r->motherActor->characterName(), p.mother);
            EXPECT_EQ(r->motherActor->getLocalZOrder(), p.motherZ);
            EXPECT_EQ(r->sonActor->characterName(), "boy_2");
        }
        // 4.5 s after the last choice the walk is over: the lead stands 700 left of its start and
        // has changed from "walk" to "normal".
        seconds(3.0);
        EXPECT_EQ(r->leadActor->getAnimation(), "normal");
        EXPECT_NEAR(r->leadActor->getPositionX(), start.x - 700.f, 0.01f);
        EXPECT_EQ(CoupleVar, p.coupleVar);  // read, never drawn
        // This partner has a stopping place of its own: 1239.9437 - 650 = 589.9437 across, at
        // height 590.
        if (std::string(p.partner ? p.partner : "") == "girl_2") {
            EXPECT_NEAR(r->partnerActor->getPositionX(), 1239.9437f - 650.f, 0.01f);
            EXPECT_FLOAT_EQ(r->partnerActor->getPositionY(), 590.f);
        }
    }
}

// --- wishes ---

TEST_F(RoomMakeoverTest, TheTenWishesOpenTheirActivitiesOneAfterAnother) {
    party(1, 1);
    RoomCleaningView* r = openRoom(2, 2);
    chooseAll();
    const double chosen = now();
    // At 4.9 s the bubble has not begun to grow; it is ready at 5.5 s.
    seconds(4.9);
    EXPECT_FLOAT_EQ(r->wishBubble->getScale(), 0.f);
    ASSERT_TRUE(bubbleReady());
    EXPECT_NEAR(now() - chosen, 5.5, 0.05);
    EXPECT_EQ(playedCount("pop_up_open.mp3"), 1);
    EXPECT_EQ(poprandom, 1);

    const char* wishes[] = {"FoodView2",       "Aquarium_view", "FoodView1",    "AcReparing_View",
                            "Swimming_Pool",   "LaundryView",   "Bathtub_view", "FoodView3",
                            "Wash_Basin_view", "CampFireView"};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(bubbleReady());
        EXPECT_EQ(r->wishBubble->getTexture()->name(),
                  "character_pop_" + std::to_string(n) + ".png");
        clearRecords();
        tap(r->wishBubble->getPosition());
        EXPECT_EQ(screen(), wishes[n - 1]);
        EXPECT_EQ(adCalls(), std::vector<std::string>({"interstitialAd"}));
        // Opacity 254 instead of 255 is the mark of a bubble whose tap was taken.
        EXPECT_EQ(r->wishBubble->getOpacity(), 254);
        if (n == 10) break;
        // The room stands still under the activity: no next bubble while it runs.
        seconds(3.0);
        EXPECT_EQ(poprandom, n);
        // The sixth wish is the laundry, which replaces itself with the ironing. The room is still
        // directly beneath, so the single pop below returns to it.
        if (n == 6) {
            d.replaceScene(&IronView::createScene);
            frames(1);
            EXPECT_EQ(screen(), "IronView");
            seconds(2.0);
            EXPECT_EQ(poprandom, n);
        }
        d.popScene();
        frames(1);
        ASSERT_EQ(screen(), "RoomCleaningView");
        const double back = now();
        // The count rises 1 s after the return, not at the tap, and the next round then waits for
        // that bubble.
        ASSERT_TRUE(until([n] { return poprandom == n + 1; }, 2.0));
        EXPECT_NEAR(now() - back, 1.0, 0.05);
    }
    // The camp fire ends the day with a replace: the room stays paused beneath.
    d.replaceScene(&Level_Screen::createScene);
    frames(1);
    EXPECT_EQ(screen(), "Level_Screen");
    EXPECT_EQ(d.sceneDepth(), 2u);
    EXPECT_EQ(poprandom, 10);
}

TEST_F(RoomMakeoverTest, TheWishCountStopsAtItsMaximum) {
    constexpr int kMax = std::numeric_limits<int>::max();
    RoomCleaningView* r = openRoom(1, 2);
    // The first bubble raises the count to the maximum. One more increment would overflow a signed
    // int, so later bubbles must keep the same number and picture.
    poprandom = kMax - 1;
    chooseAll();
    ASSERT_TRUE(bubbleReady());
    EXPECT_EQ(poprandom, kMax);
    for (int n = 0; n < 2; ++n) {
        tap(r->wishBubble->getPosition());
        ASSERT_TRUE(bubbleReady());
        EXPECT_EQ(poprandom, kMax);
        EXPECT_EQ(r->wishBubble->getTexture()->name(), "character_pop_2147483647.png");
    }
    EXPECT_EQ(screen(), "RoomCleaningView");
}

TEST_F(RoomMakeoverTest, ABubbleTakesOneTapOnceGrownAndPastTenOpensNothing) {
    RoomCleaningView* r = openRoom(1, 2);
    poprandom = 11;  // a later day, after all ten wishes
    chooseAll();
    // 5.2 s lies between the start of the growth, after 4.9 s, and the ready bubble at 5.5 s.
    seconds(5.2);
    clearRecords();
    tap(r->wishBubble->getPosition());  // still growing
    EXPECT_EQ(r->wishBubble->getOpacity(), 255);
    EXPECT_TRUE(played().empty());
    ASSERT_TRUE(bubbleReady());
    EXPECT_EQ(poprandom, 12);
    EXPECT_EQ(r->wishBubble->getTexture()->name(), "character_pop_12.png");
    EXPECT_EQ(r->wishBubble->getTextureRect().size, (eng::Size{160.f, 120.f}));
    // No picture has the number: the bubble is no misspelt name.
    EXPECT_EQ(r->wishBubble->getTexture()->getContentSize(), (eng::Size{160.f, 120.f}));
    for (const std::string& line : trace) EXPECT_EQ(line.find("no size for"), std::string::npos);
    tap(r->wishBubble->getPosition());
    tap(r->wishBubble->getPosition());
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    EXPECT_EQ(screen(), "RoomCleaningView");
    EXPECT_TRUE(adCalls().empty());
    // With no activity opened, the next bubble follows 1 s after the tap: the count is still 12 at
    // 0.95 s and 13 at 1.05 s.
    seconds(0.95);
    EXPECT_EQ(poprandom, 12);
    seconds(0.1);
    EXPECT_EQ(poprandom, 13);
}

}  // namespace
}  // namespace room_test
