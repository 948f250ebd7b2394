// Timed actions on one property: position (stackable), scale, rotation, opacity, and the delay.
#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/node.h"

namespace eng {

// With duration 100 and 90 elapsed, a dt of 25 ends the action: elapsed_ is held at 100, update(1)
// runs and 15 is returned for whoever carries time on. A duration of 0 ends on the first call,
// even with dt 0, so the division below never sees a zero divisor.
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

// --- moves and jumps (stackable) ---

template <class Kind>
void PositionAction<Kind>::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // previous_ is the position this action last wrote; at the start that is simply where the node
    // stands. target must not be null here.
    start_ = previous_ = target->getPosition();
    drift_ = Vec2{};
    // Worked out anew at each start, so a repeated move to a point measures from wherever the node
    // is by then.
    if (hasEnd_) delta_ = end_ - start_;
}

template <class Kind>
void PositionAction<Kind>::update(float t) {
    if (!target_) return;
    // Whatever moved the node since our last step (another action, a drag) is kept.
    drift_ += target_->getPosition() - previous_;
    // Example: a move by 10 from 0 writes 5 at t = 0.5, then a drag takes the node to 8. The drift
    // is 3, so t = 0.75 gives 0 + 3 + 7.5 = 10.5 and the end gives 13.
    Vec2 p;
    if (t != 1.f) {
        // offsetAt() is picked at compile time through Kind, not by a virtual call, so MoveTo and
        // JumpTo use the one of MoveBy and JumpBy.
        p = start_ + drift_ + static_cast<const Kind*>(this)->offsetAt(t);
    } else if (hasEnd_) {
        p = end_ + drift_;  // alone on the node, it ends exactly on its end point
    } else {
        p = start_ + drift_ + delta_;
    }
    target_->setPosition(p);
    previous_ = p;
}

// The template's bodies are only in this file, so each Kind needs its instantiation here or other
// files fail to link.
template class PositionAction<MoveBy>;
template class PositionAction<JumpBy>;

std::unique_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return make<MoveBy>(duration, [&](MoveBy& a) { a.delta_ = delta; });
}

std::unique_ptr<Action> MoveBy::clone() const {
    return MoveBy::create(getDuration(), delta_);
}

std::unique_ptr<FiniteTimeAction> MoveBy::reverse() const {
    return MoveBy::create(getDuration(), Vec2{-delta_.x, -delta_.y});
}

std::unique_ptr<MoveTo> MoveTo::create(float duration, Vec2 end) {
    return make<MoveTo>(duration, [&](MoveTo& a) { a.setEnd(end); });
}

// Needs its own clone: the inherited one would copy delta_ as a plain MoveBy and lose the end
// point.
std::unique_ptr<Action> MoveTo::clone() const {
    return MoveTo::create(getDuration(), end_);
}

std::unique_ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return make<JumpBy>(duration, [&](JumpBy& a) {
        a.delta_ = delta;
        a.height_ = height;
        a.jumps_ = jumps;
    });
}

std::unique_ptr<Action> JumpBy::clone() const {
    return JumpBy::create(getDuration(), delta_, height_, jumps_);
}

std::unique_ptr<FiniteTimeAction> JumpBy::reverse() const {
    // Only the path is turned round; the height keeps its sign, so the hops still rise the same
    // way.
    return JumpBy::create(getDuration(), Vec2{-delta_.x, -delta_.y}, height_, jumps_);
}

Vec2 JumpBy::offsetAt(float t) const {
    // frac is how far the current hop has got. 4 * frac * (1 - frac) is 0 at both ends of a hop
    // and 1 in its middle: with 2 jumps and height 50, t = 0.25 gives frac 0.5 and a lift of 50 on
    // top of the straight line. With 0 jumps frac stays 0.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
    const float y = height_ * 4.f * frac * (1.f - frac) + delta_.y * t;
    return Vec2{delta_.x * t, y};
}

std::unique_ptr<JumpTo> JumpTo::create(float duration, Vec2 end, float height, int jumps) {
    return make<JumpTo>(duration, [&](JumpTo& a) {
        a.setEnd(end);
        a.height_ = height;
        a.jumps_ = jumps;
    });
}

std::unique_ptr<Action> JumpTo::clone() const {
    return JumpTo::create(getDuration(), end_, height_, jumps_);
}

// --- scale, rotation, opacity ---

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float s) {
    return create(duration, s, s);
}

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return make<ScaleTo>(duration, [&](ScaleTo& a) {
        a.endX_ = sx;
        a.endY_ = sy;
    });
}

std::unique_ptr<Action> ScaleTo::clone() const {
    return ScaleTo::create(getDuration(), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not in create(), so earlier steps of a sequence are taken into
    // account.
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
    return make<ScaleBy>(duration, [&](ScaleBy& a) {
        a.byX_ = sx;
        a.byY_ = sy;
    });
}

std::unique_ptr<Action> ScaleBy::clone() const {
    // Copies the factors, not endX_ and endY_, which belong to the last start.
    return ScaleBy::create(getDuration(), byX_, byY_);
}

std::unique_ptr<FiniteTimeAction> ScaleBy::reverse() const {
    // Scaling by 2 is undone by 0.5. A factor of 0 has no inverse and stays 0, which avoids a
    // division by zero.
    return ScaleBy::create(getDuration(), byX_ != 0.f ? 1.f / byX_ : 0.f,
                           byY_ != 0.f ? 1.f / byY_ : 0.f);
}

void ScaleBy::startWithTarget(Node* target) {
    // The base must run first, as it reads the start scale the end is computed from. Rounds of a
    // repeat therefore compound: by 2 from 1 ends on 2, then on 4.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

std::unique_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return make<RotateTo>(duration, [&](RotateTo& a) { a.end_ = degrees; });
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
    // From 350 to 10 the difference is 20, so the node turns on towards 370 and the last step
    // writes 10, the same angle without the extra turn.
    target_->setRotation(t == 1.f ? end_ : start_ + diff_ * t);
}

std::unique_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return make<RotateBy>(duration, [&](RotateBy& a) { a.by_ = degrees; });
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
    // Nothing is wrapped here, so a turn by 720 goes round twice.
    target_->setRotation(t == 1.f ? start_ + by_ : start_ + by_ * t);
}

std::unique_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return make<FadeTo>(duration, [&](FadeTo& a) { a.end_ = opacity; });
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
    // Worked out in float because an easing can carry the value out of range: from 0 to 255 at t =
    // 1.1 it is about 280. It is clamped before the cast, as converting an out-of-range float to
    // uint8_t is undefined. The cast drops the fraction, so 127.5 becomes 127.
    const float v = static_cast<float>(start_) + (static_cast<float>(end_) - start_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::clamp(v, 0.f, 255.f)));
}

std::unique_ptr<FadeIn> FadeIn::create(float duration) {
    // Fades from the opacity the node has at the start; it does not set it to 0 first.
    return make<FadeIn>(duration, [](FadeIn& a) { a.end_ = 255; });
}

std::unique_ptr<Action> FadeIn::clone() const {
    return FadeIn::create(getDuration());
}

std::unique_ptr<FadeOut> FadeOut::create(float duration) {
    return make<FadeOut>(duration, [](FadeOut& a) { a.end_ = 0; });
}

std::unique_ptr<Action> FadeOut::clone() const {
    return FadeOut::create(getDuration());
}

std::unique_ptr<DelayTime> DelayTime::create(float duration) {
    // Keeps the empty update(), so only the time counted in advance() matters and the node is left
    // alone.
    return make<DelayTime>(duration, [](DelayTime&) {});
}

std::unique_ptr<Action> DelayTime::clone() const {
    return DelayTime::create(getDuration());
}

}  // namespace eng
