// The room's touch-moved handler with a tool held: the heap allocations of one move. Moves that
// only work (the tool follows the finger, the dirt fades, the bar fills) allocate nothing of the
// room's own; the bursts a spot or a finish makes would, and none happens in these runs. The
// sound engine's bookkeeping of each resume of the tool's loop is counted apart ("of_resumes").
// With "traced" 1 the trace is on, as the driver runs the game.
#include <benchmark/benchmark.h>

#include <string_view>

#include "alloc_count.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/progress.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/trace.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/GameState.h"

namespace {

using eng::Vec2;

enum Tool { Broom, Vacuum, GlassSpray, TrashCarry };

// A room whose five kinds include the tool's, served first; returns it with the tool held.
RoomCleaningView* holdTool(Tool tool) {
    eng::Director& d = eng::Director::instance();
    d.reset();
    d.setOpenGLView(eng::GLView::create("bench"));
    d.setDesignResolutionSize(1024.f, 768.f, eng::ResolutionPolicy::ExactFit);
    resetGameState();
    Which_bed = 2;
    static const uint32_t kinds[4] = {2, 1, 6, 0};
    static int drawn;
    drawn = 0;
    const uint32_t first = kinds[tool];
    eng::setRandomIntSource([](int lo, int) { return lo; });  // cleaning first
    eng::setArc4randomSource([first] {
        const int n = drawn++;
        if (n == 0 || n == 5) return first;
        return static_cast<uint32_t>((first + static_cast<uint32_t>(n)) % 9u);
    });
    d.runWithScene(RoomCleaningView::createScene());
    auto* room = dynamic_cast<RoomCleaningView*>(d.getRunningScene()->getChildren().front());
    for (int f = 0; f < 240; ++f) d.runFrame();
    auto touch = [&d](Vec2 p) {
        const Vec2 px = d.convertToUI(p);
        d.input().touchBegan(0, px.x, px.y);
        d.runFrame();
    };
    switch (tool) {
        case Broom:
            touch(room->broomTray->getPosition());
            break;
        case Vacuum:
            touch(room->vacuumTray->getPosition());
            break;
        case GlassSpray:
            touch(room->windowDirt->getPosition());
            d.input().touchEnded(0, 0.f, 0.f);
            for (int f = 0; f < 150; ++f) d.runFrame();
            touch(room->glassSprayTray->getPosition());
            break;
        case TrashCarry:
            touch(room->trashItem[1]->getPosition());
            break;
    }
    return room;
}

void BM_RoomMove(benchmark::State& state) {
    eng::setLogToStderr(false);
    const Tool tool = static_cast<Tool>(state.range(0));
    RoomCleaningView* room = holdTool(tool);
    long traced = 0;
    if (state.range(1)) {
        eng::trace::setSink([&traced](std::string_view line) { traced += !line.empty(); });
    }
    eng::Touch touch;
    Vec2 finger;
    eng::Sprite* worked = nullptr;
    switch (tool) {
        case Broom:
            worked = room->floorSpot[1];
            finger = worked->getPosition() + Vec2{30.f, 100.f};
            break;
        case Vacuum:
            finger = {600.f, 600.f};
            break;  // away from every spot
        case GlassSpray:
            worked = room->glassCloseUp;
            finger = worked->getPosition() - Vec2{50.f, 50.f};
            break;
        case TrashCarry:
            finger = {500.f, 500.f};
            break;
    }
    // The record of calls full, as after a long run: from then on it drops its older half when
    // full, which allocates nothing.
    for (size_t i = 0; i < eng::Audio::kMaxCalls; ++i) eng::Audio::instance().resumeEffect(0);
    // What the sound engine's own record of one resume costs, for a working move's resume.
    const int probes = 10000;
    bench_alloc::allocations = 0;
    bench_alloc::counting = true;
    for (int i = 0; i < probes; ++i) eng::Audio::instance().resumeEffect(room->toolSoundId);
    bench_alloc::counting = false;
    const double perResume = static_cast<double>(bench_alloc::allocations.load()) / probes;
    const bool resumes = tool != TrashCarry;  // every move of the other tools resumes its loop

    long moves = 0;
    bench_alloc::allocations = 0;
    for (auto _ : state) {
        // Keep the work going without a burst: the spot stays above its rule, the bar under 99.
        if (worked && worked->getOpacity() < 200) worked->setOpacity(255);
        if (room->progressFill->getPercentage() > 90.f) room->progressFill->setPercentage(0.f);
        room->touchPoint = finger + Vec2{0.f, static_cast<float>(moves % 2)};
        bench_alloc::counting = true;
        room->onTouchMoved(touch);
        bench_alloc::counting = false;
        ++moves;
    }
    const double perMove =
        static_cast<double>(bench_alloc::allocations.load()) / static_cast<double>(moves);
    state.counters["allocs_per_move"] = perMove;
    state.counters["of_resumes"] = resumes ? perResume : 0.0;
    state.counters["of_the_room"] = perMove - (resumes ? perResume : 0.0);
    state.counters["stage"] = room->stage;
    state.counters["trace_lines"] = static_cast<double>(traced);
    eng::trace::setSink({});
    eng::setRandomIntSource({});
    eng::setArc4randomSource({});
    eng::Director::instance().reset();
}
BENCHMARK(BM_RoomMove)
    ->ArgNames({"tool", "traced"})
    ->ArgsProduct({{Broom, Vacuum, GlassSpray, TrashCarry}, {0, 1}})
    ->Unit(benchmark::kNanosecond);

}  // namespace
