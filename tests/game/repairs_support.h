// Set-up shared by the repair tests: the arrival's headless fixture (pinned draws, finger moves),
// a repair pushed over a plain base scene, and the calls made on one sound.
#pragma once

#include <string>
#include <vector>

#include "arrival_support.h"
#include "engine/audio.h"

namespace repairs_test {

class RepairTest : public arrival_test::ArrivalTest {
  protected:
    // The repair pushed over an empty scene, as the lift ride pushes it; its first frame has run.
    template <class Screen>
    Screen* open() {
        bareEngine();
        d.runWithScene(eng::Scene::create());
        frames(1);
        d.pushScene(&Screen::createScene);
        frames(1);
        return layer<Screen>();
    }
    // Finger down, one frame; then moves, one frame each; up where the last move ended.
    void press(eng::Vec2 p) {
        down(p);
        frames(1);
    }
    void slide(eng::Vec2 p) {
        move(p);
        frames(1);
    }
    void release(eng::Vec2 p) {
        up(p);
        frames(1);
    }
    // "op file" of every call made on the effect that file started (the first of its plays).
    std::vector<std::string> callsOn(const std::string& file) const {
        std::vector<std::string> out;
        unsigned id = 0;
        for (const auto& c : eng::Audio::instance().calls()) {
            if (id == 0 && c.op == "play" && c.file == file) id = c.id;
            if (id != 0 && c.id == id) out.emplace_back(c.op);
        }
        return out;
    }
};

}  // namespace repairs_test
