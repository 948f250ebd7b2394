// The director: window and design size, the scene stack, the frame loop and its fixed clock.
//
// One frame, in this order:
//   (1) dispatch the input that arrived (also while the engine is paused);
//   (2) update, unless the engine is paused: actions, then per-frame callbacks, then scheduled
//       callbacks; a pause asked for during the update ends the update of that frame;
//   (3) apply the requested scene change;
//   (4) draw; then destroy what was discarded during the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/clock.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scheduler.h"

namespace eng {

// The window the back end made (or launch made, when there was none).
class GLView {
  public:
    explicit GLView(std::string name, Size frameSize) : name_(std::move(name)), frame_(frameSize) {}
    virtual ~GLView() = default;
    // A view for a program that has none yet, of the default frame size.
    static std::unique_ptr<GLView> create(const std::string& name);
    static void setDefaultFrameSize(Size s);
    static Size defaultFrameSize();

    const std::string& name() const { return name_; }
    Size getFrameSize() const { return frame_; }
    void setFrameSize(Size s) { frame_ = s; }

  private:
    std::string name_;
    Size frame_;
};

enum class ResolutionPolicy { ExactFit };

// Draws the running scene; the headless back end has none.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void drawScene(Scene& scene) = 0;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class Director {
  public:
    static Director& instance();

    // Where the current frame stands; Between outside a frame.
    enum class FramePhase { Between, Input, Update, Change, Draw };
    FramePhase framePhase() const { return phase_; }

    // Called once per frame that runs, after drawing, with the frame's time (the sound engine
    // counts its effects here). Kept across reset().
    std::vector<std::function<void(Units)>> frameHooks;

    // --- window and design size ---
    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(std::unique_ptr<GLView> view);
    // Device frame size before a design size is set, the design size after.
    Size getWinSize() const;
    Size getFrameSize() const;
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    bool hasDesignResolution() const { return designSet_; }
    // Device pixels (origin top-left) to design coordinates (origin bottom-left), and back.
    Vec2 convertToGL(Vec2 pixels) const;
    Vec2 convertToUI(Vec2 design) const;
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // --- scene stack ---
    void runWithScene(std::unique_ptr<Scene> scene);
    // Asks for a change, applied before the next frame is drawn. The factory is called at once,
    // inside the request, and only when the change is accepted: the first change asked for in a
    // frame is accepted, later ones in that frame are refused.
    bool replaceScene(const SceneFactory& factory);
    bool pushScene(const SceneFactory& factory);
    bool popScene();
    bool isSceneChangePending() const;
    Scene* getRunningScene() const;
    const std::vector<std::unique_ptr<Scene>>& sceneStack() const { return stack_; }
    size_t sceneDepth() const { return stack_.size(); }

    // --- engine pause (scheduler and actions stand still everywhere; input and drawing go on) ---
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- frame loop (stopped while the app is in the background) ---
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Runs one frame if the frame loop is running.
    void runFrame();
    // Ends the program after the current frame.
    void end();
    bool hasEnded() const { return ended_; }

    // Frames run since launch (paused frames included) and the game clock.
    uint64_t frameCount() const { return frame_; }
    double seconds() const { return toSeconds(static_cast<Units>(frame_) * kUnitsPerFrame); }

    // Runs fn on the main thread at the start of the next frame; callable from any thread.
    void runOnMainThread(std::function<void()> fn);

    // Hands a node taken out of the graph over; it is destroyed after the frame.
    void discard(std::unique_ptr<Node> node);

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    InputQueue& input() { return input_; }
    InputDispatcher& dispatcher() { return dispatcher_; }
    void setRenderer(Renderer* r) { renderer_ = r; }

    // Back to the state before launch: no scenes, no design size, clock at 0.
    void reset();

    // Called after a scene change is applied (the trace listens here).
    std::function<void(const char* op, const char* screen, const char* from, size_t depth)>
        onSceneChange;

  private:
    Director();
    void applyPendingChange();

    enum class Change { None, Replace, Push, Pop };
    bool requestChange(Change kind, const SceneFactory& factory, const char* what);
    std::unique_ptr<GLView> view_;
    bool designSet_ = false;
    Size design_;
    bool stats_ = true;
    double interval_ = 1.0 / 60.0;
    std::vector<std::unique_ptr<Scene>> stack_;
    Change change_ = Change::None;
    std::unique_ptr<Scene> next_;
    uint64_t changeFrame_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t frame_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    InputQueue input_;
    InputDispatcher dispatcher_;
    std::vector<InputQueue::Event> events_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadQueue_;
    std::vector<std::function<void()>> mainThreadRun_;
    Renderer* renderer_ = nullptr;
    FramePhase phase_ = FramePhase::Between;
    std::function<bool()> pausedNow_;  // made once: the update asks it after every step
};

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
};

// The game's application object derives from this; constructing it makes it the running one.
class Application {
  public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Asked before the drawing surface exists.
    virtual void initGLContextAttrs() {}

    static void setGLContextAttrs(const SurfaceAttributes& attrs);
    static SurfaceAttributes getGLContextAttrs();
    void setAnimationInterval(double seconds);
};

// What a back end does at start-up: ask for the attributes, then launch once.
bool launchApplication(Application& app);

}  // namespace eng
