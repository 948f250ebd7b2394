// The bases every action builds on: start and stop hooks, durations, and how timed and instant
// actions advance.
#include "engine/action.h"

#include <cmath>

namespace eng {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    target_ = target;
    started_ = true;
    stopped_ = false;
}

void Action::stop() {
    stopped_ = true;
}

std::unique_ptr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
    return std::unique_ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(clone().release()));
}

bool FiniteTimeAction::initWithDuration(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.f) return false;
    duration_ = toUnits(seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

Units ActionInterval::advance(Units dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        const Units over = elapsed_ - duration_;
        elapsed_ = duration_;
        done_ = true;
        update(1.f);
        return over;
    }
    update(static_cast<float>(static_cast<double>(elapsed_) / static_cast<double>(duration_)));
    return 0;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

Units ActionInstant::advance(Units dt) {
    if (done_) return dt;
    done_ = true;
    execute();
    return dt;
}

}  // namespace eng
