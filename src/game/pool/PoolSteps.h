// The rows the pool is played from: references to its nodes, timeline cues, drag steps and tap
// steps. The touch handlers and the timeline runner read only these.
#pragma once

#include <cstdint>
#include <span>

#include "engine/geometry.h"
#include "game/pool/Swimming_Pool.h"

namespace pool {

using P = Swimming_Pool;

// A node of the scene: a member, a numbered sprite (number 0: every sprite of the group), or one
// of the step's own items (its tool, its wish icon, the next item and icon).
struct Ref {
    enum class Kind : uint8_t { None, One, Many, Node, Bar, Tool, Icon, Next, NextIcon };
    Kind kind = Kind::None;
    eng::Sprite* P::*one = nullptr;
    P::Group P::*many = nullptr;
    int index = 0;
    eng::Node* P::*node = nullptr;
    eng::ProgressBar* P::*bar = nullptr;
};
constexpr Ref S(eng::Sprite* P::*m) {
    return {.kind = Ref::Kind::One, .one = m};
}
constexpr Ref G(P::Group P::*m, int index = 0) {
    return {.kind = Ref::Kind::Many, .many = m, .index = index};
}
constexpr Ref N(eng::Node* P::*m) {
    return {.kind = Ref::Kind::Node, .node = m};
}
constexpr Ref B(eng::ProgressBar* P::*m) {
    return {.kind = Ref::Kind::Bar, .bar = m};
}
inline constexpr Ref kTool{.kind = Ref::Kind::Tool};
inline constexpr Ref kIcon{.kind = Ref::Kind::Icon};
inline constexpr Ref kNext{.kind = Ref::Kind::Next};
inline constexpr Ref kNextIcon{.kind = Ref::Kind::NextIcon};

// A point of a cue: given, or read when the timeline starts (the tool's home, where the tool is
// now), or one of the step's own points.
enum class Pt : uint8_t { Fixed, Home, Here, Land, Splash, Burst, NextDrop, NextHint };
struct At {
    Pt pt = Pt::Fixed;
    eng::Vec2 p{};
    constexpr At() = default;
    constexpr At(eng::Vec2 v) : p(v) {}
    constexpr At(Pt which) : pt(which) {}
    constexpr At(float x, float y) : p{x, y} {}
};

// The values a shared timeline takes from its step (the drinks, the rings, the two cracks).
struct Params {
    Ref icon{}, next{}, nextIcon{};
    eng::Vec2 land{}, splash{}, burst{}, nextDrop{}, nextHint{};
    int nextStage = 0;
    int index = 0;  // the crack or marker the step works on
};

enum class Ease : uint8_t { None, In, Out, InOut };

enum class Op : uint8_t {
    MoveBy,       // dur, by, ease
    MoveTo,       // dur, to, ease
    JumpTo,       // dur, to, height x, n jumps
    JumpInPlace,  // dur, height x, n jumps
    ScaleTo,      // dur, scale x, ease
    RotateBy,     // dur, by x
    FadeTo,       // dur, opacity n
    Show,
    Hide,
    Put,       // set position now
    Z,         // local z n
    Sound,     // file
    Call,      // one-shot member callback
    Repeat,    // member callback every dur, n repeats
    Stage,     // n (-1: the step's next stage)
    Particle,  // hint layer's burst at `at`, scale x, delay dur, file
    Hint,      // hint layer's drag from `at` to `to`, delay dur
    HideHand,
    Arrow,      // marker n (-1: the step's) bobs at `at` after dur
    HideArrow,  // marker n (-1: the step's)
    Target,     // dropTarget to `at`, scale x
    Effect,     // a new particle system file at `at`, scale x, z n, kept in effectParticle
    Progress,   // progress-to x % in dur
    Frames,     // endless frame animation of file pattern 1..n, dur a frame
    Pointer,    // the scene's hand: mode n from `at` to `to` (mode 2 bobs on `at`), after t
    End,        // the closing celebration and the pop
};

struct Cue {
    float t = 0.f;
    Op op = Op::Sound;
    Ref ref{};
    At at{};
    At to{};
    float dur = 0.f;
    float x = 0.f;
    int n = 0;
    Ease ease = Ease::None;
    const char* file = nullptr;
    void (P::*call)(float) = nullptr;
};

// --- cue builders, so a timeline reads as the steps it plays ---
constexpr Cue cue(float t, Op op, Ref ref = {}, At at = {}, At to = {}, float dur = 0.f,
                  float x = 0.f, int n = 0, Ease ease = Ease::None, const char* file = nullptr,
                  void (P::*call)(float) = nullptr) {
    Cue c;
    c.t = t;
    c.op = op;
    c.ref = ref;
    c.at = at;
    c.to = to;
    c.dur = dur;
    c.x = x;
    c.n = n;
    c.ease = ease;
    c.file = file;
    c.call = call;
    return c;
}
constexpr Cue moveBy(float t, Ref r, float dur, eng::Vec2 by, Ease e = Ease::None) {
    return cue(t, Op::MoveBy, r, by, {}, dur, 0.f, 0, e);
}
constexpr Cue moveTo(float t, Ref r, float dur, At to, Ease e = Ease::None) {
    return cue(t, Op::MoveTo, r, to, {}, dur, 0.f, 0, e);
}
constexpr Cue jumpTo(float t, Ref r, float dur, At to, float height, int jumps = 1) {
    return cue(t, Op::JumpTo, r, to, {}, dur, height, jumps);
}
constexpr Cue jumpInPlace(float t, Ref r, float dur, float height, int jumps = 1) {
    return cue(t, Op::JumpInPlace, r, {}, {}, dur, height, jumps);
}
constexpr Cue scaleTo(float t, Ref r, float dur, float s, Ease e = Ease::None) {
    return cue(t, Op::ScaleTo, r, {}, {}, dur, s, 0, e);
}
// An icon or a popup grows from nothing with back-out easing.
constexpr Cue grow(float t, Ref r, float dur = 1.f) {
    return scaleTo(t, r, dur, 1.f, Ease::Out);
}
constexpr Cue rotateBy(float t, Ref r, float dur, float by) {
    return cue(t, Op::RotateBy, r, {}, {}, dur, by);
}
constexpr Cue fadeTo(float t, Ref r, float dur, int opacity) {
    return cue(t, Op::FadeTo, r, {}, {}, dur, 0.f, opacity);
}
constexpr Cue show(float t, Ref r) {
    return cue(t, Op::Show, r);
}
constexpr Cue hide(float t, Ref r) {
    return cue(t, Op::Hide, r);
}
constexpr Cue put(float t, Ref r, At at) {
    return cue(t, Op::Put, r, at);
}
constexpr Cue z(float t, Ref r, int order) {
    return cue(t, Op::Z, r, {}, {}, 0.f, 0.f, order);
}
constexpr Cue sound(float t, const char* file) {
    return cue(t, Op::Sound, {}, {}, {}, 0.f, 0.f, 0, Ease::None, file);
}
constexpr Cue call(float t, void (P::*m)(float)) {
    return cue(t, Op::Call, {}, {}, {}, 0.f, 0.f, 0, Ease::None, nullptr, m);
}
constexpr Cue repeat(float t, void (P::*m)(float), float interval, int repeats) {
    return cue(t, Op::Repeat, {}, {}, {}, interval, 0.f, repeats, Ease::None, nullptr, m);
}
constexpr Cue stage(float t, int value = -1) {
    return cue(t, Op::Stage, {}, {}, {}, 0.f, 0.f, value);
}
constexpr Cue burst(float t, At at, float scale, float delay, const char* file = "Gen_Par.plist") {
    return cue(t, Op::Particle, {}, at, {}, delay, scale, 0, Ease::None, file);
}
constexpr Cue hint(float t, At from, At to, float delay) {
    return cue(t, Op::Hint, {}, from, to, delay);
}
constexpr Cue hideHand(float t) {
    return cue(t, Op::HideHand);
}
constexpr Cue arrow(float t, At at, int marker, float delay = 0.1f) {
    return cue(t, Op::Arrow, {}, at, {}, delay, 0.f, marker);
}
constexpr Cue hideArrow(float t, int marker) {
    return cue(t, Op::HideArrow, {}, {}, {}, 0.f, 0.f, marker);
}
constexpr Cue target(float t, At at, float scale = 1.f) {
    return cue(t, Op::Target, {}, at, {}, 0.f, scale);
}
constexpr Cue effect(float t, const char* file, At at, float scale, int order) {
    return cue(t, Op::Effect, {}, at, {}, 0.f, scale, order, Ease::None, file);
}
constexpr Cue progress(float t, Ref r, float dur, float percent) {
    return cue(t, Op::Progress, r, {}, {}, dur, percent);
}
constexpr Cue frames(float t, Ref r, const char* pattern, int count, float perFrame) {
    return cue(t, Op::Frames, r, {}, {}, perFrame, 0.f, count, Ease::None, pattern);
}
constexpr Cue pointerDrag(float t, eng::Vec2 from, eng::Vec2 to) {
    return cue(t, Op::Pointer, {}, from, to, 0.f, 0.f, 1);
}
constexpr Cue pointerTapAt(float t, eng::Vec2 at) {
    return cue(t, Op::Pointer, {}, at, {}, 0.f, 0.f, 2);
}
constexpr Cue end(float t) {
    return cue(t, Op::End);
}

// Which hint a pick-up puts away.
enum class Away : uint8_t { HintHand, Pointer };
// What a drag must reach: the tool's own box or its stand-in hit sprite against dropTarget, or
// nothing (the step's move hook decides).
enum class Drop : uint8_t { Tool, Hit, Hook };

// Wait at `wait`, picked at wait + 1, dropped at wait + 2, snapped back to wait.
struct DragStep {
    Ref tool{};
    int wait = 0;
    Away away = Away::HintHand;
    const char* tapSound = "button_touch123.mp3";
    uint8_t mark = 0;  // opacity the pick-up gives the tool; the drag then needs it (0: none)
    Ref companion{};   // follows the finger with the tool and returns home with it
    eng::Sprite* P::*hit = nullptr;
    eng::Vec2 offset{};  // of the hit sprite from the finger
    Drop drop = Drop::Tool;
    std::span<const Cue> success{};
    const Params* params = nullptr;
    bool hint = false;  // the snap-back shows the hint from hintFrom to hintTo after 0.5 s
    eng::Vec2 hintFrom{}, hintTo{};
    const char* loop = nullptr;  // looping sound, started paused by the pick-up
    P::Hook onPick = nullptr, onMove = nullptr, onRelease = nullptr;
};

// A tap on `target` while the stage is `wait` plays the timeline.
struct TapStep {
    Ref target{};
    int wait = 0;
    std::span<const Cue> timeline{};
    P::Hook then = nullptr;
};

// Places of the layout that later steps read again.
inline constexpr eng::Vec2 kLeafPlaces[6] = {{205.521f, 273.60025f}, {406.5352f, 339.6003f},
                                             {310.9858f, 176.4002f}, {577.80286f, 266.40027f},
                                             {581.4085f, 86.40017f}, {101.85899f, 214.80023f}};
inline constexpr eng::Vec2 kPatchBoxPlaces[4] = {{483.1549f, 242.40022f},
                                                 {68.506874f, 36.000187f},
                                                 {795.9438f, 325.2003f},
                                                 {710.31f, 32.400124f}};
inline constexpr eng::Vec2 kFarAway{2000.f, 2000.f};

// Each part of the pool's day gives its rows; the handlers test them in this order.
std::span<const DragStep> cleaningDrags();
std::span<const TapStep> cleaningTaps();
std::span<const DragStep> repairDrags();
std::span<const TapStep> repairTaps();
std::span<const DragStep> serviceDrags();

}  // namespace pool
