// The bases every action builds on: start and stop hooks, durations, and how timed and instant
// actions advance.
#include "engine/action.h"

#include <cmath>

namespace eng {

Action::~Action() = default;

std::unique_ptr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
    return std::unique_ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(clone().release()));
}

bool FiniteTimeAction::initWithDuration(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.f) return false;
    duration_ = toUnits(seconds);
    return true;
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

Units ActionInstant::advance(Units dt) {
    if (done_) return dt;
    done_ = true;
    execute();
    return dt;
}

}  // namespace eng
