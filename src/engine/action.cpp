// The bases every action builds on: start and stop hooks, clones and durations.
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

}  // namespace eng
