#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {

// Text from a font file or a system font. Its content size is an estimate from the text and the
// font size (the desktop back end measures the real one when it draws).
class Label : public Node {
  public:
    static std::unique_ptr<Label> createWithTTF(const std::string& text,
                                                const std::string& fontFile, float fontSize);
    static std::unique_ptr<Label> createWithSystemFont(const std::string& text,
                                                       const std::string& font, float fontSize);
    NodeKind kind() const override { return NodeKind::Label; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFont() const { return font_; }
    float getFontSize() const { return fontSize_; }
    bool isSystemFont() const { return systemFont_; }
    void setTextColor(Color3B c) { setColor(c); }

  private:
    void measure();
    std::string text_;
    std::string font_;
    float fontSize_ = 12.f;
    bool systemFont_ = false;
};

}  // namespace eng
