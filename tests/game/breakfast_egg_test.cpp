// The fried-egg scene: its whole chain at the earliest picks, the bread's order, the coffee
// machine's button and the pan's return with the egg.
#include "breakfast_support.h"
#include "engine/particles.h"
#include "game/breakfast/FoodView2.h"
#include "game/services/GameState.h"

namespace breakfast_test {
namespace {

using P = FoodView2::Part;
constexpr eng::Vec2 kPanHome{493.07043f, 205.20027f};
constexpr eng::Vec2 kPanGrip{420.f, 230.f};  // inside the pan's box, clear of the egg
constexpr eng::Vec2 kBread1{278.53513f, 244.80023f};
constexpr eng::Vec2 kBread2{256.9013f, 274.80026f};
constexpr eng::Vec2 kBreadSpot1{908.6198f, 258.00024f};
constexpr eng::Vec2 kGlassHome{341.6337f, 271.20026f};
constexpr eng::Vec2 kSpoutMarker{759.88745f, 345.6003f};
constexpr eng::Vec2 kUnderSpout{749.07056f, 298.80026f};

class EggTest : public CookingTest<FoodView2> {
  protected:
    // Plays the chain's gestures up to stage `until`, each at its earliest.
    void playTo(int until) {
        double last = 0.0;
        for (size_t k = 0; k < std::size(kFriedEgg) && scene->stage < until; ++k) {
            last = play(kFriedEgg, k, k + 1, last);
        }
    }
};

TEST_F(EggTest, WholeChainAtTheEarliestPicksPopsBackWithTheFlag) {
    // Each gesture's stage after it and its sound.
    struct After {
        int stage;
        const char* sound;
    };
    constexpr After kAfter[] = {{2, "bubble_pop.mp3"},  {4, "bubble_pop.mp3"},
                                {6, "bubble_pop.mp3"},  {8, "bubble_pop.mp3"},
                                {10, "bubble_pop.mp3"}, {11, "coffee_pouring.mp3"},
                                {13, "bubble_pop.mp3"}};
    double last = 0.0;
    for (size_t k = 0; k < std::size(kFriedEgg); ++k) {
        runTo(last + kFriedEgg[k].wait - 0.05);
        const int before = scene->stage;
        gesture(kFriedEgg[k]);  // too early: still locked
        EXPECT_EQ(scene->stage, before) << k;
        clearRecords();
        last = play(kFriedEgg, k, k + 1, last);
        EXPECT_EQ(scene->stage, kAfter[k].stage) << k;
        EXPECT_EQ(playedCount(kAfter[k].sound), 1) << k;
    }
    // Served: the plate with the egg and the bread 200 left of its step-2 place.
    runTo(last + 2.2);
    EXPECT_EQ(pos(P::EggPlate), (eng::Vec2{603.155f, 244.80023f}));
    EXPECT_EQ(pos(P::CookingEgg), (eng::Vec2{768.9015f - 200.f, 352.8003f}));
    EXPECT_EQ(screen(), "FoodView2");
    runTo(last + 2.75);
    EXPECT_EQ(screen(), "FoodView2");
    EXPECT_EQ(FoodViewCmplt[1], 0);
    runTo(last + 2.85);
    EXPECT_EQ(screen(), "Below");
    EXPECT_EQ(FoodViewCmplt[1], 1);
    EXPECT_EQ(changes.back(), "pop Below 1");
}

TEST_F(EggTest, BreadGoesInItsOrderTheSecondSliceBesideTheFirst) {
    playTo(4);
    seconds(2.85);
    tap(kBread1 + eng::Vec2{0.f, -25.f});  // bread[1] alone: not yet
    EXPECT_EQ(scene->stage, 4);
    EXPECT_EQ(scene->touchLock, 0);
    down(kBread2);
    frames(1);
    EXPECT_EQ(scene->stage, 5);
    EXPECT_EQ(scene->pickedBread, 2);
    EXPECT_EQ(Hand_Food2_View->Arrow2[1]->getPosition(), kBreadSpot1);
    move(kBreadSpot1);
    frames(1);
    up(kBreadSpot1);
    frames(1);
    EXPECT_EQ(scene->item(P::Bread2)->getLocalZOrder(), 6);
    seconds(0.85);
    EXPECT_EQ(pos(P::Bread2), kBreadSpot1);
    down(kBread1);
    move(kBreadSpot1);
    frames(1);
    EXPECT_EQ(scene->stage, 8);
    EXPECT_EQ(scene->pickedBread, 1);
    EXPECT_EQ(pos(P::Bread1), (eng::Vec2{887.8875f, 284.4003f}));
    EXPECT_EQ(scene->item(P::Bread1)->getLocalZOrder(), 7);
}

TEST_F(EggTest, PanLetGoTakesTheFriedEggBackIntoThePan) {
    playTo(2);
    seconds(9.75);
    down(kPanGrip);
    move({600.f, 600.f});
    frames(1);
    EXPECT_EQ(pos(P::CookingEgg), (eng::Vec2{425.f, 800.f}));
    EXPECT_EQ(scene->item(P::Pan)->getLocalZOrder(), 5);
    up({600.f, 600.f});
    seconds(0.55);
    EXPECT_EQ(scene->stage, 2);
    EXPECT_EQ(pos(P::Pan), kPanHome);
    EXPECT_EQ(pos(P::CookingEgg), (eng::Vec2{318.19708f, 394.80032f}));
}

TEST_F(EggTest, MachineButtonWorksOnlyWithTheGlassUnderTheSpout) {
    playTo(8);
    seconds(2.95);
    tap(kButton);  // the glass is still at home
    EXPECT_EQ(scene->stage, 8);
    EXPECT_EQ(playedCount("coffee_pouring.mp3"), 0);
    carry(kGlassHome, kSpoutMarker);
    ASSERT_EQ(scene->stage, 10);
    EXPECT_EQ(pos(P::GlassCoffee), kUnderSpout);
    seconds(0.75);
    tap(kButton);
    EXPECT_EQ(scene->stage, 11);
    const unsigned pouring = scene->coffeeSoundId;
    EXPECT_EQ(eng::Audio::instance().effectFile(pouring), "coffee_pouring.mp3");
    seconds(1.0);
    tap(kButton);  // during the pour: locked
    EXPECT_EQ(playedCount("coffee_pouring.mp3"), 1);
    seconds(2.0);  // 3 s after the tap: the coffee is in and its sound stopped
    EXPECT_EQ(scene->item(P::GlassCoffee)->getOpacity(), 255);
    EXPECT_EQ(eng::Audio::instance().effectState(pouring), eng::Audio::State::None);
    seconds(0.4);
    EXPECT_EQ(scene->touchLock, 0);
    tap(kButton);  // after the pour the button is gone
    EXPECT_EQ(scene->stage, 11);
    EXPECT_EQ(scene->touchLock, 0);
    EXPECT_EQ(playedCount("coffee_pouring.mp3"), 1);
    // Let go short of its home, the full glass goes back under the spout, where it was taken.
    down(kUnderSpout);
    move({600.f, 600.f});
    frames(1);
    EXPECT_EQ(pos(P::GlassCoffee), (eng::Vec2{600.f, 600.f}));
    up({600.f, 600.f});
    frames(1);
    EXPECT_EQ(scene->stage, 11);
    seconds(0.55);
    for (P p : {P::GlassFront, P::GlassBack, P::GlassCoffee}) EXPECT_EQ(pos(p), kUnderSpout);
    EXPECT_LT(Hand_Food2_View->Hand->getPosition().distance(kUnderSpout), 30.f);
    EXPECT_EQ(scene->touchLock, 0);
}

}  // namespace
}  // namespace breakfast_test
