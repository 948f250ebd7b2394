// The roads through breakfast: chapter 3 opens the hub from the between-chapter loading screen,
// the party orders, every cooking scene is played to its pop, and NEXT leads to chapter 4.
#include "breakfast_support.h"
#include "game/breakfast/FoodCharacterView.h"
#include "game/services/GameState.h"
#include "game/services/coin_panal.h"
#include "game/shell/Loading_AD.h"

namespace breakfast_test {
namespace {

constexpr eng::Vec2 kBubble1Middle{493.07043f, 598.00037f};
constexpr eng::Vec2 kBubble2Middle{816.6762f, 616.00037f};
constexpr eng::Vec2 kNext{50.f, 480.f};

class BreakfastRoadTest : public BreakfastTest {
  protected:
    // Chapter 3 for a party, its dishes pinned.
    void chapterThree(int kind, int lead, int dish1, int dish2) {
        whichlevelSelect = kind;
        charcterSelction = lead;
        if (kind != 1) pin(1, 2, lead);
        pin(1, 3, dish1);
        pin(1, 3, dish2);
        LEVELNO = 3;
        bareEngine();
        run(&Loading_AD::createScene);
        seconds(7.2);
        ASSERT_EQ(screen(), "FoodCharacterView");
        start = now();
    }
    // Taps a bubble once taps are taken, plays its cooking scene to the pop.
    void order(eng::Vec2 bubble, double at, const char* scene) {
        runTo(at);
        const double hubTime = since();
        tap(bubble);
        ASSERT_EQ(screen(), scene);
        cook();
        ASSERT_EQ(screen(), "FoodCharacterView") << scene;
        EXPECT_EQ(changes.back(), "pop FoodCharacterView 1");
        start = now() - hubTime;  // the hub's clock stood still meanwhile
    }
    void leaveThroughNext() {
        seconds(0.6);
        EXPECT_EQ(playedCount("cheer.mp3"), 1);
        ASSERT_EQ(coin_FoodThinking_View->NextButton->getPosition(), kNext);
        tap(kNext);
        seconds(0.5);
        EXPECT_EQ(screen(), "Loading_AD");
        EXPECT_EQ(LEVELNO, 4);
    }
};

TEST_F(BreakfastRoadTest, SingleGuestCooksItsDishAndLeavesThroughNext) {
    chapterThree(1, 4, 1, 1);
    order(kBubble1Middle, 3.85, "FoodView1");
    EXPECT_EQ(playedCount("cheer.mp3"), 0);
    leaveThroughNext();
}

TEST_F(BreakfastRoadTest, FamilyCooksBothDishesAndLeavesThroughNext) {
    chapterThree(3, 1, 2, 3);
    order(kBubble1Middle, 3.85, "FoodView2");
    EXPECT_EQ(layer<FoodCharacterView>()->familyReturns, 1);
    order(kBubble2Middle, 5.35, "FoodView3");
    EXPECT_EQ(layer<FoodCharacterView>()->familyReturns, 2);
    leaveThroughNext();
}

}  // namespace
}  // namespace breakfast_test
