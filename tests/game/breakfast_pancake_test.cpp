// The pancake scene: its whole chain at the earliest picks, the four syrup pours, and the tools
// that pour and go back by themselves.
#include "breakfast_support.h"
#include "engine/particles.h"
#include "game/breakfast/FoodView3.h"
#include "game/services/GameState.h"

namespace breakfast_test {
namespace {

using P = FoodView3::Part;
constexpr eng::Vec2 kBowlHome{798.64795f, 254.40022f};
// A point inside the pan's box, not its position: the pan is anchored near its right end, so a
// touch here grips it by the body.
constexpr eng::Vec2 kPanGrip{420.f, 230.f};
constexpr eng::Vec2 kBottleHome{283.94357f, 284.4003f};
constexpr eng::Vec2 kJugHome{805.85925f, 300.0003f};

class PancakeTest : public CookingTest<FoodView3> {
  protected:
    // Counts from the push, not from now: when the first pick's time has already gone by, runTo
    // returns at once and the gesture is played straight away.
    void playFirst(size_t n) { play(kPancake, 0, n, 0.0); }
};

TEST_F(PancakeTest, WholeChainAtTheEarliestPicksPopsBackWithTheFlag) {
    constexpr int kStageAfter[] = {2, 4, 6, 8};
    double last = 0.0;
    for (size_t k = 0; k < std::size(kPancake); ++k) {
        // The early try starts 0.05 s before the lock opens and takes two frames, about 0.033 s,
        // so it is over before the pick becomes legal.
        runTo(last + kPancake[k].wait - 0.05);
        const int before = scene->stage;
        gesture(kPancake[k]);  // too early: still locked
        EXPECT_EQ(scene->stage, before) << k;
        // Drops the sounds recorded so far, so the count below covers this gesture alone.
        clearRecords();
        // play returns the time the gesture began, so the next wait and the checks after the loop
        // count from the pick, not from the finger's lift.
        last = play(kPancake, k, k + 1, last);
        EXPECT_EQ(scene->stage, kStageAfter[k]) << k;
        EXPECT_EQ(playedCount("bubble_pop.mp3"), 1) << k;
    }
    runTo(last + 3.55);
    EXPECT_EQ(scene->item(P::Juice)->getOpacity(), 255);
    runTo(last + 4.35);
    EXPECT_EQ(pos(P::Jug), kJugHome);
    runTo(last + 7.3);
    EXPECT_EQ(pos(P::Plate), (eng::Vec2{603.155f, 244.80023f}));
    EXPECT_LT(pos(P::Pancake).distance({607.66205f, 260.40027f}), 1e-3f);
    // The pop is due about 7.4 s after the jug's pick; checking at 7.3 and 7.45 pins it from both
    // sides.
    EXPECT_EQ(screen(), "FoodView3");
    runTo(last + 7.45);
    EXPECT_EQ(screen(), "Below");
    EXPECT_EQ(FoodViewCmplt[1], 1);
}

TEST_F(PancakeTest, BowlTiltsPoursAndGoesBackByItselfWithoutAJump) {
    playFirst(1);
    // carry runs two frames after the finger moves, so taking them off gives the moment of the
    // drop.
    const double drop = since() - 2.0 / 60.0;
    EXPECT_EQ(pos(P::Bowl), (eng::Vec2{436.28165f, 512.4004f}));
    runTo(drop + 0.55);
    EXPECT_FLOAT_EQ(scene->item(P::Bowl)->getRotation(), -60.f);
    EXPECT_EQ(pos(P::Bowl), (eng::Vec2{436.28165f, 512.4004f}));
    EXPECT_EQ(playedCount("making_coconut_oil_pouring.mp3"), 1);
    runTo(drop + 3.0);
    EXPECT_EQ(scene->item(P::Bowl)->pictureName(), "VTQ_FV_3_02Bowl.png");
    EXPECT_EQ(scene->item(P::Batter)->getOpacity(), 255);
    runTo(drop + 3.75);
    EXPECT_EQ(pos(P::Bowl), kBowlHome);
    EXPECT_FLOAT_EQ(scene->item(P::Bowl)->getRotation(), 0.f);
    runTo(drop + 4.25);
    // Once home and upright, the bowl slides 500 to the right, to x of about 1299, past the 1024
    // wide screen.
    EXPECT_EQ(pos(P::Bowl), (kBowlHome + eng::Vec2{500.f, 0.f}));
    runTo(drop + 4.95);
    EXPECT_EQ(scene->clockLayer->getPosition(), (eng::Vec2{0.f, 0.f}));
    runTo(drop + 4.7 + 5.15);
    EXPECT_EQ(scene->item(P::Batter)->pictureName(), "VTQ_FV_3_pancake_02.png");
}

TEST_F(PancakeTest, SyrupPoursFourTimesOneAfterAnotherAndTheToppingGrowsByQuarters) {
    playFirst(3);
    const double drop = since() - 2.0 / 60.0;
    eng::Sprite* topping = scene->item(P::Topping);
    struct Pour {
        double at;  // the pour's start after the drop; it grows to `scale` 0.3 s later
        float scale;
    };
    // Pours start 0.8 s apart and each grows for 0.3 s, so the topping rests at its quarter for
    // 0.5 s before the next begins.
    for (const Pour p : {Pour{0.5, 0.25f}, Pour{1.3, 0.5f}, Pour{2.1, 0.75f}, Pour{2.9, 1.f}}) {
        runTo(drop + p.at - 0.03);
        // Read just before the pour is due, so the sound must start within 0.03 s either side of
        // it, not merely at some time.
        const int before = playedCount("KX_snd_liquidsuck.mp3");
        runTo(drop + p.at + 0.03);
        EXPECT_EQ(playedCount("KX_snd_liquidsuck.mp3"), before + 1) << p.at;
        runTo(drop + p.at + 0.32);
        EXPECT_FLOAT_EQ(topping->getScale(), p.scale) << p.at;
    }
    EXPECT_EQ(playedCount("KX_snd_liquidsuck.mp3"), 4);
    runTo(drop + 3.25);
    EXPECT_FLOAT_EQ(topping->getScale(), 1.f);
    EXPECT_FLOAT_EQ(scene->item(P::Bottle)->getRotation(), 110.f);
    runTo(drop + 3.85);
    EXPECT_EQ(pos(P::Bottle), kBottleHome);
    EXPECT_FLOAT_EQ(scene->item(P::Bottle)->getRotation(), 0.f);
}

TEST_F(PancakeTest, ToolsOfOtherStepsAndLockedPicksDoNothing) {
    // Past the first pick's 0.7 s wait, so the lock is open and only the stage can make the pan
    // refuse the tap.
    runTo(0.75);
    tap(kPanGrip);  // the pan before its step
    EXPECT_EQ(scene->stage, 0);
    EXPECT_EQ(scene->touchLock, 0);
    down(kBowlHome);
    move({600.f, 600.f});
    frames(1);
    up({600.f, 600.f});
    frames(1);
    EXPECT_EQ(scene->stage, 0);
    tap(kBowlHome + eng::Vec2{-400.f, 0.f});  // the bowl is on its way back: locked anyway
    EXPECT_EQ(scene->stage, 0);
    seconds(0.5);
    EXPECT_EQ(pos(P::Bowl), kBowlHome);
    EXPECT_EQ(scene->touchLock, 0);
    // The pan keeps its raised depth once it has been held.
    playFirst(1);
    // Outlasts the pan's 10.7 s wait, so the pan can be picked up.
    seconds(10.75);
    down(kPanGrip);
    move({600.f, 600.f});
    frames(1);
    up({600.f, 600.f});
    seconds(0.6);
    EXPECT_EQ(scene->item(P::Pan)->getLocalZOrder(), 5);
    // The pan was let go away from the plate, so only the bowl's step counts.
    EXPECT_EQ(scene->stage, 2);
}

}  // namespace
}  // namespace breakfast_test
