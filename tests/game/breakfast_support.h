// Set-up shared by the breakfast tests: the shell's headless fixture with the random draws
// pinned, a plain screen that stands below a pushed scene, the clock counted from the push, and
// the finger's gestures.
#pragma once

#include <span>
#include <string>

#include "arrival_support.h"
#include "engine/sprite.h"
#include "game/breakfast/FoodView1.h"
#include "game/breakfast/FoodView2.h"
#include "game/breakfast/FoodView3.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"

namespace breakfast_test {

// One gesture of a recipe's chain at its earliest: `wait` seconds after the previous one (after
// the push for the first) a drag from the live place of `part` (from `from` when part is -1) to
// `to`; a tap when the two are one point.
struct Gesture {
    double wait;
    int part;
    eng::Vec2 from, to;
};

// Fried egg: the egg, then the clock 3.7 s on; the pan; two slices; the glass; the button; the
// glass back.
inline constexpr eng::Vec2 kButton{838.31f, 408.00034f};
inline constexpr Gesture kFriedEgg[] = {
    {0.7, -1, {800.4508f, 267.60028f}, {305.5774f, 458.40033f}},
    {9.7, -1, {420.f, 230.f}, {803.1551f, 244.80023f}},
    {2.8, -1, {256.9013f, 274.80026f}, {908.6198f, 258.00024f}},
    {0.8, -1, {278.53513f, 244.80023f}, {908.6198f, 258.00024f}},
    {2.9, -1, {341.6337f, 271.20026f}, {759.88745f, 345.6003f}},
    {0.7, -1, kButton, kButton},
    {3.3, -1, {749.07056f, 298.80026f}, {341.6337f, 271.20026f}},
};
inline constexpr double kFriedEggEnd = 2.8;  // from the last gesture to the pop

// Toast: two slices into the toaster, then the clock 1.5 s on; both toasts onto plate A; one to
// plate B; four tomato slices; the leaf; the top toast; the kettle's spout over the cup.
inline constexpr eng::Vec2 kToasterMarker1{264.11258f, 382.80032f};
inline constexpr eng::Vec2 kToasterMarker2{262.30975f, 446.40036f};
inline constexpr eng::Vec2 kPlateA{764.3944f, 248.40022f};
inline constexpr eng::Vec2 kPlateB{260.50696f, 248.40022f};
inline constexpr eng::Vec2 kSlots[] = {{290.25342f, 316.80026f},
                                       {293.85907f, 229.20027f},
                                       {228.05623f, 315.60028f},
                                       {233.46468f, 236.4002f}};
inline constexpr eng::Vec2 kSliceHome[] = {{708.5071f, 289.20026f},
                                           {834.70435f, 291.60028f},
                                           {710.31f, 229.20027f},
                                           {811.2677f, 219.60025f}};
inline constexpr eng::Vec2 kLeafTargetFinger{260.50696f, 288.40022f};
inline constexpr eng::Vec2 kKettleHome{339.83096f, 339.6003f};
inline constexpr eng::Vec2 kKettleSpoutOnCup{583.f, 254.4f};
inline constexpr Gesture kToast[] = {
    {0.7, FoodView1::Bread2, {}, kToasterMarker2}, {0.5, FoodView1::Bread1, {}, kToasterMarker1},
    {7.3, FoodView1::Bread1, {}, kPlateA},         {0.5, FoodView1::Bread2, {}, kPlateA},
    {1.9, FoodView1::Bread2, {}, kPlateB},         {2.1, -1, kSliceHome[2], kSlots[0]},
    {0.5, -1, kSliceHome[0], kSlots[1]},           {0.5, -1, kSliceHome[3], kSlots[2]},
    {0.5, -1, kSliceHome[1], kSlots[3]},           {1.9, FoodView1::Leaf, {}, kLeafTargetFinger},
    {1.9, FoodView1::Bread1, {}, kPlateB},         {3.3, -1, kKettleHome, kKettleSpoutOnCup},
};
inline constexpr double kToastEnd = 6.9;

// Pancake: the bowl, back 4 s later and the clock 0.7 s after that; the pan; the bottle; the jug.
inline constexpr Gesture kPancake[] = {
    {0.7, -1, {798.64795f, 254.40022f}, {305.5774f, 458.40033f}},
    {10.7, -1, {420.f, 230.f}, {803.1551f, 244.80023f}},
    {2.4, -1, {283.94357f, 284.4003f}, {803.1551f, 244.80023f}},
    {6.0, -1, {805.85925f, 300.0003f}, {341.63373f, 331.20026f}},
};
inline constexpr double kPancakeEnd = 7.4;

// Stands below a pushed cooking scene the way the room or the hub does.
class Below : public eng::Layer {
  public:
    static std::unique_ptr<Below> create() { return eng::createNode<Below>(); }
    const char* screenClass() const override { return "Below"; }
};

class BreakfastTest : public arrival_test::ArrivalTest {
  protected:
    // A scene pushed over the plain screen; the clock counts from the frame it enters.
    template <class Factory>
    void pushOverBelow(Factory factory) {
        bareEngine();
        run(&makeScreenScene<Below>);
        frames(1);
        d.pushScene(factory);
        frames(1);
        start = now();
        clearRecords();
    }
    double since() const { return now() - start; }
    // Runs frames until t seconds have passed since the push.
    void runTo(double t) {
        while (since() + 1e-9 < t) frames(1);
    }

    // Down at from and a move to `to` in one frame (a drop happens the moment the boxes meet),
    // then the finger lifts in the next.
    void carry(eng::Vec2 from, eng::Vec2 to) {
        down(from);
        move(to);
        frames(1);
        up(to);
        frames(1);
    }
    // The finger goes down at from, moves to `to` and lifts there (no frame in between).
    void fling(eng::Vec2 from, eng::Vec2 to) {
        down(from);
        move(to);
        up(to);
        frames(1);
    }
    bool playedBetween(const std::string& file, uint64_t fromFrame) const {
        for (const auto& c : eng::Audio::instance().calls()) {
            if (c.op == "play" && c.file == file && c.frame >= fromFrame) return true;
        }
        return false;
    }
    // The frame of the first call op (with file, when given), or 0.
    uint64_t frameOf(const std::string& op, const std::string& file = "") const {
        for (const auto& c : eng::Audio::instance().calls()) {
            if (c.op == op && (file.empty() || c.file == file)) return c.frame;
        }
        return 0;
    }
    double secondsAt(uint64_t frame) const { return static_cast<double>(frame) / 60.0 - start; }

    // Plays the gesture on the running scene.
    template <class Scene>
    void gesture(const Gesture& g) {
        eng::Vec2 from = g.from;
        if (g.part >= 0) {
            from = layer<Scene>()->item(static_cast<typename Scene::Part>(g.part))->getPosition();
        }
        if (from == g.to) {
            tap(from);
        } else {
            carry(from, g.to);
        }
    }
    // Plays gestures [first, last) of a chain, each at its earliest after `after` (the previous
    // gesture's time); returns the time of the last one.
    template <class Scene>
    double play(std::span<const Gesture> chain, size_t first, size_t last, double after) {
        for (size_t k = first; k < last; ++k) {
            runTo(after + chain[k].wait + 0.04);
            after = since();
            gesture<Scene>(chain[k]);
        }
        return after;
    }
    // Plays the running cooking scene to its pop.
    void cook() {
        const std::string name = screen();
        start = now();
        double last = 0.0, end = 0.0;
        if (name == "FoodView1") {
            last = play<FoodView1>(kToast, 0, std::size(kToast), 0.0);
            end = kToastEnd;
        } else if (name == "FoodView2") {
            last = play<FoodView2>(kFriedEgg, 0, std::size(kFriedEgg), 0.0);
            end = kFriedEggEnd;
        } else if (name == "FoodView3") {
            last = play<FoodView3>(kPancake, 0, std::size(kPancake), 0.0);
            end = kPancakeEnd;
        }
        runTo(last + end + 0.1);
    }

    double start = 0.0;
};

// A cooking scene pushed over the plain screen, with its items by part.
template <class Scene>
class CookingTest : public BreakfastTest {
  protected:
    void SetUp() override {
        BreakfastTest::SetUp();
        pushOverBelow(&Scene::createScene);
        scene = layer<Scene>();
        ASSERT_NE(scene, nullptr);
    }
    eng::Vec2 pos(typename Scene::Part p) const { return scene->item(p)->getPosition(); }
    void gesture(const Gesture& g) { BreakfastTest::gesture<Scene>(g); }
    double play(std::span<const Gesture> chain, size_t first, size_t last, double after) {
        return BreakfastTest::play<Scene>(chain, first, last, after);
    }
    Scene* scene = nullptr;
};

}  // namespace breakfast_test
