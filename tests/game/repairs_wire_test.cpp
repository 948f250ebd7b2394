// The wire joining: cables joined in any order from either end, only the partner joins, one
// grab per tap, the hum only while the held end moves, and the pop 2 s after the third join.
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/repairs/WireFix.h"
#include "repairs_support.h"

namespace repairs_test {
namespace {

// Plays the wire joining with simulated finger moves, a frame at a time, and checks the screen's
// own state in between. SetUp opens the screen over an empty base scene; joinEnds makes one whole
// grab, drag and release, while tests that look at a moment inside a drag call press, slide and
// release themselves. Ends are counted from 1 in the tests and from 0 in the arrays, and the
// partners are 1-2, 3-4 and 5-6. A join holds the lock for a tenth of a second, which joinEnds
// does not wait out, so its callers must.
class WireFixTest : public RepairTest {
  protected:
    WireFix* w = nullptr;
    void SetUp() override {
        RepairTest::SetUp();
        w = open<WireFix>();
    }
    eng::Vec2 end(int k) { return at(w->cableEnds[k - 1]); }
    // Grabs end k, drags it onto end `onto` and lets go there.
    void joinEnds(int k, int onto) {
        press(end(k));
        // The first move stays 5 units from end k on each axis; the second lands on the target,
        // where a join can happen.
        slide(end(k) + eng::Vec2{5.f, 5.f});
        slide(end(onto));
        release(end(onto));
    }
};

TEST_F(WireFixTest, CablesJoinInAnyOrderFromEitherEnd) {
    const std::vector<std::vector<std::pair<int, int>>> orders = {
        {{1, 2}, {3, 4}, {5, 6}},
        {{6, 5}, {4, 3}, {2, 1}},
        {{4, 3}, {1, 2}, {6, 5}},
    };
    // Cable c's pieces, counted from 1.
    const int pieces[3][2] = {{3, 6}, {1, 4}, {2, 5}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front().first);
        // Joins cannot be taken back, so every order starts on a new screen, and w must then point
        // at that one.
        d.reset();
        w = open<WireFix>();
        int joined = 0;
        for (const auto& [k, onto] : order) {
            // Both ends of a cable give the same index: 5 and 6 become 4 / 2 and 5 / 2, which are
            // both 2.
            const int cable = (k - 1) / 2;
            joinEnds(k, onto);
            ++joined;
            EXPECT_TRUE(w->newCables[cable]->isVisible());
            for (int p : pieces[cable]) EXPECT_FALSE(w->brokenPieces[p - 1]->isVisible()) << p;
            EXPECT_EQ(w->cableEnds[k - 1]->getOpacity(), WireFix::kJoined);
            EXPECT_EQ(w->cableEnds[onto - 1]->getOpacity(), WireFix::kJoined);
            EXPECT_FALSE(w->spark->isVisible());
            if (joined < 3) {
                EXPECT_EQ(w->joinCount, joined);
                seconds(0.1);
            }
        }
        EXPECT_EQ(w->joinCount, WireFix::kAllJoined);
        // Counts over the whole array, so a piece left out of the table above would still be
        // noticed.
        int shown = 0;
        for (const eng::Sprite* piece : w->brokenPieces) shown += piece->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, 0);
    }
}

TEST_F(WireFixTest, TheThirdJoinLocksForGoodAndPopsTwoSecondsLater) {
    joinEnds(1, 2);
    seconds(0.1);
    joinEnds(3, 4);
    seconds(0.1);
    press(end(5));
    slide(end(6));  // the third join, in this frame
    EXPECT_EQ(w->joinCount, WireFix::kAllJoined);
    EXPECT_EQ(w->touchLock, 1);
    EXPECT_FALSE(w->isScheduled(&WireFix::touch_manage));
    release(end(6));
    // The two seconds run from the slide that joined, so the release's frame and 1.94 s stay just
    // short of them and the last 0.06 s crosses the limit.
    seconds(1.0);
    EXPECT_EQ(w->touchLock, 1);  // the join's 0.1-s unlock was cancelled
    seconds(0.94);
    EXPECT_EQ(screen(), "WireFix");
    seconds(0.06);
    EXPECT_EQ(screen(), "");
    EXPECT_EQ(d.sceneDepth(), 1u);
}

TEST_F(WireFixTest, OnlyThePartnerJoinsAndAReleaseFreesTheEndAfterHalfASecond) {
    press(end(1));
    EXPECT_EQ(w->cableEnds[0]->getOpacity(), WireFix::kHeld);
    EXPECT_EQ(w->touchLock, 1);
    EXPECT_EQ(at(w->spark), end(1));
    slide(end(4));  // end 1 over end 4
    EXPECT_EQ(w->joinCount, 0);
    EXPECT_EQ(w->cableEnds[3]->getOpacity(), WireFix::kFree);
    EXPECT_EQ(at(w->spark), end(4));
    release(end(4));
    EXPECT_EQ(w->cableEnds[0]->getOpacity(), WireFix::kFree);
    EXPECT_FALSE(w->spark->isVisible());
    EXPECT_EQ(w->spark->getPosition(), WireFix::kParked);
    EXPECT_EQ(w->probe->getPosition(), WireFix::kParked);

    // The tap falls inside the half second after the release and is dropped, not kept for later:
    // end 3 is grabbed only by a new press.
    seconds(0.45);
    tap(end(3));
    EXPECT_EQ(w->cableEnds[2]->getOpacity(), WireFix::kFree);  // still locked
    seconds(0.05);
    press(end(3));
    EXPECT_EQ(w->cableEnds[2]->getOpacity(), WireFix::kHeld);
}

TEST_F(WireFixTest, AJoinedEndTakesNoTapAndTheNextGrabWaitsOneTenth) {
    joinEnds(1, 2);
    frames(3);
    tap(end(3));
    EXPECT_EQ(w->cableEnds[2]->getOpacity(), WireFix::kFree);
    seconds(0.1);
    tap(end(1));  // joined
    EXPECT_EQ(w->cableEnds[0]->getOpacity(), WireFix::kJoined);
    EXPECT_EQ(w->touchLock, 0);
    press(end(3));
    EXPECT_EQ(w->cableEnds[2]->getOpacity(), WireFix::kHeld);
}

TEST_F(WireFixTest, TheHumPlaysOnlyWhileTheHeldEndMoves) {
    press(end(5));
    // The grab starts the sound and pauses it at once; the first move makes it play, and a join
    // stops it.
    EXPECT_EQ(callsOn("electric.mp3"), (std::vector<std::string>{"play", "pause"}));
    EXPECT_EQ(playedCount("Button_Drop_Sound.mp3"), 1);
    slide(end(5) + eng::Vec2{10.f, 0.f});
    EXPECT_EQ(eng::Audio::instance().effectState(w->toolSoundId), eng::Audio::State::Playing);
    slide(end(6));
    EXPECT_EQ(callsOn("electric.mp3").back(), "stop");
    EXPECT_EQ(playedCount("cable_repair.mp3"), 1);
    release(end(6));

    // The same ending without a join: letting go must stop the sound too, not leave it paused.
    seconds(0.2);
    press(end(1));
    slide(end(1) + eng::Vec2{0.f, 10.f});
    release(end(1) + eng::Vec2{0.f, 10.f});
    EXPECT_EQ(eng::Audio::instance().effectState(w->toolSoundId), eng::Audio::State::None);
}

// With zones that overlap, one tap still grabs one end: the first in order.
TEST_F(WireFixTest, ATapOnOverlappingZonesGrabsOnlyTheFirstEnd) {
    // Three units apart, both zones hold the finger, and index 1 comes before index 3.
    w->cableEnds[3]->setPosition(w->cableEnds[1]->getPosition() + eng::Vec2{3.f, 3.f});
    press(end(2));
    EXPECT_EQ(w->cableEnds[1]->getOpacity(), WireFix::kHeld);
    EXPECT_EQ(w->cableEnds[3]->getOpacity(), WireFix::kFree);
    EXPECT_EQ(playedCount("electric.mp3"), 1);
}

TEST_F(WireFixTest, TheStateAnswerCountsTheJoins) {
    joinEnds(3, 4);
    std::vector<std::pair<std::string, int>> state;
    w->describeState(state);
    // Searches the whole list, so other entries and their order do not matter.
    EXPECT_NE(std::find(state.begin(), state.end(), std::pair<std::string, int>{"joinCount", 1}),
              state.end());
}

}  // namespace
}  // namespace repairs_test
