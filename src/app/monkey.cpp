/*
 * Plays the game by making up script commands. For each event run() relaunches an ended program if
 * need be, asks nextCommand() for a command and hands it to the script runner. For a touch,
 * nextCommand() walks the running scene afresh, and the boxes, hints and places to avoid found
 * there steer where the touch goes. All choices draw from one generator, so adding, dropping or
 * reordering a draw changes every later event of a seed. The count of screens comes from a hook on
 * the director that is in place as long as the monkey lives.
 */
#include "app/monkey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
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

// A picture bigger than this share of the screen is a backdrop, not something to pick up.
constexpr double kPickableShare = 0.25;

// The hint layer's pointing hand and markers; the overlay's leave button, which aimed events
// leave alone (it opens the leave-level popup: random taps and the back key still reach it).
constexpr std::string_view kHintHand = "Hand_Indication.png";
constexpr std::string_view kHintMarker = "Arrow_indication.png";
constexpr std::string_view kLeaveButton = "level_button.png";
constexpr size_t kTrailLength = 16;
// Two in 10000 is one back key in 5000 events on average.
constexpr uint64_t kBackKeysIn10000 = 2;

}  // namespace

Fields monkeyFields(const MonkeySummary& s) {
    Fields screens;
    for (const auto& [cls, n] : s.screens) screens.emplace_back(cls, jsonNumber(n));
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", s.seconds);
    // The seed is unsigned and is written directly: jsonNumber's whole-number forms are signed,
    // and a seed of 2^63 or more would come out negative.
    return {{"events", jsonNumber(s.events)},
            {"seed", std::to_string(s.seed)},
            {"seconds", seconds},
            {"screens", jsonObject(screens)},
            {"max_depth", std::to_string(s.maxDepth)},
            {"restarts", jsonNumber(s.restarts)}};
}

std::string monkeyJson(const MonkeySummary& s) {
    Fields f{{"q", jsonString("monkey")}};
    const Fields rest = monkeyFields(s);
    f.insert(f.end(), rest.begin(), rest.end());
    return jsonObject(f);
}

uint64_t MonkeyRandom::next() {
    // splitmix64: the same numbers with every compiler and library.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double MonkeyRandom::between(double lo, double hi) {
    // The top 53 bits fit a double exactly, and the scale of 2^-53 keeps unit below 1. A raw value
    // of 2^63 gives 0.5, so between(-80, 80) returns 0.
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return lo + (hi - lo) * unit;
}

Monkey::Monkey(ScriptRunner& runner, uint64_t seed, std::function<void()> relaunch)
    : runner_(runner), seed_(seed), random_(seed), relaunch_(std::move(relaunch)) {
    sum_.seed = seed;
    eng::Director& d = eng::Director::instance();
    previousHook_ = d.onSceneChange;
    // The hook found here is still called first, so the monkey adds its count without silencing
    // another listener. A refused change reaches that listener but is not counted.
    d.onSceneChange = [this](const char* op, const char* screen, const char* from, size_t depth) {
        if (previousHook_) previousHook_(op, screen, from, depth);
        if (std::string_view(op) == "refused") return;
        ++sum_.screens[screen ? screen : ""];
        sum_.maxDepth = std::max(sum_.maxDepth, depth);
    };
}

// Puts back the hook found at construction, since the monkey's own holds a pointer to this object.
// A hook set in the meantime is dropped, so nested users have to let go in reverse order.
Monkey::~Monkey() {
    eng::Director::instance().onSceneChange = std::move(previousHook_);
}

void Monkey::startCount() {
    sum_ = MonkeySummary{};
    sum_.seed = seed_;
    // A program that has ended is launched again by the first event: that counts instead.
    if (runner_.host().ended()) return;
    const std::string screen = runner_.host().screen();
    if (!screen.empty()) ++sum_.screens[screen];
    // The hook sees only later changes, so without this a run that stays on one screen would
    // report depth 0.
    sum_.maxDepth = eng::Director::instance().sceneDepth();
}

Monkey::Point Monkey::anywhere() {
    return inside({0, 0, kW, kH});
}

Monkey::Point Monkey::inside(const Area& a) {
    // A few tries for a point off the leave button.
    Point p{};
    // After eight tries the last point stands even if it is on an avoided box, so an area wholly
    // under one cannot loop forever.
    for (int i = 0; i < 8; ++i) {
        // The braces fix the order of the draws, x before y; as arguments of a function call the
        // order would be left to the compiler.
        p = {random_.between(a.x, a.x + a.w), random_.between(a.y, a.y + a.h)};
        const bool avoided = std::any_of(avoid_.begin(), avoid_.end(), [&p](const Area& b) {
            return p.x >= b.x && p.x <= b.x + b.w && p.y >= b.y && p.y <= b.y + b.h;
        });
        if (!avoided) break;
    }
    return p;
}

void Monkey::collect(const eng::Node& node) {
    // Leaving here skips the whole subtree, so a node reached from the scene has only visible
    // ancestors.
    if (!node.isVisible()) return;
    const std::string& picture = node.pictureName();
    if (picture == kHintHand || picture == kHintMarker) {
        // A node's position is in its parent's coordinates, so the parent converts it; a node
        // without a parent needs no conversion.
        const eng::Vec2 at = node.getParent()
                                 ? node.getParent()->convertToWorldSpace(node.getPosition())
                                 : node.getPosition();
        // A hint picture of no size is a timer, not a pointer.
        const Box box = worldBox(node);
        const bool pointer = box.w > 0 && box.h > 0 && node.getOpacity() > 0;
        if (pointer && at.x >= 0 && at.x <= kW && at.y >= 0 && at.y <= kH) {
            hints_.push_back({at.x, at.y});
            if (picture == kHintHand) {
                if (handTrail_.size() == kTrailLength) handTrail_.erase(handTrail_.begin());
                handTrail_.push_back({at.x, at.y});
            }
        }
        // Hint pictures and their children never join shown_, so no gesture tries to pick up the
        // hand itself.
        return;
    }
    const Box b = worldBox(node);
    if (picture == kLeaveButton) {
        avoid_.push_back({b.x, b.y, b.w, b.h});
        return;
    }
    // Only the part on the screen can be touched: a box from x = -50 with width 200 is kept as 0
    // to 150.
    const double x0 = std::max<double>(b.x, 0.0), y0 = std::max<double>(b.y, 0.0);
    const double x1 = std::min<double>(b.x + b.w, kW), y1 = std::min<double>(b.y + b.h, kH);
    if (x1 > x0 && y1 > y0) {
        // The size is taken before clipping, so a backdrop that is mostly off the screen does not
        // pass for a small picture.
        const bool small = static_cast<double>(b.w) * b.h < kPickableShare * kW * kH;
        shown_.push_back({{x0, y0, x1 - x0, y1 - y0}, !picture.empty() && small});
    }
    // Children are walked even when the node's own box is empty or off the screen, as theirs may
    // not be.
    for (const eng::Node* child : node.getChildren()) collect(*child);
}

Monkey::Point Monkey::target(bool aimed) {
    if (!aimed || shown_.empty()) return anywhere();
    // Each box is equally likely whatever its size, so a small button is hit as often as a
    // backdrop.
    return inside(shown_[random_.below(shown_.size())].box);
}

bool Monkey::followHint(Command& c) {
    // An old trail alone is not enough: some hint must be visible now. This also keeps below()
    // from being called with 0 further down.
    if (hints_.empty()) return false;
    // The two places of the trail farthest apart are the ends of the hand's way.
    size_t from = 0, to = 0;
    double farthest = 0;
    for (size_t i = 0; i < handTrail_.size(); ++i) {
        for (size_t j = i + 1; j < handTrail_.size(); ++j) {
            const double dx = handTrail_[i].x - handTrail_[j].x,
                         dy = handTrail_[i].y - handTrail_[j].y;
            if (dx * dx + dy * dy > farthest) {
                farthest = dx * dx + dy * dy;
                from = i;
                to = j;
            }
        }
    }
    constexpr double kWayAtLeast = 30.0;
    // Distances are compared squared: places at (100, 100) and (400, 500) give 250000, well over
    // 900. With fewer than two places farthest stays 0 and a tap follows.
    if (farthest > kWayAtLeast * kWayAtLeast && random_.below(2) == 0) {
        // The trail does not tell which end the hand starts from, so both directions get an even
        // chance.
        if (random_.below(2) == 0) std::swap(from, to);
        // The hand seldom shows where its way begins: start on the middle of the smallest
        // picture there, which is what it carries.
        Point start = handTrail_[from];
        const Area* carried = nullptr;
        for (const Shown& sh : shown_) {
            const Area& a = sh.box;
            const bool there =
                start.x >= a.x && start.x <= a.x + a.w && start.y >= a.y && start.y <= a.y + a.h;
            if (sh.pickable && there && (!carried || a.w * a.h < carried->w * carried->h)) {
                carried = &a;
            }
        }
        if (carried) start = {carried->x + carried->w / 2, carried->y + carried->h / 2};
        c.kind = Kind::Drag;
        c.name = "drag";
        c.x = start.x;
        c.y = start.y;
        c.x2 = handTrail_[to].x;
        c.y2 = handTrail_[to].y;
        c.count = 20 + static_cast<int64_t>(random_.below(21));
        return true;
    }
    const Point& p = hints_[random_.below(hints_.size())];
    constexpr double kNear = 12.0;
    c.kind = Kind::Tap;
    c.name = "tap";
    // The jitter could leave the screen, so it is clamped: a hint at x = 5 with an offset of -12
    // is tapped at 0.
    c.x = std::clamp(p.x + random_.between(-kNear, kNear), 0.0, kW);
    c.y = std::clamp(p.y + random_.between(-kNear, kNear), 0.0, kH);
    return true;
}

bool Monkey::gesture(Command& c) {
    size_t pickable = 0;
    for (const Shown& s : shown_) pickable += s.pickable ? 1 : 0;
    if (shown_.empty()) return false;
    // The middle half of a box: a screen tests a point against a picture's box, or the box of
    // the picture under the finger against its goal's.
    auto middle = [](const Area& a) {
        // A box at (0, 0) of 100 by 40 gives (25, 10) of 50 by 20.
        return Area{a.x + a.w / 4, a.y + a.h / 4, a.w / 2, a.h / 2};
    };
    if (pickable > 0 && random_.below(5) < 3) {
        size_t n = random_.below(pickable);
        const Shown* from = nullptr;
        for (const Shown& s : shown_) {
            // n goes down only on pickable entries, so n = 2 finds the third of them. The loop
            // runs on after the hit, but n has wrapped to a huge value and does not match again.
            if (s.pickable && n-- == 0) from = &s;
        }
        // The goal may be any shown box, also one without a picture or the one picked up.
        const Shown& onto = shown_[random_.below(shown_.size())];
        const Point a = inside(middle(from->box));
        const Point b = inside(middle(onto.box));
        c.kind = Kind::Drag;
        c.name = "drag";
        c.x = a.x;
        c.y = a.y;
        c.x2 = b.x;
        c.y2 = b.y;
        c.count = 8 + static_cast<int64_t>(random_.below(33));
        return true;
    }
    const Area& over = shown_[random_.below(shown_.size())].box;
    const Point p = inside(middle(over));
    c.kind = Kind::Rub;
    c.name = "rub";
    c.x = p.x;
    c.y = p.y;
    // A rub's second pair is a signed reach, not an end point. It is held to half the box and to
    // 80 at most: a box of 100 by 400 allows 50 across and 80 down.
    const double dx = std::min(over.w / 2, 80.0), dy = std::min(over.h / 2, 80.0);
    c.x2 = random_.between(-dx, dx);
    c.y2 = random_.between(-dy, dy);
    c.count = 20 + static_cast<int64_t>(random_.below(181));
    return true;
}

Command Monkey::nextCommand() {
    Command c;
    // Back keys are rare: each opens the leave-level popup (where the next taps are as likely
    // to leave as to stay), and on the title one ends the program.
    if (random_.below(10000) < kBackKeysIn10000) {
        c.kind = Kind::Key;
        c.name = "key";
        c.id = eng::kKeyBack;
        return c;
    }
    // One roll shares out the kinds: 0 to 39 tap, 40 to 61 drag, 62 to 71 rub, 72 to 99 wait.
    const uint64_t roll = random_.below(100);
    if (roll >= 72) {
        c.kind = Kind::Frames;
        c.name = "frames";
        c.count = 1 + static_cast<int64_t>(random_.below(30));  // up to half a second
        return c;
    }
    // collect() only appends, so the lists are emptied first. Waits and back keys return before
    // this and leave the hand's trail as it was.
    shown_.clear();
    hints_.clear();
    avoid_.clear();
    const eng::Scene* s = eng::Director::instance().getRunningScene();
    // Places seen on another scene would make a false way for the hand.
    if (s != trailScene_) handTrail_.clear();
    trailScene_ = s;
    if (s) collect(*s);
    const bool aimed = random_.below(2) == 0;
    // A quarter of the touches try the hint first and then a gesture, whatever kind was rolled.
    // Both leave c untouched when they return false, so the rolled kind can still be filled in
    // below.
    if (aimed && random_.below(2) == 0 && (followHint(c) || gesture(c))) return c;
    if (roll < 40) {
        c.kind = Kind::Tap;
        c.name = "tap";
        const Point p = target(aimed);
        c.x = p.x;
        c.y = p.y;
    } else if (roll < 62) {
        c.kind = Kind::Drag;
        c.name = "drag";
        // Two statements keep the draws for the start before those for the end.
        const Point a = target(aimed);
        const Point b = target(aimed);
        c.x = a.x;
        c.y = a.y;
        c.x2 = b.x;
        c.y2 = b.y;
        c.count = 4 + static_cast<int64_t>(random_.below(37));
    } else {
        c.kind = Kind::Rub;
        c.name = "rub";
        const Point p = target(aimed);
        c.x = p.x;
        c.y = p.y;
        c.x2 = random_.between(-80, 80);
        c.y2 = random_.between(-80, 80);
        c.count = 10 + static_cast<int64_t>(random_.below(291));
    }
    return c;
}

MonkeySummary Monkey::run(int64_t events) {
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < events && !runner_.outputLost(); ++i) {
        // Tested before the event, not after it: a program ended by the very last event is left
        // ended and adds no restart.
        if (runner_.host().ended()) {
            relaunch_();
            ++sum_.restarts;
        }
        Fields ignored;
        runner_.execute(nextCommand(), ignored);
        ++sum_.events;
    }
    // Time adds up like the events do, so several runs without startCount() between them give one
    // total.
    sum_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return sum_;
}

}  // namespace app
