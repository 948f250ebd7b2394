// The scene stack, the rule for two changes in one frame, end, reset and the application.
#include <string>
#include <vector>

#include "core_support.h"
#include "timing_support.h"

namespace core_test {
namespace {

using namespace eng;

// Starts each test from a running scene called BaseView instead of the one CoreTest sets up.
// reset() also drops the view and the design size, so both are set again before the scene runs.
class DirectorTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A named base screen instead of the fixture's bare scene.
        d.reset();
        d.setOpenGLView(GLView::create("core"));
        d.setDesignResolutionSize(1024.f, 768.f, ResolutionPolicy::ExactFit);
        d.runWithScene(namedScene("BaseView", &base));
        // Forgets the trace of the set-up, so countLines sees just what the test itself causes.
        lines.clear();
    }
    // Not owned: it points into the BaseView scene and dangles once that scene is replaced or
    // popped.
    Node* base = nullptr;
};

TEST_F(DirectorTest, PushPausesTheSceneBelowAndPopResumesItWithTheTimeItHadLeft) {
    std::vector<std::string> got;
    base->runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([&] {
                                         got.push_back("action " + std::to_string(d.frameCount()));
                                     })));
    base->scheduleOnce([&](float) { got.push_back("once " + std::to_string(d.frameCount())); }, 1.f,
                       "once");
    frames(29);
    Node* top = nullptr;
    // The push lands at the end of frame 30, so the base still gets that frame's time: 30 of its
    // 60 frames are used up.
    inFrame([&] { d.pushScene([&] { return namedScene("RepairView", &top); }); });  // frame 30
    EXPECT_EQ(d.sceneDepth(), 2u);
    EXPECT_FALSE(base->isRunning());
    // Frames 31 to 129, well past frame 60, where both would have fired without the push.
    frames(99);
    EXPECT_TRUE(got.empty());
    inFrame([&] { d.popScene(); });  // frame 130
    EXPECT_EQ(d.sceneDepth(), 1u);
    frames(29);
    EXPECT_TRUE(got.empty());
    // The pop lands at the end of frame 130, so the base runs again from frame 131 and its 30th
    // remaining frame is 160. The action comes first because actions run before timers within a
    // frame.
    frames(1);  // 30 frames of time were left
    EXPECT_EQ(got, (std::vector<std::string>{"action 160", "once 160"}));
    EXPECT_EQ(countLines(R"("op":"push","screen":"RepairView","from":"BaseView","depth":2)"), 1);
    EXPECT_EQ(countLines(R"("op":"pop","screen":"BaseView","from":"RepairView","depth":1)"), 1);
}

// A scene paused below costs no time per frame: frames over 300 paused busy scenes take about
// as long as over one.
TEST_F(DirectorTest, FramesCostTheSameHoweverManyScenesLiePausedBelow) {
    // Each node carries one of each kind of per-frame work: an endless action, a repeating timer
    // and an update callback. If frames visited paused entries, 300 more scenes would add 6000 of
    // each.
    auto busy = [] {
        auto s = Scene::create();
        for (int i = 0; i < 20; ++i) {
            auto n = Node::create();
            n->runAction(RepeatForever::create(MoveBy::create(1.f, {1, 0})));
            n->schedule([](float) {}, 0.5f, "tick");
            n->scheduleUpdate();
            s->addChild(std::move(n));
        }
        return s;
    };
    auto hundredFrames = [&] { frames(100); };
    inFrame([&] { d.pushScene(busy); });
    const double overOne = timing_test::bestRunSeconds(hundredFrames);
    for (int i = 0; i < 300; ++i) inFrame([&] { d.pushScene(busy); });
    // The base, the first busy scene and 300 more; all but the top one are paused.
    ASSERT_EQ(d.sceneDepth(), 302u);
    const double overMany = timing_test::bestRunSeconds(hundredFrames);
    // Comparing two timings from the same run keeps the machine's speed out of the result, and the
    // factor of two leaves room for noise.
    EXPECT_LT(overMany, 2.0 * overOne)
        << "100 frames: " << overOne << " s over one paused scene, " << overMany << " s over 301";
}

TEST_F(DirectorTest, AChangeLandsAfterTheHandlerWhichGoesOnRunning) {
    bool built = false;
    bool pendingInHandler = false;
    Scene* runningInHandler = nullptr;
    inFrame([&] {
        d.replaceScene([&] {
            built = true;
            return namedScene("NextView");
        });
        // The factory ran inside the request; the old scene still runs this handler out.
        EXPECT_TRUE(built);
        pendingInHandler = d.isSceneChangePending();
        runningInHandler = d.getRunningScene();
        // Touches a node of the old scene after the request. Were the scene destroyed inside
        // replaceScene, base would already dangle here.
        base->setOpacity(254);
    });
    EXPECT_TRUE(pendingInHandler);
    // The old scene is gone by now, so only its address is compared. The new one was built while
    // the old one still existed, so the two addresses cannot coincide.
    EXPECT_NE(runningInHandler, d.getRunningScene());
    EXPECT_FALSE(d.isSceneChangePending());
    EXPECT_STREQ(d.getRunningScene()->screenClass(), "NextView");
    EXPECT_EQ(d.sceneDepth(), 1u);
}

// Reports its own destruction through a flag, which shows the exact moment its scene is discarded.
// The flag must outlive the layer. The scene holding it is a plain one, so the GoneView in the
// trace comes from this child.
class Gone : public Layer {
  public:
    explicit Gone(bool* gone) : gone_(gone) {}
    ~Gone() override { *gone_ = true; }
    const char* screenClass() const override { return "GoneView"; }

  private:
    bool* gone_;
};

TEST_F(DirectorTest, ReplaceDiscardsTheSceneWithItsActionsAndCallbacks) {
    bool gone = false;
    Node* layer = nullptr;
    d.pushScene([&] {
        auto s = Scene::create();
        layer = s->addChild(std::make_unique<Gone>(&gone));
        return s;
    });
    frames(1);
    int fired = 0;
    layer->scheduleOnce([&](float) { ++fired; }, 0.5f, "pop");
    layer->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++fired; })));
    frames(10);
    inFrame([&] {
        d.replaceScene([] { return namedScene("LoadingView"); });
        EXPECT_FALSE(gone);  // never under the running handler
    });
    EXPECT_TRUE(gone);
    // Both would have fired in frame 31, 30 frames after the push landed. The replace came in
    // frame 12, and these frames run far beyond the due time.
    frames(100);
    EXPECT_EQ(fired, 0);
    // The scene below stays paused.
    EXPECT_EQ(d.sceneDepth(), 2u);
    EXPECT_FALSE(base->isRunning());
    EXPECT_EQ(countLines(R"("op":"replace","screen":"LoadingView","from":"GoneView","depth":2)"),
              1);
}

TEST_F(DirectorTest, PopDiscardsTheSceneAfterTheFrameWithItsActionsAndCallbacks) {
    bool gone = false;
    Node* layer = nullptr;
    d.pushScene([&] {
        auto s = Scene::create();
        layer = s->addChild(std::make_unique<Gone>(&gone));
        return s;
    });
    frames(1);
    int fired = 0;
    layer->scheduleOnce([&](float) { ++fired; }, 0.5f, "later");
    layer->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++fired; })));
    // The pop is asked for by an action of the very scene it discards. Destroying the scene inside
    // popScene would free the call-back while it is still executing.
    layer->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                          d.popScene();
                                          EXPECT_FALSE(gone);  // never under the running handler
                                      })));
    // 0.1 s is 6 frames, so the pop is asked for in the last of these and has landed when they
    // return.
    frames(6);
    EXPECT_TRUE(gone);
    EXPECT_EQ(d.sceneDepth(), 1u);
    EXPECT_TRUE(base->isRunning());
    // The base has nothing scheduled in this test, so anything left in either count would belong
    // to the discarded scene.
    EXPECT_EQ(d.actions().size(), 0u);
    EXPECT_EQ(d.scheduler().pendingCount(), 0u);
    frames(60);
    EXPECT_EQ(fired, 0);
}

TEST_F(DirectorTest, OnlyTheFirstChangeAskedForInAFrameIsAccepted) {
    Node* top = nullptr;
    d.pushScene([&] { return namedScene("RepairView", &top); });
    frames(1);
    int built = 0;
    // A NEXT tap at the last moment: the screen pops itself in the same frame as the replace.
    top->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                                        EXPECT_TRUE(d.replaceScene([&] {
                                            ++built;
                                            return namedScene("LoadingView");
                                        }));
                                    })));
    // Due in the same frame as the action above, but timers run after actions, so the pop is
    // always the second request and gets refused.
    top->scheduleOnce([&](float) { EXPECT_FALSE(d.popScene()); }, 0.5f, "pop");
    frames(30);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(d.sceneDepth(), 2u);
    EXPECT_STREQ(d.getRunningScene()->screenClass(), "LoadingView");
    // The accepted replace has not landed when the pop is refused, so the line still names
    // RepairView at depth 2.
    EXPECT_EQ(countLines(R"("op":"refused","screen":"","from":"RepairView","depth":2)"), 1);
    EXPECT_EQ(countLines(R"("ev":"log")"), 1);

    // A refused request builds nothing.
    inFrame([&] {
        EXPECT_TRUE(d.pushScene([] { return namedScene("A"); }));
        EXPECT_FALSE(d.replaceScene([&] {
            ++built;
            return namedScene("B");
        }));
    });
    // Still 1 from the accepted replace above: the factory of B was never called.
    EXPECT_EQ(built, 1);
    EXPECT_STREQ(d.getRunningScene()->screenClass(), "A");
    // The next frame takes changes again.
    inFrame([&] { EXPECT_TRUE(d.popScene()); });
    // The push of A left LoadingView below it, so the pop uncovers it again.
    EXPECT_STREQ(d.getRunningScene()->screenClass(), "LoadingView");
}

// A screen whose set-up asks for a change of its own asks second: the request it is built for
// came first.
TEST_F(DirectorTest, AChangeAskedForInsideTheFactoryIsRefused) {
    struct Case {
        const char* what;
        bool push;
    };
    const Case cases[] = {{"replace", false}, {"push", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int innerBuilt = 0;
        // Starts as true so that the check below also fails if the factory never runs.
        bool innerAccepted = true;
        // Runs while the outer request is still being made. The director therefore has to count
        // the frame's change as taken before it calls the factory, or the inner replace would get
        // in first.
        auto factory = [&] {
            innerAccepted = d.replaceScene([&] {
                ++innerBuilt;
                return namedScene("InnerView");
            });
            return namedScene("OuterView");
        };
        inFrame([&] { EXPECT_TRUE(c.push ? d.pushScene(factory) : d.replaceScene(factory)); });
        EXPECT_FALSE(innerAccepted);
        EXPECT_EQ(innerBuilt, 0);
        EXPECT_STREQ(d.getRunningScene()->screenClass(), "OuterView");
    }
    // A factory that builds nothing leaves no change pending.
    inFrame([&] {
        // The failed request must also give back the frame's single change, which is why the push
        // after it in the same frame is accepted.
        EXPECT_FALSE(d.replaceScene([] { return std::unique_ptr<Scene>(); }));
        EXPECT_FALSE(d.isSceneChangePending());
        EXPECT_TRUE(d.pushScene([] { return namedScene("AfterView"); }));
    });
    EXPECT_STREQ(d.getRunningScene()->screenClass(), "AfterView");
}

TEST_F(DirectorTest, ANewScenesTimeStartsWhenItRuns) {
    std::vector<uint64_t> at;
    frames(9);
    inFrame([&] {  // frame 10: the factory starts a 0.1-s delay at once
        d.replaceScene([&] {
            Node* layer = nullptr;
            auto s = namedScene("TitleView", &layer);
            layer->runAction(Sequence::create(
                DelayTime::create(0.1f), CallFunc::create([&] { at.push_back(d.frameCount()); })));
            layer->scheduleOnce([&](float) { at.push_back(d.frameCount()); }, 0.1f, "k");
            return s;
        });
    });
    // The scene runs from the end of frame 10, so frame 11 is the first to count and the sixth,
    // frame 16, completes 0.1 s.
    frames(20);
    EXPECT_EQ(at, (std::vector<uint64_t>{16, 16}));
}

TEST_F(DirectorTest, PoppingTheOnlySceneEndsTheProgram) {
    inFrame([&] { d.popScene(); });
    EXPECT_TRUE(d.hasEnded());
    EXPECT_EQ(d.sceneDepth(), 0u);
    const uint64_t f = d.frameCount();
    // An ended director ignores further frames: the count stands still and the end is traced just
    // once.
    frames(5);
    EXPECT_EQ(d.frameCount(), f);
    EXPECT_EQ(countLines(R"("ev":"end")"), 1);
}

TEST_F(DirectorTest, ResetReturnsToTheStateBeforeLaunch) {
    frames(10);
    d.pause();
    d.reset();
    EXPECT_EQ(d.getRunningScene(), nullptr);
    EXPECT_EQ(d.frameCount(), 0u);
    EXPECT_FALSE(d.hasDesignResolution());
    EXPECT_FALSE(d.isPaused());
    EXPECT_EQ(d.getOpenGLView(), nullptr);
    EXPECT_EQ(d.actions().size(), 0u);
    EXPECT_EQ(d.scheduler().pendingCount(), 0u);
    // Before a design size the window size is the device frame size.
    GLView::setDefaultFrameSize({1920, 1080});
    d.setOpenGLView(GLView::create("kalvitorena"));
    EXPECT_EQ(d.getWinSize(), (Size{1920, 1080}));
    d.setDesignResolutionSize(1024.f, 768.f, ResolutionPolicy::ExactFit);
    EXPECT_EQ(d.getWinSize(), (Size{1024, 768}));
    EXPECT_EQ(d.getFrameSize(), (Size{1920, 1080}));
    // The default is shared by views created later, so it is put back for the tests that follow.
    GLView::setDefaultFrameSize({1024, 768});
}

// Logs the application call-backs in the order they arrive, so one comparison checks both which
// ones a launch makes and their order.
class TestApp : public Application {
  public:
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    void initGLContextAttrs() override {
        calls.push_back("attrs");
        // The fifth value is the depth that the test reads back as 24.
        setGLContextAttrs(SurfaceAttributes{8, 8, 8, 8, 24, 8, 0});
    }
};

TEST(Application, ConstructingMakesItTheRunningOneAndLaunchAsksAttributesFirst) {
    {
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_TRUE(launchApplication(app));
        EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch"}));
        EXPECT_EQ(Application::getGLContextAttrs().depth, 24);
        app.setAnimationInterval(1.0 / 60.0);
        EXPECT_DOUBLE_EQ(Director::instance().getAnimationInterval(), 1.0 / 60.0);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
}  // namespace core_test
