// The pool's cleaning: the garbage (held, thrown, released, picked again), the leaf net and the
// brushing's counts.
#include <cmath>

#include "pool_support.h"

namespace pool_test {
namespace {

using PoolCleaningTest = PoolTest;

// Drives the pool by presses, moves and lifts and reads its state directly: stage for the whole
// scene, trashState for each piece of garbage. An item goes from 0 at home to 1 held and 2 thrown,
// and all become 3 when the last one is in. The stages run in order, from garbage in 1 through the
// net in 3 to 5 to the brush in 8 to 10, so a later test first brings the pool to its stage.
// Lifting a tool early steps the stage back by one.
constexpr eng::Vec2 kAside{600.f, 450.f};  // in the pool, away from the bin

// Counts the direct children of the scene that are particle systems of this file. Effects add up
// over a test as long as they remain children, so expected values are running totals.
int effectsOf(const eng::Node* scene, const std::string& file) {
    int n = 0;
    for (const eng::Node* c : scene->getChildren()) {
        if (auto* p = dynamic_cast<const eng::ParticleSystem*>(c)) n += p->file() == file ? 1 : 0;
    }
    return n;
}

TEST_F(PoolCleaningTest, TwoThrowsUnderASecondApartGiveOneMetalDropAfterTheSecond) {
    openPool();
    openBin();
    clearRecords();
    drag(at(pool()->trashItem[1]), at(pool()->binTop));
    seconds(0.5);
    drag(at(pool()->trashItem[2]), at(pool()->binTop));
    EXPECT_EQ(pool()->trashState[1], 2);
    EXPECT_EQ(pool()->trashState[2], 2);
    // If each throw kept its own one-second wait, the first would sound about half a second after
    // the second throw and be counted here. The second throw restarts the wait instead, so the
    // single sound falls between 0.9 and 1.1 seconds after it.
    seconds(0.9);
    EXPECT_EQ(playedCount("metaldrop.mp3"), 0);
    seconds(0.2);
    EXPECT_EQ(playedCount("metaldrop.mp3"), 1);
    seconds(3.0);
    EXPECT_EQ(playedCount("metaldrop.mp3"), 1);
    EXPECT_EQ(pool()->trashItem[1]->getScale(), 0.3f);
    EXPECT_EQ(pool()->trashItem[2]->getPosition(), (eng::Vec2{298.36612f, 561.6004f}));
}

TEST_F(PoolCleaningTest, ReleasedItemGoesHomeAndItsRingComesBack) {
    openPool();
    openBin();
    Swimming_Pool* p = pool();
    const eng::Vec2 home = at(p->trashItem[4]);
    press(home);
    EXPECT_EQ(p->trashState[4], 1);
    EXPECT_EQ(p->trashItem[4]->getLocalZOrder(), 5);
    EXPECT_FALSE(p->trashWater[4]->isVisible());
    move(kAside);
    EXPECT_EQ(at(p->trashItem[4]), kAside);
    clearRecords();
    lift(kAside);
    EXPECT_EQ(p->trashState[4], 0);
    EXPECT_EQ(played(), std::vector<std::string>{"general_tools_back_to_place.mp3"});
    // The way home takes half a second, and the ring shows again only at its end.
    seconds(0.55);
    EXPECT_EQ(at(p->trashItem[4]), home);
    EXPECT_TRUE(p->trashWater[4]->isVisible());
    EXPECT_EQ(p->stage, 1);
}

// Picked again while it travels home: it stops where it is, and the release's pending ring, depth
// change and lowering of every item do not come.
TEST_F(PoolCleaningTest, RepickWithinHalfASecondStopsTheReleasesPendingEffects) {
    openPool();
    openBin();
    Swimming_Pool* p = pool();
    press(at(p->trashItem[4]));
    move(kAside);
    lift(kAside);
    seconds(0.2);
    const eng::Vec2 caught = at(p->trashItem[4]);
    press(caught);
    ASSERT_EQ(p->trashState[4], 1);
    // Longer than the half second after which the release's effects were due, so one left running
    // would show in the checks below.
    seconds(1.0);
    EXPECT_EQ(at(p->trashItem[4]), caught);
    EXPECT_FALSE(p->trashWater[4]->isVisible());
    EXPECT_EQ(p->trashItem[4]->getLocalZOrder(), 5);
    EXPECT_FALSE(p->isScheduled(&Swimming_Pool::TrashZorder_Decrease));
    move(at(p->binTop));
    EXPECT_EQ(p->trashState[4], 2);
}

TEST_F(PoolCleaningTest, OverlappingItemsArePickedTogetherAndReturnToOneHome) {
    openPool();
    openBin();
    Swimming_Pool* p = pool();
    const eng::Vec2 home = at(p->trashItem[5]);
    // Item 4 is laid 10 to the right of and 10 above item 5, so one press hits both.
    p->trashItem[4]->setPosition(home + eng::Vec2{10.f, 10.f});
    press(home);
    EXPECT_EQ(p->trashState[4], 1);
    EXPECT_EQ(p->trashState[5], 1);
    move(kAside);
    EXPECT_EQ(at(p->trashItem[4]), kAside);
    EXPECT_EQ(at(p->trashItem[5]), kAside);
    lift(kAside);
    seconds(0.6);
    // Item 4 goes to the home of item 5, not to the place it was taken from, and the pair can then
    // be picked together again.
    EXPECT_EQ(at(p->trashItem[4]), home);
    EXPECT_EQ(at(p->trashItem[5]), home);
    press(home);
    move(at(p->binTop));
    EXPECT_EQ(p->trashState[4], 2);
    EXPECT_EQ(p->trashState[5], 2);
}

TEST_F(PoolCleaningTest, LastThrowSendsTheBinAwayOnceAndBringsTheNet) {
    openPool();
    openBin();
    Swimming_Pool* p = pool();
    for (size_t k = 1; k <= 8; ++k) drag(at(p->trashItem[k]), at(p->binTop));
    EXPECT_EQ(p->stage, 1);
    clearRecords();
    drag(at(p->trashItem[9]), at(p->binTop));
    EXPECT_EQ(p->stage, 2);
    for (size_t k = 1; k <= 9; ++k) EXPECT_EQ(p->trashState[k], 3) << k;
    // The bin must not be sent off a second time by these moves, which the single playing of each
    // sound below confirms.
    move(kAside);  // later moves find nothing more to do
    move(at(p->binTop));
    seconds(3.2);
    EXPECT_EQ(p->stage, 3);
    EXPECT_EQ(playedCount("Pachhu_gayu.mp3"), 1);
    EXPECT_EQ(playedCount("tool_aayu.mp3"), 1);
    EXPECT_FLOAT_EQ(p->binTop->getPositionX(), 293.85907f - 600.f);
    EXPECT_FLOAT_EQ(p->netBottom->getPositionX(), 896.9016f);
    EXPECT_TRUE(p->leafHand[1]->isVisible());
    EXPECT_TRUE(p->pointerHand->isVisible());
    // No reminder comes for a thrown item.
    const int reminders = effectsOf(p, "indication_particle.plist");
    // Twenty seconds span two reminder intervals, so a timer still running would add to the count.
    seconds(20.0);
    EXPECT_EQ(effectsOf(p, "indication_particle.plist"), reminders);
}

TEST_F(PoolCleaningTest, RemindersComeEveryTenSecondsUntilTheItemIsThrown) {
    openPool();
    tap(at(pool()->binHitBox));
    Swimming_Pool* p = pool();
    seconds(1.05);
    EXPECT_EQ(effectsOf(p, "indication_particle.plist"), 9);
    seconds(0.1);
    drag(at(p->trashItem[1]), at(p->binTop));
    ASSERT_EQ(p->trashState[1], 2);
    seconds(10.0);
    EXPECT_EQ(effectsOf(p, "indication_particle.plist"), 17);
    seconds(200.0);
    // The first round marks nine items and the later ones eight, because item 1 was thrown after
    // the first. Nineteen later rounds give 9 + 152 = 161.
    EXPECT_EQ(effectsOf(p, "indication_particle.plist"), 9 + 8 * 19);
}

TEST_F(PoolCleaningTest, NetCatchesOneLeafAMoveAndFinishesWithTheSixth) {
    openPool();
    advanceTo(3);
    Swimming_Pool* p = pool();
    press(at(p->netBottom));
    EXPECT_EQ(p->stage, 4);
    EXPECT_FALSE(p->pointerHand->isVisible());
    const size_t order[6] = {6, 1, 3, 2, 4, 5};
    for (int n = 0; n < 6; ++n) {
        const size_t k = order[n];
        clearRecords();
        // The net catches 100 to the left of the finger, so the finger goes that far to the right
        // of the leaf.
        move(kLeaf(k) + eng::Vec2{100.f, 0.f});
        int caught = 0;
        // Opacity marks a leaf as caught, but its exact value varies, 253 for leaf 1 here and 251
        // in the next test, so a threshold of 250 is used.
        for (size_t j = 1; j <= 6; ++j) caught += p->caughtLeaf[j]->getOpacity() >= 250 ? 1 : 0;
        EXPECT_EQ(caught, n + 1) << k;
        EXPECT_FALSE(p->leaf[k]->isVisible());
        EXPECT_EQ(at(p->leaf[k]), (eng::Vec2{2000.f, 2000.f}));
        EXPECT_FALSE(p->leafHand[k]->isVisible());
        EXPECT_EQ(playedCount("Dorev_p8_water_movement2.mp3"), 1) << k;
        EXPECT_EQ(playedCount("particles_sound.mp3"), 1) << k;
    }
    EXPECT_EQ(p->stage, 5);
    EXPECT_EQ(p->caughtLeaf[1]->getOpacity(), 253);
    lift(kAside);
    // With all six caught, letting go no longer returns the net to stage 3.
    EXPECT_EQ(p->stage, 5);
    seconds(2.2);
    EXPECT_EQ(p->stage, 6);
    EXPECT_EQ(p->pointerHand->getRotation(), 90.f);
}

TEST_F(PoolCleaningTest, NetLetGoEarlyKeepsItsLeavesAndShowsNoHint) {
    openPool();
    advanceTo(3);
    Swimming_Pool* p = pool();
    const eng::Vec2 home = at(p->netBottom);
    press(home);
    move(kLeaf(1) + eng::Vec2{100.f, 0.f});
    lift(kLeaf(1));
    EXPECT_EQ(p->stage, 3);
    seconds(0.6);
    EXPECT_EQ(at(p->netBottom), home);
    EXPECT_EQ(at(p->netTop), home);
    EXPECT_EQ(at(p->netLayer), eng::Vec2{});
    EXPECT_EQ(p->caughtLeaf[1]->getOpacity(), 251);
    EXPECT_FALSE(p->pointerHand->isVisible());
    EXPECT_EQ(Hand_Swimming_Pool->Hand->getOpacity(), 0);
}

class PoolBrushTest : public PoolTest {
  protected:
    void SetUp() override {
        PoolTest::SetUp();
        openPool();
        advanceTo(8);
        press(at(pool()->brush));
    }
    float bar() const { return pool()->progressFill->getPercentage(); }
};

TEST_F(PoolBrushTest, PatchWearsAwayOnItsSixtySecondMove) {
    Swimming_Pool* p = pool();
    ASSERT_EQ(p->stage, 9);
    scrub(2, 61);
    // Each move over a patch takes 4 from its opacity: 255 - 4 * 61 = 11. The next would leave 7,
    // and the patch is taken away instead.
    EXPECT_EQ(p->patchHitBox[2]->getOpacity(), 11);
    EXPECT_EQ(p->greenPatch[2]->getOpacity(), 11);
    EXPECT_TRUE(Hand_Swimming_Pool->Arrow2[2]->getPositionX() < 2000.f);
    scrub(2, 1);
    EXPECT_EQ(at(p->greenPatch[2]), (eng::Vec2{2000.f, 2000.f}));
    EXPECT_EQ(at(p->patchHitBox[2]), (eng::Vec2{2000.f, 2000.f}));
    EXPECT_EQ(Hand_Swimming_Pool->Arrow2[2]->getPosition(), Hand_Indication::kFarPoint);
    // These five moves add nothing to the bar, which stays at 62 steps, about 25.3.
    scrub(2, 5);  // the box is gone: nothing more
    EXPECT_NEAR(bar(), 62 * 0.408163265306122, 1e-3);
}

TEST_F(PoolBrushTest, DoneOnTheTwoHundredThirtyEighthMoveAndLeftoversGoWithTheNext) {
    Swimming_Pool* p = pool();
    scrub(1, 62);
    scrub(3, 62);
    scrub(4, 62);
    // That makes 3 * 62 + 51 = 237 moves, and 237 * 0.40816 is about 96.7. One more gives about
    // 97.1, which passes 97: the brushing is done and the bar jumps to 100.
    scrub(2, 51);
    EXPECT_EQ(p->stage, 9);
    EXPECT_LT(bar(), 97.f);
    scrub(2, 1);
    EXPECT_EQ(p->stage, 10);
    EXPECT_EQ(bar(), 100.f);
    // Patch 2 has had 52 moves, so 255 - 208 = 47 is left when the stage ends.
    EXPECT_EQ(p->greenPatch[2]->getOpacity(), 255 - 4 * 52);  // still showing
    lift({500.f, 500.f});
    seconds(3.2);
    EXPECT_EQ(p->stage, 11);
    EXPECT_EQ(p->greenPatch[2]->getOpacity(), 255 - 4 * 52);
    // The next move, in a later stage, clears it.
    press(at(p->drainCover));
    move(at(p->drainCover) + eng::Vec2{-50.f, -50.f});
    EXPECT_EQ(p->stage, 12);
    EXPECT_EQ(at(p->greenPatch[2]), (eng::Vec2{2000.f, 2000.f}));
}

TEST_F(PoolBrushTest, OneStrokeOverTwoPatchesCountsTwice) {
    Swimming_Pool* p = pool();
    // Patch 3 is moved to 60 right of patch 1, so one move meets both boxes and each takes its own
    // 4 from the opacity and adds its own step to the bar.
    p->patchHitBox[3]->setPosition(p->patchHitBox[1]->getPosition() + eng::Vec2{60.f, 0.f});
    move(p->patchHitBox[1]->getPosition() + eng::Vec2{100.f + 40.f, 70.f});
    EXPECT_EQ(p->patchHitBox[1]->getOpacity(), 251);
    EXPECT_EQ(p->patchHitBox[3]->getOpacity(), 251);
    EXPECT_NEAR(bar(), 2 * 0.408163265306122, 1e-5);
}

TEST_F(PoolBrushTest, DustEverySecondWhileHeldAndTheLoopOnlyWhileItWorks) {
    Swimming_Pool* p = pool();
    eng::Audio& audio = eng::Audio::instance();
    ASSERT_NE(p->toolSoundId, 0u);
    // Picking up the brush starts the loop already paused; it sounds once the brush works on a
    // patch, and lifting ends it.
    EXPECT_EQ(audio.effectState(p->toolSoundId), eng::Audio::State::Paused);
    scrub(1, 1);
    EXPECT_EQ(audio.effectState(p->toolSoundId), eng::Audio::State::Playing);
    seconds(0.9);
    EXPECT_EQ(effectsOf(p, "Dust_Particle.plist"), 0);
    seconds(0.2);
    EXPECT_EQ(effectsOf(p, "Dust_Particle.plist"), 1);
    seconds(2.0);
    EXPECT_EQ(effectsOf(p, "Dust_Particle.plist"), 3);
    const eng::Vec2 home{946.4791f, 212.4002f};
    lift({500.f, 500.f});
    EXPECT_EQ(p->stage, 8);
    EXPECT_EQ(audio.effectState(p->toolSoundId), eng::Audio::State::None);
    // Three more seconds would bring three more puffs if the dust timer outlived the lift.
    seconds(3.0);
    EXPECT_EQ(effectsOf(p, "Dust_Particle.plist"), 3);
    EXPECT_EQ(at(p->brush), home);
    EXPECT_FALSE(p->pointerHand->isVisible());
}

}  // namespace
}  // namespace pool_test
