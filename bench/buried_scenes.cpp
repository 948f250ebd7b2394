// Frames over scenes left paused below for good: each round opens the lift ride, pushes the
// button repair over it and leaves the repair through the back key's popup and its yes, which
// leaves the ride paused under the stack. The frame over 150 buried rides should cost what it
// costs over one; the driver's own commands play the rounds, then 60 000 frames are timed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "alloc_count.h"
#include "app/engine_host.h"
#include "app/script.h"
#include "engine/director.h"
#include "engine/engine_state.h"
#include "engine/log.h"
#include "game/game.h"

namespace {

constexpr const char* kRound =
    "replace LiftMovementView\nframes 2\npush ButtonFixing\nframes 150\n"
    "key 6\nframes 120\ntap 906 600\nframes 30\n";

void launchGame() {
    eng::resetEngine(eng::Reset::Launch);
    eng::Director::instance().setOpenGLView(
        std::make_unique<eng::GLView>("bench", eng::Size(1024.f, 768.f)));
    game::useRecordingSdk();
    game::setBannerAnswer("0");
    game::startupEntry();
    eng::launchApplication(*game::application());
}

void BM_FramesOverBuriedScenes(benchmark::State& state) {
    eng::setLogToStderr(false);
    launchGame();
    app::EngineHost host;
    std::FILE* answers = std::fopen("/dev/null", "w");
    {
        std::string script;
        for (int64_t r = 0; r < state.range(0); ++r) script += kRound;
        std::istringstream in(script);
        app::ScriptRunner runner(host, answers);
        if (runner.run(in) != 0) state.SkipWithError("the rounds' script failed");
    }
    eng::Director& d = eng::Director::instance();
    bench_alloc::allocations = 0;
    for (auto _ : state) {
        bench_alloc::counting = true;
        host.runFrame();
        bench_alloc::counting = false;
    }
    state.counters["depth"] = static_cast<double>(d.sceneDepth());
    state.counters["allocs_per_frame"] = static_cast<double>(bench_alloc::allocations.load()) /
                                         static_cast<double>(state.iterations());
    state.counters["actions"] = static_cast<double>(d.actions().size());
    state.counters["pending"] = static_cast<double>(d.scheduler().pendingCount());
    eng::resetEngine(eng::Reset::Launch);
    game::destroyApplication();
    std::fclose(answers);
}
BENCHMARK(BM_FramesOverBuriedScenes)
    ->ArgName("rounds")
    ->Arg(1)
    ->Arg(150)
    ->Iterations(60000)
    ->Unit(benchmark::kNanosecond);

}  // namespace
