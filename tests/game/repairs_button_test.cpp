// The button-panel repair: the screw chains out and in, one screw per move and per pick-up, the
// mended windows after the fourth screw, the button swap, the releases and NEXT against the pop.
#include "engine/particles.h"
#include "game/repairs/ButtonFixing.h"
#include "game/services/Hand_Indication.h"
#include "game/services/coin_panal.h"
#include "repairs_play.h"
#include "repairs_support.h"

namespace repairs_test {
namespace {

namespace play = repairs_play;
using play::tipOn;

class ButtonFixingTest : public RepairTest {
  protected:
    ButtonFixing* v = nullptr;
    void SetUp() override {
        RepairTest::SetUp();
        v = open<ButtonFixing>();
    }
    const eng::Sprite* frame(int k, int f) const { return v->screwFrames[k][f - 1]; }
    // The frame of screw k that shows (1 to 3), 0 when none does.
    int shownFrame(int k) const {
        int shown = 0;
        for (int f = 1; f <= 3; ++f) shown = frame(k, f)->isVisible() ? shown * 10 + f : shown;
        return shown;
    }
};

TEST_F(ButtonFixingTest, TheScrewdriverSlidesInAndIsTakenOnlyAtRest) {
    EXPECT_EQ(v->stage, ButtonFixing::ScrewsOutWait);
    seconds(0.5);
    tap(at(v->screwdriver));  // mid-slide
    EXPECT_EQ(v->stage, ButtonFixing::ScrewsOutWait);
    seconds(0.52);
    EXPECT_EQ(v->screwdriver->getPosition(), ButtonFixing::kHome);
    EXPECT_TRUE(v->screwHints[0]->isVisible());
    press(at(v->screwdriver));
    EXPECT_EQ(v->stage, ButtonFixing::ScrewsOutHeld);
    EXPECT_EQ(v->toolHome, ButtonFixing::kHome);
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);

    // Let go away from every screw: home in 0.5 s, and not taken again on the way.
    slide({500.f, 400.f});
    release({500.f, 400.f});
    EXPECT_EQ(v->stage, ButtonFixing::ScrewsOutWait);
    EXPECT_EQ(playedCount("general_tools_back_to_place.mp3"), 1);
    seconds(0.25);
    tap(at(v->screwdriver));
    EXPECT_EQ(v->stage, ButtonFixing::ScrewsOutWait);
    seconds(0.3);
    EXPECT_EQ(v->screwdriver->getPosition(), ButtonFixing::kHome);
    EXPECT_FALSE(v->screwdriverTurn->isVisible());
    press(at(v->screwdriver));
    EXPECT_EQ(v->stage, ButtonFixing::ScrewsOutHeld);
}

// One chain with a direction: out runs the frames 1-2-3, bursts at 2.0 s and waits again at
// 2.5 s; in runs 3-2-1, bursts at 2.5 s and waits again at 2.6 s.
TEST_F(ButtonFixingTest, EachScrewTurnsThroughItsFramesSoundsAndStages) {
    struct Case {
        bool out;
        int screw;  // counted from 0
        eng::Vec2 lands, burst;
        int turning;
        int first, last;
        float burstAt, waitAt;
        int waitStage;
    };
    const Case cases[] = {
        {true,
         2,
         {747.2677f, 151.200256f},
         {654.422607f, 182.400208f},
         ButtonFixing::ScrewComingOut,
         1,
         3,
         2.0f,
         2.5f,
         ButtonFixing::ScrewsOutWait},
        {false,
         0,
         {287.549194f, 557.600342f},
         {193.802673f, 582.000427f},
         ButtonFixing::FirstScrewGoingIn,
         3,
         1,
         2.5f,
         2.6f,
         ButtonFixing::ScrewsInWait},
        {false,
         3,
         {285.746399f, 172.400177f},
         {193.802673f, 196.800217f},
         ButtonFixing::ScrewGoingIn,
         3,
         1,
         2.5f,
         2.6f,
         ButtonFixing::ScrewsInWait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screw);
        d.reset();
        eng::Audio::instance().reset();
        v = open<ButtonFixing>();
        if (c.out) {
            seconds(1.0);
        } else {
            play::screwsOut(v);
            play::swapButtons(v);
        }
        eng::Audio::instance().clearCalls();
        play::turn(v, c.screw);
        const uint64_t hit = d.frameCount();
        auto upTo = [&](double t) {
            frames(static_cast<int>(hit + std::lround(t * 60.0) - d.frameCount()));
        };
        EXPECT_EQ(v->stage, c.turning);
        EXPECT_FALSE(v->screwHints[c.screw]->isVisible());
        EXPECT_EQ(shownFrame(c.screw), c.first);
        upTo(0.52);
        EXPECT_NEAR(v->screwdriver->getPositionX(), c.lands.x, 0.01f);
        EXPECT_NEAR(v->screwdriver->getPositionY(), c.lands.y, 1.f);
        EXPECT_EQ(playedCount("K271_screw_rotate.mp3"), 1);
        upTo(0.8);
        EXPECT_EQ(shownFrame(c.screw), 2);
        upTo(1.05);
        EXPECT_EQ(shownFrame(c.screw), c.last);
        EXPECT_TRUE(v->screwdriverTurn->isVisible());  // the turning look, from 1.0 s
        EXPECT_FALSE(v->screwdriver->isVisible());
        upTo(1.3);  // pressed along the screw, paused
        const eng::Vec2 pressed{0.f, c.out ? 20.f : -20.f};
        EXPECT_EQ(v->screwdriver->getPosition(), c.lands + pressed);
        EXPECT_TRUE(v->screwdriver->isVisible());
        upTo(1.95);
        EXPECT_EQ(playedCount("tool_complete.mp3"), 0);
        upTo(2.45);
        EXPECT_EQ(playedCount("tool_complete.mp3"), c.burstAt < 2.45f ? 1 : 0);
        EXPECT_EQ(playedCount("K271_screw_putdown.mp3"), 0);
        EXPECT_EQ(v->stage, c.turning);
        upTo(2.55);
        EXPECT_EQ(playedCount("tool_complete.mp3"), 1);
        EXPECT_EQ(Hand_ButtonFixing->Burst->getPosition(), c.burst);
        EXPECT_FLOAT_EQ(Hand_ButtonFixing->Burst->getScale(), 0.25f);
        EXPECT_EQ(playedCount("K271_screw_putdown.mp3"), 1);
        EXPECT_EQ(v->screwdriver->getPosition(), ButtonFixing::kHome);
        EXPECT_FALSE(v->screwdriverTurn->isVisible());
        EXPECT_EQ(v->stage == c.waitStage, c.waitAt < 2.55f);
        upTo(c.waitAt + 0.05);
        EXPECT_EQ(v->stage, c.waitStage);
    }
}

TEST_F(ButtonFixingTest, ATipOnTwoScrewsTurnsTheLowerNumberedOne) {
    v->screwFrames[1][0]->setPosition(v->screwFrames[0][0]->getPosition() + eng::Vec2{20.f, 0.f});
    seconds(1.0);
    press(at(v->screwdriver));
    slide(tipOn(v, 0) + eng::Vec2{10.f, 0.f});
    EXPECT_EQ(v->screwOut, (std::array<int, 4>{1, 0, 0, 0}));
}

// After a screw the finger that is still down moves nothing; the next screw needs a new pick-up.
TEST_F(ButtonFixingTest, EveryScrewNeedsItsOwnPickUp) {
    seconds(1.0);
    press(at(v->screwdriver));
    slide(tipOn(v, 0));
    slide(tipOn(v, 1));
    seconds(2.6);
    slide(tipOn(v, 2));
    release(tipOn(v, 2));
    EXPECT_EQ(v->screwOut, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(v->stage, ButtonFixing::ScrewsOutWait);
    play::turn(v, 1);
    EXPECT_EQ(v->screwOut, (std::array<int, 4>{1, 1, 0, 0}));
}

// A child who only taps and drags once per screw reaches the old button: the all-out step runs
// from the fourth screw's own move, and the screwdriver cannot be taken until it has left.
TEST_F(ButtonFixingTest, TheFourthScrewOutLeadsToTheOldButtonWithoutAnotherMove) {
    seconds(1.0);
    for (int k = 0; k < 3; ++k) {
        play::turn(v, k);
        seconds(2.5);
    }
    play::turn(v, 3);
    EXPECT_EQ(v->screwOut, (std::array<int, 4>{2, 2, 2, 2}));
    seconds(2.6);
    EXPECT_EQ(v->stage, ButtonFixing::ScrewComingOut);  // stays
    tap(at(v->screwdriver));
    EXPECT_EQ(v->stage, ButtonFixing::ScrewComingOut);
    seconds(0.95);  // 3.55 s
    EXPECT_EQ(v->screwdriver->getPosition(), ButtonFixing::kOffScreen);
    EXPECT_EQ(Hand_ButtonFixing->Arrow2[1]->getPosition(), Hand_Indication::kFarPoint);
    seconds(0.2);  // 3.75 s
    // The marker's tip lies on the old button through its hop.
    const eng::Node* marker = Hand_ButtonFixing->Arrow2[1];
    EXPECT_NEAR(marker->getPositionX(), 425.464722f, 0.01f);
    for (float hop : {0.f, 10.f}) {
        EXPECT_TRUE(v->oldButton->getBoundingBox().containsPoint(marker->getPosition() +
                                                                 eng::Vec2{0.f, hop}));
    }
    EXPECT_EQ(v->stage, ButtonFixing::ScrewComingOut);
    seconds(0.1);
    EXPECT_EQ(v->stage, ButtonFixing::OldButtonWaits);
    // Later moves fire nothing again.
    press({600.f, 600.f});
    slide({610.f, 600.f});
    release({610.f, 600.f});
    seconds(4.0);
    EXPECT_EQ(v->stage, ButtonFixing::OldButtonWaits);
    EXPECT_EQ(v->screwdriver->getPosition(), ButtonFixing::kOffScreen);
}

TEST_F(ButtonFixingTest, TheOldButtonGoesAndTheNewOneIsDraggedIn) {
    play::screwsOut(v);
    eng::Audio::instance().clearCalls();
    tap(at(v->oldButton));
    EXPECT_EQ(v->stage, ButtonFixing::ButtonsSwap);
    EXPECT_EQ(played(), (std::vector<std::string>{"button_touch_Wood.mp3",
                                                  "general_tools_back_to_place.mp3"}));
    EXPECT_EQ(Hand_ButtonFixing->Arrow2[1]->getPosition(), Hand_Indication::kFarPoint);
    seconds(1.02);
    EXPECT_EQ(playedCount("tool_aayu.mp3"), 1);
    EXPECT_FLOAT_EQ(v->oldButton->getPositionX(), 422.760529f - 800.f);
    seconds(1.0);
    EXPECT_EQ(v->newButton->getPosition(), ButtonFixing::kNewButtonPlace);
    EXPECT_EQ(v->stage, ButtonFixing::ButtonsSwap);
    seconds(0.1);
    EXPECT_EQ(v->stage, ButtonFixing::NewButtonWaits);

    // Let go beside the zone: back in 0.5 s, the hint again, not taken on the way.
    press(at(v->newButton));
    EXPECT_EQ(v->stage, ButtonFixing::NewButtonHeld);
    EXPECT_EQ(playedCount("button_touch123.mp3"), 1);
    slide({600.f, 600.f});
    release({600.f, 600.f});
    EXPECT_EQ(v->stage, ButtonFixing::NewButtonWaits);
    EXPECT_EQ(Hand_ButtonFixing->Hand->getPosition(), (eng::Vec2{812.169128f, 164.400192f}));
    seconds(0.2);
    tap(at(v->newButton));
    EXPECT_EQ(v->stage, ButtonFixing::NewButtonWaits);
    seconds(0.35);
    EXPECT_EQ(v->newButton->getPosition(), ButtonFixing::kNewButtonPlace);

    // A probe just touching the zone: the button still settles exactly in the panel.
    const eng::Rect zone = v->dropZone->getBoundingBox();
    const float halfTip = v->hitBox->getContentSize().width / 2.f;
    const eng::Vec2 edge{zone.getMinX() - halfTip, zone.getMidY()};
    eng::Audio::instance().clearCalls();
    press(at(v->newButton));
    slide(edge - eng::Vec2{1.f, 0.f});
    EXPECT_EQ(v->stage, ButtonFixing::NewButtonHeld);
    slide(edge);
    EXPECT_EQ(v->stage, ButtonFixing::NewButtonSettles);
    EXPECT_EQ(playedCount("open_the_popup.mp3"), 1);
    release(edge);
    seconds(0.95);
    EXPECT_EQ(playedCount("button_touch_Wood.mp3"), 0);
    seconds(0.1);
    EXPECT_EQ(v->newButton->getPosition(), ButtonFixing::kButtonSeat);
    EXPECT_EQ(v->newButton->getScale(), 1.f);
    EXPECT_EQ(playedCount("button_touch_Wood.mp3"), 2);  // two timers, one frame
    EXPECT_EQ(playedCount("tool_aayu.mp3"), 1);
    seconds(1.0);  // 2.05 s
    EXPECT_EQ(v->screwdriver->getPosition(), ButtonFixing::kHome);
    for (int k = 0; k < ButtonFixing::kScrews; ++k) {
        EXPECT_EQ(shownFrame(k), 3) << k;
        EXPECT_EQ(v->screwFrames[k][2]->getPosition(), v->screwFrames[k][0]->getPosition());
        EXPECT_TRUE(v->screwHints[k]->isVisible()) << k;
    }
    EXPECT_EQ(v->stage, ButtonFixing::NewButtonSettles);
    seconds(0.1);
    EXPECT_EQ(v->stage, ButtonFixing::ScrewsInWait);
}

// After the fourth screw goes back the stage stays, nothing can be taken up, and the finale runs
// from that move: NEXT at 3.5 s, stage 500 at 3.8 s, the pop at 5 s.
TEST_F(ButtonFixingTest, TheFourthScrewInStartsTheFinaleFromItsOwnMove) {
    play::toTheFinale(v);
    EXPECT_EQ(v->screwIn, (std::array<int, 4>{2, 2, 2, 2}));
    EXPECT_EQ(v->stage, ButtonFixing::ScrewGoingIn);
    seconds(2.7);
    EXPECT_EQ(v->stage, ButtonFixing::ScrewGoingIn);
    tap(at(v->screwdriver));
    EXPECT_EQ(v->stage, ButtonFixing::ScrewGoingIn);
    seconds(0.75);  // 3.47 s
    EXPECT_EQ(Coin_ButtonFixing->NextButton->getPosition(), coin_panal::kNextButtonHome);
    seconds(0.06);
    EXPECT_EQ(v->screwdriver->getPosition(), ButtonFixing::kOffScreen);
    EXPECT_EQ(Coin_ButtonFixing->NextButton->getPosition(), ButtonFixing::kNextPlace);
    EXPECT_EQ(playedCount("QF_Full_Screen.mp3"), 1);
    seconds(0.3);  // 3.83 s
    EXPECT_EQ(v->stage, ButtonFixing::Finished);
    seconds(1.1);
    EXPECT_EQ(screen(), "ButtonFixing");
    seconds(0.1);
    EXPECT_EQ(screen(), "");
    EXPECT_EQ(LEVELNO, 0);
}

// NEXT is not there before 3.5 s; a tap whose 0.4-s press ends in the pop's own frame still
// wins, one a frame later is overtaken by the pop.
TEST_F(ButtonFixingTest, NextAgainstThePop) {
    struct Case {
        int framesBeforeTap;  // after the frame of the fourth screw; the pop comes 300 later
        const char* after;
        int levelNo;
    };
    const Case cases[] = {{200, "", 0}, {275, "Loading_AD", 1}, {276, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBeforeTap);
        d.reset();
        LEVELNO = 0;
        v = open<ButtonFixing>();
        play::toTheFinale(v);
        frames(c.framesBeforeTap);
        tap(ButtonFixing::kNextPlace);
        frames(300 - c.framesBeforeTap - 1);
        EXPECT_EQ(screen(), c.after);
        EXPECT_EQ(LEVELNO, c.levelNo);
        EXPECT_EQ(d.sceneDepth(), c.levelNo == 1 ? 2u : 1u);
    }
}

}  // namespace
}  // namespace repairs_test
