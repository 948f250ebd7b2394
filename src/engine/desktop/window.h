// The desktop window: an SDL window with its renderer, the mouse and keys turned into the
// engine's touches and back key, and the 60-Hz pacing of the fixed game step.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/input.h"

namespace eng::desktop {

// How many fixed steps are owed at a moment. A late frame owes the steps it missed, but at most
// maxSteps: after a long stall the clock starts afresh rather than racing to catch up.
class Pacer {
  public:
    explicit Pacer(double step = 1.0 / 60.0, int maxSteps = 4) : step_(step), max_(maxSteps) {}
    void restart(double now) { next_ = now; }
    int due(double now) {
        if (now < next_) return 0;
        const auto owed = static_cast<long long>((now - next_) / step_) + 1;
        if (owed > max_) {
            next_ = now + step_;
            return max_;
        }
        next_ += static_cast<double>(owed) * step_;
        return static_cast<int>(owed);
    }
    // When the next step falls due.
    double nextDue() const { return next_; }

  private:
    double step_;
    int max_;
    double next_ = 0.0;
};

// Turns window events into the engine's input: the left button is touch 0, Escape and Backspace
// are the back key, minimising and restoring are the background and foreground, closing asks to
// quit. Coordinates are given in pixels of the frame the game was launched with, however the
// window has been resized since.
class InputBridge {
  public:
    struct Hooks {
        std::function<void()> background;
        std::function<void()> foreground;
        std::function<void()> close;
    };
    InputBridge(InputQueue& queue, Size frame, Size window, Hooks hooks)
        : queue_(queue), frame_(frame), window_(window), hooks_(std::move(hooks)) {}

    // Input from the player off: a script drives the game, but the window still closes.
    void setPlayerInput(bool on) { playerInput_ = on; }
    void handle(const SDL_Event& e);
    bool inBackground() const { return background_; }
    bool touchHeld() const { return held_; }

  private:
    Vec2 toFrame(int x, int y) const;
    void cancelTouch();

    InputQueue& queue_;
    Size frame_;
    Size window_;
    Hooks hooks_;
    bool playerInput_ = true;
    bool held_ = false;
    bool background_ = false;
    Vec2 last_;
};

struct WindowOptions {
    std::string title = "kalvitorena";
    int width = 1024;
    int height = 768;
    bool vsync = false;
    bool resizable = true;
};

class Window {
  public:
    // Null (logged) when no window can be made.
    static std::unique_ptr<Window> create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The drawing surface in pixels.
    Size pixelSize() const;
    // The window in its own coordinates (those of mouse events).
    Size windowSize() const;
    // The SDL render driver in use ("opengl", "software", ...).
    std::string rendererName() const;
    // Shows what was drawn. The first frame shown is logged (testers time the start by it), and
    // every second the heap in use is sampled; its peak is logged when the window closes.
    void present();
    size_t heapPeak() const { return heapPeak_; }
    // Saves what has been drawn and not yet presented as a PNG.
    bool saveScreenshot(const std::string& path) const;

  private:
    Window() = default;
    uint64_t presented_ = 0;
    size_t heapPeak_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Seconds on a steady clock.
double nowSeconds();

}  // namespace eng::desktop
