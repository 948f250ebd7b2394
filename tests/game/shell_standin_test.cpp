// The stand-ins of the screens that later parts of the day bring: each shows its name, has its
// overlay in its place, and leaves the way its screen leaves.
#include <set>
#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "game/breakfast/FoodCharacterView.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/Hand_Indication.h"
#include "game/services/StandInView.h"
#include "game/services/coin_panal.h"
#include "game/shell/Level_Screen.h"
#include "shell_support.h"

namespace shell_test {
namespace {

using StandInTest = ShellTest;
constexpr eng::Vec2 kMiddle{512.f, 384.f};
// Screens of the wish chain that are no stand-ins any more.
const std::set<std::string> kBuilt = {"Aquarium_view",   "AcReparing_View", "Bathtub_view",
                                      "Wash_Basin_view", "FoodView2",       "FoodView1",
                                      "FoodView3",       "Swimming_Pool",   "LaundryView"};

TEST_F(StandInTest, EachShowsItsNameAndLeavesItsWay) {
    using Factory = std::unique_ptr<eng::Scene> (*)();
    struct Case {
        Factory factory;
        const char* name;
        coin_panal** overlay;
        int depth;
        eng::Vec2 level;
        const char* after;  // the screen on top after a tap in the middle
    };
    const Case cases[] = {
        {&FoodCharacterView::createScene,
         "FoodCharacterView",
         &coin_FoodThinking_View,
         51,
         {50.f, 680.f},
         "FoodCharacterView"},
    };
    for (const Case& c : cases) {
        d.reset();
        resetGameState();
        bareEngine();
        run(&RoomCleaningView::createScene);
        d.pushScene(c.factory);
        frames(1);
        ASSERT_EQ(screen(), c.name);
        auto* s = layer<StandInView>();
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->nameLabel->getString(), c.name);
        ASSERT_NE(*c.overlay, nullptr) << c.name;
        EXPECT_EQ((*c.overlay)->getLocalZOrder(), c.depth) << c.name;
        EXPECT_EQ((*c.overlay)->LevelButton->getPosition(), c.level) << c.name;
        tap(kMiddle);
        EXPECT_EQ(screen(), c.after) << c.name;
    }
}

TEST_F(StandInTest, BreakfastHubBringsNextOnScreenAndNeverLeaves) {
    bareEngine();
    run(&FoodCharacterView::createScene);
    frames(1);
    tap(kMiddle);
    EXPECT_EQ(coin_FoodThinking_View->NextButton->getPosition(), (eng::Vec2{50.f, 480.f}));
    seconds(5.0);
    EXPECT_EQ(screen(), "FoodCharacterView");
    tap({50.f, 480.f});
    seconds(0.4);
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(screen(), "Loading_AD");
}

}  // namespace
}  // namespace shell_test
