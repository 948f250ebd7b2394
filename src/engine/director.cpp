#include "engine/director.h"

#include <utility>

#include "engine/log.h"
#include "engine/trace.h"

namespace eng {

// --- the window ---

namespace {
Size g_defaultFrame{1024.f, 768.f};
SurfaceAttributes g_surface;
Application* g_application = nullptr;

const char* classOf(const Scene* s) {
    if (!s) return "";
    const char* c = s->screenClass();
    return c ? c : "";
}
}  // namespace

std::unique_ptr<GLView> GLView::create(const std::string& name) {
    return std::make_unique<GLView>(name, g_defaultFrame);
}
void GLView::setDefaultFrameSize(Size s) {
    g_defaultFrame = s;
}
Size GLView::defaultFrameSize() {
    return g_defaultFrame;
}

// --- the director ---

Director& Director::instance() {
    // Never destroyed: nodes that outlive main still find their action manager and scheduler.
    static Director* d = new Director();
    return *d;
}

Director::Director() : pausedNow_([this] { return paused_; }) {
    events_.reserve(64);
    graveyard_.reserve(64);
}

void Director::setOpenGLView(std::unique_ptr<GLView> view) {
    view_ = std::move(view);
}

Size Director::getFrameSize() const {
    return view_ ? view_->getFrameSize() : Size{};
}

Size Director::getWinSize() const {
    return designSet_ ? design_ : getFrameSize();
}

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    (void)policy;  // exact fit: each axis stretched on its own
    design_ = Size{w, h};
    designSet_ = true;
}

Vec2 Director::convertToGL(Vec2 pixels) const {
    const Size frame = getFrameSize();
    const Size win = getWinSize();
    if (frame.width <= 0.f || frame.height <= 0.f) return Vec2{pixels.x, -pixels.y};
    // Multiplied before dividing, so that whole pixels of common screens land exactly.
    return Vec2{pixels.x * win.width / frame.width,
                (frame.height - pixels.y) * win.height / frame.height};
}

Vec2 Director::convertToUI(Vec2 design) const {
    const Size frame = getFrameSize();
    const Size win = getWinSize();
    if (win.width <= 0.f || win.height <= 0.f) return Vec2{design.x, -design.y};
    return Vec2{design.x * frame.width / win.width,
                frame.height - design.y * frame.height / win.height};
}

// --- scene stack ---

Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

bool Director::isSceneChangePending() const {
    return change_ != Change::None;
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        log(LogPriority::Error, "director", "runWithScene: a scene is already running");
        return;
    }
    Scene* raw = scene.get();
    stack_.push_back(std::move(scene));
    raw->onEnter();
    trace::scene("run", classOf(raw), "", stack_.size());
    if (onSceneChange) onSceneChange("run", classOf(raw), "", stack_.size());
}

namespace {
// The first change asked for in a frame wins; a later one would land on a scene the first has
// already sent away (a NEXT tap at the moment a screen pops itself).
bool refuse(Director& d, const char* what) {
    logf(LogPriority::Warn, "director", "%s refused: a scene change is already pending", what);
    trace::scene("refused", "", classOf(d.getRunningScene()), d.sceneDepth());
    return false;
}
}  // namespace

bool Director::requestChange(Change kind, const SceneFactory& factory, const char* what) {
    if (change_ != Change::None) return refuse(*this, what);
    if (stack_.empty() || !factory) return false;
    // Pending already while the factory runs: a change the new screen asks for comes second.
    change_ = kind;
    std::unique_ptr<Scene> next = factory();
    if (!next) {
        change_ = Change::None;
        return false;
    }
    next_ = std::move(next);
    changeFrame_ = frame_;
    return true;
}

bool Director::replaceScene(const SceneFactory& factory) {
    return requestChange(Change::Replace, factory, "replaceScene");
}

bool Director::pushScene(const SceneFactory& factory) {
    return requestChange(Change::Push, factory, "pushScene");
}

bool Director::popScene() {
    if (change_ != Change::None) return refuse(*this, "popScene");
    if (stack_.empty()) return false;
    change_ = Change::Pop;
    changeFrame_ = frame_;
    return true;
}

void Director::applyPendingChange() {
    const Change change = std::exchange(change_, Change::None);
    if (change == Change::None) return;
    Scene* previous = getRunningScene();
    const char* op = "";
    switch (change) {
        case Change::Replace: {
            std::unique_ptr<Scene> old = std::move(stack_.back());
            old->onExit();
            old->stopTree();
            discard(std::move(old));
            stack_.back() = std::move(next_);
            stack_.back()->onEnter();
            op = "replace";
            break;
        }
        case Change::Push:
            // The scene below stands still with all it holds until it runs again.
            previous->onExit();
            stack_.push_back(std::move(next_));
            stack_.back()->onEnter();
            op = "push";
            break;
        case Change::Pop: {
            std::unique_ptr<Scene> old = std::move(stack_.back());
            stack_.pop_back();
            old->onExit();
            old->stopTree();
            discard(std::move(old));
            if (!stack_.empty()) stack_.back()->onEnter();
            op = "pop";
            break;
        }
        case Change::None:
            break;
    }
    // previous may be in the graveyard now; it is still alive until the frame ends.
    const char* from = classOf(previous);
    const char* screen = classOf(getRunningScene());
    trace::scene(op, screen, from, stack_.size());
    if (onSceneChange) onSceneChange(op, screen, from, stack_.size());
    // Popping the only scene ends the program.
    if (stack_.empty()) end();
}

// --- pause and the frame loop ---

void Director::pause() {
    if (paused_) return;
    paused_ = true;
    trace::engine("pause");
}

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    trace::engine("resume");
}

void Director::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    trace::engine("stop");
}

void Director::startAnimation() {
    if (animating_) return;
    animating_ = true;
    trace::engine("start");
}

void Director::end() {
    if (ended_) return;
    ended_ = true;
    // Inside a frame the end is reported once that frame is over.
    if (phase_ == FramePhase::Between) trace::end();
}

void Director::runOnMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadQueue_.push_back(std::move(fn));
}

void Director::discard(std::unique_ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
}

void Director::runFrame() {
    // In the background no frame runs and no time passes.
    if (!animating_ || ended_) return;
    ++frame_;

    // (1) Work handed over by other threads, then the input that arrived.
    phase_ = FramePhase::Input;
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        std::swap(mainThreadRun_, mainThreadQueue_);
    }
    for (auto& fn : mainThreadRun_) fn();
    mainThreadRun_.clear();
    input_.drain(events_);
    dispatcher_.dispatch(events_);

    // (2) Update: actions, per-frame callbacks, scheduled callbacks. A pause asked for on the
    // way ends this frame's update.
    phase_ = FramePhase::Update;
    if (!paused_) actions_.update(kUnitsPerFrame, frame_, pausedNow_);
    if (!paused_) scheduler_.updatePerFrame(kUnitsPerFrame, frame_, pausedNow_);
    if (!paused_) scheduler_.updateTimers(kUnitsPerFrame, frame_, pausedNow_);

    // (3) The scene change asked for during this frame.
    phase_ = FramePhase::Change;
    applyPendingChange();

    // (4) Draw, then the frame's listeners, then destroy what left the graph: no handler of
    // this frame can still be running on it.
    phase_ = FramePhase::Draw;
    if (renderer_) {
        if (Scene* s = getRunningScene()) renderer_->drawScene(*s);
    }
    for (auto& hook : frameHooks) hook(kUnitsPerFrame);
    // One at a time: a destructor may hand over more.
    while (!graveyard_.empty()) {
        std::unique_ptr<Node> dead = std::move(graveyard_.back());
        graveyard_.pop_back();
        dead.reset();
    }
    phase_ = FramePhase::Between;
    if (ended_) trace::end();
}

void Director::reset() {
    phase_ = FramePhase::Between;
    // Every scene is stopped while all of them are whole (stop hooks may reach a screen below),
    // the top one first; only then is anything destroyed.
    for (size_t i = stack_.size(); i-- > 0;) {
        if (stack_[i]->isRunning()) stack_[i]->onExit();
        stack_[i]->stopTree();
    }
    if (next_) next_->stopTree();
    change_ = Change::None;
    next_.reset();
    while (!stack_.empty()) stack_.pop_back();
    graveyard_.clear();
    actions_.clear();
    scheduler_.clear();
    input_.clear();
    dispatcher_.clear();
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        mainThreadQueue_.clear();
    }
    mainThreadRun_.clear();
    events_.clear();
    view_.reset();
    designSet_ = false;
    design_ = Size{};
    stats_ = true;
    interval_ = 1.0 / 60.0;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    frame_ = 0;
    changeFrame_ = 0;
}

// --- the application ---

Application::Application() {
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

void Application::setGLContextAttrs(const SurfaceAttributes& attrs) {
    g_surface = attrs;
}
SurfaceAttributes Application::getGLContextAttrs() {
    return g_surface;
}

void Application::setAnimationInterval(double seconds) {
    Director::instance().setAnimationInterval(seconds);
}

bool launchApplication(Application& app) {
    app.initGLContextAttrs();
    return app.applicationDidFinishLaunching();
}

}  // namespace eng
