/*
 * Builds a button from one or two pictures and turns the touches on it into callback events.
 * create() stores the names before it calls init(), which loads the pictures by those names, sizes
 * the node from the normal one and installs a touch listener. The listener's handlers share
 * pressed_, which decides the name pictureName() gives, and they update it before the callback
 * runs.
 */
#include "engine/button.h"

#include "engine/input.h"

namespace eng {

std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& pressed) {
    std::unique_ptr<Button> b(new Button);
    b->normalName_ = normal;
    // With no pressed name the normal one stands in, and init() then reuses the same texture.
    b->pressedName_ = pressed.empty() ? normal : pressed;
    if (!b->init()) return nullptr;
    return b;
}

const std::string& Button::pictureName() const {
    return pressed_ ? pressedName_ : normalName_;
}

bool Button::init() {
    if (!Node::init()) return false;
    normal_ = TextureCache::instance().addImage(normalName_);
    pressedTex_ =
        pressedName_ == normalName_ ? normal_ : TextureCache::instance().addImage(pressedName_);
    setContentSize(normal_->getContentSize());

    // The box is compared in the parent's coordinates, so the touch is converted to them first;
    // without a parent its location is used as it is.
    auto hit = [this](const Touch& t) {
        const Vec2 p = getParent() != nullptr ? getParent()->convertToNodeSpace(t.getLocation())
                                              : t.getLocation();
        return getBoundingBox().containsPoint(p);
    };
    // A copy runs, so a callback that replaces itself is not destroyed while it runs.
    auto report = [this](TouchEventType type) {
        if (!callback_) return;
        Callback cb = callback_;
        cb(this, type);
    };

    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, hit, report](const Touch& t) {
        if (!enabled_ || !hit(t)) return false;
        // A hidden ancestor makes the button untouchable too; returning false leaves the touch
        // unclaimed.
        for (const Node* n = this; n != nullptr; n = n->getParent()) {
            if (!n->isVisible()) return false;
        }
        pressed_ = true;
        report(TouchEventType::Began);
        return true;
    };
    listener->onTouchMoved = [this, hit, report](const Touch& t) {
        pressed_ = hit(t);
        report(TouchEventType::Moved);
    };
    listener->onTouchEnded = [this, hit, report](const Touch& t) {
        // A release outside the box is reported as Canceled, so Ended means a completed press.
        const bool inside = hit(t);
        pressed_ = false;
        report(inside ? TouchEventType::Ended : TouchEventType::Canceled);
    };
    listener->onTouchCancelled = [this, report](const Touch&) {
        pressed_ = false;
        report(TouchEventType::Canceled);
    };
    addTouchListener(std::move(listener));
    return true;
}

}  // namespace eng
