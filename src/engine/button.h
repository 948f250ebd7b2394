#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/sprite.h"

namespace eng {

// An engine button: one picture for normal and pressed. It claims and swallows the touches that
// land on its box and reports each phase of them to its callback.
class Button : public Node {
  public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using Callback = std::function<void(Button* sender, TouchEventType type)>;

    static std::unique_ptr<Button> create(const std::string& normal,
                                          const std::string& pressed = "");
    NodeKind kind() const override { return NodeKind::Button; }
    const std::string& pictureName() const override;
    void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return pressed_; }
    Texture* getTexture() const { return normal_; }

    bool init() override;

  private:
    Texture* normal_ = nullptr;
    Texture* pressedTex_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool pressed_ = false;
    std::string normalName_, pressedName_;
};

}  // namespace eng
