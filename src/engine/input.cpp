#include "engine/input.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/node.h"

namespace eng {

// --- the queue (any thread) ---

void InputQueue::touchBegan(int id, float px, float py) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(Event{Kind::Began, id, px, py});
}

void InputQueue::touchMoved(int id, float px, float py) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(Event{Kind::Moved, id, px, py});
}

void InputQueue::touchEnded(int id, float px, float py) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(Event{Kind::Ended, id, px, py});
}

void InputQueue::touchCancelled(int id, float px, float py) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(Event{Kind::Cancelled, id, px, py});
}

void InputQueue::keyReleased(int code) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(Event{Kind::KeyReleased, code, 0.f, 0.f});
}

void InputQueue::drain(std::vector<Event>& out) {
    out.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapping keeps both buffers' capacity: no allocation once warmed up.
    std::swap(out, pending_);
}

void InputQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
}

// --- the dispatcher (main thread) ---

struct InputDispatcher::Claim {
    TouchListener* listener;
    int touchId;
};

namespace {

bool live(const TouchListener* l) {
    return l && l->isEnabled() && l->owner() && l->owner()->isRunning();
}

// Nodes carrying listeners, in drawing order: children below zero, the node, the others.
template <class HasListeners>
void collect(Node* node, std::vector<Node*>& out, const HasListeners& has) {
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collect(children[i], out, has);
    }
    if (has(node)) out.push_back(node);
    for (; i < children.size(); ++i) collect(children[i], out, has);
}

// Global z draws over the tree order; a stable insertion sort keeps the tree order within one
// global z and allocates nothing.
void sortByGlobalZ(std::vector<Node*>& nodes) {
    for (size_t i = 1; i < nodes.size(); ++i) {
        Node* n = nodes[i];
        size_t j = i;
        while (j > 0 && nodes[j - 1]->getGlobalZOrder() > n->getGlobalZOrder()) {
            nodes[j] = nodes[j - 1];
            --j;
        }
        nodes[j] = n;
    }
}

}  // namespace

InputDispatcher::InputDispatcher() {
    claims_.reserve(16);
    touches_.reserve(16);
    order_.reserve(64);
    keyOrder_.reserve(16);
    walk_.reserve(1024);
}

InputDispatcher::~InputDispatcher() = default;

void InputDispatcher::forget(const TouchListener* listener) {
    std::erase_if(claims_, [listener](const Claim& c) { return c.listener == listener; });
}

bool InputDispatcher::blockedBySwallower(const Node* node) const {
    return std::any_of(claims_.begin(), claims_.end(), [node](const Claim& c) {
        return c.listener->owner() == node && c.listener->isSwallowTouches() && live(c.listener);
    });
}

void InputDispatcher::clear() {
    claims_.clear();
    touches_.clear();
    order_.clear();
    keyOrder_.clear();
    walk_.clear();
}

void InputDispatcher::dispatch(const std::vector<InputQueue::Event>& events) {
    Director& director = Director::instance();
    for (const InputQueue::Event& ev : events) {
        Scene* scene = director.getRunningScene();
        if (ev.kind == InputQueue::Kind::KeyReleased) {
            if (!scene) continue;
            walk_.clear();
            collect(scene, walk_, [](const Node* n) { return !n->keyListeners().empty(); });
            sortByGlobalZ(walk_);
            keyOrder_.clear();
            for (size_t i = walk_.size(); i-- > 0;) {
                for (const auto& l : walk_[i]->keyListeners()) keyOrder_.push_back(l.get());
            }
            // Every listener gets the key, the topmost first; none swallows it.
            for (KeyListener* l : keyOrder_) {
                if (l->isEnabled() && l->owner()->isRunning() && l->onKeyReleased) {
                    l->onKeyReleased(ev.id);
                }
            }
            continue;
        }

        const Vec2 pixels{ev.x, ev.y};
        const Vec2 location = director.convertToGL(pixels);
        if (ev.kind == InputQueue::Kind::Began) {
            // A new touch of an id still held replaces it.
            std::erase_if(claims_, [&ev](const Claim& c) { return c.touchId == ev.id; });
            std::erase_if(touches_, [&ev](const Touch& t) { return t.id == ev.id; });
            Touch touch;
            touch.id = ev.id;
            touch.location = touch.previousLocation = touch.startLocation = location;
            touch.locationInView = touch.previousLocationInView = pixels;
            touches_.push_back(touch);
            if (!scene) continue;

            walk_.clear();
            collect(scene, walk_, [](const Node* n) { return !n->touchListeners().empty(); });
            sortByGlobalZ(walk_);
            order_.clear();
            // Topmost node first; a node's own listeners in the order they were added.
            for (size_t i = walk_.size(); i-- > 0;) {
                for (const auto& l : walk_[i]->touchListeners()) order_.push_back(l.get());
            }
            for (TouchListener* l : order_) {
                // A swallowing listener that holds a touch keeps a new one from its node and
                // everything below: a second finger can't reach what a popup covers.
                if (blockedBySwallower(l->owner())) break;
                if (!live(l) || !l->onTouchBegan) continue;
                // A single-touch listener follows one touch at a time.
                const bool busy = std::any_of(claims_.begin(), claims_.end(),
                                              [l](const Claim& c) { return c.listener == l; });
                if (busy) continue;
                const Touch copy = touches_.back();
                if (!l->onTouchBegan(copy)) continue;
                claims_.push_back(Claim{l, ev.id});
                if (l->isSwallowTouches()) break;
            }
            continue;
        }

        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&ev](const Touch& t) { return t.id == ev.id; });
        if (it == touches_.end()) continue;
        it->previousLocation = it->location;
        it->previousLocationInView = it->locationInView;
        it->location = location;
        it->locationInView = pixels;
        const Touch touch = *it;
        const bool ends = ev.kind != InputQueue::Kind::Moved;
        if (ends) touches_.erase(it);

        // Moves and ends go only to the listeners that claimed this touch, in claim order.
        for (size_t i = 0; i < claims_.size(); ++i) {
            if (claims_[i].touchId != ev.id) continue;
            TouchListener* l = claims_[i].listener;
            if (!live(l)) continue;
            switch (ev.kind) {
                case InputQueue::Kind::Moved:
                    if (l->onTouchMoved) l->onTouchMoved(touch);
                    break;
                case InputQueue::Kind::Ended:
                    if (l->onTouchEnded) l->onTouchEnded(touch);
                    break;
                case InputQueue::Kind::Cancelled:
                    if (l->onTouchCancelled) l->onTouchCancelled(touch);
                    break;
                default:
                    break;
            }
        }
        if (ends) {
            std::erase_if(claims_, [&ev](const Claim& c) { return c.touchId == ev.id; });
        }
    }
}

}  // namespace eng
