// Easing: the curves, and the action that bends another's time along one.
#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/action_internal.h"

namespace eng {

using detail::stopIfRunning;

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four arcs of one parabola. The factor 7.5625 is 2.75 squared, so the first arc reaches exactly 1
// at t = 1/2.75. Each later arc moves t to its own middle and is lifted to touch 1 at both ends:
// the second is 0.25 + 0.75 there.
float bounceOut(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float easeTime(Ease kind, float t, float period) {
    // The ends are answered before any formula, because the elastic curves miss them: ElasticOut
    // with period 0.3 would give about 1.0005 at t = 1, and the end value would not snap.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float kOvershoot = 1.70158f;
    if (period <= 0.f) period = 0.3f;
    switch (kind) {
        case Ease::BackIn:
            // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
            return t * t * ((kOvershoot + 1.f) * t - kOvershoot);
        case Ease::BackOut: {
            const float u = t - 1.f;
            return u * u * ((kOvershoot + 1.f) * u + kOvershoot) + 1.f;
        }
        case Ease::BackInOut: {
            constexpr float o = kOvershoot * 1.525f;
            float u = t * 2.f;
            // Both halves give 0.5 at t = 0.5, so the curve has no step where they meet.
            if (u < 1.f) return (u * u * ((o + 1.f) * u - o)) / 2.f;
            u -= 2.f;
            return (u * u * ((o + 1.f) * u + o)) / 2.f + 1.f;
        }
        case Ease::BounceOut:
            return bounceOut(t);
        case Ease::ElasticOut: {
            // The shift of a quarter period puts the sine at -1 for t = 0, so the curve starts
            // from 0.
            const float s = period / 4.f;
            return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi * 2.f / period) + 1.f;
        }
        case Ease::ElasticInOut: {
            const float s = period / 4.f;
            const float u = t * 2.f - 1.f;
            if (u < 0.f)
                return -0.5f * std::pow(2.f, 10.f * u) * std::sin((u - s) * kPi * 2.f / period);
            return std::pow(2.f, -10.f * u) * std::sin((u - s) * kPi * 2.f / period) * 0.5f + 1.f;
        }
    }
    return t;
}

std::unique_ptr<EaseAction> EaseAction::create(std::unique_ptr<ActionInterval> inner, Ease kind,
                                               float period) {
    if (!inner) return nullptr;
    auto a = std::make_unique<EaseAction>();
    a->duration_ = inner->durationUnits();
    ActionInterval* raw = inner.get();
    // These composites inherit the empty update(), so they can only be driven through advance().
    a->byTime_ = dynamic_cast<Sequence*>(raw) != nullptr || dynamic_cast<Spawn*>(raw) != nullptr ||
                 dynamic_cast<Repeat*>(raw) != nullptr;
    a->inner_ = std::move(inner);
    a->kind_ = kind;
    a->period_ = period;
    return a;
}

std::unique_ptr<Action> EaseAction::clone() const {
    std::unique_ptr<Action> c = inner_->clone();
    // The cast relies on clone() returning the same kind of action as inner_, which is an
    // ActionInterval.
    return EaseAction::create(
        std::unique_ptr<ActionInterval>(static_cast<ActionInterval*>(c.release())), kind_, period_);
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
    driven_ = 0;
}

void EaseAction::stop() {
    stopIfRunning(inner_.get());
    ActionInterval::stop();
}

void EaseAction::update(float t) {
    const float eased = easeTime(kind_, t, period_);
    if (!byTime_) {
        inner_->update(eased);
        return;
    }
    // Composites keep their steps in order, so they only go forward in time; an overshoot
    // waits just short of the end, so their last step comes at the end and not before.
    const Units d = inner_->durationUnits();
    Units to = d;
    if (t != 1.f) {
        // With d = 100, BackOut at t = 0.5 gives 1.088, rounds to 109 and is held at 99.
        to = static_cast<Units>(std::llround(static_cast<double>(eased) * static_cast<double>(d)));
        to = std::clamp<Units>(to, 0, std::max<Units>(d - 1, 0));
    }
    // A composite of duration 0 has to and driven_ both at 0; the second test still runs its steps
    // at the end.
    if (to > driven_ || (t == 1.f && !inner_->isDone())) {
        // At the end the whole duration goes in: time a pause held back must not leave the
        // last steps unrun.
        inner_->advance(t == 1.f ? d : to - driven_);
        driven_ = to;
    }
}

}  // namespace eng
