// Actions made of actions: one after another, side by side, and repeated.
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "engine/action.h"
#include "engine/action_internal.h"

namespace eng {

using detail::enginePaused;
using detail::stopIfRunning;

namespace {

Units saturatingMul(Units d, unsigned times) {
    if (d == 0 || times == 0) return 0;
    const Units limit = std::numeric_limits<Units>::max() / 4;
    if (d > limit / static_cast<Units>(times)) return limit;
    return d * static_cast<Units>(times);
}

using Steps = std::vector<std::unique_ptr<FiniteTimeAction>>;

// Moves the steps given (empty ones left out) into a composite's own; returns their durations
// folded by combine.
template <class Combine>
Units takeSteps(Steps& given, Steps& own, Combine combine) {
    Units total = 0;
    for (auto& s : given) {
        if (!s) continue;
        total = combine(total, s->durationUnits());
        own.push_back(std::move(s));
    }
    return total;
}

Steps cloneSteps(const Steps& steps) {
    Steps v;
    v.reserve(steps.size());
    for (const auto& s : steps) v.push_back(s->cloneFinite());
    return v;
}

// Plays inner round after round within left, for a repeat (self). Returns true, with left
// holding the time over, once lastRound() says the round just ended was the last; false when
// the time is used up, self was stopped, or a pause holds the rest back in carry.
template <class LastRound>
bool playRounds(Action& self, const std::unique_ptr<FiniteTimeAction>& inner, Units& left,
                Units& carry, LastRound lastRound) {
    for (;;) {
        left = inner->advance(left);
        if (self.stopped()) return false;
        if (!inner->isDone()) return false;
        stopIfRunning(inner.get());
        if (self.stopped()) return false;
        if (lastRound()) return true;
        inner->startWithTarget(self.getTarget());
        // A timeless inner action repeats once a frame, never in a tight loop.
        if (inner->durationUnits() == 0) return false;
        if (enginePaused()) {
            carry = left;
            return false;
        }
    }
}

}  // namespace

// --- sequence ---

std::unique_ptr<Sequence> Sequence::create(std::vector<std::unique_ptr<FiniteTimeAction>> steps) {
    auto a = std::make_unique<Sequence>();
    a->duration_ = takeSteps(steps, a->steps_, std::plus<Units>());
    return a;
}

std::unique_ptr<Action> Sequence::clone() const {
    return Sequence::create(cloneSteps(steps_));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    finished_ = false;
    stepStarted_ = false;
    carry_ = 0;
}

void Sequence::stop() {
    if (current_ < steps_.size() && stepStarted_) stopIfRunning(steps_[current_].get());
    ActionInterval::stop();
}

Units Sequence::advance(Units dt) {
    if (finished_) return dt;
    Units left = dt + std::exchange(carry_, 0);
    while (current_ < steps_.size()) {
        FiniteTimeAction* step = steps_[current_].get();
        // A step starts when the sequence reaches it.
        if (!stepStarted_) {
            step->startWithTarget(target_);
            stepStarted_ = true;
        }
        left = step->advance(left);
        if (stopped()) return 0;  // a step's call-back stopped this sequence
        if (!step->isDone()) return 0;
        stepStarted_ = false;
        stopIfRunning(step);
        if (stopped()) return 0;
        ++current_;
        // The time the finished step ran past its end is kept for the resume.
        if (current_ < steps_.size() && enginePaused()) {
            carry_ = left;
            return 0;
        }
    }
    finished_ = true;
    return left;
}

bool Sequence::isDone() const {
    return finished_;
}

// --- spawn ---

std::unique_ptr<Spawn> Spawn::create(std::vector<std::unique_ptr<FiniteTimeAction>> steps) {
    auto a = std::make_unique<Spawn>();
    a->duration_ = takeSteps(steps, a->steps_, [](Units a, Units b) { return std::max(a, b); });
    return a;
}

std::unique_ptr<Action> Spawn::clone() const {
    return Spawn::create(cloneSteps(steps_));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_ = false;
    for (auto& s : steps_) s->startWithTarget(target);
}

void Spawn::stop() {
    for (auto& s : steps_) stopIfRunning(s.get());
    ActionInterval::stop();
}

Units Spawn::advance(Units dt) {
    if (finished_) return dt;
    bool all = true;
    Units left = dt;
    for (auto& s : steps_) {
        if (s->isDone()) continue;
        const Units l = s->advance(dt);
        if (stopped()) return 0;
        if (s->isDone()) {
            left = std::min(left, l);
            stopIfRunning(s.get());
            if (stopped()) return 0;
        } else {
            all = false;
        }
    }
    if (!all) return 0;
    finished_ = true;
    return left;
}

bool Spawn::isDone() const {
    return finished_;
}

// --- repeats ---

std::unique_ptr<Repeat> Repeat::create(std::unique_ptr<FiniteTimeAction> inner, unsigned times) {
    if (!inner) return nullptr;
    auto a = std::make_unique<Repeat>();
    a->duration_ = saturatingMul(inner->durationUnits(), times);
    a->inner_ = std::move(inner);
    a->times_ = times;
    return a;
}

std::unique_ptr<Action> Repeat::clone() const {
    return Repeat::create(inner_->cloneFinite(), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    carry_ = 0;
    finished_ = times_ == 0;
    if (!finished_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    stopIfRunning(inner_.get());
    ActionInterval::stop();
}

Units Repeat::advance(Units dt) {
    if (finished_) return dt;
    Units left = dt + std::exchange(carry_, 0);
    if (!playRounds(*this, inner_, left, carry_, [this] { return ++done_ >= times_; })) return 0;
    finished_ = true;
    return left;
}

bool Repeat::isDone() const {
    return finished_;
}

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<FiniteTimeAction> inner) {
    if (!inner) return nullptr;
    auto a = std::make_unique<RepeatForever>();
    a->inner_ = std::move(inner);
    return a;
}

std::unique_ptr<Action> RepeatForever::clone() const {
    return RepeatForever::create(inner_->cloneFinite());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    carry_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    stopIfRunning(inner_.get());
    Action::stop();
}

Units RepeatForever::advance(Units dt) {
    Units left = dt + std::exchange(carry_, 0);
    playRounds(*this, inner_, left, carry_, [] { return false; });
    return 0;
}

}  // namespace eng
