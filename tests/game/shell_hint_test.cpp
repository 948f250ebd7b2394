// The tutorial hint layer.
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/services/Hand_Indication.h"
#include "shell_support.h"

namespace shell_test {
namespace {

// Drives the hint layer through its own calls and checks the hand, the numbered markers, the
// praise voices and the particle bursts. Each test gets a fresh layer on a running scene, then
// alternates calls with stepped time, because most effects only show after a delay. The sums of
// those steps matter: checks stand just before and just after the moment something is due. Praise
// also depends on the global counter app_cnt, which one test sets by hand before its first call.
class HintTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        bareEngine();
        auto scene = eng::Scene::create();
        // The scene is handed to the director in the next step, so the pointer is taken here. It
        // points into that scene and is only good while the scene lives.
        hint = scene->addChild(Hand_Indication::create(), 10);
        d.runWithScene(std::move(scene));
        frames(1);
    }
    // Keeps the order of play and drops the two burst sounds and the cheer, so that what is left
    // can be compared with the praise voices. A new sound that is not praise has to be added to
    // the filter, or it counts as a voice.
    std::vector<std::string> voices() const {
        std::vector<std::string> out;
        for (const std::string& f : played()) {
            if (f != "tool_complete.mp3" && f != "QF_Full_Screen.mp3" && f != "cheer.mp3")
                out.push_back(f);
        }
        return out;
    }
    Hand_Indication* hint = nullptr;
    static constexpr eng::Vec2 kFar = Hand_Indication::kFarPoint;
};

TEST_F(HintTest, StartsWithEverythingPutAway) {
    eng::Sprite* h = hint->Hand;
    EXPECT_EQ(h->getScaleX(), 0.f);
    EXPECT_EQ(h->getScaleY(), 0.f);
    EXPECT_EQ(h->getAnchorPoint(), (eng::Vec2{0.5f, 0.1f}));
    EXPECT_EQ(h->getPosition(), kFar);
    EXPECT_EQ(h->getOpacity(), 0);
    EXPECT_EQ(h->getRotation(), -50.f);
    EXPECT_EQ(hint->PraiseTimer->getScale(), 0.f);
    // Markers are numbered from 1, so slot 0 of Arrow2 is left out. With three children ahead of
    // them, marker i is child i + 2, which puts marker 15 at index 17.
    for (int i = 1; i <= Hand_Indication::kMarkers; ++i) {
        eng::Sprite* m = hint->Arrow2[static_cast<size_t>(i)];
        EXPECT_FALSE(m->isVisible());
        EXPECT_EQ(m->getPosition(), kFar);
        EXPECT_EQ(m->getAnchorPoint(), (eng::Vec2{0.5f, 0.1f}));
        EXPECT_EQ(m->pictureName(), "Arrow_indication.png");
    }
    // Added in this order: timer, hand, the unused arrow, markers 1 to 15.
    const auto& kids = hint->getChildren();
    ASSERT_EQ(kids.size(), 18u);
    EXPECT_EQ(kids[0], hint->PraiseTimer);
    EXPECT_EQ(kids[1], hint->Hand);
    EXPECT_EQ(kids[2], hint->Arrow1);
    EXPECT_EQ(kids[17], hint->Arrow2[15]);
}

// The calls come at 0, 1 and 2 s. The second falls inside the 1.6 s window and is dropped. The
// third is only 1 s after the dropped call but 2 s after the accepted one, and it plays, so a
// dropped call does not start the window again.
TEST_F(HintTest, PraiseIsDebouncedForOnePointSixSecondsAndCycles) {
    hint->Appriciation();
    seconds(1.0);
    hint->Appriciation();
    seconds(1.0);
    hint->Appriciation();
    EXPECT_EQ(voices(), std::vector<std::string>({"amazing.mp3", "awesome.mp3"}));
    EXPECT_EQ(app_cnt, 2);
    int logged = 0;
    for (const std::string& l : trace) logged += l.find("cnt 2") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, 1);
}

TEST_F(HintTest, AfterExcellentComesAmazingEvenWhenTheWrapCallIsDebounced) {
    // With the counter at 9 the next voice is the tenth and last of the cycle. The call 0.5 s
    // later is silent yet sets the counter to 0, and the one at 1.7 s plays the first voice and
    // leaves it at 1.
    app_cnt = 9;
    hint->Appriciation();
    EXPECT_EQ(voices().back(), "excellent.mp3");
    seconds(0.5);
    hint->Appriciation();  // debounced, but the counter starts over
    EXPECT_EQ(app_cnt, 0);
    seconds(1.2);
    hint->Appriciation();
    EXPECT_EQ(voices(), std::vector<std::string>({"excellent.mp3", "amazing.mp3"}));
    EXPECT_EQ(app_cnt, 1);
}

TEST_F(HintTest, VoicesFollowTheTable) {
    const char* table[] = {"amazing.mp3",
                           "awesome.mp3",
                           "perfect.mp3",
                           "fantastic.mp3",
                           "great.mp3",
                           "welldone.mp3",
                           "wonderful.mp3",
                           "you_are_very_telented.mp3",
                           "you_have_got_skills.mp3",
                           "excellent.mp3"};
    for (const char* voice : table) {
        hint->Appriciation();
        EXPECT_EQ(voices().back(), voice);
        // The step is longer than the 1.6 s window, so no call of the walk is dropped and each one
        // moves on to the next voice.
        seconds(1.7);
    }
}

TEST_F(HintTest, TwoBurstsInOneFrameFireOnlyTheLatestTwice) {
    hint->Particle({100.f, 100.f}, 1.f, 0.5f, "progressDone.plist");
    // Burst points to the latest system only, so the first has to be saved before the second call
    // replaces it.
    eng::ParticleSystem* first = hint->Burst;
    hint->Particle({600.f, 300.f}, 1.f, 0.5f, "progressDone.plist");
    eng::ParticleSystem* second = hint->Burst;
    ASSERT_NE(first, second);
    EXPECT_FALSE(second->isActive());
    seconds(0.45);
    EXPECT_EQ(playedCount("tool_complete.mp3"), 0);
    seconds(0.1);
    EXPECT_EQ(first->resetCount(), 0);
    // Both delayed steps act on the system that is the latest when they run: it is reset twice,
    // the first one never. The two praise calls fall together, so the debounce lets one voice
    // through.
    EXPECT_EQ(second->resetCount(), 2);
    EXPECT_EQ(playedCount("tool_complete.mp3"), 2);
    EXPECT_EQ(voices().size(), 1u);
    EXPECT_EQ(first->getParent(), hint);  // stays in the layer
}

// The burst is due at 1 s and is checked at 0.95 and 1.05 s. The cheer is then checked at 1.95 and
// 2.05 s, which places it one second after the burst and not after the call.
TEST_F(HintTest, FullScreenBurstThenCheerOneSecondLater) {
    hint->Full_Screen_Particle({512.f, 768.f}, 1.f, 1.f, "paperparticle.plist");
    seconds(0.95);
    EXPECT_TRUE(played().empty());
    seconds(0.1);
    EXPECT_EQ(played(), std::vector<std::string>({"QF_Full_Screen.mp3", "amazing.mp3"}));
    EXPECT_EQ(hint->FullScreenBurst->resetCount(), 1);
    seconds(0.9);
    EXPECT_EQ(playedCount("cheer.mp3"), 0);
    seconds(0.1);
    EXPECT_EQ(playedCount("cheer.mp3"), 1);
}

TEST_F(HintTest, OneWayMoveWaitsThenLoopsUntilHidden) {
    // The delay is 0.5 s, the slide 1 s, and -1 repeats without end. The hand takes its start
    // place and angle at once but stays transparent until the delay is over.
    hint->OneWayMove({100.f, 100.f}, {300.f, 100.f}, 50, 0.5f, 1.f, -1);
    eng::Sprite* h = hint->Hand;
    EXPECT_EQ(h->getPosition(), (eng::Vec2{100.f, 100.f}));
    EXPECT_EQ(h->getRotation(), 50.f);
    EXPECT_EQ(h->getScale(), 1.f);
    seconds(0.45);
    EXPECT_EQ(h->getOpacity(), 0);
    seconds(0.1);
    EXPECT_EQ(h->getOpacity(), 255);
    seconds(0.95);  // 1.5 s: at the end of the slide
    EXPECT_EQ(h->getPosition(), (eng::Vec2{300.f, 100.f}));
    seconds(0.5);  // faded, back at the start
    EXPECT_EQ(h->getPosition(), (eng::Vec2{100.f, 100.f}));
    seconds(3.0);
    EXPECT_GT(h->getNumberOfRunningActions(), 0);
    // Hiding stops the actions, parks the hand and makes it transparent, but leaves the angle of
    // the last move. The next user of the hand can't count on the -50 degrees it started with.
    hint->HideHand();
    EXPECT_EQ(h->getNumberOfRunningActions(), 0);
    EXPECT_EQ(h->getPosition(), kFar);
    EXPECT_EQ(h->getOpacity(), 0);
    EXPECT_EQ(h->getRotation(), 50.f);
}

TEST_F(HintTest, OneWayMoveWithACountEndsParked) {
    hint->OneWayMove({100.f, 100.f}, {300.f, 100.f}, 0, 0.f, 1.f, 2);
    // Without a delay a round is 1 s of slide and at most 0.5 s of fade, so two rounds are over by
    // 3 s. A counted move then parks the hand without a call to HideHand.
    seconds(3.05);
    EXPECT_EQ(hint->Hand->getPosition(), kFar);
    EXPECT_EQ(hint->Hand->getOpacity(), 0);
}

TEST_F(HintTest, TapEffectPulsesFromTheScaleTheHandHad) {
    // A new hand has scale 0 and this call leaves it there, so the first half-pulse grows from
    // nothing. It runs from 0.5 to 0.8 s, and the next one reaches 1.0 by 1.1 s.
    hint->TapEffect({200.f, 200.f}, 0.5f, 1.f, -1, -30);
    eng::Sprite* h = hint->Hand;
    EXPECT_EQ(h->getScale(), 0.f);
    EXPECT_EQ(h->getRotation(), -30.f);
    seconds(0.45);
    EXPECT_EQ(h->getOpacity(), 0);
    seconds(0.35);  // 0.8 s: the first half-pulse, from 0 to 0.9
    EXPECT_FLOAT_EQ(h->getScale(), 0.9f);
    EXPECT_EQ(h->getOpacity(), 255);
    seconds(0.3);
    EXPECT_FLOAT_EQ(h->getScale(), 1.0f);
}

TEST_F(HintTest, BlinkShowsAtOnceAndBreathesBetweenFixedScales) {
    hint->OneWayMove({1.f, 1.f}, {2.f, 2.f}, 0, 0.f, 1.f, -1);
    // The 0.5 passed here is only the starting scale. The breathing then goes to 0.9 and 1.0,
    // whatever size it started from.
    hint->Blink({400.f, 400.f}, 0, 0.f, 0.5f, -1);
    eng::Sprite* h = hint->Hand;
    EXPECT_EQ(h->getOpacity(), 255);
    EXPECT_EQ(h->getScale(), 0.5f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(h->getScale(), 0.9f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(h->getScale(), 1.0f);
    EXPECT_EQ(h->getPosition(), (eng::Vec2{400.f, 400.f}));  // the earlier drag was stopped
}

TEST_F(HintTest, MarkerBoxStandsAtItsTargetDuringTheDelay) {
    eng::Sprite* m = hint->Arrow2[3];
    hint->Arrow2Indi({500.f, 300.f}, 1.f, 1.f, -1, 3);
    EXPECT_EQ(m->getPosition(), (eng::Vec2{500.f, 300.f}));
    // The box is already at the target while the marker is still invisible, so code that tests
    // touches against it works during the delay. The anchor at 0.1 puts most of the picture above
    // its position, hence a point 20 higher.
    EXPECT_TRUE(m->getBoundingBox().containsPoint({500.f, 320.f}));
    seconds(0.95);
    EXPECT_FALSE(m->isVisible());
    seconds(0.1);
    EXPECT_TRUE(m->isVisible());
    seconds(0.2);  // mid-hop
    EXPECT_GT(m->getPositionY(), 300.f);
    seconds(0.15);  // 1.4 s: the first hop has landed
    EXPECT_FLOAT_EQ(m->getPositionY(), 300.f);
}

TEST_F(HintTest, HiddenMarkerStaysVisibleAndShowsAtOnceWhenPlacedAgain) {
    eng::Sprite* m = hint->Arrow2[2];
    hint->Arrow2Indi({100.f, 100.f}, 0.f, 1.f, -1, 2);
    seconds(0.5);
    // HideArrow2 parks the marker but leaves its visible flag set. The next placement therefore
    // shows at once in spite of its 1 s delay. HideAllArrow2 clears the flag, and after it the
    // delay hides the marker again.
    hint->HideArrow2(2);
    EXPECT_EQ(m->getPosition(), kFar);
    EXPECT_TRUE(m->isVisible());
    hint->Arrow2Indi({200.f, 200.f}, 1.f, 1.f, -1, 2);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->getPosition(), (eng::Vec2{200.f, 200.f}));

    hint->HideAllArrow2(2);
    EXPECT_FALSE(m->isVisible());
    hint->Arrow2Indi({300.f, 300.f}, 1.f, 1.f, -1, 2);
    seconds(0.5);
    EXPECT_FALSE(m->isVisible());
    seconds(0.6);
    EXPECT_TRUE(m->isVisible());
}

TEST_F(HintTest, HideAllArrowsCountsFromOneAndNothingBelowOne) {
    for (int i = 1; i <= 4; ++i) hint->Arrow2Indi({100.f * i, 100.f}, 0.f, 1.f, -1, i);
    seconds(0.1);
    hint->HideAllArrow2(0);
    hint->HideAllArrow2(-3);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(hint->Arrow2[static_cast<size_t>(i)]->isVisible());
    // The argument is a count from marker 1 up, not an index: 3 puts away markers 1, 2 and 3 and
    // leaves 4 alone.
    hint->HideAllArrow2(3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(hint->Arrow2[static_cast<size_t>(i)]->isVisible());
        EXPECT_EQ(hint->Arrow2[static_cast<size_t>(i)]->getPosition(), kFar);
    }
    EXPECT_TRUE(hint->Arrow2[4]->isVisible());
}

}  // namespace
}  // namespace shell_test
