// The follower on small screens of a test's own: each is pushed over a screen named "Below", so
// that finishing it is a pop back there.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/engine_host.h"
#include "app/follower.h"
#include "engine/director.h"
#include "engine/engine_state.h"
#include "engine/log.h"

namespace follow {

class Below : public eng::Layer {
  public:
    const char* screenClass() const override { return "Below"; }
};

template <class Param>
class ProbeTest : public testing::TestWithParam<Param> {
  protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::resetEngine(eng::Reset::Everything);
        eng::Director& d = eng::Director::instance();
        d.setOpenGLView(std::make_unique<eng::GLView>("probe", eng::Size(1024.f, 768.f)));
        d.setDesignResolutionSize(1024.f, 768.f, eng::ResolutionPolicy::ExactFit);
        auto below = eng::Scene::create();
        below->addChild(eng::createNode<Below>());
        d.runWithScene(std::move(below));
        host.runFrame();
    }
    void TearDown() override {
        eng::resetEngine(eng::Reset::Everything);
        eng::setLogToStderr(true);
    }
    // Follows the probe pushed over Below: it finishes by popping back there, or fails saying
    // what failure holds.
    void expectFollowed(double maxSeconds, bool finishes, const std::string& failure) {
        app::FollowOptions o;
        o.maxSeconds = maxSeconds;
        o.triesPerHint = 3;
        const app::FollowResult r = app::followHints(host, o);
        std::string log;
        for (const std::string& l : r.log) log += l + "\n";
        EXPECT_EQ(r.finished, finishes) << r.failure << "\n" << log;
        if (finishes) {
            EXPECT_EQ(r.ending, "pop Below");
        } else {
            EXPECT_NE(r.failure.find(failure), std::string::npos) << r.failure << "\n" << log;
        }
    }
    app::EngineHost host;
};

}  // namespace follow
