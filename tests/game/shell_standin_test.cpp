// The stand-ins of the screens that later parts of the day bring: each shows its name, has its
// overlay in its place, and leaves the way its screen leaves.
#include <set>
#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "game/breakfast/FoodCharacterView.h"
#include "game/breakfast/FoodView3.h"
#include "game/room/DummyLevel.h"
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
                                      "Swimming_Pool",   "LaundryView"};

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
        {&FoodView3::createScene,
         "FoodView3",
         &coin_Food3_View,
         51,
         {755.f, 704.f},
         "RoomCleaningView"},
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

TEST_F(StandInTest, CookingScenesMarkTheirDishBeforeTheyPop) {
    bareEngine();
    run(&RoomCleaningView::createScene);
    d.pushScene(&FoodView3::createScene);
    frames(1);
    tap(kMiddle);
    EXPECT_EQ(FoodViewCmplt[1], 1);
    EXPECT_EQ(FoodViewCmplt[0] + FoodViewCmplt[2], 0);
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

TEST_F(StandInTest, RoomOpensEachWishInTurnThenNothing) {
    bareEngine();
    run(&RoomCleaningView::createScene);
    frames(1);
    const char* wishes[] = {"FoodView2",       "Aquarium_view", "FoodView1",
                            "AcReparing_View", "Swimming_Pool", "LaundryView",
                            "Bathtub_view",    "FoodView3",     "Wash_Basin_view"};
    for (const char* wish : wishes) {
        clearRecords();
        tap(kMiddle);
        EXPECT_EQ(screen(), wish);
        EXPECT_EQ(adCalls(), std::vector<std::string>({"interstitialAd"}));
        // The activity leaves: a stand-in on a tap, a built screen when asked to.
        if (kBuilt.count(wish)) {
            d.popScene();
            frames(1);
        } else {
            tap(kMiddle);
        }
        ASSERT_EQ(screen(), "RoomCleaningView");
    }
    tap(kMiddle);
    EXPECT_EQ(screen(), "CampFireView");
    EXPECT_EQ(poprandom, 10);
    d.replaceScene(&Level_Screen::createScene);  // the camp fire's own end
    frames(1);
    EXPECT_EQ(screen(), "Level_Screen");
    EXPECT_EQ(d.sceneDepth(), 2u);  // the room stays paused beneath
}

TEST_F(StandInTest, RoomOverlayFollowsTheBed) {
    bareEngine();
    for (int bed : {1, 2, 3, 4}) {
        Which_bed = bed;
        d.reset();
        bareEngine();
        run(&RoomCleaningView::createScene);
        const eng::Vec2 expected = bed >= 3 ? eng::Vec2{55.f, 620.f} : eng::Vec2{978.f, 620.f};
        EXPECT_EQ(coin_RoomCleaningView_View->LevelButton->getPosition(), expected) << bed;
    }
}

TEST_F(StandInTest, RoomChooserOpensTheRoomAndIgnoresTheBackKey) {
    bareEngine();
    run(&DummyLevel::createScene);
    seconds(2.0);
    key(eng::kKeyBack);
    EXPECT_EQ(open_check, 0);
    EXPECT_EQ(layer<DummyLevel>()->getScaleY(), 1.f);
    tap(kMiddle);
    EXPECT_EQ(screen(), "RoomCleaningView");
}

}  // namespace
}  // namespace shell_test
