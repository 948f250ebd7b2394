#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_support.h"
#include "engine/action.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/engine_state.h"
#include "engine/random.h"

namespace {

using core_test::CoreTest;
using eng::Reset;

std::vector<int> draws() {
    std::vector<int> v;
    for (int i = 0; i < 4; ++i) v.push_back(eng::randomInt(0, 1 << 30));
    v.push_back(static_cast<int>(eng::arc4random() >> 2));
    return v;
}

class EngineReset : public CoreTest {
  protected:
    // A launch in full swing: a scene with an action and a timer, a sound, a random hook and
    // a missing picture already reported.
    void busyLaunch() {
        eng::Node* n = addNode({10, 10});
        n->runAction(eng::MoveBy::create(5.f, {100, 0}));
        d.scheduler().schedule(
            n, "tick", [](float) {}, 1.f, 0, 1.f);
        eng::Audio::instance().playEffect("reset_missing.mp3");
        eng::setRandomIntSource([](int, int) { return 7; });
        eng::Assets::reportMissing("reset_missing.png");
        ASSERT_EQ(countLines("reset_missing.png"), 1);
    }
    void listen() {
        lines.clear();
        eng::trace::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void expectLaunchEnded() {
        EXPECT_EQ(d.getRunningScene(), nullptr);
        EXPECT_EQ(d.actions().size(), 0u);
        EXPECT_EQ(d.scheduler().pendingCount(), 0u);
        EXPECT_EQ(eng::Audio::instance().liveEffects(), 0u);
        EXPECT_TRUE(eng::Audio::instance().calls().empty());
    }
};

TEST_F(EngineReset, EverythingStartsTheEngineAfresh) {
    eng::resetEngine();
    listen();
    const std::vector<int> first = draws();
    scene = runScene();
    busyLaunch();

    eng::resetEngine();
    expectLaunchEnded();
    EXPECT_FALSE(eng::trace::enabled());
    // The start-up sequence again, with the hook gone.
    EXPECT_EQ(draws(), first);
    // What was reported is forgotten: the next launch reports it again.
    listen();
    eng::Assets::reportMissing("reset_missing.png");
    EXPECT_EQ(countLines("reset_missing.png"), 1);
}

TEST_F(EngineReset, ALaunchEndsWhatRunsAndKeepsWhatTheProgramSetUp) {
    eng::resetEngine();
    listen();
    eng::seedRandom(3);
    draws();
    const std::vector<int> next = draws();
    eng::seedRandom(3);
    draws();
    scene = runScene();
    busyLaunch();
    eng::setRandomIntSource({});

    eng::resetEngine(Reset::Launch);
    expectLaunchEnded();
    EXPECT_TRUE(eng::trace::enabled());
    EXPECT_EQ(draws(), next);  // the run's sequence goes on
    eng::Assets::reportMissing("reset_missing.png");
    EXPECT_EQ(countLines("reset_missing.png"), 1);  // still reported once per run
}

}  // namespace
