// The fixed clock, the scheduler, the order inside a frame, the engine pause and the background.
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core_support.h"
#include "engine/scheduler.h"

namespace core_test {
namespace {

using eng::CallFunc;
using eng::DelayTime;
using eng::Node;
using eng::Sequence;

// Checks when things happen: in which frame a timer, an action or a touch takes effect, in what
// order they run inside one frame, and what the pause and the background hold back. Time moves
// only through frames and inFrame, the latter running its function within one frame, so results
// are exact frame numbers and not measured times. A second is 60 frames of 1000 units each, and
// due times need not fall on a frame's edge. Two ways of standing still are told apart: under the
// pause, frames, input and drawing go on while timers and actions wait; in the background no frame
// runs at all.
class ClockTest : public CoreTest {};

TEST_F(ClockTest, TimedThingsStartedInAFrameCountFromTheNextFrame) {
    Node* n = addNode({10, 10});
    std::vector<uint64_t> fired;
    auto record = [&](const char*) { fired.push_back(d.frameCount()); };
    // Started during frame 1.
    inFrame([&] {
        n->scheduleOnce([&](float) { record("once0"); }, 0.f, "once0");
        n->scheduleOnce([&](float) { record("once"); }, 0.1f, "once");
        n->runAction(
            Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { record("seq"); })));
        n->runAction(CallFunc::create([&] { record("call"); }));
    });
    // Nothing runs in the frame that started it, not even the instant call-back or the timer of 0
    // s.
    EXPECT_TRUE(fired.empty());
    frames(10);
    // The instant call-back and the 0-s one-shot run in frame 2; the 0.1-s ones in frame 7.
    EXPECT_EQ(fired, (std::vector<uint64_t>{2, 2, 7, 7}));
}

// 300 frames divided by 6 give 50 ticks. Rounding 0.1 s anew at each tick could drift and move the
// last one off frame 300.
TEST_F(ClockTest, FiftyTicksOfATenthTakeExactlyFiveSeconds) {
    Node* n = addNode({10, 10});
    std::vector<uint64_t> ticks;
    // Scheduled before frame 1: the first tick comes one interval (6 frames) later.
    n->schedule([&](float) { ticks.push_back(d.frameCount()); }, 0.1f, "tick");
    frames(300);
    ASSERT_EQ(ticks.size(), 50u);
    EXPECT_EQ(ticks.front(), 6u);
    EXPECT_EQ(ticks.back(), 300u);
    EXPECT_DOUBLE_EQ(d.seconds(), 5.0);
}

TEST_F(ClockTest, RepeatCountFiresOneMoreTimeThanItSays) {
    // first and second are the frames of the first two firings; second is 0 where there is only
    // one. A delay of -1 makes the first firing wait one interval.
    struct Case {
        unsigned repeat;
        float delay;
        int firings;
        uint64_t first;
        uint64_t second;
    };
    const Case cases[] = {
        {0, -1.f, 1, 6, 0},      // once, one interval after scheduling
        {99, -1.f, 100, 6, 12},  // 99 repeats: 100 firings
        {2, 0.5f, 3, 30, 36},    // a first delay of its own
        // Due at time 0, so in the first frame; the next is due 0.1 s after time 0.
        {1, 0.f, 2, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("repeat " + std::to_string(c.repeat));
        // Each case needs the frame count to begin at 0 again, since first and second are absolute
        // frame numbers; the view and the scene are then set up anew.
        d.reset();
        d.setOpenGLView(eng::GLView::create("core"));
        scene = runScene();
        Node* n = addNode({1, 1});
        std::vector<uint64_t> at;
        n->schedule([&](float) { at.push_back(d.frameCount()); }, 0.1f, c.repeat, c.delay, "r");
        // The longest case needs 100 * 6 = 600 frames; the other 200 would show a firing too many.
        frames(800);
        ASSERT_EQ(static_cast<int>(at.size()), c.firings);
        EXPECT_EQ(at.front(), c.first);
        if (at.size() > 1) {
            EXPECT_EQ(at[1], c.second);
        }
        for (size_t i = 2; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 6u);
        // After its last firing the timer is gone by itself and its key is free again.
        EXPECT_FALSE(n->isScheduled("r"));
    }
}

TEST_F(ClockTest, SchedulingAPendingOneShotRestartsItFromNow) {
    Node* n = addNode({1, 1});
    std::vector<uint64_t> at;
    n->scheduleOnce([&](float) { at.push_back(d.frameCount()); }, 1.0f, "k");  // due frame 60
    frames(30);
    // Restarted in frame 31 with a shorter delay: due 36 frames later, and only once.
    inFrame(
        [&] { n->scheduleOnce([&](float) { at.push_back(d.frameCount() + 1000); }, 0.6f, "k"); });
    frames(200);
    EXPECT_EQ(at, (std::vector<uint64_t>{1067}));
}

TEST_F(ClockTest, ACallbackMayCancelOrRescheduleItself) {
    Node* n = addNode({1, 1});
    int ticks = 0;
    n->schedule(
        [&](float) {
            // Cancels the timer from inside its own call, so the scheduler must cope with losing
            // the entry it is just running.
            if (++ticks == 3) n->unschedule("tick");
        },
        0.1f, "tick");
    int again = 0;
    // The function schedules itself again under the key it is running under. It is captured by
    // reference, so self has to live until the last of its four runs.
    std::function<void(float)> self = [&](float) {
        if (++again < 4) n->scheduleOnce(self, 0.f, "self");
    };
    n->scheduleOnce(self, 0.f, "self");
    frames(100);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(again, 4);
    // Neither the cancelled timer nor the finished one-shots may leave an entry behind.
    EXPECT_EQ(d.scheduler().pendingCount(), 0u);
}

TEST_F(ClockTest, CallbacksDueInOneFrameRunInTheOrderTheyFallDue) {
    Node* n = addNode({1, 1});
    std::vector<std::string> order;
    // All three fall due in frame 2; "late" reaches zero last within it, "a" and "b" tie.
    n->scheduleOnce([&](float) { order.push_back("late"); }, 0.03f, "late");  // 1800 units
    n->scheduleOnce([&](float) { order.push_back("a"); }, 0.02f, "a");        // 1200 units
    n->scheduleOnce([&](float) { order.push_back("b"); }, 0.02f, "b");
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "late"}));
}

class Ticker : public Node {
  public:
    // Must be set before scheduleUpdate, since update writes through it without a check.
    std::vector<std::string>* log = nullptr;
    void update(float) override { log->push_back("update"); }
};

TEST_F(ClockTest, OneFrameRunsInputActionsPerFrameThenTimersThenTheSceneChange) {
    std::vector<std::string> log;
    auto t = std::make_unique<Ticker>();
    t->log = &log;
    // The scene takes ownership and hands back a plain pointer of the same type, which is valid as
    // long as the node stays in the scene.
    Ticker* ticker = scene->addChild(std::move(t));
    // Everything set up before frame 1 so that all of it runs in frame 2.
    ticker->scheduleUpdate();
    // 0.02 s is 1.2 frames, so the timer and the action both fall due in frame 2.
    ticker->scheduleOnce([&](float) { log.push_back("timer"); }, 0.02f, "t");
    ticker->runAction(Sequence::create(DelayTime::create(0.02f),
                                       CallFunc::create([&] { log.push_back("action"); })));
    auto l = eng::TouchListener::create();
    l->onTouchBegan = [&](const eng::Touch&) {
        log.push_back("input");
        return true;
    };
    scene->addTouchListener(std::move(l));
    frames(1);
    // Drops the update that frame 1 has already logged.
    log.clear();
    began(1, {5, 5});
    d.onSceneChange = [&](const char* op, const char*, const char*, size_t) { log.push_back(op); };
    // The request is made at the start of the frame, yet push must be logged last: the change of
    // scene waits until the rest of the frame is done.
    d.runOnMainThread([&] { d.pushScene([] { return eng::Scene::create(); }); });
    frames(1);
    // The hook refers to the local log, so it must be taken off before the test returns.
    d.onSceneChange = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"input", "action", "update", "timer", "push"}));
}

TEST_F(ClockTest, APerFrameCallbackSwitchedOnDuringInputRunsInThatFrame) {
    std::vector<std::string> log;
    auto t = std::make_unique<Ticker>();
    t->log = &log;
    Ticker* ticker = scene->addChild(std::move(t));
    // Unlike timers, which count from the next frame, a per-frame callback switched on during
    // input already gets its update in the same frame.
    inFrame([&] { ticker->scheduleUpdate(); });
    EXPECT_EQ(log.size(), 1u);
    ticker->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(log.size(), 1u);
}

// Per-frame callbacks of a node that enters the scene late run in the order they were switched
// on: entering during the update, after the callback before it has run, it runs in that frame.
TEST_F(ClockTest, PerFrameCallbacksOfANodeEnteringLateKeepTheirPlace) {
    std::vector<std::string> log;
    struct Named : Node {
        const char* name = "";
        std::vector<std::string>* log = nullptr;
        std::function<void()> then;
        void update(float) override {
            log->push_back(name);
            if (then) std::exchange(then, nullptr)();
        }
    };
    auto make = [&](const char* name) {
        auto n = std::make_unique<Named>();
        n->name = name;
        n->log = &log;
        return n;
    };
    auto early = make("early");  // switched on first, out of the scene
    early->scheduleUpdate();
    Named* p = scene->addChild(make("p"));
    p->scheduleUpdate();
    auto late = make("late");  // switched on after p, out of the scene
    late->scheduleUpdate();
    Named* earlyNode = early.get();
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"p", "p", "p"}));
    log.clear();
    p->then = [&] {
        scene->addChild(std::move(early));
        scene->addChild(std::move(late));
    };
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"p", "late", "early", "p", "late"}));
    EXPECT_TRUE(earlyNode->isRunning());
}

TEST_F(ClockTest, PausingDuringTheUpdateEndsItAndEverythingStandsStillUntilResume) {
    Node* n = addNode({1, 1});
    std::vector<std::string> log;
    // Pauses from within the actions of frame 3. The timer is due in that same frame but comes
    // after the actions, so it must be held back.
    n->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                      log.push_back("pause");
                                      d.pause();
                                  })));
    n->scheduleOnce([&](float) { log.push_back("timer"); }, 0.05f, "t");  // same frame: 3
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"pause"}));

    // Started while paused: stands still too.
    int delayed = 0;
    n->runAction(Sequence::create(DelayTime::create(2.f), CallFunc::create([&] { ++delayed; })));
    int touches = 0;
    auto l = eng::TouchListener::create();
    // The comma counts the touch and then answers true, which claims it.
    l->onTouchBegan = [&](const eng::Touch&) { return ++touches, true; };
    scene->addTouchListener(std::move(l));
    began(1, {1, 1});
    frames(200);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(touches, 1);  // input goes on
    EXPECT_EQ(countLines(R"("ev":"engine","op":"pause")"), 1);

    d.resume();
    frames(1);
    // The timer that was due at the moment of the pause is not lost: it runs in the first frame
    // after the resume.
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "timer"}));
    // 1 + 118 = 119 frames since the resume, one short of the 2 s; the 200 paused frames count for
    // nothing.
    frames(118);
    EXPECT_EQ(delayed, 0);
    frames(1);  // 120 frames of running time after the resume
    EXPECT_EQ(delayed, 1);
}

// The steps that would follow in the same frame wait for the resume too.
TEST_F(ClockTest, PausingInsideASequenceOrRepeatStopsItsFurtherStepsThatFrame) {
    // Each row builds an action that calls the given function more than once in a single frame if
    // nothing stops it.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<eng::Action>(std::function<void()>)> make;
    };
    const Case cases[] = {
        {"sequence",
         [](std::function<void()> fn) {
             return Sequence::create(CallFunc::create(fn), CallFunc::create(fn));
         }},
        // 0.005 s: several turns fit in one frame.
        {"repeat",
         [](std::function<void()> fn) {
             // A frame lasts 16.7 ms, so turns would end at 5, 10 and 15 ms: three calls in the
             // first frame if the pause did not cut in.
             return eng::Repeat::create(
                 Sequence::create(DelayTime::create(0.005f), CallFunc::create(fn)), 10);
         }},
        {"repeat forever",
         [](std::function<void()> fn) {
             return eng::RepeatForever::create(
                 Sequence::create(DelayTime::create(0.005f), CallFunc::create(fn)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = addNode({1, 1});
        int calls = 0;
        n->runAction(c.make([&] {
            ++calls;
            d.pause();
        }));
        frames(1);
        EXPECT_EQ(calls, 1);
        frames(3);
        EXPECT_EQ(calls, 1);
        d.resume();
        frames(1);
        // The held step runs after the resume and pauses again at once, so exactly one more call
        // is added.
        EXPECT_EQ(calls, 2);
        // The action holds a reference to calls, which ends with this round of the loop, so it has
        // to be stopped here.
        n->stopAllActions();
        // The second call has paused the director again; without this the next case would start
        // under a pause.
        d.resume();
    }
}

// 0.125 s is 7.5 frames: the first delay ends half a frame into frame 8, and that half counts
// for the second one although the pause came between them.
TEST_F(ClockTest, APauseBetweenTwoStepsKeepsTheOvershootOfTheFirst) {
    Node* n = addNode({1, 1});
    const uint64_t start = d.frameCount();
    uint64_t end = 0;
    n->runAction(Sequence::create(DelayTime::create(0.125f), CallFunc::create([&] { d.pause(); }),
                                  DelayTime::create(0.125f),
                                  CallFunc::create([&] { end = d.frameCount(); })));
    // Resumes after each frame, whether or not it paused, so the pause costs no frame. The limit
    // of 30 ends the loop if the last step never comes.
    for (int i = 0; i < 30 && end == 0; ++i) {
        frames(1);
        d.resume();
    }
    // 7.5 + 7.5 = 15. If the half frame were dropped at the pause, each delay would take 8 whole
    // frames and the end would come at 16.
    EXPECT_EQ(end - start, 15u);
}

TEST_F(ClockTest, AnEasedSequencePausedOnTheWayStillRunsItsLastStep) {
    Node* n = addNode({1, 1});
    int done = 0;
    // The first delay is shorter than a frame, so the pause comes right at the start, with nearly
    // all of the eased time still ahead.
    n->runAction(eng::easeBackOut(
        Sequence::create(DelayTime::create(0.0125f), CallFunc::create([&] { d.pause(); }),
                         DelayTime::create(0.5f), CallFunc::create([&] { ++done; }))));
    // The sequence lasts 0.5125 s, about 31 frames. The rest of the 100 would show a last step
    // that ran twice because the curve overshoots.
    for (int i = 0; i < 100; ++i) {
        if (d.isPaused()) d.resume();
        frames(1);
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ClockTest, TimeAwayInTheBackgroundIsNeverCounted) {
    Node* n = addNode({1, 1});
    int fired = 0;
    n->scheduleOnce([&](float) { ++fired; }, 0.6f, "redirect");  // due frame 36
    frames(20);
    d.stopAnimation();
    frames(1000);  // the back end keeps calling; nothing runs
    // The frame count itself stands still, so anything timed by it can't jump ahead on return.
    EXPECT_EQ(d.frameCount(), 20u);
    EXPECT_EQ(fired, 0);
    d.startAnimation();
    // 20 + 15 = 35 frames, one short of the 36 that make 0.6 s.
    frames(15);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(countLines(R"("op":"stop")"), 1);
    EXPECT_EQ(countLines(R"("op":"start")"), 1);
}

TEST_F(ClockTest, FrameHooksRunOnceForEveryFrameThatRunsAndSurviveReset) {
    // Other hooks may already be installed, so the check after the reset compares with this number
    // and not with 1.
    const size_t before = d.frameHooks.size();
    int calls = 0;
    eng::Units total = 0;
    d.frameHooks.push_back([&](eng::Units u) {
        ++calls;
        total += u;
    });
    frames(3);
    d.stopAnimation();
    frames(5);
    d.startAnimation();
    d.pause();  // drawing goes on, and so do the hooks
    frames(2);
    // 3 frames before the background and 2 under the pause; the 5 calls made in the background run
    // no frame.
    EXPECT_EQ(calls, 5);
    // A hook gets the full length of a frame even under the pause.
    EXPECT_EQ(total, 5 * eng::kUnitsPerFrame);
    d.reset();
    EXPECT_EQ(d.frameHooks.size(), before + 1);
    // The reset keeps hooks, so this one must be removed by hand before the locals it refers to
    // are gone.
    d.frameHooks.pop_back();
}

TEST_F(ClockTest, DrawingGoesOnUnderTheEnginePauseButNotInTheBackground) {
    struct Counter : eng::Renderer {
        int draws = 0;
        void drawScene(eng::Scene&) override { ++draws; }
    } counter;
    d.setRenderer(&counter);
    frames(2);
    d.pause();
    frames(3);
    d.stopAnimation();
    frames(4);
    d.startAnimation();
    d.resume();
    frames(1);
    // The counter lives on the stack, so the director must let go of it before the test ends.
    d.setRenderer(nullptr);
    // 2 running frames, 3 under the pause and 1 after the return; the 4 in the background draw
    // nothing.
    EXPECT_EQ(counter.draws, 6);
}

TEST_F(ClockTest, MainThreadWorkFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    int ran = 0;
    std::thread other([&] { d.runOnMainThread([&] { ++ran; }); });
    // Waiting for the thread makes sure that the work is queued before the next frame. The counter
    // needs no lock, because the thread only hands the function over and does not run it.
    other.join();
    EXPECT_EQ(ran, 0);
    frames(1);
    EXPECT_EQ(ran, 1);
    frames(1);
    // The work is taken off the queue when it runs, so a second frame does not repeat it.
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace core_test
