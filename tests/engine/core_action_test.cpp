// Actions: end values, easing end points, sequence timing, stacking, counting, stop hooks.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core_support.h"

namespace core_test {
namespace {

using namespace eng;

// Runs timed actions on nodes and checks position, scale, rotation, opacity, call-back counts and
// log entries after an exact number of frames. A frame is 1/60 s, so frames(30) is half a second
// and a 0.1 s delay takes six frames. Tests compare with EXPECT_EQ where the end value must be hit
// exactly, and with EXPECT_NEAR where sums of small steps may round. Two custom actions, Probe and
// Stepper, write to a log owned by the test, which shows when hooks fire and in which order
// actions step.
class ActionTest : public CoreTest {};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    const Ease kinds[] = {Ease::BackIn,    Ease::BackOut,    Ease::BackInOut,
                          Ease::BounceOut, Ease::ElasticOut, Ease::ElasticInOut};
    for (Ease k : kinds) {
        // Two periods are tried because an elastic curve's wave depends on the period, and its
        // ends must be exact for both.
        for (float period : {0.3f, 0.45f}) {
            SCOPED_TRACE(static_cast<int>(k));
            EXPECT_EQ(easeTime(k, 0.f, period), 0.f);
            EXPECT_EQ(easeTime(k, 1.f, period), 1.f);
            EXPECT_TRUE(std::isfinite(easeTime(k, 0.5f, period)));
        }
    }
    // The shapes the screens count on: back-in dips below 0, back-out and elastic-out overshoot.
    EXPECT_LT(easeTime(Ease::BackIn, 0.2f), 0.f);
    EXPECT_GT(easeTime(Ease::BackOut, 0.8f), 1.f);
    EXPECT_GT(easeTime(Ease::ElasticOut, 0.1f), 1.f);
    // The middle falls in the second arc of the bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
    // 0.765625.
    EXPECT_NEAR(easeTime(Ease::BounceOut, 0.5f), 0.765625f, 1e-6f);
}

// The comparisons are exact on purpose: adding up start plus change, as from 0.9 to 1, may round
// to a neighbour of the end value. Each action on a node drives a different property, so none
// disturbs another's result.
TEST_F(ActionTest, EveryActionEndsExactlyOnItsEndValue) {
    Node* n = addNode({10, 10}, {0.1f, 0.7f});
    n->setScale(0.9f);
    n->setOpacity(7);
    n->runAction(ScaleTo::create(0.3f, 1.f));
    n->runAction(MoveTo::create(0.7f, {427.49f, 606.f}));
    n->runAction(FadeTo::create(0.5f, 254));
    Node* m = addNode({10, 10});
    m->setScale(1.05f, 0.95f);
    m->runAction(easeElasticOut(ScaleTo::create(0.4f, 0.95f, 1.0f)));
    m->runAction(easeBackInOut(RotateBy::create(0.8f, 720.f)));
    // One second, which outlasts the longest action here, the 0.8 s rotation.
    frames(60);
    EXPECT_EQ(n->getScaleX(), 1.0f);
    EXPECT_EQ(n->getScaleY(), 1.0f);
    EXPECT_EQ(n->getPosition(), (Vec2{427.49f, 606.f}));
    EXPECT_EQ(n->getOpacity(), 254);
    EXPECT_EQ(m->getScaleX(), 0.95f);
    EXPECT_EQ(m->getScaleY(), 1.0f);
    EXPECT_EQ(m->getRotation(), 720.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

// Back-out and elastic-out pass beyond the end value on the way and still end exactly on it.
TEST_F(ActionTest, EasedActionsOvershootOnTheWayAndEndOnTheirValue) {
    struct Case {
        const char* what;
        // Builds the action only when its case runs, because runAction takes over the unique_ptr
        // and an action serves one node.
        std::function<std::unique_ptr<ActionInterval>()> make;
        std::function<float(const Node&)> read;
        float end;
    };
    auto x = [](const Node& n) { return n.getPositionX(); };
    auto scale = [](const Node& n) { return n.getScaleX(); };
    auto rotation = [](const Node& n) { return n.getRotation(); };
    const Case cases[] = {
        {"move to",
         [] {
             return easeElasticOut(MoveTo::create(1.f, {100, 0}));
         },
         x, 100.f},
        {"move by",
         [] {
             return easeBackOut(MoveBy::create(0.5f, {100, 0}));
         },
         x, 100.f},
        {"jump to",
         [] {
             return easeBackOut(JumpTo::create(0.5f, {100, 0}, 0.f, 0));
         },
         x, 100.f},
        {"jump by",
         [] {
             return easeBackOut(JumpBy::create(0.5f, {100, 0}, 0.f, 0));
         },
         x, 100.f},
        {"scale to", [] { return easeBackOut(ScaleTo::create(0.5f, 2.f)); }, scale, 2.f},
        {"scale by", [] { return easeBackOut(ScaleBy::create(0.5f, 2.f)); }, scale, 2.f},
        {"rotate to", [] { return easeBackOut(RotateTo::create(0.5f, 90.f)); }, rotation, 90.f},
        {"rotate by", [] { return easeBackOut(RotateBy::create(0.5f, 90.f)); }, rotation, 90.f},
        {"fade to", [] { return easeBackOut(FadeTo::create(0.5f, 200)); },
         [](const Node& n) { return static_cast<float>(n.getOpacity()); }, 200.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = addNode({10, 10}, {0, 0});
        // Every case has to climb to its end value. If the fade began above 200, highest would
        // exceed the end before the first frame and the overshoot check would prove nothing.
        n->setOpacity(0);
        n->runAction(c.make());
        float highest = c.read(*n);
        // The read after every frame catches a peak that lasts only a few frames. One second
        // covers the longest case, the 1 s move, and leaves the 0.5 s ones time to drift if they
        // did not hold their end.
        for (int i = 0; i < 60; ++i) {
            frames(1);
            highest = std::max(highest, c.read(*n));
        }
        EXPECT_GT(highest, c.end);
        EXPECT_EQ(c.read(*n), c.end);
    }
}

// Sequences, spawns and repeats bend their time under an easing too. They only go forward: a
// dip waits at the start and an overshoot just short of the end, so their call-backs come once
// each, in order, and the last one at the end.
TEST_F(ActionTest, EasedCompositesFollowTheCurveAndEndOnTheirValue) {
    struct Case {
        const char* what;
        Ease kind;
        std::function<std::unique_ptr<ActionInterval>(int*)> make;
        float lateX;  // at 0.9 s of 1 s
        int lateCalls, endCalls;
    };
    // The pointer is captured by value, as the parameter itself is gone by the time the call-back
    // runs.
    auto call = [](int* calls) { return CallFunc::create([calls] { ++*calls; }); };
    const float backIn = 100.f * easeTime(Ease::BackIn, 0.9f);  // 59.1 of the way
    const Case cases[] = {
        {"sequence", Ease::BackIn,
         [&](int* c) {
             return Sequence::create(MoveBy::create(1.f, {100, 0}), call(c));
         },
         backIn, 0, 1},
        {"spawn", Ease::BackIn,
         [&](int* c) {
             // The call-back sits behind a delay as long as the move, so it is due only when the
             // whole spawn has ended, not when it starts.
             return Spawn::create(MoveBy::create(1.f, {100, 0}),
                                  Sequence::create(DelayTime::create(1.f), call(c)));
         },
         backIn, 0, 1},
        {"repeat", Ease::BackIn,
         [&](int* c) {
             // At 0.9 s the curve stands at 0.591, past the first round's end at 0.5: one call has
             // been made and x is 50 + 9.1 = 59.1. The second call comes with the end of the
             // second round.
             return Repeat::create(Sequence::create(MoveBy::create(0.5f, {50, 0}), call(c)), 2);
         },
         backIn, 1, 2},
        {"overshoot", Ease::ElasticOut,
         [&](int* c) {
             // Elastic-out has passed 1 by 0.1 s. From then on the sequence is held just short of
             // its end, so at 0.9 s x is 100 within the tolerance while the call-back is still to
             // come.
             return Sequence::create(MoveBy::create(1.f, {100, 0}), call(c));
         },
         100.f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        Node* n = addNode({1, 1}, {0, 0});
        n->runAction(EaseAction::create(c.make(&calls), c.kind));
        frames(15);  // back-in dips below its start here
        if (c.kind == Ease::BackIn) {
            EXPECT_EQ(n->getPositionX(), 0.f);
        }
        // 15 + 39 frames make 54, which is 0.9 s; the six after the late checks complete the
        // second.
        frames(39);
        EXPECT_NEAR(n->getPositionX(), c.lateX, 0.01f);
        EXPECT_EQ(calls, c.lateCalls);
        frames(6);
        EXPECT_EQ(n->getPositionX(), 100.f);
        EXPECT_EQ(calls, c.endCalls);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
    // Instant steps alone still run.
    int calls = 0;
    // A sequence of call-backs has no length, so there is no time for the curve to bend; both
    // calls must still be made, once each.
    addNode({1, 1})->runAction(easeBackOut(Sequence::create(call(&calls), call(&calls))));
    frames(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionTest, RotateToTurnsTheShorterWay) {
    struct Case {
        float from, to, midway;
    };
    // From 350 to 10 the turn is +20, passing 360 half way and stopping at 370; from 10 to 350 it
    // is -20, passing 0 and stopping at -10. From 0 to -360 is no turn at all.
    const Case cases[] = {
        {0.f, -360.f, 0.f}, {0.f, 90.f, 45.f}, {350.f, 10.f, 360.f}, {10.f, 350.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Node* n = addNode({1, 1});
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1.f, c.to));
        frames(30);
        EXPECT_NEAR(n->getRotation(), c.midway, 1e-3f);
        frames(30);
        // Compares the angles modulo 360, since a node that stops at 370 faces the same way as the
        // 10 it was sent to.
        EXPECT_NEAR(std::remainder(n->getRotation() - c.to, 360.f), 0.f, 1e-4f);
    }
}

// With a count of zero the height of 50 must have no effect, so y is checked in every frame and
// not just at the end. The hop lasts 24 frames and peaks in the 12th, at its starting height 10
// plus 10, and then has to stay on its point.
TEST_F(ActionTest, ZeroJumpsIsAStraightLineAndAJumpEndsOnItsPoint) {
    Node* n = addNode({1, 1}, {0, 0});
    n->runAction(JumpBy::create(1.f, {100, 0}, 50.f, 0));
    Node* hop = addNode({1, 1}, {10, 10});
    hop->runAction(JumpBy::create(0.4f, {0, 0}, 10.f, 1));
    float highest = 0.f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        EXPECT_EQ(n->getPositionY(), 0.f);
        highest = std::max(highest, hop->getPositionY());
    }
    EXPECT_EQ(n->getPosition(), (Vec2{100, 0}));
    EXPECT_EQ(hop->getPosition(), (Vec2{10, 10}));
    EXPECT_NEAR(highest, 20.f, 0.1f);
}

TEST_F(ActionTest, ASequenceRunsFollowingInstantStepsAtOnceAndCarriesTheOvershoot) {
    Node* n = addNode({1, 1});
    std::vector<std::pair<std::string, uint64_t>> at;
    auto mark = [&](const char* what) {
        // Records the frame in which the step runs. The text pointer is copied because the
        // call-back outlives this call, while the list is shared by reference.
        return CallFunc::create([&at, this, what] { at.emplace_back(what, d.frameCount()); });
    };
    // 0.025 s is a frame and a half: the second delay must pick up the half frame, so both
    // together end in frame 3 (0.05 s), not frame 4.
    n->runAction(Sequence::create(mark("start"), DelayTime::create(0.025f), mark("half"),
                                  DelayTime::create(0.025f), mark("a"), mark("b"), Show::create(),
                                  DelayTime::create(0.1f), mark("end")));
    frames(20);
    using P = std::pair<std::string, uint64_t>;
    // The first delay is over in frame 2 with half a frame left, which the second delay uses to
    // end in frame 3. The marks on both sides of the instant Show follow there at once, and 0.1 s
    // more is six frames, hence 9. Running on to frame 20 would reveal a mark made twice.
    EXPECT_EQ(at, (std::vector<P>{{"start", 1}, {"half", 2}, {"a", 3}, {"b", 3}, {"end", 9}}));
}

TEST_F(ActionTest, RepeatTakesAnUnsignedCountAndRepeatForeverKeepsItsRhythm) {
    Node* n = addNode({1, 1});
    int ticks = 0;
    // Converting -1 gives the largest unsigned value, in effect an endless repeat; kept as a
    // signed number it would be negative and might not run at all.
    n->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; })),
        static_cast<unsigned>(-1)));
    int loops = 0;
    n->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.f), CallFunc::create([&] { ++loops; }))));
    int thrice = 0;
    n->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++thrice; })), 3));
    frames(600);
    // 600 frames are 10 s, so a lost remainder at each turn would soon show as a missing tick. The
    // repeat of three is over after 0.6 s, leaving two actions running.
    EXPECT_EQ(ticks, 100);
    EXPECT_EQ(loops, 10);
    EXPECT_EQ(thrice, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2);
}

// Holds only if each step adds its own change to wherever the node is now, instead of writing an
// absolute position that would wipe out the other action or the drag.
TEST_F(ActionTest, MovesAndJumpsAddUpWithEachOtherAndWithADrag) {
    Node* a = addNode({1, 1}, {0, 0});
    a->runAction(MoveBy::create(1.f, {100, 0}));
    a->runAction(MoveBy::create(1.f, {0, 50}));
    Node* b = addNode({1, 1}, {0, 0});
    b->runAction(MoveTo::create(1.f, {100, 100}));
    Node* thrown = addNode({1, 1}, {500, 300});
    // The trash throw: a jump to the bin and a move to it at once.
    thrown->runAction(JumpTo::create(0.5f, {600, 300}, 40.f, 1));
    // Both changes are measured from (500, 300): the jump adds (100, 0) and the move (0, -100), so
    // together they end on (600, 200), which is neither action's own target.
    thrown->runAction(MoveTo::create(0.5f, {500, 200}));
    frames(30);
    // A drag moves b by (10, 0) half way; the rest of the move keeps going from there.
    b->setPosition(b->getPosition() + Vec2{10, 0});
    frames(30);
    EXPECT_NEAR(a->getPositionX(), 100.f, 1e-3f);
    EXPECT_NEAR(a->getPositionY(), 50.f, 1e-3f);
    // The move had covered half of its way when the drag added 10, so it ends at 110 and does not
    // correct itself back to 100.
    EXPECT_NEAR(b->getPositionX(), 110.f, 1e-3f);
    EXPECT_NEAR(b->getPositionY(), 100.f, 1e-3f);
    EXPECT_NEAR(thrown->getPositionX(), 600.f, 1e-3f);
    EXPECT_NEAR(thrown->getPositionY(), 200.f, 1e-3f);
}

TEST_F(ActionTest, AFinishedActionStopsCountingInTheFrameItEnds) {
    Node* timer = addNode({1, 1});
    timer->runAction(DelayTime::create(2.f));
    EXPECT_EQ(timer->getNumberOfRunningActions(), 1);
    // Starts at -1 so that a probe that never ran cannot be mistaken for one that counted zero.
    int seenAtEnd = -1;
    Node* probe = addNode({1, 1});
    // Due in the same frame as the delay's end, after the actions.
    probe->scheduleOnce([&](float) { seenAtEnd = timer->getNumberOfRunningActions(); }, 2.f, "p");
    frames(119);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(seenAtEnd, 0);
}

TEST_F(ActionTest, ACallBackMayStopItsOwnNodesActionsItselfIncluded) {
    Node* n = addNode({1, 1});
    int after = 0;
    n->runAction(RepeatForever::create(ScaleBy::create(0.5f, 1.1f)));
    // The call-back stops the sequence that is calling it, in the middle of its step. The next
    // call-back must then be skipped, and the endless scaling beside it must end too.
    n->runAction(Sequence::create(DelayTime::create(0.1f),
                                  CallFunc::create([&] { n->stopAllActions(); }),
                                  CallFunc::create([&] { ++after; })));
    frames(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    EXPECT_EQ(d.actions().size(), 0u);
}

TEST_F(ActionTest, StopOnePauseAndResume) {
    Node* n = addNode({1, 1}, {0, 0});
    Action* x = n->runAction(MoveBy::create(1.f, {60, 0}));
    Action* y = n->runAction(MoveBy::create(1.f, {0, 60}));
    y->setTag(7);
    frames(10);
    // Each move covers one unit per frame, so x stays at 10 for good, while y is only held at 10
    // and needs the 50 frames after the pause to reach 60. A paused action still counts as
    // running, a stopped one does not.
    n->stopAction(x);
    n->pauseActions();
    frames(20);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    EXPECT_NEAR(n->getPositionY(), 10.f, 1e-3f);
    n->resumeActions();
    frames(50);
    EXPECT_NEAR(n->getPositionX(), 10.f, 1e-3f);
    EXPECT_EQ(n->getPositionY(), 60.f);
    n->runAction(DelayTime::create(1.f))->setTag(3);
    n->stopActionByTag(3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

// A custom timed action that records its hooks, as a sound action does.
class Probe : public ActionInterval {
  public:
    // Returns null when the duration is refused, as a negative one is. The log is borrowed and has
    // to outlive the action.
    static std::unique_ptr<Probe> create(float seconds, std::vector<std::string>* log) {
        auto p = std::make_unique<Probe>();
        p->log_ = log;
        return p->initWithDuration(seconds) ? std::move(p) : nullptr;
    }
    // The copy starts afresh with the same length and writes to the same log.
    std::unique_ptr<Action> clone() const override { return create(getDuration(), log_); }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        log_->push_back("start " + std::to_string(Director::instance().frameCount()));
    }
    // Called both when the action runs to its end and when it is cut short, so each start in the
    // log is paired with one stop.
    void stop() override {
        log_->push_back("stop " + std::to_string(Director::instance().frameCount()));
        ActionInterval::stop();
    }

  private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(ActionTest, CustomActionsGetStartAndStopHooks) {
    std::vector<std::string> log;
    EXPECT_EQ(Probe::create(-1.f, &log), nullptr);

    // Reached by its sequence at 0.5 s, over at 1.0 s.
    Node* a = addNode({1, 1});
    a->runAction(Sequence::create(DelayTime::create(0.5f), Probe::create(0.5f, &log)));
    frames(70);
    EXPECT_EQ(log, (std::vector<std::string>{"start 30", "stop 60"}));

    log.clear();
    Node* b = addNode({1, 1});
    // Started outside a frame, the probe logs its start at once, at count 70. Stopping the spawn
    // has to reach the probe inside it, which is far from its own end at 5 s.
    b->runAction(Spawn::create(Probe::create(5.f, &log), MoveBy::create(0.5f, {1, 1})));
    frames(10);
    b->stopAllActions();
    EXPECT_EQ(log, (std::vector<std::string>{"start 70", "stop 80"}));

    // Discarding the node stops it.
    log.clear();
    Node* c = addNode({1, 1});
    c->runAction(Probe::create(5.f, &log));
    frames(1);
    c->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"start 80", "stop 81"}));
    frames(200);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ActionTest, ActionsOfANodeNotYetInTheRunningSceneWaitForIt) {
    auto owned = Node::create();
    // Stays usable after the owning pointer is moved into the scene, because the node itself does
    // not move.
    Node* n = owned.get();
    int done = 0;
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++done; })));
    frames(20);
    EXPECT_EQ(done, 0);
    scene->addChild(std::move(owned));
    // The 20 frames spent outside the scene count for nothing: the full 0.1 s is still ahead, so
    // the call comes in the sixth frame and not in the fifth.
    frames(5);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
}

// Logs its name in every frame it steps; the hook, when set, runs after the log.
class Stepper : public ActionInterval {
  public:
    // The hook is a pointer to a function kept by the test, so the test can set a new one between
    // frames. At 100 s the action never ends by itself within the few frames stepped here.
    static std::unique_ptr<Stepper> create(std::string name, std::vector<std::string>* log,
                                           std::function<void()>* hook = nullptr) {
        auto s = std::make_unique<Stepper>();
        s->name_ = std::move(name);
        s->log_ = log;
        s->hook_ = hook;
        return s->initWithDuration(100.f) ? std::move(s) : nullptr;
    }
    std::unique_ptr<Action> clone() const override { return create(name_, log_, hook_); }
    void update(float) override {
        log_->push_back(name_);
        // Empties the hook before calling it, so it runs once, and the function being run is a
        // temporary that stays alive even if the hook is set again meanwhile.
        if (hook_ && *hook_) std::exchange(*hook_, nullptr)();
    }

  private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
    std::function<void()>* hook_ = nullptr;
};

// Actions that stood still (paused, or their node out of the running scene) step again in the
// order they were started: a node resumed by an action that steps before it steps in the same
// frame, one resumed by an action after it from the next frame on.
TEST_F(ActionTest, ActionsThatStoodStillStepAgainInTheOrderTheyWereStarted) {
    std::vector<std::string> log;
    std::function<void()> hookA, hookC;
    Node* a = addNode({1, 1});
    Node* b = addNode({1, 1});
    Node* c = addNode({1, 1});
    a->runAction(Stepper::create("a", &log, &hookA));
    b->runAction(Stepper::create("b", &log));
    auto owned = Node::create();
    Node* orphan = owned.get();
    orphan->runAction(Stepper::create("orphan", &log));
    c->runAction(Stepper::create("c", &log, &hookC));
    // Steps one frame and returns the names logged in it, in stepping order, as one string such as
    // "a b c".
    auto frame = [&] {
        log.clear();
        frames(1);
        std::string got;
        for (const std::string& name : log) got += (got.empty() ? "" : " ") + name;
        return got;
    };
    EXPECT_EQ(frame(), "a b c");
    b->pauseActions();
    EXPECT_EQ(frame(), "a c");
    EXPECT_EQ(frame(), "a c");
    // This runs inside a's step. The turn of b comes later in the same frame, so b steps at once.
    hookA = [&] { b->resumeActions(); };
    EXPECT_EQ(frame(), "a b c");
    a->pauseActions();
    EXPECT_EQ(frame(), "b c");
    // By the time c steps, the turn of a has passed, so a is missing from this frame and leads the
    // next one.
    hookC = [&] { a->resumeActions(); };
    EXPECT_EQ(frame(), "b c");
    EXPECT_EQ(frame(), "a b c");
    // The orphan's action, started before c's, waited for its node to enter the scene.
    hookA = [&] { scene->addChild(std::move(owned)); };
    // Although its node enters the scene last, the orphan's action steps before c's because it was
    // started earlier.
    EXPECT_EQ(frame(), "a b orphan c");
    EXPECT_EQ(a->getNumberOfRunningActions() + b->getNumberOfRunningActions() +
                  orphan->getNumberOfRunningActions() + c->getNumberOfRunningActions(),
              4);
    // Stopped while they stand still, they are gone for good.
    b->pauseActions();
    frames(1);
    b->stopAllActions();
    // Resuming must not bring back what was stopped during the pause; the three actions left are
    // those of a, the orphan and c.
    b->resumeActions();
    EXPECT_EQ(b->getNumberOfRunningActions(), 0);
    EXPECT_EQ(frame(), "a orphan c");
    EXPECT_EQ(d.actions().size(), 3u);
}

}  // namespace
}  // namespace core_test
