// The activity steps that the fixture screens take from their tables: an arrival row, a pick-up
// with its markers, a scrub with tied and fading sprites, the step end and the snap back's
// options, on a small screen with two dirt spots, a soap spot tied to each and a swapped tool.
#include <array>

#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/ActivityView.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "shell_support.h"

namespace shell_test {
namespace {

// init hands this and g_overlay to the base class to be filled; the tests themselves use hand_.
Hand_Indication* g_hint = nullptr;
coin_panal* g_overlay = nullptr;

// A two-step activity driven by stage. init calls ToolCome(1), whose row opens stage 4; a touch on
// the sponge moves to 5, where moves scrub. A lift goes back to 4, while the move that completes
// the scrub goes to 6 and leads to ToolCome(2), whose row ends in stage 7. The base class does the
// timing, and Tub supplies the sprites, the places and the tables.
class Tub : public ActivityView {
  public:
    static std::unique_ptr<Tub> create() { return eng::createNode<Tub>(); }
    const char* screenClass() const override { return "Tub"; }

    static constexpr eng::Vec2 kParked{1380.f, 139.f};
    static constexpr eng::Vec2 kHome{800.f, 200.f};
    static constexpr std::array<eng::Vec2, 2> kDirt{{{300.f, 400.f}, {600.f, 400.f}}};
    // Spot i lies on the other dirt: it goes with its number, not its place.
    static constexpr std::array<eng::Vec2, 2> kSpots{{{600.f, 400.f}, {300.f, 400.f}}};
    // Row n - 1 belongs to ToolCome(n). The first slides the sponge in and brings the bar; the
    // second has no sprite to move and no delay, just a marker and a wait stage.
    static constexpr ArrivalRow kRows[] = {
        {.place = kHome,
         .waitStage = 4,
         .hint = {.kind = Hint::Kind::Drag, .from = {905.f, 153.f}, .to = {234.f, 470.f}},
         .bar = true},
        {.slides = false,
         .waitStage = 7,
         .delay = 0.f,
         .hint = {.kind = Hint::Kind::Marker, .from = {542.f, 666.f}}},
    };

    bool init() override {
        if (!eng::Layer::init()) return false;
        addHintLayer(g_hint, 10);
        addOverlay(g_overlay, 51, {65.f, 610.f}, {65.f, 700.f});
        for (size_t i = 0; i < dirt.size(); ++i) {
            dirt[i] = addChild(eng::Sprite::create("CloseNormal.png"));
            dirt[i]->setPosition(kDirt[i]);
            spots[i] = addChild(eng::Sprite::create("CloseNormal.png"));
            spots[i]->setPosition(kSpots[i]);
            // Starting at 254 makes the fading traceable: one scrub of 5 gives 249.
            spots[i]->setOpacity(254);
        }
        sponge = addChild(eng::Sprite::create("Hand_Indication.png"));
        sponge->setPosition(kParked);
        resting = addChild(eng::Sprite::create("Hand_Indication.png"));
        resting->setPosition(kParked);
        // A child of the sponge, so the bubbles travel with it; -1 draws them behind it.
        bubbles = sponge->addChild(eng::ParticleSystem::create("soapBubbles_new.plist"), -1);
        bubbles->setVisible(false);
        buildProgressBar();
        buildHitBox();
        listenForTouches();
        // Last, since the arrival needs the sponge and the bar built above.
        ToolCome(1);
        return true;
    }
    void ToolCome(int n) override {
        // Lets a number through once, so a repeated call starts nothing again.
        if (!comesFirstTime(n)) return;
        arrive(n == 1 ? sponge : nullptr, kRows[n - 1]);
    }
    bool onTouchBegan(const eng::Touch&) override {
        if (touchLock != 0) return true;
        if (stage == 4 && sponge->getBoundingBox().containsPoint(touchPoint)) {
            pickUp(sponge, 5, {.depth = 15, .loop = "rubbing_soap.mp3", .targets = dirt});
        }
        return true;
    }
    void onTouchMoved(const eng::Touch&) override {
        if (stage != 5) return;
        sponge->setPosition(touchPoint);
        // The hit box lies 20 above the finger, which is why the tests move to y = 380 to scrub
        // dirt at 400.
        hitBox->setPosition(touchPoint + eng::Vec2{0.f, 20.f});
        // The spots serve twice: as faded they lose opacity under the hit box, and as tied spot i
        // vanishes when dirt i is cleared, wherever it lies.
        const ScrubTool tool{.effect = bubbles, .burstScale = 0.5f, .faded = spots, .tied = spots};
        if (scrubMove(tool, dirt) == ScrubResult::Completed) {
            scrubStepEnd({.tool = sponge,
                          .parked = kParked,
                          .burst = "progressDone.plist",
                          .burstAt = {506.f, 424.f},
                          .next = [this] { ToolCome(2); },
                          .doneStage = 6,
                          .doneMark = true});
        }
    }
    void onTouchEnded(const eng::Touch&) override {
        // After a completed scrub the stage is 6, so the lift does not snap back a tool that is
        // already on its way home.
        if (stage != 5) return;
        snapBack(sponge, 4,
                 {.markers = 2,
                  .effect = bubbles,
                  .resting = resting,
                  .depth = 1,
                  .hint = {.kind = Hint::Kind::Drag,
                           .from = {503.f, 187.f},
                           .to = {521.f, 471.f},
                           .rotation = 50,
                           .delay = 0.5f}});
    }

    eng::Sprite* sponge = nullptr;
    eng::Sprite* resting = nullptr;
    eng::ParticleSystem* bubbles = nullptr;
    std::array<eng::Sprite*, 2> dirt{};
    std::array<eng::Sprite*, 2> spots{};
};

class ActivityStepsTest : public ShellTest {
  protected:
    // Tub is pushed on top of a running room scene, and one frame passes before its layer is
    // looked up.
    void SetUp() override {
        ShellTest::SetUp();
        bareEngine();
        run(&RoomCleaningView::createScene);
        d.pushScene(&makeScreenScene<Tub>);
        frames(1);
        tub = layer<Tub>();
    }
    void moveTo(eng::Vec2 p) {
        const eng::Vec2 px = d.convertToUI(p);
        d.input().touchMoved(0, px.x, px.y);
        frames(1);
    }
    // A marker bobs up to 10 above its point.
    bool markerAt(int i, eng::Vec2 p) const {
        const eng::Vec2 m = tub->hand_->Arrow2[i]->getPosition();
        return m.x == p.x && m.y >= p.y && m.y <= p.y + 10.f;
    }
    Tub* tub = nullptr;
};

TEST_F(ActivityStepsTest, ARowBringsTheToolTheHintAndTheBar) {
    EXPECT_EQ(played().front(), "panel_come.mp3");
    seconds(0.95);
    // The hint is out before the tool can be used: stage 4 and the open lock come between 0.95 and
    // 1.05 s.
    EXPECT_EQ(tub->stage, 0);
    EXPECT_EQ(tub->hand_->Hand->getPosition(), (eng::Vec2{905.f, 153.f}));
    seconds(0.1);
    EXPECT_EQ(tub->stage, 4);
    EXPECT_EQ(tub->touchLock, 0);
    seconds(0.4);
    EXPECT_EQ(tub->progressFrame->getPosition(), (eng::Vec2{40.f, 360.f}));
}

TEST_F(ActivityStepsTest, PickUpRaisesStartsTheLoopAndMarksOnlyWhatIsLeft) {
    seconds(1.1);
    // Dirt at 0 counts as finished, so the first marker goes to dirt 1 and the second stays at
    // kFarPoint.
    tub->dirt[1]->setOpacity(0);
    down(Tub::kHome);
    frames(1);
    EXPECT_EQ(tub->stage, 5);
    EXPECT_EQ(tub->sponge->getLocalZOrder(), 15);
    EXPECT_EQ(eng::Audio::instance().effectState(tub->toolSoundId), eng::Audio::State::Paused);
    EXPECT_TRUE(markerAt(1, Tub::kDirt[0]));
    EXPECT_EQ(tub->hand_->Arrow2[2]->getPosition(), Hand_Indication::kFarPoint);
}

TEST_F(ActivityStepsTest, ScrubClearsTheTiedSpotFadesSpotsAndKeepsTheLatestBurst) {
    seconds(1.1);
    down(Tub::kHome);
    frames(1);
    moveTo({300.f, 380.f});
    // Under the hit box: dirt 1 and spot 2; spot 1 lies elsewhere.
    EXPECT_EQ(tub->dirt[0]->getOpacity(), 254);
    EXPECT_EQ(tub->spots[1]->getOpacity(), 249);
    EXPECT_EQ(tub->spots[0]->getOpacity(), 254);
    EXPECT_TRUE(tub->bubbles->isVisible());
    // 48 more fades of 5 take 249 down to 9. The last one started at 14; at 9 the spot is below 11
    // and is left alone.
    for (int i = 0; i < 48; ++i) moveTo({300.f, 380.f});
    EXPECT_EQ(tub->spots[1]->getOpacity(), 9);  // below 11 it fades no more
    // That makes 245 moves in all, by which one dirt is cleared.
    for (int i = 0; i < 196; ++i) moveTo({300.f, 380.f});
    EXPECT_EQ(tub->dirt[0]->getOpacity(), 0);
    EXPECT_EQ(tub->spots[0]->getOpacity(), 0);  // spot 1 went with dirt 1
    ASSERT_NE(tub->latestBurst, nullptr);
    EXPECT_EQ(tub->latestBurst->getPosition(), Tub::kDirt[0]);
    EXPECT_FLOAT_EQ(tub->latestBurst->getScale(), 0.5f);
}

TEST_F(ActivityStepsTest, StepEndSendsTheToolHomeThenAwayAndComesOnce) {
    seconds(1.1);
    down(Tub::kHome);
    frames(1);
    // Nearly full, so a single move completes the step.
    tub->progressFill->setPercentage(96.95f);
    clearRecords();
    moveTo({600.f, 380.f});
    EXPECT_EQ(tub->stage, 6);
    EXPECT_EQ(tub->touchLock, 1);
    EXPECT_EQ(tub->sponge->getOpacity(), 250);
    // This spot lies at 300, 400, away from the hit box at 600, 400; its tie to dirt 2 takes it.
    EXPECT_EQ(tub->spots[1]->getOpacity(), 0);
    EXPECT_EQ(played(), (std::vector<std::string>{"coloring_selected.mp3", "return_tool.mp3"}));
    // The end runs in steps of a second: the sponge is home and the bar leaves, then the sponge
    // leaves, then it is parked and the next row comes.
    seconds(1.0);
    EXPECT_EQ(tub->sponge->getPosition(), Tub::kHome);
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 1);  // the bar leaves
    seconds(1.0);
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 2);  // the tool leaves
    seconds(1.0);
    EXPECT_EQ(tub->sponge->getPosition(), Tub::kParked);
    // The next row: nothing slides; its wait stage and unlock come in the next update.
    EXPECT_EQ(tub->stage, 6);
    frames(1);
    EXPECT_EQ(tub->stage, 7);
    EXPECT_TRUE(markerAt(1, {542.f, 666.f}));
    clearRecords();
    // Both numbers have come already, so neither call may make a sound.
    tub->ToolCome(2);
    tub->ToolCome(1);
    frames(2);
    EXPECT_TRUE(played().empty());
}

TEST_F(ActivityStepsTest, SnapBackOptionsRestoreTheRestingSpriteAndTheHint) {
    seconds(1.1);
    down(Tub::kHome);
    frames(1);
    moveTo({450.f, 600.f});
    up({450.f, 600.f});
    frames(1);
    EXPECT_EQ(tub->stage, 4);
    EXPECT_EQ(tub->sponge->getLocalZOrder(), 1);
    EXPECT_FALSE(tub->bubbles->isVisible());
    EXPECT_EQ(tub->hand_->Hand->getPosition(), (eng::Vec2{503.f, 187.f}));
    // Hidden here so that the snap back must show it again. Between 0.45 and 0.55 s it takes the
    // sponge's place, and the lock opens a moment later, by about 0.65 s.
    tub->resting->setVisible(false);
    seconds(0.45);
    EXPECT_FALSE(tub->resting->isVisible());
    seconds(0.1);
    EXPECT_TRUE(tub->resting->isVisible());
    EXPECT_FALSE(tub->sponge->isVisible());
    EXPECT_EQ(tub->sponge->getPosition(), Tub::kHome);
    EXPECT_EQ(tub->touchLock, 1);
    seconds(0.1);
    EXPECT_EQ(tub->touchLock, 0);
}

}  // namespace
}  // namespace shell_test
