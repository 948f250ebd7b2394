// The shared shape of the activity screens, on a small basin-like screen: a sponge that rubs two
// dirt spots while the bar fills.
#include <array>

#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/ActivityView.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/coin_panal.h"
#include "shell_support.h"

namespace shell_test {
namespace {

// Both slots are handed over by reference: building the screen fills them with its hint layer and
// overlay, and they are null again once the popped screen is gone. A slot that by then holds
// another pointer is left alone.
Hand_Indication* g_hintSlot = nullptr;
coin_panal* g_overlaySlot = nullptr;

// The screen runs on `stage`: 0 while the sponge arrives, 4 while it waits, 5 in the hand, 6 once
// the bar has passed its limit. A release in stage 5 leads back to 4. `touchLock` is separate and
// can still refuse a touch while the stage already reads 4.
class Basin : public ActivityView {
  public:
    static std::unique_ptr<Basin> create() { return eng::createNode<Basin>(); }
    const char* screenClass() const override { return "Basin"; }

    bool init() override {
        if (!eng::Layer::init()) return false;
        addHintLayer(g_hintSlot, 10);
        addOverlay(g_overlaySlot, 51, {65.f, 610.f}, {65.f, 700.f});
        for (size_t i = 0; i < dirt.size(); ++i) {
            dirt[i] = addChild(eng::Sprite::create("CloseNormal.png"));
            dirt[i]->setPosition(kDirt[i]);
        }
        puddle = addChild(eng::Sprite::create("CloseNormal.png"));
        puddle->setPosition(kPuddle);
        // 254 less 5 a move gives 9 after 49 moves, the resting value the faded-sprite test
        // expects.
        puddle->setOpacity(254);
        sponge = addChild(eng::Sprite::create("Hand_Indication.png"));
        sponge->setPosition(kParked);
        buildProgressBar();
        buildHitBox();
        listenForTouches();
        listenForKeys();
        // Comes last because the arrival moves the sponge, which has to exist by now.
        ToolCome(1);
        return true;
    }
    void ToolCome(int) override {
        // The stage becomes 4 only about 1 s later, although the sponge already stands at `kHome`
        // after 0.6 s. The progress bar is scheduled for the same 1 s mark.
        toolArrives(sponge, kHome, 4);
        scheduleOnce(&ActivityView::progressbar_Come, 1.0f);
    }
    bool onTouchBegan(const eng::Touch&) override {
        // A locked touch is still answered with true, but the sponge is not picked up and the
        // stage stays as it was.
        if (touchLock != 0) return true;
        if (stage == 4 && sponge->getBoundingBox().containsPoint(touchPoint)) {
            // Moves the stage to 5 and raises the lock. The loop sound started next stays paused
            // until a move really rubs something.
            pickUp(sponge, 5);
            startToolLoop("sponge_loop.mp3");
        }
        return true;
    }
    void onTouchMoved(const eng::Touch&) override {
        // Moves count only while the sponge is held, so nothing more is scrubbed after stage 6.
        if (stage != 5) return;
        sponge->setPosition(touchPoint);
        // The hit box rides 20 above the finger: a touch at (300, 380) puts it at (300, 400), the
        // first dirt spot. It has to be moved before `scrubMove`, or the scrub would judge the
        // previous position.
        hitBox->setPosition(touchPoint + eng::Vec2{0.f, 20.f});
        last = scrubMove(tool, dirt);
        // Leaving stage 5 here also keeps the later release from snapping the sponge back.
        if (last == ScrubResult::Completed) stage = 6;
    }
    void onTouchEnded(const eng::Touch&) override {
        if (stage == 5) snapBack(sponge, 4, 2);
    }

    // The shared steps as a screen calls them.
    using ActivityView::scrubStepEnd;
    using ActivityView::snapBack;
    using ActivityView::toolArrives;

    static constexpr eng::Vec2 kPuddle{900.f, 400.f};
    static constexpr eng::Vec2 kParked{1380.f, 139.f};
    static constexpr eng::Vec2 kHome{800.f, 200.f};
    // The spots and the puddle stand 300 apart in a row, so rubbing at one leaves the others
    // untouched.
    static constexpr std::array<eng::Vec2, 2> kDirt{{{300.f, 400.f}, {600.f, 400.f}}};
    // The sprites belong to the screen's node tree; these pointers are borrowed and valid as long
    // as the screen is.
    eng::Sprite* sponge = nullptr;
    eng::Sprite* puddle = nullptr;
    int subStep = 0;
    std::array<eng::Sprite*, 2> dirt{};
    // Each effective move adds 0.1 to the bar, and the step completes once the bar is past 97.
    ScrubTool tool{0.1, 97.0, 10, 1, nullptr};
    // Kept so that a test can ask what the latest move did.
    ScrubResult last = ScrubResult::Nothing;
};

// Puts `Basin` on top of a running `RoomCleaningView`, so that ending the activity has a screen to
// return to. Tests start one frame into the sponge's arrival.
class ActivityTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        bareEngine();
        run(&RoomCleaningView::createScene);
        d.pushScene(&makeScreenScene<Basin>);
        frames(1);
        basin = layer<Basin>();
    }
    // Takes a point in design coordinates, sends it as a UI position for touch 0 and runs a frame,
    // so one call counts as one scrub move.
    void moveTo(eng::Vec2 p) {
        const eng::Vec2 px = d.convertToUI(p);
        d.input().touchMoved(0, px.x, px.y);
        frames(1);
    }
    Basin* basin = nullptr;
};

TEST_F(ActivityTest, ToolArrivesThenWaitsForThePlayerAfterOneSecond) {
    EXPECT_EQ(played().front(), "panel_come.mp3");
    EXPECT_EQ(basin->progressFrame->getPosition(), (eng::Vec2{-260.f, 360.f}));
    // At 0.6 s the sponge is home but the stage is still 0, so the tap below must not pick it up.
    seconds(0.6);
    EXPECT_EQ(basin->sponge->getPosition(), Basin::kHome);
    down(Basin::kHome);
    frames(1);
    up(Basin::kHome);
    frames(1);
    EXPECT_EQ(basin->stage, 0);
    seconds(0.4);
    EXPECT_EQ(basin->stage, 4);
    EXPECT_EQ(basin->touchLock, 0);
    // The bar starts at about 1 s, so by now it has slid in from x = -260 to 40.
    seconds(0.4);
    EXPECT_EQ(basin->progressFrame->getPosition(), (eng::Vec2{40.f, 360.f}));
    std::vector<std::pair<std::string, int>> state;
    basin->describeState(state);
    EXPECT_EQ(state, (std::vector<std::pair<std::string, int>>{{"stage", 4}, {"touchLock", 0}}));
}

TEST_F(ActivityTest, ReleaseAwayFromTheDirtSnapsTheToolHome) {
    // Past the 1 s arrival, so that the touch finds stage 4 and an open lock.
    seconds(1.1);
    down(Basin::kHome);
    frames(1);
    EXPECT_EQ(basin->stage, 5);
    EXPECT_EQ(basin->touchLock, 1);
    EXPECT_EQ(played().back(), "sponge_loop.mp3");
    EXPECT_EQ(eng::Audio::instance().effectState(basin->toolSoundId), eng::Audio::State::Paused);
    // Puts the hit box right on the first spot. This single move takes its opacity from 255 to
    // 254, adds 0.1 to the bar and lets the paused loop sound play.
    moveTo({300.f, 380.f});
    EXPECT_EQ(eng::Audio::instance().effectState(basin->toolSoundId), eng::Audio::State::Playing);
    EXPECT_EQ(basin->dirt[0]->getOpacity(), 254);
    const float reached = basin->progressFill->getPercentage();
    EXPECT_NEAR(reached, 0.1f, 1e-5f);
    up({300.f, 380.f});
    frames(1);
    // The stage is back at 4 at once, while the lock holds until about 0.6 s after the release. In
    // between, only the lock keeps the sponge from being grabbed on its way home.
    EXPECT_EQ(basin->stage, 4);
    EXPECT_EQ(played().back(), "tool_back_to_place.mp3");
    EXPECT_EQ(eng::Audio::instance().effectState(basin->toolSoundId), eng::Audio::State::None);
    seconds(0.5);
    EXPECT_EQ(basin->sponge->getPosition(), Basin::kHome);
    EXPECT_EQ(basin->touchLock, 1);
    seconds(0.1);
    EXPECT_EQ(basin->touchLock, 0);
    // Letting go costs no progress.
    EXPECT_FLOAT_EQ(basin->progressFill->getPercentage(), reached);
}

TEST_F(ActivityTest, DirtClearsAfter245MovesAndTheStepEndsPastTheLimit) {
    seconds(1.1);
    down(Basin::kHome);
    frames(1);
    // One step of opacity a move: 255 - 244 = 11, still short of clearing. The next move is the
    // 245th and takes the spot to 0 with a chime and a burst.
    for (int i = 0; i < 244; ++i) moveTo({300.f, 380.f + static_cast<float>(i % 2)});
    EXPECT_EQ(basin->dirt[0]->getOpacity(), 11);
    EXPECT_EQ(playedCount("coloring_selected.mp3"), 0);
    moveTo({300.f, 380.f});
    EXPECT_EQ(basin->dirt[0]->getOpacity(), 0);
    EXPECT_EQ(playedCount("coloring_selected.mp3"), 1);
    // Counts only bursts of the expected particle file at z-order 100, so other particle systems
    // do not disturb the result.
    int bursts = 0;
    for (eng::Node* n : basin->getChildren()) {
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(n)) {
            bursts += p->file() == "shoes_particle.plist" && n->getLocalZOrder() == 100 ? 1 : 0;
        }
    }
    EXPECT_EQ(bursts, 1);
    // A cleared spot takes no more work.
    moveTo({300.f, 380.f});
    EXPECT_EQ(basin->last, ActivityView::ScrubResult::Nothing);

    // The second spot: 970 effective moves in all pass 97 %.
    for (int i = 0; i < 245 && basin->stage == 5; ++i) moveTo({600.f, 380.f});
    // Two spots of 245 moves give 490 x 0.1 = 49 %, far from the limit. Dirt alone cannot complete
    // this step, which is why the bar is set by hand next.
    EXPECT_EQ(basin->stage, 5);
    EXPECT_EQ(basin->dirt[1]->getOpacity(), 0);
    // 96.95 + 0.1 = 97.05 passes the limit on the next move. The spot needs some opacity again,
    // since a cleared one would add nothing.
    basin->progressFill->setPercentage(96.95f);
    basin->dirt[1]->setOpacity(200);
    moveTo({600.f, 380.f});
    EXPECT_EQ(basin->last, ActivityView::ScrubResult::Completed);
    EXPECT_EQ(basin->stage, 6);
    // Completion fills the bar to 100 and clears the remaining dirt, although the spot stood at
    // 200 a move earlier.
    EXPECT_FLOAT_EQ(basin->progressFill->getPercentage(), 100.f);
    EXPECT_EQ(basin->dirt[1]->getOpacity(), 0);
    EXPECT_EQ(eng::Audio::instance().effectState(basin->toolSoundId), eng::Audio::State::None);
}

TEST_F(ActivityTest, ProgressBarLeavesAndEmptiesHalfASecondLater) {
    seconds(1.5);
    basin->progressFill->setPercentage(60.f);
    basin->progressbar_go(0.f);
    EXPECT_EQ(played().back(), "tool_back_to_place.mp3");
    // The bar keeps its 60 % while it slides out and is emptied only at the end, so the player
    // does not see it drop.
    seconds(0.45);
    EXPECT_FLOAT_EQ(basin->progressFill->getPercentage(), 60.f);
    seconds(0.1);
    EXPECT_FLOAT_EQ(basin->progressFill->getPercentage(), 0.f);
    EXPECT_EQ(basin->progressFrame->getPosition(), (eng::Vec2{-260.f, 360.f}));
}

TEST_F(ActivityTest, EndViewCelebratesAndPopsThreeSecondsLater) {
    // Called directly, with 0 as the elapsed time a scheduler would pass. The full-screen sound is
    // due by 1.05 s, the cheer by 2.05 s, and the pop falls between 2.95 and 3.05 s.
    basin->EndView(0.f);
    seconds(1.05);
    EXPECT_EQ(playedCount("QF_Full_Screen.mp3"), 1);
    seconds(1.0);
    EXPECT_EQ(playedCount("cheer.mp3"), 1);
    seconds(0.9);
    EXPECT_EQ(screen(), "Basin");
    seconds(0.1);
    EXPECT_EQ(screen(), "RoomCleaningView");
    // The slots are checked a frame after the pop, when the old screen has let go of them.
    frames(1);
    EXPECT_EQ(g_hintSlot, nullptr);
    EXPECT_EQ(g_overlaySlot, nullptr);
}

TEST_F(ActivityTest, OverlayAndHintLayerArePublishedAndPlaced) {
    EXPECT_EQ(g_hintSlot, basin->hand_);
    EXPECT_EQ(g_overlaySlot, basin->coin_);
    EXPECT_EQ(basin->hand_->getLocalZOrder(), 10);
    EXPECT_EQ(basin->coin_->getLocalZOrder(), 51);
    EXPECT_EQ(basin->coin_->LevelButton->getPosition(), (eng::Vec2{65.f, 610.f}));
    EXPECT_EQ(basin->coin_->MoreGamesButton->getPosition(), (eng::Vec2{65.f, 700.f}));
    EXPECT_EQ(basin->coin_->NextButton->getPosition(), coin_panal::kNextButtonHome);
}

TEST_F(ActivityTest, ASlotTakenOverByANewerScreenIsNotCleared) {
    int dummy = 0;
    // Just an address that differs from the real overlay; it is compared, not used as an object.
    auto* newer = reinterpret_cast<coin_panal*>(&dummy);
    g_overlaySlot = newer;
    basin->EndView(0.f);
    seconds(3.1);
    EXPECT_EQ(g_overlaySlot, newer);
    // The slot is a global and outlives the test, so the address of the local must not stay in it.
    g_overlaySlot = nullptr;
}

// The scrub options a screen can choose, each against the default rule it changes.
TEST_F(ActivityTest, ScrubOptionsChangeWhatAMoveDoes) {
    seconds(1.1);
    down(Basin::kHome);
    frames(1);
    struct Case {
        const char* what;
        int threshold, spotTrigger, spotFinal;
        bool spotRule, lowers;
        float burstScale;
        int moves;         // effective moves given
        int opacityAfter;  // of the first spot
        int chimes;        // "coloring_selected.mp3"
        float barAfter;
    };
    // Moves beyond the floor are idle on purpose: the first case wastes 6 of 110 and gives 10.4 %,
    // the second 5 of 250 and gives 24.5 %. In the third all 300 count, for 30 %.
    const Case cases[] = {
        // A threshold of 151 with the rule 151 -> 150: 104 moves, then nothing more.
        {"faint floor spot", 151, 151, 150, true, true, 0.5f, 110, 150, 1, 104 * 0.1f},
        // Without a spot rule the dirt rests at the floor and is never cleared.
        {"no spot rule", 11, -1, 0, false, true, 1.f, 250, 10, 0, 245 * 0.1f},
        // Adding without lowering: the dirt keeps 255 however long it is rubbed.
        {"adds only", 152, -1, 0, false, false, 1.f, 300, 255, 0, 300 * 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One grab serves all the cases, so the dirt, bar, sound record and tool are reset for
        // each. `tool = {}` returns to the default rule before the case's options go in.
        basin->dirt[0]->setOpacity(255);
        basin->progressFill->setPercentage(0.f);
        eng::Audio::instance().clearCalls();
        basin->tool = {};
        basin->tool.threshold = c.threshold;
        basin->tool.spotTrigger = c.spotTrigger;
        basin->tool.spotFinal = c.spotFinal;
        basin->tool.spotRule = c.spotRule;
        basin->tool.lowers = c.lowers;
        basin->tool.burstScale = c.burstScale;
        for (int i = 0; i < c.moves; ++i) moveTo({300.f, 380.f + static_cast<float>(i % 2)});
        EXPECT_EQ(basin->dirt[0]->getOpacity(), c.opacityAfter);
        EXPECT_EQ(playedCount("coloring_selected.mp3"), c.chimes);
        EXPECT_NEAR(basin->progressFill->getPercentage(), c.barAfter, 0.01f);
    }
    // Only the first case clears a spot, so the burst found here has to carry that case's scale of
    // 0.5.
    eng::ParticleSystem* burst = nullptr;
    for (eng::Node* n : basin->getChildren()) {
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(n)) burst = p;
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->getScale(), 0.5f);
}

// Faded sprites lose 5 a move under the hit box down to the floor's last step, adding nothing;
// a completion that leaves its marks to the screen keeps the dirt and plays no chime.
TEST_F(ActivityTest, FadedSpritesAndACompletionLeftToTheScreen) {
    seconds(1.1);
    down(Basin::kHome);
    frames(1);
    const std::array<eng::Sprite*, 1> puddles{basin->puddle};
    basin->tool.faded = puddles;
    basin->tool.clearsAtEnd = false;
    // 254 - 49 x 5 = 9, and the other 11 moves change nothing. Fading is not scrubbing: the bar
    // stays at 0 and the loop sound stays paused.
    for (int i = 0; i < 60; ++i) moveTo({900.f, 380.f + static_cast<float>(i % 2)});
    EXPECT_EQ(basin->puddle->getOpacity(), 9);
    EXPECT_FLOAT_EQ(basin->progressFill->getPercentage(), 0.f);
    EXPECT_EQ(eng::Audio::instance().effectState(basin->toolSoundId), eng::Audio::State::Paused);

    basin->progressFill->setPercentage(96.95f);
    // This move still lowers the dirt from 255 to 254 before the bar completes, but with
    // `clearsAtEnd` off both spots stay visible.
    moveTo({300.f, 380.f});
    EXPECT_EQ(basin->last, ActivityView::ScrubResult::Completed);
    EXPECT_FLOAT_EQ(basin->progressFill->getPercentage(), 100.f);
    EXPECT_EQ(basin->dirt[0]->getOpacity(), 254);
    EXPECT_EQ(basin->dirt[1]->getOpacity(), 255);
    EXPECT_EQ(playedCount("coloring_selected.mp3"), 0);
    EXPECT_EQ(eng::Audio::instance().effectState(basin->toolSoundId), eng::Audio::State::None);
}

// A served tool comes in 1 s with back-in-out easing; a sub-step takes the wait value instead of
// the stage.
TEST_F(ActivityTest, AnArrivalCanBeServedAndSetASubStep) {
    seconds(1.1);
    // A stage of 7 would show at once if the arrival wrote the wait value there instead of into
    // `subStep`. The raised lock lets the test see the arrival open it.
    basin->stage = 7;
    basin->touchLock = 1;
    basin->puddle->setPosition(1400.f, 400.f);
    basin->toolArrives(basin->puddle, {900.f, 400.f}, 3, 1.0f, &basin->subStep,
                       ActivityView::Arrival::Served);
    EXPECT_EQ(played().back(), "panel_come.mp3");
    // Back-in-out easing swings beyond both ends of the path, so the position is sampled near the
    // middle, where it must lie between them.
    seconds(0.55);
    EXPECT_LT(basin->puddle->getPositionX(), 1400.f);
    EXPECT_GT(basin->puddle->getPositionX(), 900.f);
    seconds(0.4);
    EXPECT_EQ(basin->subStep, 0);
    EXPECT_EQ(basin->touchLock, 1);
    seconds(0.1);
    EXPECT_EQ(basin->puddle->getPosition(), (eng::Vec2{900.f, 400.f}));
    EXPECT_EQ(basin->subStep, 3);
    EXPECT_EQ(basin->stage, 7);
    EXPECT_EQ(basin->touchLock, 0);
}

// A swapped-in picture goes home and hides; its resting sprite shows 0.5 s after the release.
TEST_F(ActivityTest, ASnapBackWithARestingSpriteHidesThePictureInTheHand) {
    seconds(1.1);
    basin->toolHome = {800.f, 200.f};
    basin->sponge->setPosition(300.f, 300.f);
    basin->puddle->setVisible(false);
    // The puddle plays the resting sprite. At 0.45 s the picture is still shown, and by 0.55 s the
    // two have swapped.
    basin->snapBack(basin->sponge, 4, 0, 0.6f, basin->puddle);
    seconds(0.45);
    EXPECT_TRUE(basin->sponge->isVisible());
    EXPECT_FALSE(basin->puddle->isVisible());
    seconds(0.1);
    EXPECT_EQ(basin->sponge->getPosition(), basin->toolHome);
    EXPECT_FALSE(basin->sponge->isVisible());
    EXPECT_TRUE(basin->puddle->isVisible());
}

// The step end: home in 1 s, the panel back at +1, away at +2 with back-in easing, the bar away
// at +1, the next step at +3.
TEST_F(ActivityTest, AScrubbingToolsStepEndIsTimedFromTheCompletion) {
    seconds(1.5);
    basin->toolHome = {800.f, 200.f};
    basin->sponge->setPosition(300.f, 300.f);
    basin->puddle->setVisible(false);
    basin->puddle->setPosition(basin->toolHome);
    eng::Audio::instance().clearCalls();
    int nextRuns = 0;
    ActivityView::StepEnd end;
    end.tool = basin->sponge;
    end.panel = basin->puddle;
    end.parked = {1300.f, 200.f};
    end.burst = "progressDone.plist";
    end.burstAt = {523.f, 97.f};
    // Captures the counter by reference, so `nextRuns` has to live until the step end has run at 3
    // s.
    end.next = [&nextRuns] { ++nextRuns; };
    basin->scrubStepEnd(end);
    EXPECT_EQ(played(), (std::vector<std::string>{"return_tool.mp3"}));
    seconds(1.02);
    EXPECT_EQ(basin->sponge->getPosition(), basin->toolHome);
    EXPECT_FALSE(basin->sponge->isVisible());
    EXPECT_TRUE(basin->puddle->isVisible());
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 1);  // the bar leaves
    // At 1.97 s the sound has played once, for the bar. The panel leaves with the same sound at 2
    // s, so the count tells the two departures apart.
    seconds(0.95);
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 1);
    EXPECT_EQ(basin->puddle->getPosition(), basin->toolHome);
    seconds(0.05);
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 2);
    // 2.97 s after the completion, just before `next` is due; 0.05 s later it has run exactly once
    // and the panel is parked.
    seconds(0.95);
    EXPECT_EQ(nextRuns, 0);
    seconds(0.05);
    EXPECT_EQ(basin->puddle->getPosition(), end.parked);
    EXPECT_EQ(nextRuns, 1);
}

}  // namespace
}  // namespace shell_test
