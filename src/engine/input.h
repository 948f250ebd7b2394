// Touch and key input: queued by the back end, dispatched at the start of a frame.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/geometry.h"

namespace eng {

class Node;

struct Touch {
    int id = 0;
    // Design coordinates of the screen, origin bottom-left.
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    // Device pixels, origin top-left.
    Vec2 locationInView;
    Vec2 previousLocationInView;

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getLocationInView() const { return locationInView; }
    Vec2 getDelta() const { return location - previousLocation; }
    int getId() const { return id; }
};

// Single-touch listener: follows one touch at a time. began returns whether it claims the touch;
// moved and ended reach only the listener that claimed that touch.
class TouchListener {
  public:
    static std::unique_ptr<TouchListener> create() { return std::make_unique<TouchListener>(); }
    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* owner() const { return owner_; }
    void setOwner(Node* n) { owner_ = n; }

  private:
    bool swallow_ = false;
    bool enabled_ = true;
    Node* owner_ = nullptr;
};

class KeyListener {
  public:
    static std::unique_ptr<KeyListener> create() { return std::make_unique<KeyListener>(); }
    std::function<void(int keyCode)> onKeyReleased;
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* owner() const { return owner_; }
    void setOwner(Node* n) { owner_ = n; }

  private:
    bool enabled_ = true;
    Node* owner_ = nullptr;
};

inline constexpr int kKeyBack = 6;

// Input that has arrived, in device pixels. Safe to fill from the back end's thread; dispatched
// on the main thread at the start of the next frame.
class InputQueue {
  public:
    enum class Kind { Began, Moved, Ended, Cancelled, KeyReleased };
    struct Event {
        Kind kind;
        int id;  // touch id or key code
        float x, y;
    };

    void touchBegan(int id, float px, float py);
    void touchMoved(int id, float px, float py);
    void touchEnded(int id, float px, float py);
    void touchCancelled(int id, float px, float py);
    void keyReleased(int code);

    // Moves what arrived into out (cleared first); the vectors keep their capacity.
    void drain(std::vector<Event>& out);
    void clear();

  private:
    std::mutex mutex_;
    std::vector<Event> pending_;
};

// Routes touches and keys to the listeners of the running scene, topmost node first.
class InputDispatcher {
  public:
    InputDispatcher();
    ~InputDispatcher();
    void dispatch(const std::vector<InputQueue::Event>& events);
    // A listener about to be destroyed: drop any touch it holds.
    void forget(const TouchListener* listener);
    void clear();

  private:
    struct Claim;
    bool blockedBySwallower(const Node* node) const;
    std::vector<Claim> claims_;
    std::vector<Touch> touches_;
    std::vector<TouchListener*> order_;   // reused per began
    std::vector<KeyListener*> keyOrder_;  // reused per key
    std::vector<Node*> walk_;
};

}  // namespace eng
