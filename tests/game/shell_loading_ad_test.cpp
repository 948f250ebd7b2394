// The between-chapter loading screen.
#include <limits>

#include "engine/label.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/shell/Loading_AD.h"
#include "shell_support.h"

namespace shell_test {
namespace {

// The bare engine is set up before any screen, and open sets LEVELNO before the scene is made, so
// the count is in place whenever the screen reads it.
class LoadingAdTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        bareEngine();
    }
    Loading_AD* open(int levelNo) {
        LEVELNO = levelNo;
        run(&Loading_AD::createScene);
        return layer<Loading_AD>();
    }
};

TEST_F(LoadingAdTest, ChapterCountsPastSixStartOver) {
    struct Case {
        int levelNo;
        int chapter;
    };
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // The ends of int as well: (2^31 - 2) and (-2^31 - 1) leave 0 and 3 by six.
    for (const Case& c : {Case{1, 1}, Case{6, 6}, Case{7, 1}, Case{12, 6}, Case{13, 1}, Case{20, 2},
                          Case{0, 6}, Case{-1, 5}, Case{kMax, 1}, Case{kMin, 4}}) {
        // The count less one is taken modulo six and one is added: 20 gives 19, which leaves 1, so
        // chapter 2. A count of 0 gives -1, which must leave 5 and so chapter 6, where the plain %
        // of C++ would leave -1.
        EXPECT_EQ(Loading_AD::chapterFor(c.levelNo), c.chapter) << c.levelNo;
    }
}

TEST_F(LoadingAdTest, RectangleAdAtOnceFrameSlidesInAtOneSecond) {
    auto* l = open(1);
    EXPECT_EQ(adCalls(), std::vector<std::string>({"hideBanner", "showRectangleBanner"}));
    EXPECT_EQ(ads->calls().back().args, std::vector<int>({1}));
    EXPECT_EQ(l->barFrame->getPosition(), (eng::Vec2{-384.f, 90.37f}));
    // The frame has not moved at 1 s and has arrived by 1.5 s, 896 units to the right and 80 up.
    seconds(1.0);
    EXPECT_EQ(l->barFrame->getPosition(), (eng::Vec2{-384.f, 90.37f}));
    seconds(0.5);
    EXPECT_EQ(l->barFrame->getPosition(), (eng::Vec2{512.f, 170.37f}));
    EXPECT_EQ(l->getScaleY(), 1.f);  // no banner fit here
    EXPECT_EQ(adCount("bannerHeight"), 0);
}

TEST_F(LoadingAdTest, LabelsCountUpInTwosThenTheChapterOpens) {
    auto* l = open(4);
    seconds(2.0);
    EXPECT_TRUE(l->loadingText->isVisible());
    EXPECT_FALSE(l->numberLabel->isVisible());
    frames(2);  // the dots come with the frame after the start
    EXPECT_TRUE(l->dots[0]->isVisible());
    EXPECT_FALSE(l->dots[1]->isVisible());
    seconds(0.1);
    EXPECT_TRUE(l->numberLabel->isVisible());
    EXPECT_TRUE(l->percentLabel->isVisible());
    // Fifty steps of two fill the bar between 2 s and 7 s, so a step lasts 0.1 s.
    EXPECT_EQ(l->numberLabel->getString(), "2");
    seconds(0.5);  // 0.6 s into the cycle
    EXPECT_TRUE(l->dots[1]->isVisible());
    EXPECT_FALSE(l->dots[2]->isVisible());
    seconds(0.5);
    EXPECT_TRUE(l->dots[2]->isVisible());
    seconds(0.5);  // 1.6 s: all out
    EXPECT_FALSE(l->dots[0]->isVisible() || l->dots[1]->isVisible() || l->dots[2]->isVisible());
    // Waiting for the rest up to 7 s on the clock keeps the single frames run above from adding
    // up.
    seconds(7.0 - now());
    EXPECT_EQ(l->numberLabel->getString(), "100");
    EXPECT_FLOAT_EQ(l->bar->getPercentage(), 100.f);
    EXPECT_EQ(screen(), "Loading_AD");
    clearRecords();
    seconds(0.1);
    EXPECT_EQ(adCalls(),
              std::vector<std::string>({"rectangleBannerHide", "bannerAdTop", "interstitialAd"}));
    EXPECT_EQ(screen(), "DummyLevel");
    // The entry ends with the scene depth after the change: the chapter takes the loading screen's
    // place and is not pushed over it.
    EXPECT_EQ(changes, std::vector<std::string>({"replace DummyLevel 1"}));
}

TEST_F(LoadingAdTest, ASeventhChapterOpensTheFirstAgain) {
    open(7);
    seconds(7.1);
    EXPECT_EQ(screen(), "ReceptionView");
    // Only the choice of chapter wraps round; the count itself stays at 7.
    EXPECT_EQ(LEVELNO, 7);
}

TEST_F(LoadingAdTest, MoreGamesEveryTapAndNoKey) {
    open(1);
    frames(1);
    tap({943.77f, 90.f});
    tap({943.77f, 90.f});
    // This tap misses the button, so the counts below stay at two.
    tap({512.f, 600.f});
    EXPECT_EQ(adCount("moreApps"), 2);
    EXPECT_EQ(playedCount("button_touch123.mp3"), 2);
    key(eng::kKeyBack);
    seconds(2.0);
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(d.isPaused());
}

}  // namespace
}  // namespace shell_test
