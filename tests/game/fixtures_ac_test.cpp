// The air conditioner: the remote's road from the stand to the unit and back, then the blower and
// the hanky on their rows of dust.
#include "fixtures_support.h"
#include "game/fixtures/AcReparing_View.h"

namespace fixtures_test {
namespace {

// The remote is dropped with the finger at kZone but comes to rest at kAtUnit, so later picks and
// taps at the unit have to aim at kAtUnit.
constexpr eng::Vec2 kStand{878.f, 187.f};
constexpr eng::Vec2 kZone{475.f, 220.f};
constexpr eng::Vec2 kAtUnit{548.f, 196.f};
constexpr eng::Vec2 kBlower{526.f, 134.f};
constexpr eng::Vec2 kHanky{507.f, 123.f};
// Each tool works at the finger's point plus its offset. To hit dust at (328, 428) with the blower
// the finger has to be at (198, 348).
constexpr eng::Vec2 kBlowerOffset{130.f, 80.f};
constexpr eng::Vec2 kHankyOffset{0.f, 100.f};

class AcTest : public FixtureTest {
  protected:
    void SetUp() override {
        FixtureTest::SetUp();
        ac = open<AcReparing_View>();
        ASSERT_NE(ac, nullptr);
    }
    // Plays the remote's whole trip so that the tool tests can start at stage 8. Each wait
    // outlasts the lock or the timed stage change before it; shortening one would let the next
    // gesture fall on a locked screen.
    void remoteRoad() {
        seconds(1.0);
        drag(kStand, kZone);
        seconds(1.0);
        tap(kAtUnit);
        seconds(1.1);
        drag(kAtUnit, kStand);
        seconds(2.0);  // the blower is ready
    }
    // The row of dust is split by index: the first five belong to the blower and the last five to
    // the hanky.
    std::span<eng::Sprite* const> lower() { return std::span(ac->dust).first(5); }
    std::span<eng::Sprite* const> upper() { return std::span(ac->dust).last(5); }
    AcReparing_View* ac = nullptr;
};

// The stages go in pairs of waiting and held: 1 and 2 for the way out, 5 and 6 for the way back.
// Stages 3, 4 and 7 lie between them, after the drop at the unit, the tap and the drop at the
// stand.
TEST_F(AcTest, TheRemoteGoesToTheUnitBeepsAndGoesBack) {
    seconds(1.0);
    EXPECT_EQ(ac->stage, 1);
    press(kStand);
    EXPECT_EQ(ac->stage, 2);
    EXPECT_EQ(played().back(), "button_touch.mp3");
    // Two sprites stand for the one remote. The pick hides the one in the stand and shows the
    // loose one, which is then dragged.
    EXPECT_FALSE(ac->restingRemote->isVisible());
    EXPECT_TRUE(ac->looseRemote->isVisible());
    moveTo({700.f, 220.f});
    EXPECT_EQ(ac->stage, 2);
    moveTo(kZone);
    EXPECT_EQ(ac->stage, 3);
    EXPECT_EQ(ac->touchLock, 2);
    EXPECT_EQ(played().back(), "bubble_pop.mp3");
    release(kZone);
    seconds(0.5);
    EXPECT_EQ(ac->looseRemote->getPosition(), kAtUnit);
    tap(kAtUnit);  // locked for the 1 s after the drop, though the stage reads 3
    EXPECT_EQ(ac->stage, 3);
    seconds(0.5);
    EXPECT_EQ(ac->touchLock, 0);
    EXPECT_TRUE(markerShown(ac, 1, {548.f, 246.f}));
    clearRecords();
    tap(kAtUnit);
    EXPECT_EQ(ac->stage, 4);
    EXPECT_EQ(played(), std::vector<std::string>{"beep.mp3"});
    EXPECT_FALSE(ac->displayDigits->isVisible());
    EXPECT_TRUE(ac->openFront->isVisible());
    for (eng::Sprite* s : ac->dust) EXPECT_EQ(s->getOpacity(), 255);
    seconds(1.0);
    EXPECT_EQ(ac->stage, 4);
    frames(1);  // a wait stage "at once" comes in the next update
    EXPECT_EQ(ac->stage, 5);
    press(kAtUnit);
    EXPECT_EQ(ac->stage, 6);
    moveTo({700.f, 190.f});
    EXPECT_EQ(ac->stage, 6);
    moveTo({810.f, 190.f});  // the boxes meet, 68 short of the stand
    EXPECT_EQ(ac->stage, 7);
    release({810.f, 190.f});
    // The swap back to the resting sprite comes between 0.45 and 0.55 s after the release, once
    // the loose remote has travelled the rest of the way.
    seconds(0.45);
    EXPECT_FALSE(ac->restingRemote->isVisible());
    seconds(0.1);
    EXPECT_TRUE(ac->restingRemote->isVisible());
    EXPECT_FALSE(ac->looseRemote->isVisible());
    seconds(0.5);
    EXPECT_EQ(played().back(), "panel_come.mp3");
    seconds(1.0);
    EXPECT_EQ(ac->stage, 8);
    EXPECT_EQ(ac->blower->getPosition(), kBlower);
}

// In both directions a release away from the target steps the stage back by one, from 2 to 1 or
// from 6 to 5, and the hint starts again from that trip's own point.
TEST_F(AcTest, ARemoteReleasedAwayGoesBackWithTheHint) {
    struct Case {
        const char* name;
        int held, wait;
        eng::Vec2 home, hintFrom;
    };
    const Case cases[] = {
        {"out of the stand", 2, 1, kStand, {897.f, 235.f}},
        {"back from the unit", 6, 5, kAtUnit, {434.f, 235.f}},
    };
    for (const Case& c : cases) {
        d.reset();
        resetGameState();
        // SetUp is run by hand because both cases share one test body. The reset discards the
        // earlier scene, so ac has to be assigned again before it is used.
        FixtureTest::SetUp();
        ac = open<AcReparing_View>();
        seconds(1.0);
        if (c.held == 6) {
            drag(kStand, kZone);
            seconds(1.0);
            tap(kAtUnit);
            seconds(1.1);
        }
        press(c.home);
        moveTo({300.f, 600.f});
        clearRecords();
        release({300.f, 600.f});
        EXPECT_EQ(ac->stage, c.wait) << c.name;
        EXPECT_EQ(played(), std::vector<std::string>{"tool_back_to_place.mp3"}) << c.name;
        EXPECT_EQ(ac->hand_->Hand->getPosition(), c.hintFrom) << c.name;
        seconds(0.5);
        EXPECT_EQ(ac->looseRemote->getPosition(), c.home) << c.name;
        // Which sprite is left showing depends on where home is: in the stand the resting one
        // takes over, at the unit the loose one stays.
        EXPECT_EQ(ac->restingRemote->isVisible(), c.held == 2) << c.name;
        EXPECT_EQ(ac->looseRemote->isVisible(), c.held == 6) << c.name;
        seconds(0.1);
        EXPECT_EQ(ac->touchLock, 0) << c.name;
    }
}

TEST_F(AcTest, TheBlowerWorksThroughItsOffsetAndComesBackWithTheHint) {
    remoteRoad();
    press(kBlower);
    EXPECT_EQ(ac->stage, 9);
    EXPECT_EQ(ac->blower->getLocalZOrder(), 11);
    EXPECT_TRUE(ac->airStream->isVisible());
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(markerShown(ac, i, ac->dust[i - 1]->getPosition()));
    // Between dust 1 and 2 the box meets both: two lowered, 0.082 twice.
    const eng::Vec2 between = eng::Vec2{328.f, 428.f} - kBlowerOffset;
    moveTo(between);
    EXPECT_EQ(ac->dust[0]->getOpacity(), 254);
    EXPECT_EQ(ac->dust[1]->getOpacity(), 254);
    // Each dust that is lowered adds its own 0.082, so one move over two gives 0.164. The sum is
    // made in double and then narrowed, to match the rounding of the bar's value.
    EXPECT_FLOAT_EQ(ac->progressFill->getPercentage(), static_cast<float>(0.082 + 0.082));
    release(between);
    EXPECT_EQ(ac->stage, 8);
    EXPECT_EQ(ac->blower->getLocalZOrder(), 1);
    EXPECT_FALSE(ac->airStream->isVisible());
    EXPECT_EQ(ac->hand_->Hand->getPosition(), (eng::Vec2{503.f, 187.f}));
    seconds(0.5);
    EXPECT_GT(ac->hand_->Hand->getOpacity(), 0);  // the drag starts half a second later
    seconds(0.1);
    press(kBlower);
    EXPECT_EQ(ac->stage, 9);
}

TEST_F(AcTest, BothToolsEndAtTheirThresholdAndTheScreenPops) {
    remoteRoad();
    press(kBlower);
    // At 0.082 a step, 1208 steps fill 99.056 of the bar while 1207 fill 98.974, so the tool
    // finishes just past 99 and not at a full 100.
    EXPECT_EQ(rubUntilDone(ac, 9, kBlowerOffset, lower()), 1208);
    EXPECT_EQ(ac->stage, 10);
    EXPECT_EQ(ac->touchLock, 2);
    EXPECT_EQ(ac->blower->getOpacity(), 255);
    // Five dusts of 255 would need 1275 steps to fade completely, so finishing at 1208 also has to
    // clear what is left of them.
    for (eng::Sprite* s : lower()) EXPECT_EQ(s->getOpacity(), 0);
    ASSERT_NE(ac->latestBurst, nullptr);
    EXPECT_FLOAT_EQ(ac->latestBurst->getScale(), 0.5f);
    release({512.f, 384.f});
    seconds(3.0);
    // The used blower leaves straight down by 500: 134 - 500 = -366. The hanky later does the same
    // from 123 and ends at -377.
    EXPECT_EQ(ac->blower->getPosition(), (eng::Vec2{526.f, -366.f}));
    EXPECT_EQ(ac->blower->getLocalZOrder(), 11);
    seconds(1.0);
    EXPECT_EQ(ac->stage, 11);
    // A hanky let go brings the hint back on the blower's path.
    press(kHanky);
    release(kHanky);
    EXPECT_EQ(ac->hanky->getLocalZOrder(), 1);
    EXPECT_EQ(ac->hand_->Hand->getPosition(), (eng::Vec2{503.f, 187.f}));
    seconds(0.6);
    press(kHanky);
    EXPECT_EQ(ac->hanky->getLocalZOrder(), 11);
    EXPECT_FALSE(ac->airStream->isVisible());
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(markerShown(ac, i, ac->dust[i + 4]->getPosition()));
    // The hanky needs the same 1208 as the blower, so the bar must start from zero for the second
    // tool.
    EXPECT_EQ(rubUntilDone(ac, 12, kHankyOffset, upper()), 1208);
    EXPECT_EQ(ac->stage, 13);
    release({512.f, 384.f});
    seconds(3.0);
    EXPECT_EQ(ac->hanky->getPosition(), (eng::Vec2{507.f, -377.f}));
    // The screen is still open 5.9 s after the release and gone at 6.1 s, which pins the closing
    // delay to about 6 s.
    seconds(2.9);
    EXPECT_EQ(screen(), "AcReparing_View");
    seconds(0.2);
    EXPECT_EQ(screen(), "RoomCleaningView");
}

}  // namespace
}  // namespace fixtures_test
