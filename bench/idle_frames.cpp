// A screen left waiting for the player, as the driver runs it (the trace on, the advertising side
// recording): the heap allocations of one frame over 100 s of game time, in which every layer
// asks for the banner height a hundred times. The goal is none.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "alloc_count.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "game/services/GameState.h"
#include "game/services/ScreenRegistry.h"
#include "game/services/Velmora.h"

namespace {

// Screens that wait for a touch once their opening has played; the party is a couple.
constexpr const char* kScreens[] = {"MainScreen",        "Level_Screen",     "ReceptionView",
                                    "LiftView",          "RoomCleaningView", "Wash_Basin_view",
                                    "FoodCharacterView", "LaundryView",      "CampFireView"};
constexpr int kFrames = 6000;

void BM_IdleFrame(benchmark::State& state) {
    eng::setLogToStderr(false);
    eng::Director& d = eng::Director::instance();
    d.reset();
    d.setOpenGLView(eng::GLView::create("bench"));
    d.setDesignResolutionSize(1024.f, 768.f, eng::ResolutionPolicy::ExactFit);
    resetGameState();
    whichlevelSelect = 2;
    charcterSelction = 1;
    CoupleVar = 1;
    Which_Room = 2;
    Which_bed = 2;
    Device_Resosultion_Height = 768.f;
    Velmora::setSdk(std::make_unique<VelmoraRecordingSdk>());
    // The records of calls full, as after a long run: from then on each drops its older half
    // when full, which allocates nothing.
    for (size_t i = 0; i < VelmoraRecordingSdk::kMaxCalls; ++i) Velmora::getBannerHeight();
    for (size_t i = 0; i < eng::Audio::kMaxCalls; ++i) eng::Audio::instance().resumeEffect(0);
    long traced = 0;
    eng::trace::setSink([&traced](std::string_view line) { traced += !line.empty(); });
    const char* name = kScreens[state.range(0)];
    d.runWithScene(findScreen(name)->factory());
    // Its opening played out: guests walked in, hints shown.
    for (int f = 0; f < 1800; ++f) d.runFrame();

    const long tracedBefore = traced;
    bench_alloc::allocations = 0;
    for (auto _ : state) {
        bench_alloc::counting = true;
        d.runFrame();
        bench_alloc::counting = false;
    }
    state.SetLabel(name);
    state.counters["allocs_per_frame"] = static_cast<double>(bench_alloc::allocations.load()) /
                                         static_cast<double>(state.iterations());
    state.counters["trace_lines"] = static_cast<double>(traced - tracedBefore);
    eng::trace::setSink({});
    Velmora::setSdk(nullptr);
    d.reset();
}
BENCHMARK(BM_IdleFrame)
    ->ArgName("screen")
    ->DenseRange(0, static_cast<int>(std::size(kScreens)) - 1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
