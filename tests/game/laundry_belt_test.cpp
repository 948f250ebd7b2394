// The laundry's first half: the doors, the belt's pace, stagger and pause, the picks and drops of
// the clothes, and the eighth cloth.
#include <string>
#include <utility>
#include <vector>

#include "laundry_support.h"

namespace laundry_test {
namespace {

// Odd-numbered clothes end here and even-numbered ones at kWhitePile.
constexpr eng::Vec2 kColourPile{270.42245f, 447.60037f};
constexpr eng::Vec2 kWhitePile{691.5917f, 446.40036f};
constexpr float kBeltY = 112.800186f;

class LaundryBeltTest : public LaundryTest {
  protected:
    // An empty scene lies underneath, so the laundry is pushed as in play. A frame runs after each
    // scene change before anything touches the new screen.
    void openLaundry() {
        bareEngine();
        run([] { return eng::Scene::create(); });
        frames(1);
        d.pushScene(&LaundryView::createScene);
        frames(1);
    }
    // Opens both doors and runs until the belt starts: belt time 0 is the end of this frame.
    void startBelt() {
        openLaundry();
        // The waits let the lock go off before each tap. The colour door has to come first, as a
        // tap on the white door at stage 0 does nothing.
        seconds(0.5);
        tap(at(laundry()->colourGateClosed));
        seconds(0.5);
        tap(at(laundry()->whiteDoorClosed));
        while (laundry()->touchLock != 0) frames(1);
    }
    // Clothes are numbered 1 to 8, so i must not be 0.
    float x(int i) { return at(laundry()->conveyorCloth[i]).x; }
};

TEST_F(LaundryBeltTest, DoorsOpenInTurnAndTheBeltStartsWithoutAHint) {
    openLaundry();
    LaundryView* l = laundry();
    EXPECT_EQ(l->touchLock, 1);
    EXPECT_EQ(coin_Laundry_View->getLocalZOrder(), 51);
    EXPECT_EQ(coin_Laundry_View->MoreGamesButton->getPosition(), (eng::Vec2{50.f, 580.f}));
    tap(at(l->colourGateClosed));  // locked
    EXPECT_EQ(l->stage, 0);
    seconds(0.5);
    EXPECT_EQ(l->touchLock, 0);
    EXPECT_EQ(at(l->hand_->Hand), (eng::Vec2{320.56332f, 435.60034f}));
    tap(at(l->whiteDoorClosed));  // not this stage's door
    EXPECT_EQ(l->stage, 0);
    tap(at(l->colourGateClosed));
    EXPECT_EQ(l->stage, 1);
    EXPECT_FALSE(l->colourGateClosed->isVisible());
    EXPECT_TRUE(l->colourGateOpen->isVisible());
    EXPECT_EQ(playedCount("door_open.mp3"), 1);
    // The lock covers the squash: 20 frames after the tap the machine is still out of shape, and
    // 16 frames later its scale is exactly 1 and the lock is off.
    frames(20);  // mid-squash
    EXPECT_NE(l->colourMachine->getScaleX(), 1.f);
    frames(16);
    EXPECT_EQ(l->colourMachine->getScaleX(), 1.f);
    EXPECT_EQ(l->touchLock, 0);
    EXPECT_EQ(at(l->hand_->Hand), (eng::Vec2{560.3381f, 439.20035f}));
    tap(at(l->whiteDoorClosed));
    EXPECT_EQ(l->stage, 2);
    EXPECT_TRUE(l->whiteDoorOpen->isVisible());
    seconds(0.7);
    EXPECT_EQ(l->touchLock, 0);
    // Cloth 1 has no delay of its own, so a single frame after the lock goes off is enough to see
    // it leave 1200.
    frames(1);
    EXPECT_LT(x(1), 1200.f);
    EXPECT_EQ(at(l->hand_->Hand), Hand_Indication::kFarPoint);
}

TEST_F(LaundryBeltTest, ClothesRideAt200PerSecondOneSecondApartAndComeRoundEveryEightSeconds) {
    startBelt();
    struct Sample {
        double t;
        std::vector<float> xs;  // clothes 1 to 8
    };
    // Cloth i starts i - 1 seconds late and runs x = 1200 - 200 * time. At 3.5 s cloth 2 has run
    // 2.5 s: 1200 - 500 = 700. Past the left end it waits at 1200 until its 8 s are over: at 8.5 s
    // cloth 1 is 0.5 s into its second round, at 1100.
    const Sample samples[] = {
        {1.0, {1000.f, 1200.f, 1200.f, 1200.f, 1200.f, 1200.f, 1200.f, 1200.f}},
        {3.5, {500.f, 700.f, 900.f, 1100.f, 1200.f, 1200.f, 1200.f, 1200.f}},
        {7.5, {1200.f, -100.f, 100.f, 300.f, 500.f, 700.f, 900.f, 1100.f}},
        {8.5, {1100.f, 1200.f, -100.f, 100.f, 300.f, 500.f, 700.f, 900.f}},
        {16.25, {1150.f, 1200.f, -50.f, 150.f, 350.f, 550.f, 750.f, 950.f}},
    };
    double t = 0.0;
    for (const Sample& s : samples) {
        // Sample times are absolute, so only the difference to the previous sample is run.
        seconds(s.t - t);
        t = s.t;
        for (int i = 1; i <= 8; ++i) {
            // One frame moves a cloth by 200 / 60 = 3.3, so this tolerance catches a belt that is
            // a single frame off.
            EXPECT_NEAR(x(i), s.xs[static_cast<size_t>(i - 1)], 0.05f) << s.t << " cloth " << i;
            EXPECT_EQ(at(laundry()->clothShadow[i]).x, x(i)) << s.t << " shadow " << i;
            EXPECT_EQ(at(laundry()->conveyorCloth[i]).y, kBeltY);
        }
    }
}

TEST_F(LaundryBeltTest, PickStopsTheWholeBeltAlsoClothesNotStartedYet) {
    startBelt();
    LaundryView* l = laundry();
    seconds(1.5);  // cloth 1 at 900, cloth 2 at 1100, the others still waiting to start
    down(at(l->conveyorCloth[1]));
    frames(1);
    EXPECT_EQ(l->pickedCloth, 1);
    EXPECT_EQ(playedCount("tapbutton.mp3"), 0 + 1);
    EXPECT_FALSE(l->conveyorCloth[1]->isVisible());
    EXPECT_TRUE(l->washCloth[1]->isVisible());
    EXPECT_EQ(at(l->hand_->Arrow2[1]), (eng::Vec2{264.11258f, 447.60037f}));
    // Holds the places of all eight, including those still waiting at 1200, to show that the pick
    // freezes every one of them.
    std::vector<float> held;
    for (int i = 1; i <= 8; ++i) held.push_back(x(i));
    seconds(2.0);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(x(i), held[static_cast<size_t>(i - 1)]) << i;

    // Let go where it was taken: it goes back onto the belt, which moves on 0.5 s later.
    up(at(l->washCloth[1]));
    frames(1);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    EXPECT_EQ(l->conveyorCloth[1]->getTag(), 0);
    // Frames after the release at which cloth 1 first moves and cloth 3 first leaves 1200. Zero
    // means not seen yet, and the limit of 120 frames ends the loop if the belt stays still.
    int resumed = 0, thirdStarts = 0;
    for (int f = 1; f <= 120 && thirdStarts == 0; ++f) {
        frames(1);
        if (resumed == 0 && x(1) != held[0]) resumed = f;
        if (thirdStarts == 0 && x(3) != 1200.f) thirdStarts = f;
    }
    // 30 frames are the 0.5 s in which the cloth flies back. Cloth 3 then needs only the 0.5 s
    // left of its delay; a delay begun afresh would take 120 frames instead of 30.
    EXPECT_NEAR(resumed, 30, 1);
    // Cloth 3 had run 1.5 of its 2 s before the pick.
    EXPECT_NEAR(thirdStarts - resumed, 30, 1);
    EXPECT_TRUE(l->conveyorCloth[1]->isVisible());
    EXPECT_FALSE(l->washCloth[1]->isVisible());
    EXPECT_EQ(l->touchLock, 0);
    // The returned cloth has tag 0 again and can be picked a second time.
    down(at(l->conveyorCloth[1]));
    frames(1);
    EXPECT_EQ(l->pickedCloth, 1);
    EXPECT_EQ(l->touchLock, 1);
}

TEST_F(LaundryBeltTest, OverlappingClothesGiveTheHigherNumberedOne) {
    startBelt();
    LaundryView* l = laundry();
    seconds(3.0);  // clothes 1 to 3 at 600, 800 and 1000
    // Puts cloth 2 only 50 to the right of cloth 1 at 600, so the touch at 625 lies midway and
    // hits both.
    l->conveyorCloth[2]->setPositionX(650.f);
    down({625.f, kBeltY});
    frames(1);
    EXPECT_EQ(l->pickedCloth, 2);
    // Tag 1 marks the cloth in the hand, 0 one on the belt and 2 one already loaded.
    EXPECT_EQ(l->conveyorCloth[2]->getTag(), 1);
    EXPECT_EQ(l->conveyorCloth[1]->getTag(), 0);
    EXPECT_EQ(at(l->hand_->Arrow2[1]), (eng::Vec2{694.986f, 440.40033f}));
    // A drop short of the white door's marker: back to the belt, no hint.
    move({400.f, 300.f});
    frames(1);
    up({400.f, 300.f});
    frames(1);
    EXPECT_EQ(l->conveyorCloth[2]->getTag(), 0);
    EXPECT_EQ(l->loadedCount, 0);
    EXPECT_EQ(at(l->hand_->Arrow2[1]), Hand_Indication::kFarPoint);
    // The belt stands still during the flight back, so the cloth lands exactly where it was
    // picked, at 650. Only then does the belt picture replace the carried one.
    seconds(0.5);
    EXPECT_EQ(at(l->washCloth[2]), (eng::Vec2{650.f, kBeltY}));
    EXPECT_FALSE(l->washCloth[2]->isVisible());
    EXPECT_TRUE(l->conveyorCloth[2]->isVisible());
    EXPECT_EQ(at(l->hand_->Hand), Hand_Indication::kFarPoint);
}

TEST_F(LaundryBeltTest, LoadedClothesPileUpInTheirMachinesAndNeverComeBack) {
    startBelt();
    LaundryView* l = laundry();
    seconds(1.0);
    loadCloth(1);
    EXPECT_EQ(l->loadedCount, 1);
    EXPECT_EQ(l->conveyorCloth[1]->getTag(), 2);
    EXPECT_EQ(playedCount("bubble_pop.mp3"), 1);
    EXPECT_EQ(at(l->washCloth[1]), kColourPile);
    std::vector<std::pair<std::string, int>> state;
    l->describeState(state);
    // Right after the drop the lock is still on, and pickedCloth keeps the number of the cloth
    // just loaded.
    EXPECT_EQ(state, (std::vector<std::pair<std::string, int>>{{"stage", 2},
                                                               {"touchLock", 1},
                                                               {"pickedCloth", 1},
                                                               {"loadedCount", 1},
                                                               {"redBucketCount", 0}}));
    seconds(0.5);
    EXPECT_EQ(l->touchLock, 0);
    // The cloth makes one full turn on its way into the pile and the angle is left at 360, not set
    // back to 0.
    EXPECT_EQ(l->washCloth[1]->getRotation(), 360.f);
    // The empty belt place of cloth 1 rides on, its shadow with it; a tap there takes nothing.
    seconds(1.0);
    EXPECT_FALSE(l->conveyorCloth[1]->isVisible());
    EXPECT_TRUE(l->clothShadow[1]->isVisible());
    tap(at(l->conveyorCloth[1]));
    // pickedCloth is 1 with or without a pick here, so the lock staying off is what shows that the
    // tap took nothing.
    EXPECT_EQ(l->touchLock, 0);
    EXPECT_EQ(l->pickedCloth, 1);

    std::vector<int> order = {1};
    // The eighth load moves the stage on and ends the loop. Until then a frame is run whenever no
    // cloth is within reach or the last one still holds the lock.
    while (l->stage == 2) {
        const int i = clothOnScreen();
        if (i == 0 || l->touchLock != 0) {
            frames(1);
            continue;
        }
        loadCloth(i);
        order.push_back(i);
        seconds(0.5);
    }
    ASSERT_EQ(order.size(), 8u);
    for (size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        EXPECT_EQ(at(l->washCloth[i]), i % 2 == 1 ? kColourPile : kWhitePile) << i;
        // The z-order follows the load count over both machines together: the first cloth loaded
        // gets 1 and the eighth gets 8.
        EXPECT_EQ(l->washCloth[i]->getLocalZOrder(), static_cast<int>(k) + 1) << i;
    }
}

TEST_F(LaundryBeltTest, AfterTheEighthTheShadowsFallAndTheBeltStaysStill) {
    startBelt();
    LaundryView* l = laundry();
    while (true) {
        const int i = clothOnScreen();
        if (i == 0 || l->touchLock != 0) {
            frames(1);
            continue;
        }
        // Stops with seven loaded, the lock off and a cloth in reach, so the eighth load can be
        // made below without running the belt any further.
        if (l->loadedCount == 7) break;
        loadCloth(i);
        seconds(0.5);
    }
    loadCloth(clothOnScreen());
    EXPECT_EQ(l->stage, 3);
    // The counter starts over as stage 3 begins.
    EXPECT_EQ(l->loadedCount, 0);
    std::vector<eng::Vec2> shadows, clothes;
    for (int i = 1; i <= 8; ++i) {
        shadows.push_back(at(l->clothShadow[i]));
        clothes.push_back(at(l->conveyorCloth[i]));
    }
    // The shadows hold for 0.5 s and have dropped to -300 by 60 frames; x stays as it was. The
    // lock goes off later, by 1.2 s.
    frames(29);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(at(l->clothShadow[i]), shadows[size_t(i - 1)]) << i;
    frames(31);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(at(l->clothShadow[i]), (eng::Vec2{shadows[size_t(i - 1)].x, -300.f})) << i;
    }
    EXPECT_EQ(l->touchLock, 1);
    seconds(0.2);
    EXPECT_EQ(l->touchLock, 0);
    EXPECT_EQ(at(l->hand_->Hand), (eng::Vec2{85.239235f, 447.60037f}));
    // 10 s is no multiple of the 8 s round, so a belt that still ran could not be back at the same
    // places by chance.
    seconds(10.0);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(at(l->conveyorCloth[i]), clothes[size_t(i - 1)]) << i;
}

}  // namespace
}  // namespace laundry_test
