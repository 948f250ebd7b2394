/*
 * Opens fonts through SDL_ttf on demand and keeps them until destruction. get() tries the asset
 * file first and then the fallback, both by way of open(), which caches by path and pixel size.
 * The returned fonts stay owned by this object.
 */
#include "engine/desktop/fonts.h"

#include "engine/assets.h"
#include "engine/log.h"

namespace eng::desktop {

Fonts::Fonts() {
    ready_ = TTF_Init() == 0;
    if (!ready_) logf(LogPriority::Warn, "desktop", "no text: %s", TTF_GetError());
}

Fonts::~Fonts() {
    // Fonts are closed before TTF_Quit() shuts the library down; failed opens were stored as null.
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

const char* Fonts::fallbackPath() {
    return BELLHOP_FALLBACK_FONT;
}

TTF_Font* Fonts::open(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = ready_ ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    // A failure is stored as well, so the same file and size is not tried again.
    open_.emplace(std::move(key), font);
    return font;
}

TTF_Font* Fonts::fallback(int pixelSize) {
    return open(fallbackPath(), pixelSize);
}

TTF_Font* Fonts::get(const std::string& name, bool systemFont, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    if (!systemFont && !name.empty() && Assets::exists(name)) {
        if (TTF_Font* f = open(Assets::fullPath(name), pixelSize)) return f;
    }
    // System font names ("Arial", ...) and missing files fall back, told once per name.
    if (!name.empty() && reported_.insert(name).second)
        logf(LogPriority::Info, "desktop", "font %s not available, using %s", name.c_str(),
             fallbackPath());
    return fallback(pixelSize);
}

}  // namespace eng::desktop
