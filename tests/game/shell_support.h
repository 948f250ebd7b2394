// Set-up shared by the shell tests: a fresh engine on a headless clock, the recording advertising
// side, the repo's assets, and helpers to run time, tap in design coordinates and read back the
// sounds, ad calls and scene changes.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/engine_state.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "game/game.h"
#include "game/services/GameState.h"
#include "game/services/Velmora.h"

namespace shell_test {

// What a player sees of a picture: its painted part where its manifest gives one, in the parent's
// space (for a node neither turned nor flipped).
inline eng::Rect drawnBox(const eng::Node* n) {
    const eng::Rect box = n->getBoundingBox();
    const auto part = eng::Assets::manifestPainted(n->pictureName());
    const eng::Size c = n->getContentSize();
    if (!part || c.width <= 0.f || c.height <= 0.f) return box;
    const float sx = box.size.width / c.width, sy = box.size.height / c.height;
    return {box.getMinX() + part->getMinX() * sx, box.getMaxY() - part->getMaxY() * sy,
            part->size.width * sx, part->size.height * sy};
}

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::resetEngine();
        eng::trace::setSink([this](std::string_view line) { trace.emplace_back(line); });
        eng::Assets::setRoot(BELLHOP_ASSET_DIR);
        eng::seedRandom(7);
        resetGameState();
        auto sdk = std::make_unique<VelmoraRecordingSdk>();
        ads = sdk.get();
        Velmora::setSdk(std::move(sdk));
        d.onSceneChange = [this](const char* op, const char* screen, const char*, size_t depth) {
            changes.push_back(std::string(op) + " " + screen + " " + std::to_string(depth));
        };
    }
    void TearDown() override {
        d.onSceneChange = nullptr;
        eng::resetEngine();
        game::destroyApplication();
        Velmora::setSdk(nullptr);
        eng::setLogToStderr(true);
        resetGameState();
    }

    // The platform's window, then the start-up entry and the launch.
    void launch(eng::Size frame = {1024.f, 768.f}) {
        d.setOpenGLView(std::make_unique<eng::GLView>("platform", frame));
        game::startupEntry();
        ASSERT_TRUE(eng::launchApplication(*game::application()));
    }
    // A running engine without the game's launch, for screens run on their own.
    void bareEngine(eng::Size frame = {1024.f, 768.f}) {
        d.setOpenGLView(std::make_unique<eng::GLView>("platform", frame));
        Device_Resosultion_Height = frame.height;
        d.setDesignResolutionSize(1024.f, 768.f, eng::ResolutionPolicy::ExactFit);
    }
    template <class Factory>
    void run(Factory factory) {
        d.runWithScene(factory());
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) d.runFrame();
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    double now() const { return d.seconds(); }

    // A whole tap (down and up in one frame) at a design point.
    void tap(eng::Vec2 p, int id = 0) {
        down(p, id);
        up(p, id);
        frames(1);
    }
    void down(eng::Vec2 p, int id = 0) {
        const eng::Vec2 px = d.convertToUI(p);
        d.input().touchBegan(id, px.x, px.y);
    }
    void up(eng::Vec2 p, int id = 0) {
        const eng::Vec2 px = d.convertToUI(p);
        d.input().touchEnded(id, px.x, px.y);
    }
    void key(int code) {
        d.input().keyReleased(code);
        frames(1);
    }

    std::string screen() const {
        eng::Scene* s = d.getRunningScene();
        return s && s->screenClass() ? s->screenClass() : "";
    }
    template <class T>
    T* layer() const {
        eng::Scene* s = d.getRunningScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }

    // Effects played (op "play"), in order, and their count for one file.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const auto& c : eng::Audio::instance().calls()) {
            if (c.op == "play") out.emplace_back(c.file);
        }
        return out;
    }
    int playedCount(const std::string& file) const {
        int n = 0;
        for (const std::string& f : played()) n += f == file ? 1 : 0;
        return n;
    }
    // The ad calls, without the banner-fit's height queries unless asked.
    std::vector<std::string> adCalls(bool withQueries = false) const {
        std::vector<std::string> out;
        for (const auto& c : ads->calls()) {
            if (withQueries || c.method != "bannerHeight") out.push_back(c.method);
        }
        return out;
    }
    int adCount(const std::string& method) const {
        int n = 0;
        for (const auto& c : ads->calls()) n += c.method == method ? 1 : 0;
        return n;
    }
    void clearRecords() {
        ads->clearCalls();
        eng::Audio::instance().clearCalls();
        changes.clear();
        trace.clear();
    }

    eng::Director& d = eng::Director::instance();
    VelmoraRecordingSdk* ads = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> trace;
};

}  // namespace shell_test
