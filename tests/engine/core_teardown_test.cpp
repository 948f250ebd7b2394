// A discarded scene is stopped while everything in it is alive, and a kept action pointer that
// went stale is harmless. Both are memory faults: run them in the sanitizer build too.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core_support.h"
#include "engine/scheduler.h"

namespace core_test {
namespace {

using namespace eng;

// A screen whose members its own actions read when they stop, as a sound or tool action does.
class HookScreen : public Layer {
  public:
    // The log is borrowed, and the destructor writes to it, so the vector passed in must outlive
    // the screen.
    explicit HookScreen(std::vector<std::string>* log) : log_(log) {}
    ~HookScreen() override { log_->push_back("destroyed"); }
    const char* screenClass() const override { return "HookScreen"; }
    // This string dies as soon as the HookScreen destructor body has run, before the Layer base is
    // destroyed. An action stopped from a base destructor would read it dead, which is the case
    // this member exists to expose.
    std::string label = "hook screen";
    std::vector<std::string>* log_;
};

// An action that depends on the screen it runs in: stopping it reads the screen's label and writes
// to the screen's log. Its line in the log shows that the screen was still whole when the stop
// came.
class ReadsScreen : public ActionInterval {
  public:
    static std::unique_ptr<ReadsScreen> create(HookScreen* screen, const char* where) {
        auto a = std::make_unique<ReadsScreen>();
        a->screen_ = screen;
        a->where_ = where;
        // Ten seconds is far longer than the few frames run before a discard, so the action can't
        // finish by itself and its stop has to come from the teardown.
        a->initWithDuration(10.f);
        return a;
    }
    std::unique_ptr<Action> clone() const override { return create(screen_, where_); }
    void stop() override {
        // The line is built from the screen's own members, so a stop that comes after "destroyed"
        // is a use of dead memory and not just a wrong order in the log.
        screen_->log_->push_back(std::string(where_) + " stopped in " + screen_->label);
        ActionInterval::stop();
    }

  private:
    // Not owned, and shared with clones: valid only while the screen lives.
    HookScreen* screen_ = nullptr;
    const char* where_ = "";
};

class TeardownTest : public CoreTest {};

TEST_F(TeardownTest, ADiscardedSceneStopsItsWholeTreeBeforeAnythingIsDestroyed) {
    struct Case {
        const char* what;
        std::function<void(Director&)> discard;
    };
    const Case cases[] = {
        {"replace", [](Director& dir) { dir.replaceScene([] { return namedScene("NextView"); }); }},
        {"pop", [](Director& dir) { dir.popScene(); }},
        {"reset", [](Director& dir) { dir.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has discarded scenes or reset the director, so each case sets up the
        // view, the resolution and a first scene again.
        d.reset();
        d.setOpenGLView(GLView::create("core"));
        d.setDesignResolutionSize(1024.f, 768.f, ResolutionPolicy::ExactFit);
        // This scene lies under the pushed one, so that the pop case has a scene to return to.
        runScene();
        std::vector<std::string> log;
        HookScreen* screen = nullptr;
        d.pushScene([&] {
            auto s = Scene::create();
            screen = s->addChild(std::make_unique<HookScreen>(&log));
            return s;
        });
        // The factory above sets screen, so a frame is run before the pointer is first used.
        frames(1);
        Node* child = screen->addChild(Node::create());
        screen->runAction(ReadsScreen::create(screen, "screen"));
        child->runAction(ReadsScreen::create(screen, "child"));
        int fired = 0;
        // Two frames are about 0.03 s, so neither the 0.5 s nor the 0.1 s timer is due before the
        // discard. Both are still pending then, which is what the check for 0 confirms.
        child->scheduleOnce([&](float) { ++fired; }, 0.5f, "later");
        screen->schedule([&](float) { ++fired; }, 0.1f, "tick");
        frames(2);
        ASSERT_EQ(fired, 0);
        // A reset is called between frames, while replace and pop are requested from inside a
        // running frame.
        if (std::string(c.what) == "reset") {
            c.discard(d);
        } else {
            inFrame([&] { c.discard(d); });
        }
        // Comparing the whole list fixes the order: the parent's action, the child's action, and
        // only then the destructor. It also shows that each action is stopped exactly once.
        EXPECT_EQ(log, (std::vector<std::string>{"screen stopped in hook screen",
                                                 "child stopped in hook screen", "destroyed"}));
        EXPECT_EQ(d.scheduler().pendingCount(), 0u);
        // Sixty frames are a second, past both delays, so a timer that had survived would have
        // fired by now.
        frames(60);
        EXPECT_EQ(fired, 0);
    }
}

// The screen was never added to a scene. By the time such a node is being destroyed its members
// may be gone, so its action is dropped without calling stop, and the manager must still end up
// with no entry.
TEST_F(TeardownTest, ANodeDestroyedOutsideTheGraphRunsNoStopHook) {
    std::vector<std::string> log;
    auto screen = std::make_unique<HookScreen>(&log);
    screen->runAction(ReadsScreen::create(screen.get(), "screen"));
    screen.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
    EXPECT_EQ(d.actions().size(), 0u);
}

// Every way an action ends leaves its pointer stale; stopping it later touches nothing.
TEST_F(TeardownTest, StoppingAStaleActionPointerDoesNothing) {
    struct Case {
        const char* what;
        std::function<void(Node*, Action*)> end;
    };
    const Case cases[] = {
        {"finished", [this](Node*, Action*) { frames(20); }},
        {"stopped", [](Node* n, Action* a) { n->stopAction(a); }},
        {"stopped by tag", [](Node* n, Action*) { n->stopActionByTag(5); }},
        {"all stopped", [](Node* n, Action*) { n->stopAllActions(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = addNode({1, 1});
        // 0.1 s is 6 frames, so the 20 frames of the "finished" case run well past the end.
        Action* a = n->runAction(DelayTime::create(0.1f));
        // The tag matches the 5 that the "stopped by tag" case looks for.
        a->setTag(5);
        c.end(n, a);
        frames(1);  // the entry is gone and its action freed
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
        // The pointer may be compared here but not read through, as its object is freed. The next
        // line tries the same on a node that never ran an action.
        n->stopAction(a);
        addNode({1, 1})->stopAction(a);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
    // Another node's action is not stopped through this one.
    Node* owner = addNode({1, 1});
    Node* other = addNode({1, 1});
    Action* kept = owner->runAction(DelayTime::create(1.f));
    other->stopAction(kept);
    EXPECT_EQ(owner->getNumberOfRunningActions(), 1);
}

}  // namespace
}  // namespace core_test
