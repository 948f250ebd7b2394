// The hint follower on a screen of its own: it taps what the hand points at, carries what the
// hand's way begins on, and when the zone that counts is not drawn it says where that zone lies.
#include "app/follower.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/engine_host.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "follower_probe.h"
#include "game/services/Hand_Indication.h"

namespace {

// A screen with one picture and one invisible box; a tap (or, with carry, a drop) inside the
// box pops the screen.
class ProbeScreen : public eng::Layer {
  public:
    ProbeScreen(eng::Vec2 picture, eng::Rect zone, bool carry, eng::Vec2 heldAt, bool stays)
        : picture_(picture), zone_(zone), carry_(carry), heldAt_(heldAt), stays_(stays) {}
    const char* screenClass() const override { return "Probe"; }
    void describeState(std::vector<std::pair<std::string, int>>& out) const override {
        out.emplace_back("stage", 1);
    }
    bool init() override {
        item = addChild(eng::Sprite::create("probe_item.png"));
        item->setPosition(picture_);
        hints = addChild(Hand_Indication::create());
        auto l = eng::TouchListener::create();
        l->onTouchBegan = [this](const eng::Touch& t) {
            grabbed_ = item->getBoundingBox().containsPoint(t.getLocation());
            if (!carry_ && zone_.containsPoint(t.getLocation())) leave();
            return true;
        };
        l->onTouchMoved = [this](const eng::Touch& t) {
            if (grabbed_ && !stays_) item->setPosition(t.getLocation() + heldAt_);
        };
        l->onTouchEnded = [this](const eng::Touch& t) {
            const eng::Vec2 brought = stays_ ? t.getLocation() : item->getPosition();
            if (carry_ && grabbed_ && zone_.containsPoint(brought)) leave();
        };
        addTouchListener(std::move(l));
        return true;
    }
    void leave() {
        if (!left_) eng::Director::instance().popScene();
        left_ = true;
    }
    eng::Sprite* item = nullptr;
    Hand_Indication* hints = nullptr;

  private:
    eng::Vec2 picture_;
    eng::Rect zone_;
    bool carry_;
    eng::Vec2 heldAt_;
    bool stays_;
    bool grabbed_ = false;
    bool left_ = false;
};

struct ProbeCase {
    const char* name;
    eng::Vec2 picture;  // where the 64 x 64 picture stands
    eng::Rect zone;     // where the gesture counts
    bool carry;         // the hand travels from the picture to (700, 300)
    bool finishes;
    const char* failureNames;  // what a failure must say
    eng::Vec2 heldAt{};        // where the carried picture stands against the finger
    bool stays = false;        // the picture stays; what the finger brings to the zone is unseen
};

class FollowerTest : public follow::ProbeTest<ProbeCase> {};

TEST_P(FollowerTest, FinishesWhereWhatIsDrawnCovers) {
    const ProbeCase& c = GetParam();
    ProbeScreen* probe = nullptr;
    eng::Director::instance().pushScene([&probe, &c] {
        auto scene = eng::Scene::create();
        auto layer = eng::createNode<ProbeScreen>(c.picture, c.zone, c.carry, c.heldAt, c.stays);
        probe = layer.get();
        scene->addChild(std::move(layer));
        return scene;
    });
    host.runFrame();
    ASSERT_NE(probe, nullptr);
    if (c.carry)
        probe->hints->OneWayMove(c.picture, {700.f, 300.f}, 0, 0.f, 1.f, -1);
    else
        probe->hints->TapEffect(c.picture, 0.f, 1.f, -1, 0);

    expectFollowed(120, c.finishes, c.failureNames);
}

INSTANTIATE_TEST_SUITE_P(
    Probe, FollowerTest,
    testing::Values(
        ProbeCase{"TapOnTheDrawnPicture", {300, 300}, {280, 280, 40, 40}, false, true, ""},
        // The box that counts lies beside the picture, as a hit box that nothing draws.
        ProbeCase{"TapBesideThePicture",
                  {300, 300},
                  {340, 340, 30, 30},
                  false,
                  false,
                  "Probe stage 1: hand at (300, 300)"},
        ProbeCase{"CarriedOntoTheGoal", {300, 300}, {680, 280, 40, 40}, true, true, ""},
        // Held far below the finger, the picture leaves the screen at the first move and is
        // still brought to the goal.
        ProbeCase{
            "CarriedFromOffTheScreen", {300, 300}, {680, 280, 40, 40}, true, true, "", {0, -360}},
        ProbeCase{"DraggedFromAPictureThatStays",
                  {300, 300},
                  {680, 280, 40, 40},
                  true,
                  true,
                  "",
                  {},
                  true},
        ProbeCase{"CarriedShortOfTheGoal",
                  {300, 300},
                  {760, 280, 40, 40},
                  true,
                  false,
                  "hand from (300, 300) to (700, 300)"}),
    [](const testing::TestParamInfo<ProbeCase>& i) { return std::string(i.param.name); });

}  // namespace
