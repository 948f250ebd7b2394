#include "engine/action.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/director.h"
#include "engine/node.h"

namespace eng {
namespace {

// Stop hooks run once, and only for what was started.
void stopIfRunning(Action* a) {
    if (a && a->started() && !a->stopped()) a->stop();
}

template <class T>
std::unique_ptr<T> finish(std::unique_ptr<T> a, bool ok) {
    return ok ? std::move(a) : nullptr;
}

Units saturatingMul(Units d, unsigned times) {
    if (d == 0 || times == 0) return 0;
    const Units limit = std::numeric_limits<Units>::max() / 4;
    if (d > limit / static_cast<Units>(times)) return limit;
    return d * static_cast<Units>(times);
}

constexpr float kPi = 3.14159265358979323846f;

// A pause asked for by a step ends the frame's update: the steps that would follow in the same
// frame wait for the resume.
bool enginePaused() {
    return Director::instance().isPaused();
}

}  // namespace

// --- base classes ---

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

// --- moves and jumps (stackable) ---

std::unique_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    auto a = std::make_unique<MoveBy>();
    a->delta_ = delta;
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> MoveBy::clone() const {
    return MoveBy::create(getDuration(), delta_);
}

std::unique_ptr<FiniteTimeAction> MoveBy::reverse() const {
    return MoveBy::create(getDuration(), Vec2{-delta_.x, -delta_.y});
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    drift_ = Vec2{};
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since our last step (another action, a drag) is kept.
    drift_ += target_->getPosition() - previous_;
    const Vec2 p = t == 1.f ? start_ + drift_ + delta_ : start_ + drift_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

std::unique_ptr<MoveTo> MoveTo::create(float duration, Vec2 end) {
    auto a = std::make_unique<MoveTo>();
    a->end_ = end;
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> MoveTo::clone() const {
    return MoveTo::create(getDuration(), end_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    drift_ += target_->getPosition() - previous_;
    // Alone on the node, the move ends exactly on its end point.
    const Vec2 p = t == 1.f ? end_ + drift_ : start_ + drift_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

std::unique_ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    auto a = std::make_unique<JumpBy>();
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps;
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> JumpBy::clone() const {
    return JumpBy::create(getDuration(), delta_, height_, jumps_);
}

std::unique_ptr<FiniteTimeAction> JumpBy::reverse() const {
    return JumpBy::create(getDuration(), Vec2{-delta_.x, -delta_.y}, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    drift_ = Vec2{};
}

Vec2 JumpBy::offsetAt(float t) const {
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
    const float y = height_ * 4.f * frac * (1.f - frac) + delta_.y * t;
    return Vec2{delta_.x * t, y};
}

void JumpBy::update(float t) {
    if (!target_) return;
    drift_ += target_->getPosition() - previous_;
    const Vec2 p = t == 1.f ? start_ + drift_ + delta_ : start_ + drift_ + offsetAt(t);
    target_->setPosition(p);
    previous_ = p;
}

std::unique_ptr<JumpTo> JumpTo::create(float duration, Vec2 end, float height, int jumps) {
    auto a = std::make_unique<JumpTo>();
    a->end_ = end;
    a->height_ = height;
    a->jumps_ = jumps;
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> JumpTo::clone() const {
    return JumpTo::create(getDuration(), end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    if (!target_) return;
    drift_ += target_->getPosition() - previous_;
    const Vec2 p = t == 1.f ? end_ + drift_ : start_ + drift_ + offsetAt(t);
    target_->setPosition(p);
    previous_ = p;
}

// --- scale, rotation, opacity ---

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float s) {
    return create(duration, s, s);
}

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    auto a = std::make_unique<ScaleTo>();
    a->endX_ = sx;
    a->endY_ = sy;
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> ScaleTo::clone() const {
    return ScaleTo::create(getDuration(), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.f) {
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

std::unique_ptr<ScaleBy> ScaleBy::create(float duration, float s) {
    return create(duration, s, s);
}

std::unique_ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    auto a = std::make_unique<ScaleBy>();
    a->byX_ = sx;
    a->byY_ = sy;
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> ScaleBy::clone() const {
    return ScaleBy::create(getDuration(), byX_, byY_);
}

std::unique_ptr<FiniteTimeAction> ScaleBy::reverse() const {
    return ScaleBy::create(getDuration(), byX_ != 0.f ? 1.f / byX_ : 0.f,
                           byY_ != 0.f ? 1.f / byY_ : 0.f);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

std::unique_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    auto a = std::make_unique<RotateTo>();
    a->end_ = degrees;
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> RotateTo::clone() const {
    return RotateTo::create(getDuration(), end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The shorter way round: the difference lies in [-180, 180].
    diff_ = std::remainder(end_ - start_, 360.f);
}

void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(t == 1.f ? end_ : start_ + diff_ * t);
}

std::unique_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    auto a = std::make_unique<RotateBy>();
    a->by_ = degrees;
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> RotateBy::clone() const {
    return RotateBy::create(getDuration(), by_);
}

std::unique_ptr<FiniteTimeAction> RotateBy::reverse() const {
    return RotateBy::create(getDuration(), -by_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    target_->setRotation(t == 1.f ? start_ + by_ : start_ + by_ * t);
}

std::unique_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    auto a = std::make_unique<FadeTo>();
    a->end_ = opacity;
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> FadeTo::clone() const {
    return FadeTo::create(getDuration(), end_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    if (t == 1.f) {
        target_->setOpacity(end_);
        return;
    }
    const float v = static_cast<float>(start_) + (static_cast<float>(end_) - start_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::clamp(v, 0.f, 255.f)));
}

std::unique_ptr<FadeIn> FadeIn::create(float duration) {
    auto a = std::make_unique<FadeIn>();
    a->end_ = 255;
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> FadeIn::clone() const {
    return FadeIn::create(getDuration());
}

std::unique_ptr<FadeOut> FadeOut::create(float duration) {
    auto a = std::make_unique<FadeOut>();
    a->end_ = 0;
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> FadeOut::clone() const {
    return FadeOut::create(getDuration());
}

std::unique_ptr<DelayTime> DelayTime::create(float duration) {
    auto a = std::make_unique<DelayTime>();
    const bool ok = a->initWithDuration(duration);
    return finish(std::move(a), ok);
}

std::unique_ptr<Action> DelayTime::clone() const {
    return DelayTime::create(getDuration());
}

// --- instant actions ---

std::unique_ptr<SetOpacity> SetOpacity::create(uint8_t opacity) {
    auto a = std::make_unique<SetOpacity>();
    a->opacity_ = opacity;
    return a;
}
std::unique_ptr<Action> SetOpacity::clone() const {
    return SetOpacity::create(opacity_);
}
void SetOpacity::execute() {
    if (target_) target_->setOpacity(opacity_);
}

std::unique_ptr<Show> Show::create() {
    return std::make_unique<Show>();
}
std::unique_ptr<Action> Show::clone() const {
    return Show::create();
}
void Show::execute() {
    if (target_) target_->setVisible(true);
}

std::unique_ptr<Hide> Hide::create() {
    return std::make_unique<Hide>();
}
std::unique_ptr<Action> Hide::clone() const {
    return Hide::create();
}
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

std::unique_ptr<Place> Place::create(Vec2 p) {
    auto a = std::make_unique<Place>();
    a->pos_ = p;
    return a;
}
std::unique_ptr<Action> Place::clone() const {
    return Place::create(pos_);
}
void Place::execute() {
    if (target_) target_->setPosition(pos_);
}

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = std::make_unique<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}
std::unique_ptr<Action> CallFunc::clone() const {
    return CallFunc::create(fn_);
}
void CallFunc::execute() {
    if (fn_) fn_();
}

// --- sequence ---

std::unique_ptr<Sequence> Sequence::create(std::vector<std::unique_ptr<FiniteTimeAction>> steps) {
    auto a = std::make_unique<Sequence>();
    Units total = 0;
    for (auto& s : steps) {
        if (!s) continue;
        total += s->durationUnits();
        a->steps_.push_back(std::move(s));
    }
    a->duration_ = total;
    return a;
}

std::unique_ptr<Action> Sequence::clone() const {
    std::vector<std::unique_ptr<FiniteTimeAction>> v;
    v.reserve(steps_.size());
    for (const auto& s : steps_) v.push_back(s->cloneFinite());
    return Sequence::create(std::move(v));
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
    Units longest = 0;
    for (auto& s : steps) {
        if (!s) continue;
        longest = std::max(longest, s->durationUnits());
        a->steps_.push_back(std::move(s));
    }
    a->duration_ = longest;
    return a;
}

std::unique_ptr<Action> Spawn::clone() const {
    std::vector<std::unique_ptr<FiniteTimeAction>> v;
    v.reserve(steps_.size());
    for (const auto& s : steps_) v.push_back(s->cloneFinite());
    return Spawn::create(std::move(v));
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
    for (;;) {
        left = inner_->advance(left);
        if (stopped()) return 0;
        if (!inner_->isDone()) return 0;
        stopIfRunning(inner_.get());
        if (stopped()) return 0;
        if (++done_ >= times_) {
            finished_ = true;
            return left;
        }
        inner_->startWithTarget(target_);
        // A timeless inner action repeats once a frame, never in a tight loop.
        if (inner_->durationUnits() == 0) return 0;
        if (enginePaused()) {
            carry_ = left;
            return 0;
        }
    }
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
    for (;;) {
        left = inner_->advance(left);
        if (stopped()) return 0;
        if (!inner_->isDone()) return 0;
        stopIfRunning(inner_.get());
        if (stopped()) return 0;
        inner_->startWithTarget(target_);
        if (inner_->durationUnits() == 0) return 0;
        if (enginePaused()) {
            carry_ = left;
            return 0;
        }
    }
}

// --- easing ---

namespace {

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
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float kOvershoot = 1.70158f;
    if (period <= 0.f) period = 0.3f;
    switch (kind) {
        case Ease::BackIn:
            return t * t * ((kOvershoot + 1.f) * t - kOvershoot);
        case Ease::BackOut: {
            const float u = t - 1.f;
            return u * u * ((kOvershoot + 1.f) * u + kOvershoot) + 1.f;
        }
        case Ease::BackInOut: {
            constexpr float o = kOvershoot * 1.525f;
            float u = t * 2.f;
            if (u < 1.f) return (u * u * ((o + 1.f) * u - o)) / 2.f;
            u -= 2.f;
            return (u * u * ((o + 1.f) * u + o)) / 2.f + 1.f;
        }
        case Ease::BounceOut:
            return bounceOut(t);
        case Ease::ElasticOut: {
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
    a->byTime_ = dynamic_cast<Sequence*>(raw) != nullptr || dynamic_cast<Spawn*>(raw) != nullptr ||
                 dynamic_cast<Repeat*>(raw) != nullptr;
    a->inner_ = std::move(inner);
    a->kind_ = kind;
    a->period_ = period;
    return a;
}

std::unique_ptr<Action> EaseAction::clone() const {
    std::unique_ptr<Action> c = inner_->clone();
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
        to = static_cast<Units>(std::llround(static_cast<double>(eased) * static_cast<double>(d)));
        to = std::clamp<Units>(to, 0, std::max<Units>(d - 1, 0));
    }
    if (to > driven_ || (t == 1.f && !inner_->isDone())) {
        // At the end the whole duration goes in: time a pause held back must not leave the
        // last steps unrun.
        inner_->advance(t == 1.f ? d : to - driven_);
        driven_ = to;
    }
}

// --- the action manager ---

struct ActionManager::Entry {
    Node* target = nullptr;
    std::unique_ptr<Action> action;
    uint64_t frameAdded = 0;
    bool dead = false;
};

ActionManager::ActionManager() {
    entries_.reserve(256);
}
ActionManager::~ActionManager() = default;

Action* ActionManager::add(Node* target, std::unique_ptr<Action> action) {
    if (!target || !action) return nullptr;
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->frameAdded = Director::instance().frameCount();
    Action* raw = action.get();
    e->action = std::move(action);
    entries_.push_back(std::move(e));
    target->adjustRunningActions(1);
    ++busy_;
    raw->startWithTarget(target);
    --busy_;
    compact();
    return raw;
}

void ActionManager::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    e.target->adjustRunningActions(-1);
    ++busy_;
    stopIfRunning(e.action.get());
    --busy_;
    dirty_ = true;
}

void ActionManager::remove(const Node* target, const Action* action) {
    if (!action) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && e.target == target && e.action.get() == action) {
            kill(e);
            break;
        }
    }
    compact();
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            kill(e);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllFor(Node* target) {
    // By index: a stop hook may start or stop actions of its own.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && e.target == target) kill(e);
    }
    compact();
}

void ActionManager::dropAllFor(const Node* target) {
    for (auto& e : entries_) {
        if (!e->dead && e->target == target) {
            e->dead = true;
            dirty_ = true;
        }
    }
    compact();
}

void ActionManager::update(Units dt, uint64_t frame, const std::function<bool()>& shouldStop) {
    ++busy_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->frameAdded >= frame) continue;
        Node* t = e->target;
        if (!t->isRunning() || t->actionsPaused()) continue;
        Action* a = e->action.get();
        a->advance(dt);
        if (!e->dead && a->isDone()) kill(*e);
        if (shouldStop && shouldStop()) break;
    }
    --busy_;
    compact();
}

size_t ActionManager::size() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e->dead ? 0 : 1;
    return n;
}

void ActionManager::clear() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead) kill(e);
    }
    compact();
}

void ActionManager::compact() {
    // Nothing is destroyed while an action or a stop hook may still be running.
    if (busy_ > 0 || !dirty_) return;
    dirty_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

}  // namespace eng
