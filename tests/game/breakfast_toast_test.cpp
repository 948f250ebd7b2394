// The toast scene: its whole chain at the earliest picks, the bread's order and markers, either
// toast out first and to plate B, the tomato slots' order, the leaf's and the top toast's own
// targets and the kettle's spout.
#include "breakfast_support.h"
#include "game/breakfast/FoodView1.h"
#include "game/services/GameState.h"

namespace breakfast_test {
namespace {

using P = FoodView1::Part;
constexpr eng::Vec2 kBread1Home{759.88745f, 250.40022f};
constexpr eng::Vec2 kBread2Home{788.73254f, 280.80023f};

class ToastTest : public CookingTest<FoodView1> {
  protected:
    int state(const std::string& key) const {
        std::vector<std::pair<std::string, int>> out;
        scene->describeState(out);
        for (const auto& [k, v] : out) {
            if (k == key) return v;
        }
        return -100;
    }
    // The hint hand is on its way from `from` to the toaster's hint end.
    bool handOnDragFrom(eng::Vec2 from) const {
        const eng::Vec2 to{754.47894f, 254.40022f};
        const eng::Vec2 hand = Hand_Food1_View->Hand->getPosition();
        return hand.distance(from) + to.distance(hand) - to.distance(from) < 0.5f &&
               hand.distance(from) < 60.f;
    }
    // Plays the first n gestures of the chain, each at its earliest.
    void playFirst(size_t n) { play(kToast, 0, n, 0.0); }
};

TEST_F(ToastTest, WholeChainAtTheEarliestPicksPopsBackWithTheFlag) {
    // What each gesture leaves in the item states.
    struct After {
        const char* key;
        int value;
    };
    constexpr After kAfter[] = {{"breadState2", 2}, {"toastPhase", 1},  {"breadState1", 4},
                                {"toastPhase", 2},  {"breadState2", 6}, {"sliceState3", 2},
                                {"sliceState1", 2}, {"sliceState4", 2}, {"sliceState2", 2},
                                {"leafState", 2},   {"leafState", 4},   {"kettleState", 2}};
    double last = 0.0;
    for (size_t k = 0; k < std::size(kToast); ++k) {
        runTo(last + kToast[k].wait - 0.05);
        const int before = state(kAfter[k].key);
        gesture(kToast[k]);  // too early: still locked
        EXPECT_EQ(state(kAfter[k].key), before) << k;
        clearRecords();
        last = play(kToast, k, k + 1, last);
        EXPECT_EQ(state(kAfter[k].key), kAfter[k].value) << k;
        EXPECT_EQ(playedCount("bubble_pop.mp3"), 1) << k;
    }
    // The tea is poured 3.5 s after the kettle's drop; the sandwich is served beside it.
    runTo(last + 3.6);
    EXPECT_EQ(scene->item(P::Tea)->getOpacity(), 255);
    EXPECT_EQ(playedCount("Tea Pour.mp3"), 1);
    runTo(last + 6.85);
    EXPECT_EQ(pos(P::PlateB), (kPlateB + eng::Vec2{100.f, 0.f}));
    EXPECT_EQ(screen(), "FoodView1");
    EXPECT_EQ(FoodViewCmplt[1], 0);
    runTo(last + 6.97);
    EXPECT_EQ(screen(), "Below");
    EXPECT_EQ(FoodViewCmplt[1], 1);
}

TEST_F(ToastTest, OnlyTheUpperSliceGoesFirstEachBetweenTwoToasterLayers) {
    runTo(0.75);
    tap(kBread1Home);
    EXPECT_EQ(state("breadState1"), 0);
    EXPECT_EQ(scene->touchLock, 0);
    down(kBread2Home);
    frames(1);
    EXPECT_EQ(state("breadState2"), 1);
    EXPECT_EQ(Hand_Food1_View->Arrow2[2]->getPosition(), kToasterMarker2);
    move(kToasterMarker2);
    frames(1);
    up(kToasterMarker2);
    EXPECT_EQ(scene->bread(2)->getLocalZOrder(), 1);
    EXPECT_EQ(scene->bread(1)->getOpacity(), 254);
    seconds(0.52);
    EXPECT_EQ(scene->bread(1)->getOpacity(), 255);
    down(kBread1Home);
    frames(1);
    // Marker 1 stands at its point at once and shows 0.2 s later; the drop does not wait.
    EXPECT_EQ(Hand_Food1_View->Arrow2[1]->getPosition(), kToasterMarker1);
    EXPECT_FALSE(Hand_Food1_View->Arrow2[1]->isVisible());
    move(kToasterMarker1);
    frames(1);
    EXPECT_EQ(state("breadState1"), 2);
    EXPECT_EQ(scene->bread(1)->getLocalZOrder(), 3);
    up(kToasterMarker1);
    seconds(0.6);
    EXPECT_EQ(pos(P::Bread1), (eng::Vec2{265.014f, 313.20026f}));
    EXPECT_EQ(pos(P::Bread2), (eng::Vec2{264.11258f, 366.0003f}));
}

TEST_F(ToastTest, EitherToastComesOutFirstAndEitherGoesToPlateB) {
    for (int first : {1, 2}) {
        SetUp();
        playFirst(2);
        runTo(since() + 7.35);
        const int other = 3 - first;
        // The hint starts from the toast still inside: the upper one while both are in.
        EXPECT_TRUE(handOnDragFrom(scene->bread(1)->getPosition() + eng::Vec2{0.f, 30.f}));
        carry(scene->bread(first)->getPosition(), kPlateA);
        EXPECT_EQ(state("breadState" + std::to_string(first)), 4) << first;
        seconds(0.55);
        EXPECT_TRUE(handOnDragFrom(scene->bread(other)->getPosition() + eng::Vec2{0.f, 30.f}))
            << first;
        carry(scene->bread(other)->getPosition(), kPlateA);
        EXPECT_EQ(state("toastPhase"), 2) << first;
        seconds(1.95);
        carry(scene->bread(other)->getPosition(), kPlateB);
        EXPECT_EQ(state("breadState" + std::to_string(other)), 6) << first;
        EXPECT_EQ(scene->bread(other)->getOpacity(), 248);
        // The toast left on plate A goes with it and comes back as the sandwich's top.
        play(kToast, 5, 10, since());
        ASSERT_EQ(state("leafState"), 2) << first;
        seconds(1.95);
        EXPECT_EQ(scene->bread(first)->getTag(), 1) << first;
        EXPECT_EQ(scene->bread(other)->getTag(), -1) << first;
        EXPECT_EQ(scene->bread(first)->getPosition(), first == 1 ? kBread1Home : kBread2Home);
        TearDown();
    }
}

TEST_F(ToastTest, TomatoSlicesFillTheSlotsInOrderAndAWrongSlotIsRefused) {
    playFirst(5);
    seconds(2.15);
    down(kSliceHome[1]);
    move(kSlots[2]);  // not the visible slot
    frames(1);
    EXPECT_EQ(state("sliceState2"), 1);
    EXPECT_TRUE(scene->slot(0)->isVisible());
    EXPECT_FALSE(scene->slot(2)->isVisible());
    up(kSlots[2]);
    frames(1);
    EXPECT_EQ(state("sliceState2"), 0);
    EXPECT_FALSE(scene->slot(0)->isVisible());  // hidden again until the next pick
    EXPECT_EQ(played().back(), "return_tool.mp3");
    seconds(0.55);
    EXPECT_EQ(pos(P::Slice2), kSliceHome[1]);
    EXPECT_EQ(scene->slice(2)->getLocalZOrder(), 6);
    for (int k = 0; k < 4; ++k) {
        const int i = 4 - k;  // the slices in reverse order still fill slots 0, 1, 2, 3
        carry(kSliceHome[i - 1], kSlots[k]);
        EXPECT_EQ(state("sliceState" + std::to_string(i)), 2) << i;
        EXPECT_EQ(scene->slice(i)->getLocalZOrder(), k + 4) << i;
        seconds(0.55);
        EXPECT_EQ(pos(static_cast<P>(P::Slice1 + i - 1)), kSlots[k]) << i;
        EXPECT_FLOAT_EQ(scene->slice(i)->getScale(), 0.85f) << i;
    }
}

TEST_F(ToastTest, LeafAndTopToastAreTakenOnlyByTheirOwnSmallTargets) {
    playFirst(9);
    seconds(1.95);
    carry(pos(P::Leaf), kPlateB + eng::Vec2{0.f, -70.f});  // over the plate, short of the target
    EXPECT_EQ(state("leafState"), 0);
    EXPECT_EQ(Hand_Food1_View->Arrow2[1]->getPosition(), Hand_Indication::kFarPoint);
    seconds(0.55);
    carry(pos(P::Leaf), kLeafTargetFinger);
    ASSERT_EQ(state("leafState"), 2);
    seconds(1.95);
    const eng::Vec2 toast = pos(P::Bread1);
    down(toast);
    move({200.f, 300.f});  // meets marker 1 over plate B, not the plate's corner
    frames(1);
    EXPECT_EQ(Hand_Food1_View->Arrow2[1]->getPosition(), kPlateB);
    EXPECT_EQ(scene->bread(1)->getTag(), 2);
    move(kPlateB);
    frames(1);
    EXPECT_EQ(scene->bread(1)->getTag(), 3);
    EXPECT_EQ(state("leafState"), 4);
    EXPECT_EQ(scene->bread(1)->getLocalZOrder(), 20);
    up(kPlateB);
}

TEST_F(ToastTest, KettleIsTakenByItsSpoutNotByItsOwnBox) {
    playFirst(11);
    seconds(3.35);
    const eng::Vec2 cup = pos(P::CupFront);
    down(kKettleHome);
    move(cup + eng::Vec2{0.f, 100.f});  // the kettle itself over the target
    frames(1);
    EXPECT_EQ(state("kettleState"), 1);
    EXPECT_EQ(scene->hitBox->getPosition(), (cup + eng::Vec2{196.f, 220.f}));
    move(kKettleSpoutOnCup);
    frames(1);
    EXPECT_EQ(state("kettleState"), 2);
    EXPECT_EQ(pos(P::Kettle), (eng::Vec2{505.69016f, 520.8004f}));
    EXPECT_EQ(scene->item(P::Kettle)->getLocalZOrder(), 2);
    up(kKettleSpoutOnCup);
}

}  // namespace
}  // namespace breakfast_test
