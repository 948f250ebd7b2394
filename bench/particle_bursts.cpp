// Finished particle bursts over a long session: the pool's brush held down adds a dust burst
// every second, and the room's trash reminders add five every ten seconds, up to 500. The
// bursts stay in their scenes; a frame late in the session should cost what one early does,
// and the heap grow by no more than the nodes kept. Each run times one minute of frames
// (3600) after holding on for minutes - 1 untimed.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>

#include "alloc_count.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "game/pool/Swimming_Pool.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/GameState.h"

namespace {

constexpr int kMinute = 3600;

size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

int bursts(const eng::Node& screen) {
    int n = 0;
    for (const eng::Node* c : screen.getChildren()) n += c->kind() == eng::NodeKind::Particles;
    return n;
}

void freshDirector() {
    eng::Director& d = eng::Director::instance();
    d.reset();
    d.setOpenGLView(eng::GLView::create("bench"));
    d.setDesignResolutionSize(1024.f, 768.f, eng::ResolutionPolicy::ExactFit);
    resetGameState();
}

// The pool over the room, its brush picked up and held.
eng::Node* holdBrush() {
    eng::Director& d = eng::Director::instance();
    freshDirector();
    d.runWithScene(RoomCleaningView::createScene());
    d.runFrame();
    d.pushScene(&Swimming_Pool::createScene);
    d.runFrame();
    auto* pool = dynamic_cast<Swimming_Pool*>(d.getRunningScene()->getChildren().front());
    pool->stage = 8;
    pool->touchLock = 0;
    const eng::Vec2 px = d.convertToUI(pool->brush->getPosition());
    d.input().touchBegan(0, px.x, px.y);
    d.runFrame();
    return pool;
}

// The room with the trash served first: its reminders start.
eng::Node* trashReminders() {
    eng::Director& d = eng::Director::instance();
    freshDirector();
    Which_bed = 2;
    eng::setRandomIntSource([](int lo, int) { return lo; });  // cleaning first
    static int drawn;
    drawn = 0;
    eng::setArc4randomSource([] {
        const int n = drawn++;
        return n == 0 || n == 5 ? 0u : static_cast<uint32_t>(n % 9);
    });
    d.runWithScene(RoomCleaningView::createScene());
    return d.getRunningScene()->getChildren().front();
}

void timeMinute(benchmark::State& state, eng::Node* (*open)()) {
    eng::setLogToStderr(false);
    eng::Node* screen = open();
    eng::Director& d = eng::Director::instance();
    for (int64_t f = 0; f < (state.range(0) - 1) * kMinute; ++f) d.runFrame();
    const size_t heapBefore = heapInUse();
    const int burstsBefore = bursts(*screen);
    bench_alloc::allocations = 0;
    for (auto _ : state) d.runFrame();
    state.counters["bursts"] = bursts(*screen);
    state.counters["heap_kb"] = static_cast<double>(heapInUse()) / 1024.0;
    const int added = bursts(*screen) - burstsBefore;
    state.counters["heap_per_burst"] =
        added > 0 ? (static_cast<double>(heapInUse()) - static_cast<double>(heapBefore)) / added
                  : 0.0;
    eng::setRandomIntSource({});
    eng::setArc4randomSource({});
    d.reset();
}

void BM_PoolBrushHeld(benchmark::State& state) {
    timeMinute(state, holdBrush);
}
BENCHMARK(BM_PoolBrushHeld)
    ->ArgName("minute")
    ->Arg(1)
    ->Arg(30)
    ->Iterations(kMinute)
    ->Unit(benchmark::kNanosecond);

void BM_TrashRemindersKept(benchmark::State& state) {
    timeMinute(state, trashReminders);
}
BENCHMARK(BM_TrashRemindersKept)
    ->ArgName("minute")
    ->Arg(1)
    ->Arg(17)
    ->Iterations(kMinute)
    ->Unit(benchmark::kNanosecond);

}  // namespace
