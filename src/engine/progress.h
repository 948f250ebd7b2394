#pragma once

#include <memory>

#include "engine/action.h"
#include "engine/sprite.h"

namespace eng {

// A progress display built from a picture. The percentage is stored as a 32-bit float and held
// between 0 and 100.
class ProgressBar : public Node {
  public:
    enum class Type { Radial, Bar };
    static std::unique_ptr<ProgressBar> create(std::unique_ptr<Sprite> sprite);
    NodeKind kind() const override { return NodeKind::Progress; }
    const std::string& pictureName() const override;

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // Where the bar grows from, and which axes it grows along.
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }

  private:
    std::unique_ptr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.f, 1.f};
    float percentage_ = 0.f;
};

class ProgressTo : public ActionInterval {
  public:
    static std::unique_ptr<ProgressTo> create(float duration, float percent);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float to_ = 100.f;
    float from_ = 0.f;
};

}  // namespace eng
