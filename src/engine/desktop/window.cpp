/*
 * Connects the engine to the desktop through SDL: it turns window, mouse and key events into
 * engine touches and keys, and owns the window and the renderer that frames are shown with. Events
 * enter through handle, which deals with window state first and then passes input on to the queue,
 * unless player input is off or the window is minimised. The left mouse button plays a single
 * finger, so a began touch is followed by moves and then by one end or one cancel. A window comes
 * from create, which gives null on failure; after that each drawn frame is shown with present.
 */
#include "engine/desktop/window.h"

#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>

#include "engine/log.h"

namespace eng::desktop {

// The counter starts at an arbitrary point, so only differences between two calls mean anything.
// The frequency is fixed while the program runs and is asked for once.
double nowSeconds() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

// Scales each axis on its own: with a 1280 x 720 window and a 640 x 360 frame, (320, 180) becomes
// (160, 90). A window side of zero gives a scale of 1 instead of a division by zero.
Vec2 InputBridge::toFrame(int x, int y) const {
    const float sx = window_.width > 0.f ? frame_.width / window_.width : 1.f;
    const float sy = window_.height > 0.f ? frame_.height / window_.height : 1.f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// Ends a held touch at its last known place, since the events that lead here carry no position.
// Does nothing when no touch is held.
void InputBridge::cancelTouch() {
    if (!held_) return;
    held_ = false;
    queue_.touchCancelled(0, last_.x, last_.y);
}

void InputBridge::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (hooks_.close) hooks_.close();
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Kept even while player input is off, so toFrame has the right scale once
                    // input counts. The size is in window units, as mouse positions are, not in
                    // output pixels.
                    window_ = Size(static_cast<float>(e.window.data1),
                                   static_cast<float>(e.window.data2));
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!playerInput_ || background_) break;
                    // The touch is cancelled before the hook runs, so the cancel is already queued
                    // when the background code starts. A second minimise event stops at the check
                    // above.
                    cancelTouch();
                    background_ = true;
                    if (hooks_.background) hooks_.background();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Also sent when a maximised window is restored: only a minimised one
                    // comes back to the foreground.
                    if (!playerInput_ || !background_) break;
                    background_ = false;
                    if (hooks_.foreground) hooks_.foreground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (playerInput_) cancelTouch();
                    break;
                default:
                    break;
            }
            return;
        default:
            break;
    }
    // Window events have returned by now; they must not be stopped here, or the restore that
    // clears background_ would never get through.
    if (!playerInput_ || background_) return;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || held_) return;
            held_ = true;
            last_ = toFrame(e.button.x, e.button.y);
            queue_.touchBegan(0, last_.x, last_.y);
            return;
        case SDL_MOUSEMOTION:
            if (!held_) return;
            last_ = toFrame(e.motion.x, e.motion.y);
            queue_.touchMoved(0, last_.x, last_.y);
            return;
        case SDL_MOUSEBUTTONUP:
            // A release with no held touch is dropped, such as the one that follows a cancel on
            // lost focus; the queue thus gets no end after a cancel.
            if (e.button.button != SDL_BUTTON_LEFT || !held_) return;
            held_ = false;
            last_ = toFrame(e.button.x, e.button.y);
            queue_.touchEnded(0, last_.x, last_.y);
            return;
        case SDL_KEYUP: {
            const SDL_Keycode k = e.key.keysym.sym;
            // Three keys count as back. Acting on release gives one event per press, however long
            // the key repeats.
            if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK)
                queue_.keyReleased(kKeyBack);
            return;
        }
        default:
            return;
    }
}

std::unique_ptr<Window> Window::create(const WindowOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logf(LogPriority::Error, "desktop", "no video: %s", SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // From here on an early return runs the destructor, which destroys what exists so far and
    // gives back the subsystems started above.
    std::unique_ptr<Window> w(new Window);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.width, o.height, flags);
    if (!w->window_) {
        logf(LogPriority::Error, "desktop", "no window: %s", SDL_GetError());
        return nullptr;
    }
    // SDL's GLES 2 back end draws the same as its desktop GL one with about 11 MB less heap under
    // a software GL; SDL falls back to the others where it can't be had. A driver the user names
    // (SDL_RENDER_DRIVER) stays, and naming one must not turn SDL's batching off.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        if (!SDL_GetHint(SDL_HINT_RENDER_BATCHING)) SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    }
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE;
    if (o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    // With -1 SDL takes the first driver that supports all the flags. Each further try asks for
    // less: first without acceleration, then software alone, without the vsync flag.
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags | SDL_RENDERER_ACCELERATED);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        logf(LogPriority::Error, "desktop", "no renderer: %s", SDL_GetError());
        return nullptr;
    }
    // Applies to SDL's own lines and filled rectangles; textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    return w;
}

void Window::present() {
    SDL_RenderPresent(renderer_);
    if (presented_ == 0) logf(LogPriority::Info, "desktop", "first frame shown");
    // Samples the heap on the first frame and every 60th after it (counts 0, 60, 120), so the peak
    // can miss a short rise in between.
    if (presented_++ % 60 == 0) {
        // Everything malloc hands out: small blocks and the large ones it maps apart.
        const struct mallinfo2 m = mallinfo2();
        heapPeak_ = std::max(heapPeak_, m.uordblks + m.hblkhd);
    }
}

Window::~Window() {
    if (presented_ > 0) {
        logf(LogPriority::Info, "desktop", "heap in use at most %.1f MB",
             static_cast<double>(heapPeak_) / (1024.0 * 1024.0));
    }
    // The renderer draws into the window and goes first; the subsystems both rely on are released
    // last.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Output pixels, which can outnumber window units on a high-DPI screen: a 1280 x 720 window at
// scale 2 gives 2560 x 1440.
Size Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Size Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string Window::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

// Reads the current render target, so it belongs after drawing and before present: SDL does not
// promise the back buffer's contents afterwards.
bool Window::saveScreenshot(const std::string& path) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) {
        // The window is opaque; what was read may carry the renderer's alpha.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        // RGBA32 means the byte order R, G, B, A on any machine, so alpha is the fourth byte. Rows
        // are stepped by pitch, which may be more than 4 * w: with a pitch of 400, the alpha of
        // pixel (2, 1) is at 400 + 8 + 3 = 411.
        auto* p = static_cast<Uint8*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p[y * s->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    if (!ok) logf(LogPriority::Warn, "desktop", "cannot save %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng::desktop
