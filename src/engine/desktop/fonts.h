// Fonts for labels and placeholders: opened once per file and pixel size, with a system fallback
// for fonts that are not among the assets.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace eng::desktop {

class Fonts {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ready() const { return ready_; }
    // The font named by a label (an asset file, or a system font name) at a pixel size; the
    // fallback when that one cannot be opened. Null only when no font at all can be opened.
    TTF_Font* get(const std::string& name, bool systemFont, int pixelSize);
    TTF_Font* fallback(int pixelSize);
    static const char* fallbackPath();

  private:
    TTF_Font* open(const std::string& path, int pixelSize);

    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;  // null: could not be opened
    std::set<std::string> reported_;
};

}  // namespace eng::desktop
