// On every fixture screen a tap on the first tool does nothing while it arrives and for 0.6 s
// after a snap back, and the same tap afterwards takes it.
#include "fixtures_support.h"
#include "game/fixtures/AcReparing_View.h"
#include "game/fixtures/Aquarium_view.h"
#include "game/fixtures/Bathtub_view.h"
#include "game/fixtures/Wash_Basin_view.h"

namespace fixtures_test {
namespace {

using FixtureLocksTest = FixtureTest;

TEST_F(FixtureLocksTest, TheFirstToolWaitsOutItsArrivalAndItsSnapBack) {
    struct Case {
        const char* name;
        eng::SceneFactory factory;
        eng::Vec2 tool;
    };
    const Case cases[] = {
        {"Wash_Basin_view", &Wash_Basin_view::createScene, {911.f, 187.f}},
        {"Bathtub_view", &Bathtub_view::createScene, {924.f, 162.f}},
        {"AcReparing_View", &AcReparing_View::createScene, {878.f, 187.f}},
        {"Aquarium_view", &Aquarium_view::createScene, {911.f, 139.f}},
    };
    for (const Case& c : cases) {
        d.reset();
        resetGameState();
        FixtureTest::SetUp();
        d.pushScene(c.factory);
        frames(1);
        auto* s = layer<ActivityView>();
        ASSERT_NE(s, nullptr) << c.name;
        seconds(0.9);
        tap(c.tool);
        EXPECT_EQ(s->stage, 0) << c.name;
        seconds(0.1);
        press(c.tool);
        EXPECT_EQ(s->stage, 2) << c.name;
        release(c.tool);
        EXPECT_EQ(s->stage, 1) << c.name;
        seconds(0.5);
        tap(c.tool);
        EXPECT_EQ(s->stage, 1) << c.name;
        seconds(0.1);
        press(c.tool);
        EXPECT_EQ(s->stage, 2) << c.name;
    }
}

}  // namespace
}  // namespace fixtures_test
