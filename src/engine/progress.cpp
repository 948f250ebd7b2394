/*
 * Holds the fill level of a picture and animates it. ProgressTo notes the bar's level when it
 * starts, blends from there to its target, and leaves the clamping to setPercentage(). On a node
 * of another kind it changes nothing.
 */
#include "engine/progress.h"

namespace eng {
namespace {
const std::string kNoPicture;
}

std::unique_ptr<ProgressBar> ProgressBar::create(std::unique_ptr<Sprite> sprite) {
    auto bar = createNode<ProgressBar>();
    if (!bar) return nullptr;
    // Read before the move below, which leaves sprite null.
    if (sprite) bar->setContentSize(sprite->getContentSize());
    bar->sprite_ = std::move(sprite);
    return bar;
}

const std::string& ProgressBar::pictureName() const {
    return sprite_ ? sprite_->pictureName() : kNoPicture;
}

void ProgressBar::setPercentage(float p) {
    // Written so that NaN ends up at 0.
    percentage_ = p > 100.f ? 100.f : (p > 0.f ? p : 0.f);
}

std::unique_ptr<ProgressTo> ProgressTo::create(float duration, float percent) {
    std::unique_ptr<ProgressTo> a(new ProgressTo);
    if (!a->initWithDuration(duration)) return nullptr;
    a->to_ = percent;
    return a;
}

std::unique_ptr<Action> ProgressTo::clone() const {
    // from_ is not carried over; the copy reads it when it starts.
    return create(getDuration(), to_);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* bar = dynamic_cast<ProgressBar*>(target)) from_ = bar->getPercentage();
}

void ProgressTo::update(float t) {
    auto* bar = dynamic_cast<ProgressBar*>(getTarget());
    if (bar == nullptr) return;
    // From 20 to 80, t = 0.5 gives 50. At t = 1 the target is used directly, so rounding cannot
    // miss it.
    bar->setPercentage(t == 1.f ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace eng
