#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"

namespace eng {

// Frame animation from separate pictures, delay seconds a frame; it lasts one delay per picture
// and keeps its last frame when it ends. Each frame is a texture swap that takes the picture's
// whole size, so the bounding box follows the frame shown. Frame k (from 0) shows from k delays
// after the start: the first at once, the last for the whole final delay. Wrap it in
// RepeatForever to loop: each round starts again on the first frame.
class Animate : public ActionInterval {
  public:
    static std::unique_ptr<Animate> create(std::vector<std::string> frames, float delay);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    int currentFrame() const { return current_; }

  private:
    std::vector<std::string> frames_;
    float delay_ = 0.f;
    int current_ = -1;
};

}  // namespace eng
