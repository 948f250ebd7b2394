// The ironing: the rubbing rule, the iron sound's period, the release, the fold taps of each
// cloth, the end, and the screen's create.
#include <algorithm>
#include <string>
#include <vector>

#include "laundry_support.h"

namespace laundry_test {
namespace {

class IroningTest : public LaundryTest {
  protected:
    // The ironing pushed over an empty scene, ready for the iron to be taken.
    void openIroning() {
        bareEngine();
        run([] { return eng::Scene::create(); });
        frames(1);
        d.pushScene(&IronView::createScene);
        frames(1);
        // The iron is locked at first; by 1.4 s it stands at its home and can be taken.
        seconds(1.4);
    }
    // Ids of the recorded audio calls of one kind, in call order. An empty file matches all files,
    // which lets a stop be compared with the play it ended.
    std::vector<unsigned> ids(const std::string& op, const std::string& file) const {
        std::vector<unsigned> out;
        for (const auto& c : eng::Audio::instance().calls()) {
            if (c.op == op && (file.empty() || c.file == file)) out.push_back(c.id);
        }
        return out;
    }
    // Reads clothNo on each call, so the point follows the screen from cloth to cloth.
    eng::Vec2 onCloth() { return at(ironing()->cloth[ironing()->clothNo]); }
};

constexpr eng::Vec2 kIronHome{914.0283f, 232.80023f};
constexpr eng::Vec2 kBarShown{973.52124f, 530.4004f};

TEST_F(IroningTest, TheShineFadesByOnePerEffectiveMoveAndThe227thIronsTheCloth) {
    openIroning();
    IronView* v = ironing();
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(at(v->iron), kIronHome);
    EXPECT_EQ(at(v->cloth[1]), (eng::Vec2{589.5211f, 393.60034f}));
    takeIron();
    EXPECT_EQ(v->stage, 1);
    EXPECT_EQ(playedCount("machine_button.mp3"), 1);

    // Away from the cloth the iron only moves.
    move({900.f, 150.f});
    // Touching the iron alone does not count: without contact with the cloth, shine and sound stay
    // as they were.
    frames(1);
    EXPECT_EQ(at(v->iron), (eng::Vec2{900.f, 150.f}));
    EXPECT_EQ(v->clothShine[1]->getOpacity(), 255);
    EXPECT_EQ(playedCount("Iron.mp3"), 0);
    seconds(0.3);
    EXPECT_EQ(at(v->progressFrame), kBarShown);
    EXPECT_EQ(v->progressFrame->getOpacity(), 254);

    // 255 - 226 = 29. The bar gains 0.4444 a move and is capped at 100 (226 * 0.4444 = 100.4), so
    // it is full one move before the cloth is done.
    rub(226);
    EXPECT_EQ(v->clothShine[1]->getOpacity(), 29);
    EXPECT_EQ(v->stage, 1);
    EXPECT_NEAR(v->progressFill->getPercentage(), 100.f, 0.01f);
    EXPECT_EQ(playedCount("Iron.mp3"), 1);
    EXPECT_TRUE(v->ironParticle->isVisible());

    // The next move finishes the cloth: the shine drops from 29 straight to 0 and the stage moves
    // on in the same step.
    rub(1);
    EXPECT_EQ(v->stage, 2);
    EXPECT_EQ(v->clothShine[1]->getOpacity(), 0);
    EXPECT_EQ(v->progressFill->getPercentage(), 100.f);
    EXPECT_EQ(v->progressFrame->getOpacity(), 255);
    EXPECT_FALSE(v->ironParticle->isVisible());
    // The ids match one to one, so the stop ends the very sound that was started.
    EXPECT_EQ(ids("stop", ""), ids("play", "Iron.mp3"));
    EXPECT_EQ(v->touchLock, 1);
    up(onCloth());
    seconds(0.5);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(at(v->iron), kIronHome);
    // The bar has left to the right by 500 once the iron is home.
    EXPECT_EQ(at(v->progressFrame), (kBarShown + eng::Vec2{500.f, 0.f}));
}

TEST_F(IroningTest, IronSoundStartsAgainOnTheFirstMoveAfterEachPeriodWithoutStoppingTheFirst) {
    openIroning();
    IronView* v = ironing();
    takeIron();
    const eng::Vec2 p = onCloth();
    // One effective move every half second: 13.36 s lie between the 27th and the 28th.
    for (int k = 0; k <= 27; ++k) {
        // Shifting by 1 from pass to pass gives each move a new position.
        move(p + eng::Vec2{static_cast<float>(k % 2), 0.f});
        frames(1);
        EXPECT_EQ(playedCount("Iron.mp3"), k < 27 ? 1 : 2) << k;
        if (k < 27) frames(29);
    }
    EXPECT_TRUE(ids("stop", "").empty());
    EXPECT_EQ(v->stage, 1);
}

TEST_F(IroningTest, OnlyTheHeldIronFollowsTheFinger) {
    openIroning();
    IronView* v = ironing();
    // Stage 0: a touch beside the iron takes nothing, and its moves and release do nothing.
    down({700.f, 150.f});
    frames(1);
    move(onCloth());
    frames(1);
    up(onCloth());
    frames(1);
    EXPECT_EQ(v->stage, 0);
    EXPECT_EQ(at(v->iron), kIronHome);
    EXPECT_EQ(v->clothShine[1]->getOpacity(), 255);
    EXPECT_EQ(playedCount("return_tool.mp3"), 0);
    // Stage 2: the same for a drag over the folded cloth.
    ironCloth();
    ASSERT_EQ(v->stage, 2);
    down({700.f, 150.f});
    frames(1);
    move(onCloth());
    frames(1);
    up(onCloth());
    frames(1);
    EXPECT_EQ(at(v->iron), kIronHome);
    // A drag that ends on the cloth is no fold tap either, since it began elsewhere.
    EXPECT_EQ(v->foldCount, 0);
    EXPECT_EQ(playedCount("return_tool.mp3"), 0);
}

TEST_F(IroningTest, ReleaseSendsTheIronHomeAndKeepsShineAndBar) {
    openIroning();
    IronView* v = ironing();

    // Let go before it ever touched the cloth.
    takeIron();
    // Even an unused iron goes home with its sound and puts the stage back to 0.
    up(at(v->iron));
    frames(1);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    EXPECT_EQ(v->stage, 0);
    seconds(0.5);
    EXPECT_EQ(v->touchLock, 0);

    takeIron();
    rub(100);
    EXPECT_EQ(v->clothShine[1]->getOpacity(), 155);
    const float bar = v->progressFill->getPercentage();
    // 100 * 0.4444 = 44.44, matching the shine at 255 - 100 = 155.
    EXPECT_NEAR(bar, 44.44f, 0.01f);
    const eng::Vec2 from = at(v->iron);
    up(from);
    frames(1);
    EXPECT_EQ(playedCount("return_tool.mp3"), 2);
    EXPECT_EQ(v->stage, 0);
    EXPECT_FALSE(v->ironParticle->isVisible());
    // Straight back, at an even pace.
    frames(15);
    // The way home takes 30 frames at an even pace, so after half of them the iron is midway on
    // both axes, give or take the frame already run.
    const eng::Vec2 halfway = at(v->iron);
    EXPECT_NEAR(halfway.x, (from.x + kIronHome.x) / 2.f, 1.f);
    EXPECT_NEAR(halfway.y, (from.y + kIronHome.y) / 2.f, 1.f);
    EXPECT_EQ(v->touchLock, 1);
    frames(15);
    EXPECT_EQ(at(v->iron), kIronHome);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(v->clothShine[1]->getOpacity(), 155);
    EXPECT_EQ(v->progressFill->getPercentage(), bar);
    EXPECT_EQ(at(v->progressFrame), kBarShown);

    // The bar is already in: taking the iron again brings nothing, and the sound starts at once.
    const int entries = playedCount("Entry_SFX_1.mp3");
    takeIron();
    frames(1);
    EXPECT_EQ(playedCount("Entry_SFX_1.mp3"), entries);
    rub(1);
    // The release ended the first sound period, so the first effective move after taking the iron
    // plays at once instead of waiting out the 13.36 s.
    EXPECT_EQ(playedCount("Iron.mp3"), 2);
    EXPECT_EQ(v->progressFill->getPercentage(), bar + 0.4444f);
    frames(1);
    EXPECT_TRUE(v->ironParticle->isVisible());
    // The first run's hide falls due first (13.36 s after the first effective move).
    seconds(13.36 - 2.0);
    EXPECT_FALSE(v->ironParticle->isVisible());
    EXPECT_EQ(v->stage, 1);
}

// One cloth's folding. Entry k of spots and of pictures belongs to tap k, so both must have the
// same length.
struct FoldRow {
    int cloth;
    std::vector<eng::Vec2> spots;  // where foldTarget stands at each tap
    std::vector<std::string> pictures;
};

TEST_F(IroningTest, EachClothFoldsWithItsOwnTapsAndPictures) {
    const eng::Vec2 right{715.7184f, 495.60037f}, left{450.7042f, 500.40036f},
        top{591.324f, 336.00027f};
    // The rows must follow the order in which the screen hands out the clothes, 1 to 8. Clothes 4
    // and 5 take one tap and go straight to their last picture.
    const std::vector<FoldRow> rows = {
        {1, {right, left, top}, {"1_use_2", "1_use_3", "1_use_4"}},
        {2, {right, left, top}, {"2_use_2", "2_use_3", "2_use_4"}},
        {3, {right, left, top}, {"3_use_2", "3_use_3", "3_use_4"}},
        {4, {top}, {"4_use_4"}},
        {5, {top}, {"5_use_4"}},
        {6, {{490.7042f, 500.40036f}, {661.324f, 336.00027f}}, {"6_use_3", "6_use_4"}},
        {7, {{591.324f, 336.00027f}, {591.324f, 476.00027f}}, {"7_use_3", "7_use_4"}},
        {8, {right, left, top}, {"8_use_2", "8_use_3", "8_use_4"}},
    };
    openIroning();
    IronView* v = ironing();
    for (const FoldRow& row : rows) {
        SCOPED_TRACE(row.cloth);
        ASSERT_EQ(v->clothNo, row.cloth);
        ironCloth();
        for (size_t k = 0; k < row.spots.size(); ++k) {
            EXPECT_EQ(at(v->foldTarget), row.spots[k]) << k;
            // The hand pulses 20 left of and below the spot.
            EXPECT_EQ(at(v->hand_->Hand), (row.spots[k] + eng::Vec2{-20.f, -20.f})) << k;
            tap(at(v->foldTarget));
            EXPECT_EQ(v->cloth[row.cloth]->pictureName(),
                      "VTQ_IV_Fold_cloth_" + row.pictures[k] + ".png");
            seconds(0.5);
        }
        // The last fold sets the count back to 0 and keeps the lock on until the next cloth is in,
        // which 2.9 s covers. After cloth 8 none follows.
        EXPECT_EQ(v->foldCount, 0);
        EXPECT_EQ(v->touchLock, 1);
        if (row.cloth < 8) seconds(2.9);
    }
}

TEST_F(IroningTest, CheersTwoAndAHalfAndPopsFiveAndAHalfSecondsAfterTheLastFoldTap) {
    openIroning();
    IronView* v = ironing();
    for (int i = 1; i <= 7; ++i) {
        ironCloth();
        foldCloth();
        seconds(2.9);
    }
    ironCloth();
    // Cloth 8 takes three taps; the third stands apart so that its time can be noted.
    for (int k = 1; k <= 2; ++k) {
        tap(at(v->foldTarget));
        seconds(0.5);
    }
    tap(at(v->foldTarget));
    const double lastTap = now();
    // Taps for clothes 1 to 8: 3 + 3 + 3 + 1 + 1 + 2 + 2 + 3 = 18.
    EXPECT_EQ(playedCount("tapbutton.mp3"), 18);
    // Keeps tapping through the wait to show that the lock holds; the count is still 18
    // afterwards. The 10 s limit ends the loop if no cheer comes.
    while (playedCount("cheer.mp3") == 0 && now() < lastTap + 10.0) {
        tap(at(v->foldTarget));  // locked from the last fold tap on
    }
    // One and a half frames of tolerance, since time is read in steps of whole frames.
    EXPECT_NEAR(now() - lastTap, 2.5, 1.5 / 60.0);
    EXPECT_EQ(playedCount("tapbutton.mp3"), 18);
    // The particles must be the child last in the list; anything else makes the cast give null and
    // stops the test here.
    const auto* paper = dynamic_cast<const eng::ParticleSystem*>(v->getChildren().back());
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->file(), "paperparticle.plist");
    EXPECT_EQ(paper->getLocalZOrder(), 22);
    EXPECT_EQ(paper->getPosition(), (eng::Vec2{512.f, 1024.f}));
    EXPECT_TRUE(paper->isActive());
    while (d.sceneDepth() == 2 && now() < lastTap + 10.0) frames(1);
    EXPECT_NEAR(now() - lastTap, 5.5, 1.5 / 60.0);
    EXPECT_EQ(changes.back(), "pop  1");
}

TEST_F(IroningTest, StaleFoldTargetTakesATapBeforeTheFirstFoldHint) {
    openIroning();
    IronView* v = ironing();
    takeIron();
    rub(227);
    up(onCloth());
    seconds(0.6);  // unlocked; the first fold hint comes at 1.0 s
    EXPECT_EQ(at(v->foldTarget), (eng::Vec2{523.f, 563.f}));
    // The lock alone decides whether a tap counts. The target has not yet moved to the first spot
    // at (715.7, 495.6), but a tap where it stands now folds the cloth all the same.
    tap({523.f, 563.f});
    EXPECT_EQ(v->foldCount, 1);
    EXPECT_EQ(v->foldTarget->getTag(), 1);
    EXPECT_EQ(v->cloth[1]->pictureName(), "VTQ_IV_Fold_cloth_1_use_2.png");
}

TEST_F(IroningTest, ScreenIsOwnedByItsSceneAndReportsItsState) {
    {
        // This screen belongs to no scene and dies at the closing brace, which must set both
        // globals back to null.
        auto alone = IronView::create();
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(Hand_Iron_View, alone->hand_);
        EXPECT_EQ(coin_Iron_View, alone->coin_);
    }
    EXPECT_EQ(Hand_Iron_View, nullptr);
    EXPECT_EQ(coin_Iron_View, nullptr);

    openIroning();
    IronView* v = ironing();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getParent(), d.getRunningScene());
    EXPECT_EQ(coin_Iron_View->getLocalZOrder(), 10);
    EXPECT_EQ(coin_Iron_View->LevelButton->getPosition(), (eng::Vec2{50.f, 680.f}));
    std::vector<std::pair<std::string, int>> state;
    v->describeState(state);
    EXPECT_EQ(state, (std::vector<std::pair<std::string, int>>{
                         {"stage", 0}, {"touchLock", 0}, {"clothNo", 1}, {"foldCount", 0}}));
    d.popScene();
    // With the scene popped nothing else keeps the screen alive, and two frames later the globals
    // are null again.
    frames(2);
    EXPECT_EQ(Hand_Iron_View, nullptr);
    EXPECT_EQ(coin_Iron_View, nullptr);
}

}  // namespace
}  // namespace laundry_test
