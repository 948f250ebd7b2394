// The hint follower: a scripted player that sees only what a player sees (the drawn part of each
// visible picture, the hint hand and the markers) and does only what a child would do with
// them. It tells whether a screen can be finished by its hints on the pictures as drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/engine_host.h"
#include "engine/geometry.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace app {

// A picture as drawn, in design coordinates.
struct Drawn {
    const eng::Node* node = nullptr;
    std::string picture;
    Box box{};        // its drawn part
    bool backdrop{};  // a quarter of the screen or more: not something to pick up
};

// What the screen shows at one frame.
struct Sight {
    std::vector<Drawn> drawn;  // in drawing order, the last on top
    bool handShown = false;
    eng::Vec2 fingertip{};  // where the hand points (the topmost hand, when several show)
    // Every hand shown, the last on top: a scene may show a small hand over each target while
    // its hint hand shows the gesture.
    std::vector<std::pair<const eng::Node*, eng::Vec2>> hands;
    std::vector<eng::Vec2> markers;  // tips of the markers shown
    std::vector<Drawn> zones;        // invisible or undrawn boxes (where taps may count)
    std::string screen;              // class of the running screen
    std::vector<std::pair<std::string, int>> state;  // the screen's own counts
};

// Looks at the running scene.
Sight look();

struct FollowOptions {
    double maxSeconds = 1200;  // game time before giving up
    int triesPerHint = 6;      // attempts on one hint without anything changing
    // The follow ends at the first scene change away from the screen it started on (a pop, a
    // replace, or a push of another screen); with untilScreen set, it goes on through every
    // screen that runs until that one runs.
    std::string untilScreen;
    // With untilScreen: only once this screen has run (the package selection after the camp
    // fire, say).
    std::string afterScreen;
    // After every frame in which the running screen's stage changed, and once at the start.
    std::function<void(const std::string& screen, int stage)> onStage;
    // After every frame the follower runs, with the screen and stage it is on.
    std::function<void(const std::string& screen, int stage)> onFrame;
};

struct FollowResult {
    bool finished = false;
    std::string ending;            // "pop", "replace NAME", "push NAME"
    std::string failure;           // when not finished: screen, stage, hint, picture, zones
    std::vector<std::string> log;  // one line per gesture
    double seconds = 0;            // game time taken
};

// Plays the running screen by its hints until it leaves, or through the screens that follow
// until options.untilScreen runs.
FollowResult followHints(EngineHost& host, const FollowOptions& options = {});

}  // namespace app
