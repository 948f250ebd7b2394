// One engine tick of a busy screen: 500 sprites, 200 running actions (moves, scales, fades,
// sequences with delays and call-backs) and 100 pending callbacks. Also counts the heap
// allocations made per tick once the scene is warmed up; the goal is none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "alloc_count.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace {
std::atomic<bool>& g_counting = bench_alloc::counting;
std::atomic<long>& g_allocations = bench_alloc::allocations;

// free() is called through a pointer the compiler cannot see through: it would otherwise warn
// that memory from operator new goes to free, which is exactly what this pair is for.
void (*volatile g_free)(void*) = std::free;
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    g_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    g_free(p);
}

namespace {

using namespace eng;

// Builds the busy screen on a fresh director; returns the call-back counter's address.
long* buildScene() {
    static long callbacks = 0;
    Director& d = Director::instance();
    d.reset();
    d.setOpenGLView(GLView::create("bench"));
    d.setDesignResolutionSize(1024.f, 768.f, ResolutionPolicy::ExactFit);
    auto scene = Scene::create();
    auto layer = Layer::create();
    std::vector<Node*> sprites;
    for (int i = 0; i < 500; ++i) {
        auto s = Sprite::create();
        s->setContentSize({64, 64});
        s->setPosition({static_cast<float>(i % 32) * 32.f, static_cast<float>(i / 32) * 48.f});
        sprites.push_back(layer->addChild(std::move(s), i % 7));
    }
    for (int i = 0; i < 200; ++i) {
        Node* n = sprites[static_cast<size_t>(i) * 2];
        const float t = 0.2f + 0.05f * static_cast<float>(i % 9);
        switch (i % 4) {
            case 0:
                n->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(t, {20, 0}), MoveBy::create(t, {-20, 0}))));
                break;
            case 1:
                n->runAction(RepeatForever::create(Sequence::create(
                    easeBackOut(ScaleTo::create(t, 1.1f)), ScaleTo::create(t, 1.0f))));
                break;
            case 2:
                n->runAction(RepeatForever::create(
                    Sequence::create(FadeTo::create(t, 100), FadeIn::create(t))));
                break;
            default:
                n->runAction(RepeatForever::create(
                    Sequence::create(DelayTime::create(t), CallFunc::create([] { ++callbacks; }),
                                     JumpBy::create(t, {0, 0}, 10.f, 1))));
                break;
        }
    }
    for (int i = 0; i < 100; ++i) {
        Node* n = sprites[static_cast<size_t>(i) * 5 + 1];
        if (i % 2 == 0) {
            n->schedule([](float) { ++callbacks; }, 0.1f * static_cast<float>(1 + i % 5), "tick");
        } else {
            // Far beyond any run of the benchmark: pending all along.
            n->scheduleOnce([](float) { ++callbacks; }, 1e7f, "later");
        }
    }
    scene->addChild(std::move(layer));
    d.runWithScene(std::move(scene));
    return &callbacks;
}

void BM_EngineTick(benchmark::State& state) {
    setLogToStderr(false);
    long* callbacks = buildScene();
    Director& d = Director::instance();
    // Warm up: every sequence and timer has gone round at least once.
    for (int i = 0; i < 240; ++i) d.runFrame();
    const long before = *callbacks;
    g_allocations = 0;
    g_counting = true;
    for (auto _ : state) d.runFrame();
    g_counting = false;
    state.counters["allocs_per_tick"] = benchmark::Counter(
        static_cast<double>(g_allocations.load()) / static_cast<double>(state.iterations()));
    state.counters["callbacks"] = static_cast<double>(*callbacks - before);
    state.counters["actions"] = static_cast<double>(d.actions().size());
    state.counters["pending"] = static_cast<double>(d.scheduler().pendingCount());
    d.reset();
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
