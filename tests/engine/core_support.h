// Shared set-up of the engine core tests: a fresh director with a running scene, a quiet log,
// the trace captured, and helpers to run frames and to send touches in design coordinates.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/engine_state.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/trace.h"

namespace core_test {

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::resetEngine();
        lines.clear();
        eng::trace::setSink([this](std::string_view line) { lines.emplace_back(line); });
        d.setOpenGLView(eng::GLView::create("core"));
        d.setDesignResolutionSize(1024.f, 768.f, eng::ResolutionPolicy::ExactFit);
        scene = runScene();
    }
    void TearDown() override {
        eng::resetEngine();
        eng::setLogToStderr(true);
    }

    eng::Scene* runScene() {
        auto s = eng::Scene::create();
        eng::Scene* raw = s.get();
        d.runWithScene(std::move(s));
        return raw;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) d.runFrame();
    }
    // Runs fn inside the next frame (before its update) and runs that frame.
    void inFrame(std::function<void()> fn) {
        d.runOnMainThread(std::move(fn));
        d.runFrame();
    }
    // A node of the given size added to parent (the running scene by default).
    eng::Node* addNode(eng::Size size, eng::Vec2 pos = {}, eng::Node* parent = nullptr, int z = 0) {
        auto n = eng::Node::create();
        n->setContentSize(size);
        n->setPosition(pos);
        return (parent ? parent : scene)->addChild(std::move(n), z);
    }
    // Touches in design coordinates (the test window is 1024 by 768, so pixels differ only in
    // the direction of y).
    void began(int id, eng::Vec2 p) { d.input().touchBegan(id, p.x, 768.f - p.y); }
    void moved(int id, eng::Vec2 p) { d.input().touchMoved(id, p.x, 768.f - p.y); }
    void ended(int id, eng::Vec2 p) { d.input().touchEnded(id, p.x, 768.f - p.y); }

    int countLines(std::string_view part) const {
        int n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    eng::Director& d = eng::Director::instance();
    eng::Scene* scene = nullptr;
    std::vector<std::string> lines;
};

// A scene holding one named screen layer, for the scene-stack tests.
class NamedLayer : public eng::Layer {
  public:
    explicit NamedLayer(const char* name) : name_(name) {}
    const char* screenClass() const override { return name_; }

  private:
    const char* name_;
};

inline std::unique_ptr<eng::Scene> namedScene(const char* name, eng::Node** layerOut = nullptr) {
    auto s = eng::Scene::create();
    auto* layer = s->addChild(std::make_unique<NamedLayer>(name));
    if (layerOut) *layerOut = layer;
    return s;
}

}  // namespace core_test
