// Frames per second of drawing 300 placeholder sprites into a 1024 x 768 window without vsync
// (run it under xvfb-run -a on a machine without a display).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/desktop/paint.h"
#include "engine/desktop/renderer.h"
#include "engine/desktop/window.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace {

namespace dt = eng::desktop;

struct Stage {
    std::unique_ptr<dt::Window> window;
    std::unique_ptr<dt::SdlRenderer> renderer;
};

Stage& stage() {
    static Stage s = [] {
        eng::setLogToStderr(false);
        Stage st;
        st.window = dt::Window::create(dt::WindowOptions{"kalvitorena", 1024, 768, false, false});
        if (st.window) {
            st.renderer = std::make_unique<dt::SdlRenderer>(st.window->sdlRenderer());
            std::printf("renderer: %s", st.window->rendererName().c_str());
            // Which GL implementation draws (under Xvfb: Mesa's, on the processor).
            using GetString = const unsigned char* (*)(unsigned);
            if (SDL_GL_GetCurrentContext()) {
                if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
                    if (const unsigned char* name = get(0x1F01 /* GL_RENDERER */))
                        std::printf(" (%s)", reinterpret_cast<const char*>(name));
            }
            std::printf("\n");
        }
        return st;
    }();
    return s;
}

// 300 sprites spread over the screen, turned and scaled; `pictures` different missing pictures.
std::unique_ptr<eng::Scene> makeScene(int pictures, int sprites, float maxScale) {
    auto scene = eng::Scene::create();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0.f, 1024.f), y(0.f, 768.f), turn(0.f, 360.f),
        scale(0.5f, maxScale);
    for (int i = 0; i < sprites; ++i) {
        auto s =
            eng::Sprite::create("bench_piece_" + std::to_string(i * pictures / sprites) + ".png");
        s->setPosition(x(rng), y(rng));
        s->setRotation(turn(rng));
        s->setScale(maxScale > 0.f ? scale(rng) : 1.f);
        s->setOpacity(static_cast<uint8_t>(155 + i % 100));
        scene->addChild(std::move(s));
    }
    return scene;
}

// Frames per second of the engine's and of bare SDL's drawing of the reference frame.
double g_engineFps = 0.0, g_bareFps = 0.0;

// Draws the scene over and over; reports frames per second and the submissions of a frame.
// With moving set, one sprite moves a pixel each frame, so that the names are laid out anew in
// every frame (a still frame keeps the last frame's).
void drawFrames(benchmark::State& state, int pictures, int sprites, float maxScale,
                bool moving = false) {
    Stage& st = stage();
    if (!st.window) {
        state.SkipWithError("no window (run under xvfb-run -a)");
        return;
    }
    auto scene = makeScene(pictures, sprites, maxScale);
    // Paints the placeholders, and lets the names settle where a still screen keeps them.
    for (int i = 0; i < 120; ++i) {
        st.renderer->drawScene(*scene);
        st.window->present();
        SDL_PumpEvents();
    }
    eng::Node* mover = moving && !scene->getChildren().empty() ? scene->getChildren()[0] : nullptr;
    float step = 1.f;
    for (auto _ : state) {
        if (mover) {
            if (mover->getPositionX() > 1000.f || mover->getPositionX() < 24.f) step = -step;
            mover->setPositionX(mover->getPositionX() + step);
        }
        st.renderer->drawScene(*scene);
        st.window->present();
        SDL_PumpEvents();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["batches"] = st.renderer->lastBatches();
    state.SetLabel(st.window->rendererName());
}

// The same 300 pictures as textures of their own, each drawn with one SDL call: what SDL itself
// takes for the frame, with no scene graph above it.
void bareSdl(benchmark::State& state) {
    Stage& st = stage();
    if (!st.window) {
        state.SkipWithError("no window (run under xvfb-run -a)");
        return;
    }
    SDL_Renderer* sdl = st.window->sdlRenderer();
    eng::desktop::Fonts fonts;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0.f, 1024.f), y(0.f, 768.f), turn(0.f, 360.f);
    struct Piece {
        SDL_Texture* texture;
        SDL_FRect at;
        double angle;
        Uint8 alpha;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "bench_piece_" + std::to_string(i) + ".png";
        SDL_Surface* s = eng::desktop::paintPlaceholder(fonts, name, name, 64, 64);
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const float px = x(rng), py = y(rng);
        pieces.push_back({t,
                          {px - 32.f, 768.f - py - 32.f, 64.f, 64.f},
                          turn(rng),
                          static_cast<Uint8>(155 + i % 100)});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 24, 24, 28, 255);
        SDL_RenderClear(sdl);
        for (const Piece& p : pieces) {
            SDL_SetTextureAlphaMod(p.texture, p.alpha);
            SDL_RenderCopyExF(sdl, p.texture, nullptr, &p.at, p.angle, nullptr, SDL_FLIP_NONE);
        }
        st.window->present();
        SDL_PumpEvents();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (const Piece& p : pieces) SDL_DestroyTexture(p.texture);
}

// The reference frame: 300 different placeholders at their own size.
BENCHMARK_CAPTURE(drawFrames, placeholders300, 300, 300, 0.f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The same with one of them moving: every frame lays the names out again.
BENCHMARK_CAPTURE(drawFrames, placeholders300Moving, 300, 300, 0.f, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The same, scaled up to 2.5 times (more pixels to fill).
BENCHMARK_CAPTURE(drawFrames, placeholders300Enlarged, 300, 300, 2.5f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// 300 sprites sharing 10 pictures.
BENCHMARK_CAPTURE(drawFrames, shared10Pictures, 10, 300, 0.f)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The reference frame drawn by bare SDL calls.
BENCHMARK(bareSdl)->Unit(benchmark::kMillisecond)->UseRealTime();
// Clearing and presenting alone.
BENCHMARK_CAPTURE(drawFrames, emptyFrame, 1, 0, 0.f)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Runs the benchmarks, then sets the engine's rate against bare SDL's, measured in the same run
// so that the machine's load falls on both.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    struct Rates : benchmark::ConsoleReporter {
        Rates() : benchmark::ConsoleReporter(OO_Tabular) {}
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                // With repetitions only the median counts.
                if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
                const double seconds = r.GetAdjustedRealTime() / 1e3;  // milliseconds
                if (seconds <= 0.0) continue;
                const std::string name = r.benchmark_name();
                if (name.find("drawFrames/placeholders300/") == 0) g_engineFps = 1.0 / seconds;
                if (name.find("bareSdl") == 0) g_bareFps = 1.0 / seconds;
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_engineFps > 0.0 && g_bareFps > 0.0) {
        std::printf("engine %.1f fps, bare SDL %.1f fps, engine / bare SDL %.2f\n", g_engineFps,
                    g_bareFps, g_engineFps / g_bareFps);
    }
    benchmark::Shutdown();
    return 0;
}
