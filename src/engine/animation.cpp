#include "engine/animation.h"

#include <algorithm>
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
    // The first picture is there from the start, not one delay later.
    update(0.f);
}

// Frame k shows while k delays have passed and k + 1 have not (nine frames at 0.3 s: the last
// one from 2.4 s until the end at 2.7 s). The tolerance absorbs the rounding of t, so a frame
// falls on the tick its delay ends on.
void Animate::update(float t) {
    const int n = static_cast<int>(frames_.size());
    if (n == 0) return;
    int k = t >= 1.f ? n - 1 : static_cast<int>(std::floor(static_cast<double>(t) * n + 1e-4));
    k = std::clamp(k, 0, n - 1);
    if (k == current_) return;
    current_ = k;
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()))
        sprite->setTexture(frames_[static_cast<size_t>(k)]);
}

}  // namespace eng
