// Instant actions: one step, on the first update.
#include <utility>

#include "engine/action.h"
#include "engine/node.h"

namespace eng {

// Takes no time, so the whole dt goes back and a sequence can pass it to its next step. done_ is
// set before execute(), so the action already counts as done while its effect or call-back runs.
Units ActionInstant::advance(Units dt) {
    if (done_) return dt;
    done_ = true;
    execute();
    return dt;
}

std::unique_ptr<SetOpacity> SetOpacity::create(uint8_t opacity) {
    return make<SetOpacity>(0.f, [&](SetOpacity& a) { a.opacity_ = opacity; });
}
std::unique_ptr<Action> SetOpacity::clone() const {
    return SetOpacity::create(opacity_);
}
void SetOpacity::execute() {
    if (target_) target_->setOpacity(opacity_);
}

std::unique_ptr<Show> Show::create() {
    return make<Show>(0.f, [](Show&) {});
}
std::unique_ptr<Action> Show::clone() const {
    return Show::create();
}
void Show::execute() {
    if (target_) target_->setVisible(true);
}

std::unique_ptr<Hide> Hide::create() {
    return make<Hide>(0.f, [](Hide&) {});
}
std::unique_ptr<Action> Hide::clone() const {
    return Hide::create();
}
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

std::unique_ptr<Place> Place::create(Vec2 p) {
    return make<Place>(0.f, [&](Place& a) { a.pos_ = p; });
}
std::unique_ptr<Action> Place::clone() const {
    return Place::create(pos_);
}
// A move running on the same node sees this jump as drift and carries on from the new place.
void Place::execute() {
    if (target_) target_->setPosition(pos_);
}

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    // Capturing by reference is enough, since make() calls the fill before it returns.
    return make<CallFunc>(0.f, [&](CallFunc& a) { a.fn_ = std::move(fn); });
}
std::unique_ptr<Action> CallFunc::clone() const {
    return CallFunc::create(fn_);
}
void CallFunc::execute() {
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (fn_) fn_();
}

}  // namespace eng
