#pragma once

#include <memory>

#include "engine/action.h"

namespace eng {

// The wave-grid effect: the node's picture waves for the duration. The node itself is not
// moved; back ends read the current phase to draw it.
class Waves : public ActionInterval {
  public:
    static std::unique_ptr<Waves> create(float duration, Size gridSize, unsigned waves,
                                         float amplitude, bool horizontal, bool vertical);
    std::unique_ptr<Action> clone() const override;
    void update(float t) override;
    float phase() const { return phase_; }
    float amplitude() const { return amplitude_; }
    Size gridSize() const { return grid_; }
    unsigned waves() const { return waves_; }
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }

  private:
    Size grid_;
    unsigned waves_ = 1;
    float amplitude_ = 0.f;
    bool horizontal_ = true, vertical_ = true;
    float phase_ = 0.f;
};

}  // namespace eng
