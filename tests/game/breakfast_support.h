// Set-up shared by the breakfast tests: the shell's headless fixture with the random draws
// pinned, a plain screen that stands below a pushed scene, the clock counted from the push, and
// the finger's gestures.
#pragma once

#include <string>

#include "arrival_support.h"
#include "engine/sprite.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"

namespace breakfast_test {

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
    Scene* scene = nullptr;
};

}  // namespace breakfast_test
