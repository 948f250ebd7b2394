// bellhop in a window: drawing, sound, the mouse as touch and Escape or Backspace as the back key,
// on the fixed 1/60-s step paced at 60 Hz. --script drives it like the headless program, with
// "shot FILE" to save the window as a PNG.
#include "app/desktop.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/engine_host.h"
#include "app/headless.h"
#include "app/json.h"
#include "app/option_values.h"
#include "app/output.h"
#include "app/script.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/desktop/mixer_output.h"
#include "engine/desktop/renderer.h"
#include "engine/desktop/window.h"
#include "engine/director.h"
#include "engine/engine_state.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "game/game.h"

namespace app {
namespace {

namespace dt = eng::desktop;

constexpr const char* kUsage =
    "usage: bellhop [--window WxH] [--script FILE|-] [--trace FILE|-] [--seed N]\n"
    "               [--banner TEXT] [--assets DIR]\n"
    "       bellhop --headless ... (no window; bellhop --help lists both modes' options)\n";

}  // namespace

const char* desktopUsage() {
    return kUsage;
}

namespace {

struct DesktopOptions {
    int width = 1024;
    int height = 768;
    std::string script;
    std::string trace;  // empty: none, unless a script runs ("-" then)
    uint64_t seed = kDefaultSeed;
    std::string banner = "0";
    std::string assets;
};

// Throws OptionError with the message for a bad option.
DesktopOptions parseDesktopOptions(int argc, char** argv) {
    DesktopOptions o;
    std::vector<Option> options = sharedOptions(o);
    options.push_back(
        {"--window", [&o](const std::string& v) { return takeSize(v, o.width, o.height); }});
    parseOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), options);
    return o;
}

// The drawing surface the game asks for, where SDL's renderer uses OpenGL.
void requestSurface(eng::Application& app) {
    app.initGLContextAttrs();
    const eng::SurfaceAttributes a = eng::Application::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
}

// Sleeps until the pacer owes a step, then reports how many.
int waitForSteps(dt::Pacer& pacer) {
    for (;;) {
        const double now = dt::nowSeconds();
        if (const int n = pacer.due(now); n > 0) return n;
        const double wait = pacer.nextDue() - now;
        if (wait > 0.0015) SDL_Delay(static_cast<Uint32>((wait - 0.0005) * 1000.0));
    }
}

// A script's host in the window: every frame it runs is paced, drawn and shown; the player's
// input is ignored, but the window can still be closed.
class WindowHost : public EngineHost {
  public:
    WindowHost(dt::Window& window, dt::SdlRenderer& renderer, std::FILE* trace, OutputGuard& output)
        : window_(window),
          renderer_(renderer),
          trace_(trace),
          output_(output),
          bridge_(eng::Director::instance().input(), window.pixelSize(), window.windowSize(),
                  {{}, {}, [this] { closed_ = true; }}) {
        bridge_.setPlayerInput(false);
        pacer_.restart(dt::nowSeconds());
    }

    void runFrame() override {
        pump();
        if (closed_) return;
        waitForSteps(pacer_);
        EngineHost::runFrame();
        if (renderer_.takeDrawn()) window_.present();
    }
    bool ended() const override { return closed_ || EngineHost::ended(); }
    void flush() override {
        if (trace_) output_.flush(trace_, "the trace");
    }

    // Draws the running screen as it stands and saves it; no frame runs.
    bool shot(const std::string& file) {
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        if (!scene) return false;
        renderer_.drawScene(*scene);
        const bool ok = window_.saveScreenshot(file);
        if (renderer_.takeDrawn()) window_.present();
        return ok;
    }

  private:
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) bridge_.handle(e);
    }

    dt::Window& window_;
    dt::SdlRenderer& renderer_;
    std::FILE* trace_;
    OutputGuard& output_;
    dt::InputBridge bridge_;
    // One step per frame the script asks for: a late frame is not made up for.
    dt::Pacer pacer_{1.0 / 60.0, 1};
    bool closed_ = false;
};

// The player's loop: events, the steps owed, one drawing per pass.
void play(dt::Window& window, dt::SdlRenderer& renderer) {
    eng::Director& d = eng::Director::instance();
    dt::Pacer pacer;
    bool quit = false;
    dt::InputBridge bridge(d.input(), window.pixelSize(), window.windowSize(),
                           {[] {
                                if (eng::Application* a = game::application())
                                    a->applicationDidEnterBackground();
                            },
                            [&pacer] {
                                if (eng::Application* a = game::application())
                                    a->applicationWillEnterForeground();
                                pacer.restart(dt::nowSeconds());
                            },
                            [&quit] { quit = true; }});
    pacer.restart(dt::nowSeconds());
    // The window's title names the picture under the mouse, for players and testers alike.
    bool hovering = false;
    int hoverX = 0, hoverY = 0;
    std::string hovered;
    const std::string noPicture;
    const std::string title = SDL_GetWindowTitle(window.sdlWindow());
    while (!quit && !d.hasEnded()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            bridge.handle(e);
            if (e.type == SDL_MOUSEMOTION) {
                hovering = true;
                hoverX = e.motion.x;
                hoverY = e.motion.y;
            } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) {
                hovering = false;
            }
        }
        if (quit) break;
        const eng::Size px = window.pixelSize(), win = window.windowSize();
        const std::string* under = &hovered;
        if (!hovering) {
            under = &noPicture;
        } else if (win.width > 0.f && win.height > 0.f) {
            under = &renderer.pictureAt(
                {hoverX * px.width / win.width, hoverY * px.height / win.height});
        }
        if (*under != hovered) {
            hovered = *under;
            SDL_SetWindowTitle(window.sdlWindow(),
                               hovered.empty() ? title.c_str() : (title + " - " + hovered).c_str());
        }
        if (!d.isAnimating()) {
            // Stopped in the background: wait for the window to come back.
            SDL_WaitEventTimeout(nullptr, 100);
            pacer.restart(dt::nowSeconds());
            continue;
        }
        const int steps = waitForSteps(pacer);
        // Only the last of the owed steps is drawn.
        for (int i = 0; i < steps && !d.hasEnded(); ++i) {
            d.setRenderer(i + 1 == steps ? &renderer : nullptr);
            d.runFrame();
        }
        d.setRenderer(&renderer);
        if (renderer.takeDrawn()) window.present();
    }
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f && f != stdout) std::fclose(f);
    }
};

}  // namespace

int runDesktop(int argc, char** argv) {
    DesktopOptions o;
    try {
        o = parseDesktopOptions(argc, argv);
    } catch (const OptionError& e) {
        std::fprintf(stderr, "bellhop: %s\n%s", e.what(), kUsage);
        return 2;
    }

    std::ifstream scriptFile;
    std::istream* script = nullptr;
    if (!o.script.empty()) {
        script = &std::cin;
        if (o.script != "-") {
            if (!openScript(o.script, scriptFile)) return 2;
            script = &scriptFile;
        }
        if (o.trace.empty()) o.trace.assign(1, '-');  // GCC 12 warns falsely on = "-"
    }
    std::unique_ptr<std::FILE, FileCloser> trace;
    OutputGuard output;  // the trace's and the answers'
    if (!o.trace.empty()) {
        trace.reset(o.trace == "-" ? stdout : std::fopen(o.trace.c_str(), "w"));
        if (!trace) {
            std::fprintf(stderr, "bellhop: cannot write the trace to %s\n", o.trace.c_str());
            return 2;
        }
        std::FILE* t = trace.get();
        eng::trace::setSink([t, &output](std::string_view line) {
            if (output.write(t, line, "the trace")) output.write(t, "\n", "the trace");
        });
    }

    if (!o.assets.empty()) eng::Assets::setRoot(o.assets);
    eng::seedRandom(o.seed);
    game::useRecordingSdk();
    game::setBannerAnswer(o.banner);
    game::startupEntry();
    eng::Application* app = game::application();
    if (!app) {
        std::fprintf(stderr, "bellhop: the game made no application\n");
        eng::trace::setSink({});
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bellhop: no display (%s); --headless runs without one\n",
                     SDL_GetError());
        eng::trace::setSink({});
        game::destroyApplication();
        return 1;
    }
    // Without a display SDL falls back to drawing off screen; a player would see nothing, so
    // that only happens when asked for by name (SDL_VIDEODRIVER=offscreen).
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        std::fprintf(stderr, "bellhop: no display; --headless runs without one\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        eng::trace::setSink({});
        game::destroyApplication();
        return 1;
    }
    requestSurface(*app);

    int status = 0;
    {
        std::unique_ptr<dt::Window> window =
            dt::Window::create(dt::WindowOptions{"kalvitorena", o.width, o.height, false, true});
        if (!window) {
            std::fprintf(stderr, "bellhop: cannot open a window; --headless runs without one\n");
            eng::trace::setSink({});
            game::destroyApplication();
            return 1;
        }
        eng::logf(eng::LogPriority::Info, "desktop", "video %s, renderer %s, %dx%d pixels",
                  SDL_GetCurrentVideoDriver(), window->rendererName().c_str(),
                  static_cast<int>(window->pixelSize().width),
                  static_cast<int>(window->pixelSize().height));
        dt::MixerOutput sound;
        eng::Audio::instance().setOutput(&sound);
        dt::SdlRenderer renderer(window->sdlRenderer());
        eng::Director& d = eng::Director::instance();
        d.setOpenGLView(std::make_unique<eng::GLView>("kalvitorena", window->pixelSize()));
        d.setRenderer(&renderer);
        eng::launchApplication(*app);

        if (script) {
            WindowHost host(*window, renderer, trace.get(), output);
            ScriptRunner runner(host, stdout, &output);
            runner.addCommand("shot", [&host](const Command& cmd, Fields& out) {
                if (cmd.args.size() != 1) throw ScriptError("shot needs one FILE");
                out.emplace_back("file", jsonString(cmd.args[0]));
                out.emplace_back("ok", jsonBool(host.shot(cmd.args[0])));
            });
            status = runner.run(*script);
            host.flush();
        } else {
            play(*window, renderer);
        }
        output.flush(stdout, "the answers");
        if (output.lost()) status = 1;

        // Torn down in order: nothing draws or sounds while the game goes away.
        eng::trace::setSink({});
        d.setRenderer(nullptr);
        eng::resetEngine(eng::Reset::Launch);
        eng::Audio::instance().setOutput(nullptr);
    }
    game::destroyApplication();
    SDL_Quit();
    return status;
}

}  // namespace app
