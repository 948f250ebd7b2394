#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"

namespace eng {

// Frame animation from separate pictures, delay seconds a frame; it keeps its last frame when
// it ends. Each frame is a texture swap that takes the picture's whole size, so the bounding box
// follows the frame shown. Frame k shows once k + 1 delays have passed, so the last one arrives
// exactly as the animation ends; before the first delay the sprite keeps its picture. Wrap it in
// RepeatForever to loop.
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
