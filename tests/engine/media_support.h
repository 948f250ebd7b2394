// Shared set-up of the media tests: the fixture folder as the asset root, a quiet log, the
// trace captured, and a running scene on a fresh director.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/director.h"
#include "engine/engine_state.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace media_test {

class MediaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::resetEngine();
        previousRoot_ = eng::Assets::root();
        eng::Assets::setRoot(BELLHOP_TEST_DATA);
        lines.clear();
        eng::trace::setSink([this](std::string_view line) { lines.emplace_back(line); });
        auto& d = eng::Director::instance();
        d.setOpenGLView(eng::GLView::create("media"));
        d.setDesignResolutionSize(1024.f, 768.f, eng::ResolutionPolicy::ExactFit);
    }
    void TearDown() override {
        eng::resetEngine();
        eng::Assets::setRoot(previousRoot_);
        eng::setLogToStderr(true);
    }

    // Runs a new scene and returns it (owned by the director).
    eng::Scene* runScene() {
        auto scene = eng::Scene::create();
        eng::Scene* raw = scene.get();
        eng::Director::instance().runWithScene(std::move(scene));
        return raw;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().runFrame();
    }
    // Trace lines that contain every one of the parts.
    int countLines(std::initializer_list<std::string_view> parts) const {
        int n = 0;
        for (const std::string& l : lines) {
            bool all = true;
            for (std::string_view p : parts) all = all && l.find(p) != std::string::npos;
            n += all ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> lines;

  private:
    std::string previousRoot_;
};

}  // namespace media_test
