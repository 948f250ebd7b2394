// The scene graph: nodes own their children; everything else holds plain, non-owning pointers.
// A node taken out of the graph is handed to the director and destroyed after the frame, so a
// handler never runs on a destroyed node.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/geometry.h"

namespace eng {

class Action;
class TouchListener;
class KeyListener;
struct Touch;

// Design resolution that every screen is laid out in.
inline constexpr Size kDesignSize{1024.f, 768.f};

enum class NodeKind : uint8_t {
    Node,
    Layer,
    Scene,
    Sprite,
    Button,
    Label,
    Progress,
    Particles,
    Skeleton,
    RenderTexture
};

// Key of a scheduled callback: the same target and key name one callback.
using CallbackKey = std::string;

// A key for a member function, so that scheduling &T::touchmanage twice names one callback.
template <class T>
CallbackKey memberKey(void (T::*m)(float)) {
    CallbackKey key = typeid(T).name();
    key.push_back('#');
    char bytes[sizeof(m)];
    std::memcpy(bytes, &m, sizeof(m));
    key.append(bytes, sizeof(m));
    return key;
}

class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create();

    // Second phase of creation; a subclass returns false when it cannot be built.
    virtual bool init() { return true; }

    // What the node is, for those that treat kinds apart (drawing, the trace's dump).
    virtual NodeKind kind() const { return NodeKind::Node; }
    // What the trace's dump calls this node ("node", "layer", "sprite", ...).
    const char* kindName() const;
    // The picture the node shows now; empty when it shows none.
    virtual const std::string& pictureName() const;
    // Screens name their class here (the trace reports scenes by it).
    virtual const char* screenClass() const { return nullptr; }
    // Screens report their step state (name, value) for the driver's state query.
    virtual void describeState(std::vector<std::pair<std::string, int>>& out) const { (void)out; }

    // --- transform ---
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    // When set the position names the bottom-left corner, while the anchor stays the pivot of
    // scale and rotation (layers and scenes work this way).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }

    // --- appearance ---
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }

    // --- children ---
    Node* addChild(std::unique_ptr<Node> child, int localZ = 0, int tag = -1);
    template <class T>
    T* addChild(std::unique_ptr<T> child, int localZ = 0, int tag = -1) {
        T* raw = child.get();
        addChild(std::unique_ptr<Node>(std::move(child)), localZ, tag);
        return raw;
    }
    // Children in drawing order: local z, then order of adding.
    const std::vector<Node*>& getChildren() const;
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return parent_; }
    // Takes the node out of the graph; its actions and callbacks stop now and it is destroyed
    // after the frame.
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    // Stops this node and everything below it: actions (their stop hooks run), one-shot,
    // repeating and per-frame callbacks, and the touches its listeners hold. Leaving the graph
    // does this; a discarded scene gets it while all it holds is still alive.
    void stopTree();
    // Order of adding among siblings (ties of local z draw in this order).
    uint64_t orderOfArrival() const { return arrival_; }

    // --- geometry ---
    // Parent-space transform of the content rectangle (0, 0, w, h).
    Affine nodeToParentTransform() const;
    // Transform into the coordinates of the scene (design coordinates of the screen).
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box, in the parent's coordinates, of the content rectangle after anchor,
    // scale and rotation. Visibility and children do not count; scale 0 gives an empty box.
    Rect getBoundingBox() const;

    // --- actions ---
    Action* runAction(std::unique_ptr<Action> action);
    // A pointer to an action that has finished or was stopped is ignored.
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    void pauseActions();
    void resumeActions();
    bool actionsPaused() const { return actionsPaused_; }
    // Actions that have not finished; a finished action stops counting in the frame it ends.
    int getNumberOfRunningActions() const { return runningActions_; }

    // --- scheduled callbacks (all keyed by this node and the key) ---
    // One-shot: runs once, delay seconds from the next frame on. Scheduling a key that is still
    // pending restarts it with the new delay.
    void scheduleOnce(std::function<void(float)> fn, float delay, const CallbackKey& key);
    // Repeating: fires repeat + 1 times (kRepeatForever: until cancelled); the first firing comes
    // after delay, or one interval after scheduling when delay is negative.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const CallbackKey& key);
    void schedule(std::function<void(float)> fn, float interval, const CallbackKey& key) {
        schedule(std::move(fn), interval, kRepeatForever, -1.f, key);
    }
    void unschedule(const CallbackKey& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const CallbackKey& key) const;

    template <class T>
    void scheduleOnce(void (T::*m)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, m](float dt) { (self->*m)(dt); }, delay, memberKey(m));
    }
    template <class T>
    void schedule(void (T::*m)(float), float interval, unsigned repeat = kRepeatForever,
                  float delay = -1.f) {
        T* self = static_cast<T*>(this);
        schedule([self, m](float dt) { (self->*m)(dt); }, interval, repeat, delay, memberKey(m));
    }
    template <class T>
    void unschedule(void (T::*m)(float)) {
        unschedule(memberKey(m));
    }
    template <class T>
    bool isScheduled(void (T::*m)(float)) const {
        return isScheduled(memberKey(m));
    }

    // Per-frame callback: update(dt) every frame while switched on.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // A per-frame callback that stands still, costing nothing, until resumed; it keeps its place
    // among the others (a finished particle burst waits so for a restart).
    void pauseUpdate() { updatePaused_ = true; }
    void resumeUpdate();
    bool updatePaused() const { return updatePaused_; }

    // --- input (listeners live and die with their node) ---
    TouchListener* addTouchListener(std::unique_ptr<TouchListener> listener);
    KeyListener* addKeyListener(std::unique_ptr<KeyListener> listener);
    const std::vector<std::unique_ptr<TouchListener>>& touchListeners() const {
        return touchListeners_;
    }
    const std::vector<std::unique_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }

    // --- life cycle ---
    // Running: part of the running scene's tree. Actions, callbacks and listeners of a node that
    // is not running stand still.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // Engine bookkeeping (the action manager keeps this count).
    void adjustRunningActions(int delta) { runningActions_ += delta; }
    // Engine bookkeeping: entries of this node that the action manager or the scheduler keeps
    // aside while the node stands still; running again brings them back.
    enum class Waiting : uint8_t { Actions, Callbacks };
    void adjustWaiting(Waiting list, int delta) { waiting_[static_cast<int>(list)] += delta; }
    int waiting(Waiting list) const { return waiting_[static_cast<int>(list)]; }

  protected:
    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    Size contentSize_;
    bool ignoreAnchorForPosition_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool flippedX_ = false;
    int tag_ = -1;
    int localZ_ = 0;
    float globalZ_ = 0.f;

  private:
    void sortChildren() const;

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> owned_;
    mutable std::vector<Node*> children_;  // drawing order
    mutable bool childrenDirty_ = false;
    uint64_t arrival_ = 0;
    bool running_ = false;
    bool actionsPaused_ = false;
    bool updatePaused_ = false;
    int runningActions_ = 0;
    int waiting_[2] = {0, 0};
    std::vector<std::unique_ptr<TouchListener>> touchListeners_;
    std::vector<std::unique_ptr<KeyListener>> keyListeners_;
};

// Two-phase create: construct, then init; nothing is returned when init fails.
template <class T, class... Args>
std::unique_ptr<T> createNode(Args&&... args) {
    std::unique_ptr<T> node(new (std::nothrow) T(std::forward<Args>(args)...));
    if (!node || !node->init()) return nullptr;
    return node;
}

// A full-screen layer: stands at (0, 0) by its bottom-left corner, has the design size and scales
// about its centre.
class Layer : public Node {
  public:
    Layer();
    static std::unique_ptr<Layer> create() { return createNode<Layer>(); }
    NodeKind kind() const override { return NodeKind::Layer; }
};

// The root of one entry of the scene stack.
class Scene : public Node {
  public:
    Scene();
    static std::unique_ptr<Scene> create() { return createNode<Scene>(); }
    NodeKind kind() const override { return NodeKind::Scene; }
    // The class of the screen this scene holds (its first child's), or "" when it holds none.
    const char* screenClass() const override;
};

}  // namespace eng
