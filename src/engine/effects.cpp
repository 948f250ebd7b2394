#include "engine/effects.h"

#include <numbers>

namespace eng {

std::unique_ptr<Waves> Waves::create(float duration, Size gridSize, unsigned waves, float amplitude,
                                     bool horizontal, bool vertical) {
    std::unique_ptr<Waves> w(new Waves);
    if (!w->initWithDuration(duration)) return nullptr;
    w->grid_ = gridSize;
    w->waves_ = waves;
    w->amplitude_ = amplitude;
    w->horizontal_ = horizontal;
    w->vertical_ = vertical;
    return w;
}

std::unique_ptr<Action> Waves::clone() const {
    return create(getDuration(), grid_, waves_, amplitude_, horizontal_, vertical_);
}

// The phase runs through whole turns, so the picture is unbent again at the end of each run.
void Waves::update(float t) {
    phase_ = 2.f * std::numbers::pi_v<float> * static_cast<float>(waves_) * t;
}

}  // namespace eng
