#include "engine/label.h"

#include <algorithm>

#include "engine/assets.h"

namespace eng {
namespace {

// Average glyph width and line height as parts of the font size: a fair estimate for a
// proportional font such as Arial.
constexpr float kGlyphWidth = 0.55f;
constexpr float kLineHeight = 1.2f;

}  // namespace

std::unique_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize) {
    auto l = createNode<Label>();
    if (!l) return nullptr;
    l->font_ = fontFile;
    l->fontSize_ = fontSize;
    l->systemFont_ = false;
    if (!Assets::exists(fontFile)) Assets::reportMissing(fontFile);
    l->setString(text);
    return l;
}

std::unique_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font,
                                                   float fontSize) {
    auto l = createNode<Label>();
    if (!l) return nullptr;
    l->font_ = font;
    l->fontSize_ = fontSize;
    l->systemFont_ = true;
    l->setString(text);
    return l;
}

void Label::setString(const std::string& text) {
    text_ = text;
    measure();
}

void Label::measure() {
    size_t lines = text_.empty() ? 0 : 1;
    size_t glyphs = 0, widest = 0;
    for (unsigned char c : text_) {
        if (c == '\n') {
            widest = std::max(widest, glyphs);
            glyphs = 0;
            ++lines;
        } else if ((c & 0xc0) != 0x80) {  // count code points, not UTF-8 continuation bytes
            ++glyphs;
        }
    }
    widest = std::max(widest, glyphs);
    setContentSize(Size{static_cast<float>(widest) * fontSize_ * kGlyphWidth,
                        static_cast<float>(lines) * fontSize_ * kLineHeight});
}

}  // namespace eng
