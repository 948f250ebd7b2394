// The pool's scene: its guests, the opening, its own hint hand, the drink draw, what the driver
// reads of it, and the pop at the end.
#include <set>

#include "game/services/coin_panal.h"
#include "pool_support.h"

namespace pool_test {
namespace {

using PoolSceneTest = PoolTest;

// The lead guest stands here whichever picture is used, and a companion stands at the second
// point. Both are compared exactly, not within a tolerance, so these literals must stay equal to
// the scene's own.
constexpr eng::Vec2 kLeadPlace{599.4367f, 588.0004f};
constexpr eng::Vec2 kSecondPlace{793.2396f, 541.2004f};

// Each row gives the three globals set before the pool is made, then the pictures expected. Kind
// 2, lead 1, companion 2 shows picture 3 in the lead place and picture 1 beside it. Lead 2 of kind
// 2 brings pictures 7 and 8 whether the companion is 0 or 3, and the all-zero row shows nobody.
TEST_F(PoolSceneTest, GuestsShowByPartyLeadAndCompanion) {
    struct Case {
        int kind, lead, couple;
        int leadPicture, second;  // 0: nobody
    };
    const Case cases[] = {
        {1, 1, 0, 3, 0}, {1, 2, 0, 6, 0}, {1, 3, 0, 1, 0}, {1, 4, 0, 2, 0}, {1, 5, 0, 7, 0},
        {1, 6, 2, 8, 0}, {2, 1, 0, 3, 0}, {2, 1, 1, 3, 6}, {2, 1, 2, 3, 1}, {2, 1, 3, 3, 2},
        {2, 2, 0, 7, 8}, {2, 2, 3, 7, 8}, {3, 1, 0, 3, 0}, {3, 1, 1, 3, 1}, {3, 1, 2, 3, 2},
        {3, 1, 3, 3, 0}, {3, 2, 0, 7, 8}, {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        d.reset();
        openPool(c.kind, c.lead, c.couple);
        Swimming_Pool* p = pool();
        std::set<int> shown, blinking;
        for (int k = 1; k <= 8; ++k) {
            if (p->guestPicture[static_cast<size_t>(k)]->isVisible()) shown.insert(k);
            // A blink is hidden for the first seconds of its cycle, so its running action is
            // counted here, not its visibility.
            if (p->guestBlink[static_cast<size_t>(k)]->getNumberOfRunningActions() > 0) {
                blinking.insert(k);
            }
        }
        // A 0 is left out of the set. Comparing whole sets also catches a picture that shows when
        // it should not.
        std::set<int> expected;
        if (c.leadPicture) expected.insert(c.leadPicture);
        if (c.second) expected.insert(c.second);
        EXPECT_EQ(shown, expected) << c.kind << " " << c.lead << " " << c.couple;
        EXPECT_EQ(blinking, expected) << c.kind << " " << c.lead << " " << c.couple;
        if (c.leadPicture) {
            EXPECT_EQ(p->guestPicture[static_cast<size_t>(c.leadPicture)]->getPosition(),
                      kLeadPlace);
        }
        if (c.second) {
            EXPECT_EQ(p->guestPicture[static_cast<size_t>(c.second)]->getPosition(), kSecondPlace);
            EXPECT_EQ(p->guestBlink[static_cast<size_t>(c.second)]->getPosition(), kSecondPlace);
        }
    }
}

// The blink is hidden for 3 s and then shown for 0.5 s. The checks at about 2.9, 3.1 and 3.6 s
// fall just before it appears, while it shows and just after it goes. Kind 1 with lead 1 puts
// picture 3 on screen, hence index 3.
TEST_F(PoolSceneTest, BlinkShowsHalfASecondEveryThreeAndAHalf) {
    openPool(1, 1);
    eng::Sprite* blink = pool()->guestBlink[3];
    seconds(2.9);
    EXPECT_FALSE(blink->isVisible());
    seconds(0.2);
    EXPECT_TRUE(blink->isVisible());
    seconds(0.5);
    EXPECT_FALSE(blink->isVisible());
}

TEST_F(PoolSceneTest, BinSlidesInAndItsHandBobsAfterASecond) {
    openPool();
    Swimming_Pool* p = pool();
    EXPECT_EQ(p->stage, 0);
    EXPECT_EQ(Coin_Swimming_Pool->LevelButton->getPosition(), (eng::Vec2{47.774467f, 716.4005f}));
    EXPECT_EQ(Coin_Swimming_Pool->MoreGamesButton->getPosition(),
              (eng::Vec2{47.774467f, 616.4005f}));
    // Half a second in, the slide's sound has played but the hand must still be hidden; at 1.1 s
    // the bin is at rest and the hand is up. Bin and lid are separate sprites, so both are checked
    // for the same x.
    seconds(0.5);
    EXPECT_EQ(playedCount("Pachhu_gayu.mp3"), 1);
    EXPECT_FALSE(p->pointerHand->isVisible());
    seconds(0.6);
    EXPECT_FLOAT_EQ(p->binTop->getPositionX(), 293.85907f);
    EXPECT_FLOAT_EQ(p->binLidClosed->getPositionX(), 293.85907f);
    EXPECT_TRUE(p->pointerHand->isVisible());
    EXPECT_EQ(p->pointerHand->getRotation(), 90.f);
}

// The bin takes its tap while it is still sliding in; the opening's bobbing hint then falls due
// and the drag hint that follows replaces it on the one hand.
TEST_F(PoolSceneTest, BinTapInTheFirstSecondLeavesOneHintOnTheHand) {
    openPool();
    Swimming_Pool* p = pool();
    // The tap at 0.4 s puts the drag hint at about 1.4 s, after the opening's hint at 1 s. The
    // checks near 1.1 and 1.5 s see each in turn, told apart by the hand's rotation of 90 or 0.
    seconds(0.4);
    tap(p->binHitBox->getPosition());
    EXPECT_EQ(p->stage, 999);
    EXPECT_FALSE(p->binLidClosed->isVisible());
    EXPECT_TRUE(p->binLidOpen->isVisible());
    EXPECT_EQ(playedCount("button_touch123.mp3"), 1);
    seconds(0.7);  // the opening's hint, 1 s after the start
    EXPECT_EQ(p->pointerHand->getRotation(), 90.f);
    seconds(0.4);  // the drag hint, 1 s after the tap
    EXPECT_EQ(p->pointerHand->getRotation(), 0.f);
    // One running action means that the drag hint took the place of the bobbing and was not added
    // to it.
    EXPECT_EQ(p->pointerHand->getNumberOfRunningActions(), 1);
    EXPECT_EQ(p->stage, 1);
    seconds(5.0);
    EXPECT_EQ(p->pointerHand->getRotation(), 0.f);
}

// The member pointers let one index pick a drink and its bubble icon from whichever pool is open,
// since each round builds a new one.
TEST_F(PoolSceneTest, DrawnDrinkAloneComesOnScreen) {
    eng::Sprite* Swimming_Pool::*drinks[3] = {
        &Swimming_Pool::orangeDrink, &Swimming_Pool::lemonDrink, &Swimming_Pool::coconutDrink};
    eng::Sprite* Swimming_Pool::*icons[3] = {
        &Swimming_Pool::bubbleOrange, &Swimming_Pool::bubbleLemon, &Swimming_Pool::bubbleCoconut};
    for (int r = 0; r < 3; ++r) {
        d.reset();
        openPool();
        advanceTo(32);
        Swimming_Pool* p = pool();
        EXPECT_EQ(p->drawnDrink, -1);
        // Queued only now, so that no draw made on the way to stage 32 can use it up; the first
        // umbrella's step makes the draw. The values are 3, 4 and 5, so 4 gives 1, the lemon
        // drink.
        draws = {static_cast<uint32_t>(r + 3)};  // taken modulo 3
        serveUmbrella2();
        EXPECT_EQ(p->stage, 35);
        EXPECT_EQ(p->drawnDrink, r);
        for (int k = 0; k < 3; ++k) {
            const bool drawn = k == r;
            // The drawn drink rests at 203.7182, and the others stay 500 further left, off screen.
            // The served drink ends there too.
            EXPECT_FLOAT_EQ((p->*drinks[k])->getPositionX(), drawn ? 203.7182f : -296.2818f) << r;
            EXPECT_FLOAT_EQ((p->*icons[k])->getScale(), drawn ? 1.f : 0.f) << r;
        }
        serveDrink();
        EXPECT_EQ(p->stage, 38) << r;
        EXPECT_FLOAT_EQ((p->*drinks[r])->getPositionX(), -296.2818f) << r;
    }
}

TEST_F(PoolSceneTest, StateCountsWhatIsDone) {
    auto state = [this] {
        std::vector<std::pair<std::string, int>> out;
        pool()->describeState(out);
        return out;
    };
    using State = std::vector<std::pair<std::string, int>>;
    openPool();
    // The vectors compare in order as well as by value, and the later checks rely on that order:
    // index 1 is thrown, 2 is caught and 3 is sprayed.
    EXPECT_EQ(state(),
              (State{{"stage", 0}, {"thrown", 0}, {"caught", 0}, {"sprayed", 0}, {"drink", -1}}));
    openBin();
    drag(at(pool()->trashItem[4]), at(pool()->binTop));
    drag(at(pool()->trashItem[7]), at(pool()->binTop));
    EXPECT_EQ(state()[1], (std::pair<std::string, int>{"thrown", 2}));
    advanceTo(3);
    // The finger stays down during the check, so a leaf has to count as soon as the net meets it,
    // not when the net is let go.
    press(at(pool()->netBottom));
    move(kLeaf(2) + eng::Vec2{100.f, 0.f});
    EXPECT_EQ(state()[2], (std::pair<std::string, int>{"caught", 1}));
    lift(kLeaf(2));
    advanceTo(28);
    sprayCrack(2);
    EXPECT_EQ(state()[3], (std::pair<std::string, int>{"sprayed", 1}));
}

TEST_F(PoolSceneTest, DrainBurstShowsOnlyWhileTheWaterDrains) {
    auto bursts = [this] {
        int n = 0;
        for (const eng::Node* c : pool()->getChildren()) {
            auto* s = dynamic_cast<const eng::ParticleSystem*>(c);
            // Both file and position must match, so a burst of the same file elsewhere is not
            // counted. The null test comes first because most children need not be particle
            // systems.
            n += s && s->file() == "Gen_Par.plist" &&
                 s->getPosition() == eng::Vec2{512.9014f, 194.40019f};
        }
        return n;
    };
    openPool();
    // Called by hand at stage 0, the method must add no burst and play no sound.
    pool()->Etc_Method(0.f);
    frames(2);
    EXPECT_EQ(bursts(), 0);
    EXPECT_EQ(playedCount("particles_sound.mp3"), 0);
    advanceTo(6);
    // Cleared after the earlier steps have played, so that the counts below belong to the drain
    // alone.
    clearRecords();
    tap(at(pool()->drainCover));
    seconds(2.1);
    EXPECT_EQ(pool()->stage, 7);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(playedCount("particles_sound.mp3"), 1);
    EXPECT_EQ(playedCount("tool_aayu.mp3"), 1);
}

TEST_F(PoolSceneTest, PopWaitsForTheLeavePopupToCloseWithNo) {
    openPool();
    advanceTo(56);
    drag(at(pool()->iceBox), at(pool()->dropTarget));
    seconds(1.0);
    tap(Coin_Swimming_Pool->LevelButton->getPosition());
    seconds(0.5);
    ASSERT_EQ(open_check, 1);
    // Five seconds are more than the whole 3 s wait, so still being in the pool shows that the
    // open popup holds the pop back. After the no, 1.4 s falls short of the remaining time and 1.7
    // s passes it.
    seconds(5.0);
    EXPECT_EQ(screen(), "Swimming_Pool");
    tap({905.999f, 450.f});  // no: about 1.6 s of the pop's 3 s are left
    seconds(1.4);
    EXPECT_EQ(screen(), "Swimming_Pool");
    seconds(0.3);
    EXPECT_EQ(screen(), "RoomCleaningView");
}

}  // namespace
}  // namespace pool_test
