// The room scene in its four variants, its entry and phase order, and the room chooser.
#include "game/services/coin_panal.h"
#include "room_support.h"

namespace room_test {
namespace {

using eng::Vec2;
using RoomSceneTest = RoomTest;

struct Variant {
    int bed;
    const char* background;
    const char* bedsheet;
    const char* pillow;
    float seatScale;
    Vec2 levelButton;
    float barParkedX;
};

// clang-format off
const Variant kVariants[] = {
    {1, "bg_single_deluxrzuto.png", "bedshit_deluxvip_use_0rzuto.png",  "pillow_deluxvip_use_0rzuto.png",  0.4f, {978.f, 620.f}, -260.f},
    {2, "bg_deluxrzuto.png",        "bedshit_delux_usel_0rzuto.png",    "pillow_delux_use_0rzuto.png",     0.6f, {978.f, 620.f}, -260.f},
    {3, "VIP_single_bedrzuto.png",  "bedshit_singlevip_use_0rzuto.png", "pillow_singlevip_use_0rzuto.png", 0.4f, {55.f, 620.f},  1290.f},
    {4, "VIP_double_bedrzuto.png",  "0_0000_0rzuto.png",                "pillow_0_0000_pillow_0rzuto.png", 0.6f, {55.f, 620.f},  1290.f},
};
// clang-format on

TEST_F(RoomSceneTest, FourVariantsAndAStrayBedValue) {
    // A value outside 1..4 (the start value, or a driver's) builds the single deluxe room.
    std::vector<std::pair<int, Variant>> cases;
    for (const Variant& v : kVariants) cases.emplace_back(v.bed, v);
    for (int stray : {0, 7}) cases.emplace_back(stray, kVariants[0]);
    for (const auto& [whichBed, v] : cases) {
        SCOPED_TRACE(whichBed);
        d.reset();
        RoomCleaningView* r = openRoom(whichBed, 2);
        const bool vip = v.bed >= 3;
        EXPECT_EQ(r->bed, v.bed);
        EXPECT_EQ(r->roomBackground->pictureName(), v.background);
        EXPECT_EQ(r->itemTarget[2]->pictureName(), v.bedsheet);
        EXPECT_EQ(r->itemTarget[4]->pictureName(), v.pillow);
        EXPECT_EQ(r->bedTop != nullptr, vip);
        EXPECT_FLOAT_EQ(r->tornSeat->getScale(), v.seatScale);
        EXPECT_EQ(r->coin_->LevelButton->getPosition(), v.levelButton);
        const Vec2 more = v.levelButton + Vec2{0.f, 80.f};
        EXPECT_EQ(r->coin_->MoreGamesButton->getPosition(), more);
        EXPECT_FLOAT_EQ(r->progressFrame->getPositionX(), v.barParkedX);
        // Trays wait off the side they come from; the glass tools always on the left.
        for (eng::Sprite* tray : {r->vacuumTray, r->broomTray, r->phenylTray, r->mopTray,
                                  r->blowerTray, r->frameSprayTray, r->paintCan, r->needle}) {
            EXPECT_EQ(tray->getPositionX() > 1024.f, !vip) << tray->pictureName();
            EXPECT_EQ(tray->getPositionX() < 0.f, vip) << tray->pictureName();
            EXPECT_EQ(tray->isFlippedX(), vip);
        }
        EXPECT_LT(r->glassSprayTray->getPositionX(), 0.f);
        EXPECT_TRUE(r->glassSprayTray->isFlippedX());
        EXPECT_LT(r->wiperTray->getPositionX(), 0.f);
        EXPECT_EQ(r->trashItem[1]->isFlippedX(), vip);
        EXPECT_EQ(r->floorSpot[1]->isFlippedX(), vip);
        EXPECT_EQ(r->seatCloseUp->isFlippedX(), vip);
        EXPECT_EQ(r->highDirt[2]->pictureName(),
                  vip ? "curtain_dirt.png" : "bed_back_view_dirt.png");
        // Depths: the broom, bottle and mop over the hint layer and overlay, thumbnails over all.
        EXPECT_EQ(r->broom->getLocalZOrder(), 11);
        EXPECT_EQ(r->mop->getLocalZOrder(), 11);
        EXPECT_EQ(r->phenylBottle->getLocalZOrder(), 11);
        EXPECT_EQ(r->thumbSprite[1]->getLocalZOrder(), 110);
        EXPECT_EQ(r->hand_->getLocalZOrder(), 10);
        EXPECT_EQ(r->coin_->getLocalZOrder(), 10);
    }
}

// Every entry asks for one interstitial; phase order 2 shows no dirt and never unlocks the
// cleaning, while the items take taps at once and the hand pulses on the pillow's hint.
TEST_F(RoomSceneTest, PhaseOrderTwoGoesStraightToTheMakeover) {
    RoomCleaningView* r = openRoom(2, 2);
    EXPECT_EQ(adCalls(), std::vector<std::string>({"interstitialAd"}));
    EXPECT_EQ(r->phaseOrder, 2);
    EXPECT_TRUE(r->makeoverOn);
    seconds(1.1);
    EXPECT_FLOAT_EQ(r->hand_->Hand->getPositionX(), 248.f - 70.f);
    seconds(30.0);
    EXPECT_EQ(r->touchLock, 1);
    EXPECT_EQ(r->kindsShown, 0);
    for (const auto& group : r->kinds) {
        for (eng::Sprite* s : group.all()) EXPECT_FALSE(s->isVisible());
    }
    EXPECT_GT(r->vacuumTray->getPositionX(), 1024.f);
    tap(r->itemTarget[1]->getPosition());
    EXPECT_EQ(r->chosenItem, 1);
    EXPECT_EQ(adCount("interstitialAd"), 1);

    // The driver's state query names every step value.
    std::vector<std::pair<std::string, int>> state;
    r->describeState(state);
    std::vector<std::string> names;
    for (const auto& [name, value] : state) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "stage", "touchLock", "kindsShown", "stepsBegun", "trashInBin",
                         "heldTrash", "spotsSucked", "bedDirtBlown", "dropsPoured", "floorSub",
                         "seatSub", "glassSub", "cobwebMode", "makeoverOn", "thumbsReady",
                         "chosenItem", "itemsChanged", "phaseOrder"}));
    EXPECT_EQ(state.back().second, 2);
}

// A draw that repeats kinds still shows five distinct ones; the first is served 1 s after the
// fifth shows, each once, and the phase ends once, 3 s after the fifth step's end (2 after the
// vacuum's).
TEST_F(RoomSceneTest, RepeatedDrawsShowFiveKindsAndServeEachOnce) {
    for (uint32_t last : {uint32_t(Wall), uint32_t(Vacuum)}) {
        SCOPED_TRACE(last);
        d.reset();
        const std::vector<uint32_t> shown{Bed, Bed, HighDirt, Bed, Frame, HighDirt, Trash, last};
        const std::vector<uint32_t> order{Trash, Trash, HighDirt, Bed, Frame, Frame, last};
        RoomCleaningView* r = openRoom(1, 1, shown, order);
        ASSERT_TRUE(until([r] { return r->kindsShown == 5; }, 1.0));
        const double fifth = now();
        int visibleKinds = 0;
        for (const auto& group : r->kinds) visibleKinds += group.first()->isVisible() ? 1 : 0;
        EXPECT_EQ(visibleKinds, 5);
        ASSERT_TRUE(until([r] { return r->stepsBegun == 1; }, 2.0));
        EXPECT_NEAR(now() - fifth, 1.0, 0.05);
        for (uint32_t kind :
             {uint32_t(Trash), uint32_t(HighDirt), uint32_t(Bed), uint32_t(Frame), last}) {
            ASSERT_TRUE(served(r->stepsBegun));
            const int step = r->stepsBegun;
            clean(static_cast<int>(kind));
            if (step < 5) {
                ASSERT_TRUE(until([r, step] { return r->stepsBegun == step + 1; }));
            }
        }
        // The fifth step's end: the last hand-over of its tool.
        const int celebrations = playedCount("QF_Full_Screen.mp3");
        const double ended = now();
        ASSERT_TRUE(until([r] { return r->makeoverOn; }, 5.0));
        EXPECT_NEAR(now() - ended, last == Vacuum ? 2.0 : 3.0, 0.6);
        seconds(2.0);
        EXPECT_EQ(playedCount("QF_Full_Screen.mp3"), celebrations + 1);
        seconds(10.0);
        EXPECT_EQ(r->stepsBegun, 5);
        EXPECT_EQ(playedCount("QF_Full_Screen.mp3"), celebrations + 1);
    }
}

// --- the room chooser ---

class ChooserTest : public RoomTest {
  protected:
    DummyLevel* open() {
        bareEngine();
        pin(1, 2, 2);
        run(&DummyLevel::createScene);
        frames(1);
        clearRecords();
        return layer<DummyLevel>();
    }
};

TEST_F(ChooserTest, EachButtonOpensItsRoomOnce) {
    const Vec2 buttons[] = {{200.f, 545.f}, {500.f, 545.f}, {200.f, 245.f}, {500.f, 245.f}};
    for (int b = 1; b <= 4; ++b) {
        SCOPED_TRACE(b);
        d.reset();
        Which_bed = 0;
        open();
        tap(buttons[b - 1]);
        EXPECT_EQ(Which_bed, b);
        EXPECT_EQ(screen(), "RoomCleaningView");
        EXPECT_EQ(room()->bed, b);
        EXPECT_EQ(changes, std::vector<std::string>({"replace RoomCleaningView 1"}));
        EXPECT_EQ(adCalls(), std::vector<std::string>({"interstitialAd"}));
    }
}

TEST_F(ChooserTest, TapsBetweenTheBackKeyAndASecondTapInTheSameFrame) {
    DummyLevel* chooser = open();
    Which_bed = 0;
    tap({350.f, 395.f});
    key(eng::kKeyBack);
    seconds(2.0);
    EXPECT_EQ(screen(), "DummyLevel");
    EXPECT_EQ(Which_bed, 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(chooser->getScaleY(), 1.f);

    // Two buttons in one frame: the first is taken and the room is built for it.
    down({500.f, 245.f}, 0);
    up({500.f, 245.f}, 0);
    down({200.f, 545.f}, 1);
    up({200.f, 545.f}, 1);
    frames(1);
    EXPECT_EQ(Which_bed, 4);
    EXPECT_EQ(room()->bed, 4);
    EXPECT_EQ(changes, std::vector<std::string>({"replace RoomCleaningView 1"}));
}

}  // namespace
}  // namespace room_test
