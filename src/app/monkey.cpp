#include "app/monkey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/engine_host.h"
#include "app/json.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/node.h"

namespace app {
namespace {

using Kind = Command::Kind;

constexpr double kW = eng::kDesignSize.width;
constexpr double kH = eng::kDesignSize.height;

struct Area {
    double x, y, w, h;
};

// On-screen parts of the boxes of the running scene's visible nodes.
void collectTargets(const eng::Node& node, std::vector<Area>& out) {
    if (!node.isVisible()) return;
    const Box b = worldBox(node);
    const double x0 = std::max<double>(b.x, 0.0), y0 = std::max<double>(b.y, 0.0);
    const double x1 = std::min<double>(b.x + b.w, kW), y1 = std::min<double>(b.y + b.h, kH);
    if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    for (const eng::Node* child : node.getChildren()) collectTargets(*child, out);
}

}  // namespace

std::string monkeyJson(const MonkeySummary& s) {
    Fields screens;
    for (const auto& [cls, n] : s.screens) screens.emplace_back(cls, jsonNumber(n));
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", s.seconds);
    return jsonObject({{"q", jsonString("monkey")},
                       {"events", jsonNumber(s.events)},
                       {"seed", std::to_string(s.seed)},
                       {"seconds", seconds},
                       {"screens", jsonObject(screens)},
                       {"max_depth", std::to_string(s.maxDepth)},
                       {"restarts", jsonNumber(s.restarts)}});
}

uint64_t MonkeyRandom::next() {
    // splitmix64: the same numbers with every compiler and library.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double MonkeyRandom::between(double lo, double hi) {
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return lo + (hi - lo) * unit;
}

Monkey::Monkey(ScriptRunner& runner, uint64_t seed, std::function<void()> relaunch)
    : runner_(runner), seed_(seed), random_(seed), relaunch_(std::move(relaunch)) {
    sum_.seed = seed;
    eng::Director& d = eng::Director::instance();
    previousHook_ = d.onSceneChange;
    d.onSceneChange = [this](const char* op, const char* screen, const char* from, size_t depth) {
        if (previousHook_) previousHook_(op, screen, from, depth);
        if (std::string_view(op) == "refused") return;
        ++sum_.screens[screen ? screen : ""];
        sum_.maxDepth = std::max(sum_.maxDepth, depth);
    };
}

Monkey::~Monkey() {
    eng::Director::instance().onSceneChange = std::move(previousHook_);
}

Monkey::Point Monkey::target() {
    if (random_.below(2) == 0) return {random_.between(0, kW), random_.between(0, kH)};
    std::vector<Area> boxes;
    if (const eng::Scene* s = eng::Director::instance().getRunningScene()) {
        collectTargets(*s, boxes);
    }
    if (boxes.empty()) return {random_.between(0, kW), random_.between(0, kH)};
    const Area& b = boxes[random_.below(boxes.size())];
    return {random_.between(b.x, b.x + b.w), random_.between(b.y, b.y + b.h)};
}

Command Monkey::nextCommand() {
    Command c;
    const uint64_t roll = random_.below(100);
    if (roll < 40) {
        c.kind = Kind::Tap;
        c.name = "tap";
        const Point p = target();
        c.x = p.x;
        c.y = p.y;
    } else if (roll < 62) {
        c.kind = Kind::Drag;
        c.name = "drag";
        const Point a = target();
        const Point b = target();
        c.x = a.x;
        c.y = a.y;
        c.x2 = b.x;
        c.y2 = b.y;
        c.count = 4 + static_cast<int64_t>(random_.below(37));
    } else if (roll < 72) {
        c.kind = Kind::Rub;
        c.name = "rub";
        const Point p = target();
        c.x = p.x;
        c.y = p.y;
        c.x2 = random_.between(-80, 80);
        c.y2 = random_.between(-80, 80);
        c.count = 10 + static_cast<int64_t>(random_.below(291));
    } else if (roll < 77) {
        c.kind = Kind::Key;
        c.name = "key";
        c.id = eng::kKeyBack;
    } else {
        c.kind = Kind::Frames;
        c.name = "frames";
        c.count = 1 + static_cast<int64_t>(random_.below(30));  // up to half a second
    }
    return c;
}

MonkeySummary Monkey::run(int64_t events) {
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < events; ++i) {
        if (runner_.host().ended()) {
            relaunch_();
            ++sum_.restarts;
        }
        Fields ignored;
        runner_.execute(nextCommand(), ignored);
        ++sum_.events;
    }
    sum_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return sum_;
}

}  // namespace app
