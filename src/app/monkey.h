// The monkey: pseudo-random taps, drags, rubs, back keys and waits, half of them aimed at what
// the running screen shows, so that it gets somewhere: half of the aimed ones tap, drag or rub
// inside the boxes of its visible nodes, the other half are the gestures a screen waits for: the
// one its hint shows (a tap where a marker points, a drag along the hand's way), else a picture
// dragged onto another or a rub over one. The same seed gives the same run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/script.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace app {

struct MonkeySummary {
    int64_t events = 0;
    uint64_t seed = 0;
    double seconds = 0;                      // wall time
    std::map<std::string, int64_t> screens;  // scene changes applied, by the screen they led to
    size_t maxDepth = 0;
    int64_t restarts = 0;
};

// {"q":"monkey","events":N,"seed":S,"seconds":T,"screens":{...},"max_depth":D,"restarts":R}
std::string monkeyJson(const MonkeySummary& s);
// The same fields after "q" (the script command's answer).
Fields monkeyFields(const MonkeySummary& s);

// Deterministic generator of the monkey's choices (its own, so the game's sources are left alone).
class MonkeyRandom {
  public:
    explicit MonkeyRandom(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // Uniform in [0, n); n > 0.
    uint64_t below(uint64_t n) { return next() % n; }
    // Uniform in [lo, hi).
    double between(double lo, double hi);

  private:
    uint64_t state_;
};

class Monkey {
  public:
    // relaunch starts the game again after it has ended the program. Scene changes count from
    // construction on, so make the monkey before the launch.
    Monkey(ScriptRunner& runner, uint64_t seed, std::function<void()> relaunch);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;
    // Counts from here on, the running screen as the first one reached (a monkey started by a
    // script; one started before the launch counts from its construction).
    void startCount();
    // Events from where the game stands; the summary counts since construction or startCount.
    MonkeySummary run(int64_t events);
    // The next event as a script command.
    Command nextCommand();

  private:
    struct Point {
        double x, y;
    };
    struct Area {
        double x, y, w, h;
    };
    struct Shown {
        Area box;  // its on-screen part
        bool pickable;
    };
    Point anywhere();
    Point inside(const Area& a);
    // Anywhere, or inside a box of the running screen's.
    Point target(bool aimed);
    void collect(const eng::Node& node);
    // What the hint shows: a drag along the hand's way, or a tap where it or a marker points.
    bool followHint(Command& c);
    // A picture dragged onto another, or a rub over one; false when the screen shows none.
    bool gesture(Command& c);

    ScriptRunner& runner_;
    uint64_t seed_;
    MonkeyRandom random_;
    std::function<void()> relaunch_;
    MonkeySummary sum_;
    std::vector<Shown> shown_;  // kept between events
    std::vector<Point> hints_;  // where the visible hint markers and hand point
    std::vector<Area> avoid_;   // where no touch starts
    // Where the hand has been seen on the running scene's hint, newest last.
    std::vector<Point> handTrail_;
    const eng::Scene* trailScene_ = nullptr;
    std::function<void(const char*, const char*, const char*, size_t)> previousHook_;
};

}  // namespace app
