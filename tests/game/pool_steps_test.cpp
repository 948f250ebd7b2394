// The pool's drag steps: every tool and item rests, is picked, snaps back with its hint, drops as
// its box meets the target and plays its timeline into the next wait; the chair's two sprays.
#include <algorithm>

#include "pool_support.h"

namespace pool_test {
namespace {

using PoolStepsTest = PoolTest;
using P = Swimming_Pool;

constexpr eng::Vec2 kAside{512.f, 700.f};  // meets no drop target

// True when every sound of `want` was played, in that order (others may come between).
bool playedInOrder(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    // Takes the earliest match for each name and searches on from just behind it. A name listed
    // twice therefore needs two plays: {A, B, A} satisfies {A, A} but not {B, B}. An empty list is
    // satisfied at once.
    auto it = got.begin();
    for (const std::string& w : want) {
        it = std::find(it, got.end(), w);
        if (it == got.end()) return false;
        ++it;
    }
    return true;
}

// A function, not a stored point, because the table of cases is built before its pools exist. It
// is called once the step is waiting and reads the target where it lies then.
eng::Vec2 onTarget(P* p) {
    return p->dropTarget->getPosition();
}
// The hose is held 70 right of and 20 above its stand-in box.
eng::Vec2 hoseOnTarget(P* p) {
    return p->dropTarget->getPosition() + eng::Vec2{70.f, 20.f};
}

// Runs every tool through the same life: picked, let go away from the target, picked again and
// dropped. The stage tells where it is: `wait` at rest, one more while held, two more once
// dropped. The drain cover goes 11, 12, 13 and then 14 when its timeline ends.
TEST_F(PoolStepsTest, EachToolPicksSnapsBackAndDropsIntoItsTimeline) {
    struct Case {
        const char* name;
        int wait;
        eng::Sprite* (*tool)(P*);
        eng::Vec2 (*target)(P*);
        // Where the hint hand must stand as soon as the tool is let go away from its target.
        eng::Vec2 hintFrom;
        double settle;  // from the drop to the next wait
        // Kept apart from `wait`, as the step between waits is not constant: the hose goes from 25
        // to 2800 and the second umbrella from 38 to 44.
        int next;
        std::vector<std::string> sounds;
    };
    // The drink row can name the orange drink because this test queues no draws. The random source
    // then gives 0, which draws the first drink.
    const Case cases[] = {
        {"cover",
         11,
         [](P* p) { return p->drainCover; },
         onTarget,
         {932.0565f, 438.00034f},
         1.1,
         14,
         {"open_the_popup.mp3", "button_touch_Wood.mp3", "tool_complete.mp3"}},
        {"chisel",
         16,
         [](P* p) { return p->chisel; },
         onTarget,
         {680.5634f, 141.6002f},
         7.1,
         19,
         {"open_the_popup.mp3", "button_touch_Wood.mp3", "button_touch_Wood.mp3", "glassdrop.mp3",
          "button_touch_Wood.mp3", "tool_complete.mp3", "Pachhu_gayu.mp3", "tool_aayu.mp3"}},
        {"glue",
         19,
         [](P* p) { return p->glueStick; },
         onTarget,
         {646.30994f, 279.60025f},
         7.1,
         22,
         {"open_the_popup.mp3", "rubbing_cream.mp3", "tool_complete.mp3", "Pachhu_gayu.mp3",
          "tool_aayu.mp3"}},
        {"tile",
         22,
         [](P* p) { return p->newTile; },
         onTarget,
         {703.0987f, 206.4002f},
         3.6,
         25,
         {"open_the_popup.mp3", "button_touch_Wood.mp3", "Pachhu_gayu.mp3", "tool_complete.mp3",
          "tool_aayu.mp3"}},
        {"hose",
         25,
         [](P* p) { return p->hose; },
         hoseOnTarget,
         {796.8453f, 150.00023f},
         5.1,
         2800,
         {"open_the_popup.mp3", "Effect_water.mp3", "tool_complete.mp3", "Pachhu_gayu.mp3"}},
        {"first umbrella",
         32,
         [](P* p) { return p->umbrella2; },
         onTarget,
         {171.26747f, 573.6004f},
         2.1,
         35,
         {"open_the_popup.mp3", "button_touch_Wood.mp3", "tool_aayu.mp3"}},
        {"drink",
         35,
         [](P* p) { return p->orangeDrink; },
         onTarget,
         {151.4365f, 572.4004f},
         6.6,
         38,
         {"open_the_popup.mp3", "drink_syrup.mp3", "tool_complete.mp3", "Pachhu_gayu.mp3",
          "tool_aayu.mp3"}},
        {"second umbrella",
         38,
         [](P* p) { return p->umbrella1; },
         onTarget,
         {199.21115f, 594.0004f},
         2.1,
         44,
         {"open_the_popup.mp3", "button_touch_Wood.mp3", "tool_aayu.mp3"}},
        {"first ring",
         44,
         [](P* p) { return p->tubeRing[1]; },
         onTarget,
         {162.25342f, 583.2004f},
         2.1,
         47,
         {"open_the_popup.mp3", "splash_on_water.mp3", "tool_aayu.mp3"}},
        {"second ring",
         47,
         [](P* p) { return p->tubeRing[2]; },
         onTarget,
         {162.25342f, 583.2004f},
         2.1,
         50,
         {"open_the_popup.mp3", "splash_on_water.mp3", "tool_aayu.mp3"}},
        {"third ring",
         50,
         [](P* p) { return p->tubeRing[3]; },
         onTarget,
         {162.25342f, 583.2004f},
         2.1,
         56,
         {"open_the_popup.mp3", "splash_on_water.mp3", "tool_aayu.mp3"}},
        {"ice box",
         56,
         [](P* p) { return p->iceBox; },
         onTarget,
         {162.25342f, 583.2004f},
         1.1,
         59,
         {"open_the_popup.mp3", "button_touch_Wood.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty director and plays its own pool up to the wait, so one
        // row's drop cannot affect the next.
        d.reset();
        openPool();
        advanceTo(c.wait);
        P* p = pool();
        eng::Sprite* tool = c.tool(p);
        const eng::Vec2 home = at(tool);
        // A tool whose box met the target at rest would drop on its first move, and the hold and
        // snap-back checks below would mean nothing.
        EXPECT_FALSE(tool->getBoundingBox().intersectsRect(p->dropTarget->getBoundingBox()));

        clearRecords();
        press(home);
        EXPECT_EQ(p->stage, c.wait + 1);
        // The records were cleared just before, so this equality also rules out any second sound
        // on the pick.
        EXPECT_EQ(played(), std::vector<std::string>{"button_touch123.mp3"});
        EXPECT_EQ(Hand_Swimming_Pool->Hand->getOpacity(), 0);
        move(kAside);
        EXPECT_EQ(p->stage, c.wait + 1);
        EXPECT_EQ(at(tool), kAside);
        clearRecords();
        lift(kAside);
        // The stage falls back at once, while the tool is still on its way. Only its position and
        // the hint's opacity need the 0.6 s below.
        EXPECT_EQ(p->stage, c.wait);
        EXPECT_EQ(playedCount("general_tools_back_to_place.mp3"), 1);
        EXPECT_EQ(Hand_Swimming_Pool->Hand->getPosition(), c.hintFrom);
        seconds(0.6);
        EXPECT_EQ(at(tool), home);
        EXPECT_EQ(Hand_Swimming_Pool->Hand->getOpacity(), 255);

        // The second pick shows that a failed try leaves the step playable.
        press(home);
        clearRecords();
        move(c.target(p));
        // The drop happens on the move that brings the boxes together, with the finger still down.
        // The lift that follows must change nothing.
        EXPECT_EQ(p->stage, c.wait + 2);
        lift(c.target(p));
        EXPECT_EQ(p->stage, c.wait + 2);
        // The next wait has to begin within 0.05 s either side of `settle`: for the cover, not yet
        // at 1.05 s but reached at 1.15 s.
        seconds(c.settle - 0.05);
        EXPECT_NE(p->stage, c.next);
        seconds(0.1);
        EXPECT_EQ(p->stage, c.next);
        EXPECT_TRUE(playedInOrder(played(), c.sounds)) << testing::PrintToString(played());
    }
}

// A drink picked and let go keeps its mark and can be picked again; the other drinks stay away.
TEST_F(PoolStepsTest, DrinkKeepsItsMarkWhenLetGo) {
    openPool();
    advanceTo(32);
    // Must be queued before the next call, which serves the first umbrella and so makes the draw.
    // The 1 picks the lemon drink.
    draws = {1};
    advanceTo(35);
    P* p = pool();
    EXPECT_EQ(p->drawnDrink, 1);
    EXPECT_EQ(p->lemonDrink->getOpacity(), 255);
    press(at(p->lemonDrink));
    // The mark is an opacity of 254 in place of 255, too small a change to see on screen. It is
    // set on the pick and stays when the drink is let go.
    EXPECT_EQ(p->lemonDrink->getOpacity(), 254);
    lift(at(p->lemonDrink));
    EXPECT_EQ(p->stage, 35);
    EXPECT_EQ(p->lemonDrink->getOpacity(), 254);
    // Gives the drink time to get home, since serveDrink takes hold of it wherever it lies at that
    // moment.
    seconds(0.6);
    serveDrink();
    EXPECT_EQ(p->stage, 38);
    EXPECT_FLOAT_EQ(p->orangeDrink->getPositionX(), -296.2818f);
    EXPECT_FLOAT_EQ(p->coconutDrink->getPositionX(), -296.2818f);
}

TEST_F(PoolStepsTest, SecondUmbrellaReplacesTheFirstBehindChairAndGuests) {
    openPool();
    advanceTo(44);
    P* p = pool();
    // Serving the second umbrella hides the first one and both default pictures, leaving a single
    // umbrella in view.
    EXPECT_FALSE(p->umbrella2->isVisible());
    EXPECT_FALSE(p->defaultUmbrella[1]->isVisible());
    EXPECT_FALSE(p->defaultUmbrella[2]->isVisible());
    EXPECT_EQ(at(p->umbrella1), (eng::Vec2{841.0142f, 643.20044f}));
    EXPECT_EQ(p->umbrella1->getLocalZOrder(), 1);
    EXPECT_EQ(p->poolChair->getLocalZOrder(), 2);
    // The guests stay over the chair: their depth was set after it.
    const auto& order = p->getChildren();
    // The guest is compared with the chair by place in the child list: the later of the two lies
    // on top.
    const auto chair = std::find(order.begin(), order.end(), p->poolChair);
    const auto guest = std::find(order.begin(), order.end(), p->guestPicture[3]);
    EXPECT_LT(chair, guest);
}

TEST_F(PoolStepsTest, RingsFloatWhereTheyLandWithTheirSplashes) {
    openPool();
    advanceTo(56);
    P* p = pool();
    EXPECT_EQ(at(p->tubeRing[1]), (eng::Vec2{647.2113f, 253.2003f}));
    EXPECT_EQ(at(p->tubeRing[2]), (eng::Vec2{364.16898f, 253.2003f}));
    EXPECT_EQ(at(p->tubeRing[3]), (eng::Vec2{511.0986f, 120.00022f}));
    // The splashes are counted after all three rings have landed, so the first ring's splash must
    // still be among the children by then.
    int splashes = 0;
    for (const eng::Node* c : p->getChildren()) {
        auto* s = dynamic_cast<const eng::ParticleSystem*>(c);
        splashes += s && s->file() == "cyanSplash.plist" ? 1 : 0;
    }
    EXPECT_EQ(splashes, 3);
    // The next wish is already laid out: the ice box waits on screen and its bubble icon is at
    // full size.
    EXPECT_FLOAT_EQ(p->iceBox->getPositionX(), 203.7182f);
    EXPECT_EQ(p->bubbleIceBox->getScale(), 1.f);
}

// The chair finishes on the move that sprays its second crack, whichever that is, and a finger
// lifted at once leaves nothing waiting.
TEST_F(PoolStepsTest, SpraysInEitherOrderFinishTheChairOnTheSecondSpray) {
    // The chair must end the same way in both orders, so nothing may depend on crack 1 coming
    // first.
    const std::pair<size_t, size_t> orders[] = {{1, 2}, {2, 1}};
    for (const auto& [first, second] : orders) {
        SCOPED_TRACE(first);
        d.reset();
        openPool();
        advanceTo(28);
        P* p = pool();
        sprayCrack(first);
        EXPECT_EQ(p->stage, 30);
        // A crack's state is 1 while the other is still open. The second spray sets both to 2,
        // whichever crack it hits.
        EXPECT_EQ(p->chairCrackState[first], 1);
        EXPECT_EQ(Hand_Swimming_Pool->Arrow2[first]->getPosition(), Hand_Indication::kFarPoint);
        seconds(4.15);
        EXPECT_EQ(p->stage, 28);
        // Besides being faded out, the sprayed crack is moved far away, where the bottle's box can
        // no longer meet it.
        EXPECT_EQ(at(p->chairCrack[first]), (eng::Vec2{2000.f, 2000.f}));
        EXPECT_EQ(p->chairCrack[first]->getOpacity(), 0);

        press(at(p->sprayBottle));
        // The finger is held 70 right of and 30 above the crack to bring the bottle's box over it.
        move(at(p->chairCrack[second]) + eng::Vec2{70.f, 30.f});
        EXPECT_EQ(p->stage, 31);
        EXPECT_EQ(p->chairCrackState[1], 2);
        EXPECT_EQ(p->chairCrackState[2], 2);
        lift(at(p->chairCrack[second]));
        // The first spray gave the chair back after about 4.15 s, but the second runs on. The
        // stage is still 31 after 4.2 s and reaches 32 by 8.2 s, when the chair has closed.
        seconds(4.2);
        EXPECT_EQ(p->stage, 31);
        seconds(4.0);
        EXPECT_EQ(p->stage, 32);
        // This is 500 right of the bottle's resting place, off screen.
        EXPECT_EQ(at(p->sprayBottle), (eng::Vec2{1265.94385f, 208.80023f}));
        EXPECT_EQ(p->chairPopup->getScale(), 0.f);
        EXPECT_FALSE(p->chairPanel->isVisible());
        EXPECT_TRUE(p->thoughtBubble->isVisible());
        EXPECT_EQ(p->bubbleUmbrella2->getScale(), 1.f);
        EXPECT_FLOAT_EQ(p->umbrella2->getPositionX(), 233.7182f);
        EXPECT_EQ(at(p->dropTarget), (eng::Vec2{864.4508f, 613.2004f}));
    }
}

TEST_F(PoolStepsTest, OneBoxOverBothCracksSpraysCrackOneFirst) {
    openPool();
    advanceTo(28);
    P* p = pool();
    // The cracks now lie 50 apart, and the finger aims 25 past crack 1, halfway between them, plus
    // the usual 70 and 30. One box then covers both.
    p->chairCrack[2]->setPosition(at(p->chairCrack[1]) + eng::Vec2{50.f, 0.f});
    const eng::Vec2 both = at(p->chairCrack[1]) + eng::Vec2{70.f + 25.f, 30.f};
    drag(at(p->sprayBottle), both);
    EXPECT_EQ(p->chairCrackState[1], 1);
    EXPECT_EQ(p->chairCrackState[2], 0);
    // Waits for the pool to return to stage 28. Crack 1 has been moved away by then, so the same
    // drag meets crack 2 alone.
    seconds(4.2);
    drag(at(p->sprayBottle), both);
    EXPECT_EQ(p->chairCrackState[2], 2);
    EXPECT_EQ(p->stage, 31);
}

TEST_F(PoolStepsTest, SprayLetGoAwayGoesBackWithItsHint) {
    openPool();
    advanceTo(28);
    P* p = pool();
    const eng::Vec2 home = at(p->sprayBottle);
    EXPECT_EQ(home, (eng::Vec2{765.94385f, 208.80023f}));
    drag(home, kAside);
    EXPECT_EQ(p->stage, 28);
    EXPECT_EQ(Hand_Swimming_Pool->Hand->getPosition(), (eng::Vec2{881.57764f, 176.4002f}));
    seconds(0.6);
    EXPECT_EQ(at(p->sprayBottle), home);
    // A sum of 0 means that the bottle's trip marked neither crack.
    EXPECT_EQ(p->chairCrackState[1] + p->chairCrackState[2], 0);
}

}  // namespace
}  // namespace pool_test
