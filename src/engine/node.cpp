/*
 * Implements the scene-graph node: child ownership and drawing order, transforms, entry into and
 * exit from the running scene, and thin forwarding of actions and callbacks to the managers held
 * by the director. Each child sits in two lists: one owns it in order of adding, the other holds
 * plain pointers that are sorted lazily for drawing. Entering and leaving flip a running flag down
 * the tree; leaving alone removes no actions or callbacks, which is why removal follows it with a
 * separate stop pass. World coordinates are computed on demand by walking up the parents, so there
 * is no cached transform to invalidate.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/scheduler.h"

namespace eng {

const char* Node::kindName() const {
    switch (kind()) {
        case NodeKind::Node:
            return "node";
        case NodeKind::Layer:
            return "layer";
        case NodeKind::Scene:
            return "scene";
        case NodeKind::Sprite:
            return "sprite";
        case NodeKind::Button:
            return "button";
        case NodeKind::Label:
            return "label";
        case NodeKind::Progress:
            return "progress";
        case NodeKind::Particles:
            return "particles";
        case NodeKind::Skeleton:
            return "skeleton";
        case NodeKind::RenderTexture:
            return "render_texture";
    }
    // Reached only when kind() yields a value outside the enumerators.
    return "node";
}
namespace {

// Order of adding across the whole graph; a change of local z counts as a new arrival, so the
// node draws after its new siblings of equal z.
uint64_t g_arrival = 0;

// Lists a parent before its children, siblings in drawing order.
void collectTree(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (Node* child : node->getChildren()) collectTree(child, out);
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    Director& d = Director::instance();
    // Whatever left the graph was stopped then; what never entered it ends without stop hooks,
    // which could reach parts of a screen already destroyed.
    d.actions().dropAllFor(this);
    d.scheduler().unscheduleAllFor(this);
    d.scheduler().unscheduleUpdate(this);
    for (const auto& l : touchListeners_) d.dispatcher().forget(l.get());
    // Children go first, while this node is still whole.
    children_.clear();
    // Destroys the subtree here, in the destructor body, so each child's destructor runs before
    // this node's remaining members go. The plain pointers were cleared first because they point
    // into this list.
    owned_.clear();
}

std::unique_ptr<Node> Node::create() {
    return createNode<Node>();
}

// The string is static so that the returned reference outlives the call.
const std::string& Node::pictureName() const {
    static const std::string empty;
    return empty;
}

void Node::setPosition(Vec2 p) {
    position_ = p;
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
}

void Node::setScale(float s) {
    scaleX_ = s;
    scaleY_ = s;
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
}

// Setting the same z again keeps the node's place among its siblings. Without a parent the value
// is merely stored, and addChild later overwrites it with its own localZ argument.
void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    if (parent_) {
        arrival_ = ++g_arrival;
        parent_->childrenDirty_ = true;
    }
}

// --- children ---

Node* Node::addChild(std::unique_ptr<Node> child, int localZ, int tag) {
    if (!child || child.get() == this) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZ_ = localZ;
    // A tag of -1 means "not given" and leaves one set earlier through setTag in place.
    if (tag != -1) raw->tag_ = tag;
    raw->arrival_ = ++g_arrival;
    owned_.push_back(std::move(child));
    children_.push_back(raw);
    childrenDirty_ = true;
    // Entering comes last, so the child's onEnter already sees its parent and finds itself among
    // the siblings.
    if (running_ && !raw->running_) raw->onEnter();
    return raw;
}

// Arrival numbers are unique, so no two children compare equal and the unstable std::sort still
// gives one fixed order. Children with (z, arrival) of (0, 5), (-1, 9) and (0, 7) come out with
// arrivals 9, 5, 7.
void Node::sortChildren() const {
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// Returns the live list, not a copy: adding or removing children while iterating over it
// invalidates the iteration.
const std::vector<Node*>& Node::getChildren() const {
    if (childrenDirty_) sortChildren();
    return children_;
}

// Searches direct children only, in order of adding rather than drawing, and returns the first
// match.
Node* Node::getChildByTag(int tag) const {
    for (const auto& c : owned_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeChild(Node* child) {
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [child](const std::unique_ptr<Node>& p) { return p.get() == child; });
    if (it == owned_.end()) return;
    // Holding ownership here keeps the child alive through the exit and stop hooks below, until
    // the director takes it.
    std::unique_ptr<Node> taken = std::move(*it);
    owned_.erase(it);
    // Erasing keeps the rest in order, so the list needn't be marked dirty.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    // Exit precedes the stop pass, so stop hooks see a node that is no longer running and has no
    // parent.
    if (child->running_) child->onExit();
    child->stopTree();
    Director::instance().discard(std::move(taken));
}

void Node::removeAllChildren() {
    while (!owned_.empty()) removeChild(owned_.back().get());
}

void Node::stopTree() {
    // The tree is listed first: a stop hook may add or remove nodes on the way.
    std::vector<Node*> nodes;
    collectTree(this, nodes);
    Director& d = Director::instance();
    for (Node* n : nodes) {
        d.actions().removeAllFor(n);
        d.scheduler().unscheduleAllFor(n);
        d.scheduler().unscheduleUpdate(n);
        for (const auto& l : n->touchListeners_) d.dispatcher().forget(l.get());
    }
}

// --- geometry ---

Affine Node::nodeToParentTransform() const {
    // Example: size 40x20, anchor (0.5, 0.5), position (100, 50), scale 2, no rotation. The anchor
    // offset is (20, 10) and the translation (100 - 40, 50 - 20) = (60, 30), so the content's
    // centre lands on (100, 50).
    const Vec2 anchorPx{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    float cosR = 1.f, sinR = 0.f;
    if (rotation_ != 0.f) {
        const double rad = static_cast<double>(rotation_) * (3.14159265358979323846 / 180.0);
        cosR = static_cast<float>(std::cos(rad));
        sinR = static_cast<float>(std::sin(rad));
    }
    Affine t;
    // Clockwise rotation in a y-up space, scale applied first.
    t.a = cosR * scaleX_;
    // At 90 degrees and scale 1, a is 0 and b is -1: the content's x axis points down, which is
    // clockwise with y up.
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    // The anchor's point of the content lands on the position (or, for nodes placed by their
    // corner, on position + anchor offset, so that the unscaled corner sits on the position).
    Vec2 pivot = position_;
    // A 1024x768 layer at (0, 0) with scale 0.5 pivots on (512, 384), so its corner moves to (256,
    // 192) and it shrinks about its centre.
    if (ignoreAnchorForPosition_) pivot += anchorPx;
    t.tx = pivot.x - (t.a * anchorPx.x + t.c * anchorPx.y);
    t.ty = pivot.y - (t.b * anchorPx.x + t.d * anchorPx.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Goes up to and including the root, whose own transform therefore counts too.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}
Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}
Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    // One zero axis is enough to make the box empty on both, placed where the content's corner (0,
    // 0) lands.
    if (scaleX_ == 0.f || scaleY_ == 0.f) {
        return Rect{nodeToParentTransform().apply({0.f, 0.f}), Size{0.f, 0.f}};
    }
    return nodeToParentTransform().applyToRect(
        Rect{0.f, 0.f, contentSize_.width, contentSize_.height});
}

// --- actions ---

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    return Director::instance().actions().add(this, std::move(action));
}

void Node::stopAction(Action* action) {
    // Only compared, never followed: the action may have finished and be gone.
    Director::instance().actions().remove(this, action);
}
void Node::stopActionByTag(int tag) {
    Director::instance().actions().removeByTag(this, tag);
}
void Node::stopAllActions() {
    Director::instance().actions().removeAllFor(this);
}
void Node::pauseActions() {
    actionsPaused_ = true;
}
void Node::resumeActions() {
    actionsPaused_ = false;
    // Waking is needed only if the manager has set entries of this node aside.
    if (waiting(Waiting::Actions) > 0) Director::instance().actions().wake();
}

// --- scheduled callbacks ---

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const CallbackKey& key) {
    // Interval 0 and repeat 0 make a single firing, since a callback fires repeat + 1 times.
    Director::instance().scheduler().schedule(this, key, std::move(fn), 0.f, 0, delay);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const CallbackKey& key) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::unschedule(const CallbackKey& key) {
    Director::instance().scheduler().unschedule(this, key);
}

// Keyed callbacks and the per-frame update are cancelled separately, so both calls are needed.
void Node::unscheduleAllCallbacks() {
    Director::instance().scheduler().unscheduleAllFor(this);
    Director::instance().scheduler().unscheduleUpdate(this);
}

bool Node::isScheduled(const CallbackKey& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}
void Node::resumeUpdate() {
    updatePaused_ = false;
    if (waiting(Waiting::Callbacks) > 0) Director::instance().scheduler().wake();
}

// --- input ---

TouchListener* Node::addTouchListener(std::unique_ptr<TouchListener> listener) {
    if (!listener) return nullptr;
    listener->setOwner(this);
    touchListeners_.push_back(std::move(listener));
    // The pointer survives later additions: a growing vector moves the owning pointers, not the
    // listeners.
    return touchListeners_.back().get();
}

KeyListener* Node::addKeyListener(std::unique_ptr<KeyListener> listener) {
    if (!listener) return nullptr;
    listener->setOwner(this);
    keyListeners_.push_back(std::move(listener));
    return keyListeners_.back().get();
}

// --- life cycle ---

void Node::onEnter() {
    // Set before the children enter, so that a child added meanwhile is entered by addChild at
    // once; the check in the loop then keeps it from entering twice.
    running_ = true;
    Director& d = Director::instance();
    if (waiting(Waiting::Actions) > 0) d.actions().wake();
    if (waiting(Waiting::Callbacks) > 0) d.scheduler().wake();
    // By index: an entering child may add children of its own to this node.
    for (size_t i = 0; i < owned_.size(); ++i) {
        if (!owned_[i]->running_) owned_[i]->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    for (size_t i = 0; i < owned_.size(); ++i) {
        if (owned_[i]->running_) owned_[i]->onExit();
    }
}

// --- layers and scenes ---

Layer::Layer() {
    ignoreAnchorForPosition_ = true;
    contentSize_ = kDesignSize;
}

Scene::Scene() {
    ignoreAnchorForPosition_ = true;
    contentSize_ = kDesignSize;
}

// Asks direct children in drawing order, so the lowest-drawn child that names a class wins, even
// if another was added earlier.
const char* Scene::screenClass() const {
    for (Node* child : getChildren()) {
        if (const char* name = child->screenClass()) return name;
    }
    return "";
}

}  // namespace eng
