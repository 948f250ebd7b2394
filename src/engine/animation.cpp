#include "engine/animation.h"

#include <cmath>

#include "engine/sprite.h"

namespace eng {

std::unique_ptr<Animate> Animate::create(std::vector<std::string> frames, float delay) {
    std::unique_ptr<Animate> a(new Animate);
    if (!(delay >= 0.f) || !a->initWithDuration(delay * static_cast<float>(frames.size())))
        return nullptr;
    a->frames_ = std::move(frames);
    a->delay_ = delay;
    return a;
}

std::unique_ptr<Action> Animate::clone() const {
    return create(frames_, delay_);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = -1;
}

// Frame k shows once k + 1 delays have passed: each picture takes its turn after the one
// before has been seen for a whole delay, so the last picture arrives as the animation ends
// (nine frames at 0.3 s: the last one at exactly 2.7 s). Until the first delay has passed the
// sprite keeps the picture it had, which the screens set to the first frame.
void Animate::update(float t) {
    const int n = static_cast<int>(frames_.size());
    if (n == 0) return;
    int k = t >= 1.f ? n - 1 : static_cast<int>(std::floor(static_cast<double>(t) * n + 1e-4)) - 1;
    if (k > n - 1) k = n - 1;
    if (k < 0 || k == current_) return;
    current_ = k;
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()))
        sprite->setTexture(frames_[static_cast<size_t>(k)]);
}

}  // namespace eng
