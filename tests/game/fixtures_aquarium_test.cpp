// The aquarium: the hanky on the glass, the lid's two taps and the net that stays in the tank.
#include <algorithm>
#include <array>

#include "fixtures_support.h"
#include "game/fixtures/Aquarium_view.h"

namespace fixtures_test {
namespace {

constexpr eng::Vec2 kHanky{911.f, 139.f};
constexpr eng::Vec2 kLid{542.f, 666.f};
constexpr eng::Vec2 kNet{782.f, 606.f};
// The hit box sits left of and below the net's own position, so a net resting at (782, 606) has
// its box centred on (712, 496).
constexpr eng::Vec2 kNetToHitBox{-70.f, -110.f};

// Where a finger puts the net so that its hit box is centred on p, as near as the tank allows.
eng::Vec2 netOver(eng::Vec2 p) {
    // Taking the offset away gives the net position for a box centred on p: (725, 429) needs (795,
    // 539). Near a wall the clamp wins and the box stops short of p. The x range ends at 800
    // because a finger past that sends the net back to 769.
    const eng::Vec2 n = p - kNetToHitBox;
    return {std::clamp(n.x, 483.f, 800.f), std::clamp(n.y, 506.f, 639.f)};
}

class AquariumTest : public FixtureTest {
  protected:
    void SetUp() override {
        FixtureTest::SetUp();
        aq = open<Aquarium_view>();
        ASSERT_NE(aq, nullptr);
    }
    // Leaves the lid ready for its tap. The first second lets the hanky arrive, as it cannot be
    // taken before, and the rub runs until the screen leaves stage 2.
    void wipeGlass() {
        seconds(1.0);
        press(kHanky);
        rubUntilDone(aq, 2, {0.f, 20.f}, aq->glassSpots);
        release({512.f, 384.f});
        seconds(3.1);  // the marker is on the lid
    }
    void openLid() {
        wipeGlass();
        tap(kLid);
        seconds(2.0);  // the net is ready
    }
    Aquarium_view* aq = nullptr;
};

TEST_F(AquariumTest, TheFishSwayUnderTheWaveFromTheStart) {
    seconds(9.0);  // past the first 8-s wave: it repeats
    // A single wave would have ended at 8 s and left no action; one still running shows the
    // repeat.
    EXPECT_EQ(aq->waveGrid->getNumberOfRunningActions(), 1);
    for (eng::Sprite* f : aq->fish) EXPECT_EQ(f->getParent(), aq->waveGrid);
    EXPECT_TRUE(aq->bubbles->isActive());
    EXPECT_EQ(aq->tankBack->getParent(), aq);  // the tank does not bend
}

TEST_F(AquariumTest, TheHankyEndsAfter701MovesAndTheLidWaits) {
    seconds(1.0);
    press(kHanky);
    EXPECT_EQ(aq->hanky->getLocalZOrder(), 15);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(markerShown(aq, i, aq->glassSpots[i - 1]->getPosition()));
    // Each move takes one frame, so the count pins how fast the glass clears. The helper gives up
    // at 3000 moves, so 701 together with stage 3 means the screen itself ended the rub.
    EXPECT_EQ(rubUntilDone(aq, 2, {0.f, 20.f}, aq->glassSpots), 701);
    EXPECT_EQ(aq->stage, 3);
    EXPECT_EQ(aq->touchLock, 1);
    EXPECT_EQ(aq->hanky->getOpacity(), 250);
    EXPECT_FLOAT_EQ(aq->progressFill->getPercentage(), 100.f);
    for (eng::Sprite* s : aq->glassSpots) EXPECT_EQ(s->getOpacity(), 0);
    release({512.f, 384.f});
    tap(kLid);  // the lid takes no tap before its marker
    EXPECT_EQ(aq->stage, 3);
    EXPECT_EQ(aq->lid->pictureName(), "up_closeaqzuto.png");
    seconds(3.0);
    EXPECT_EQ(aq->hanky->getPosition(), (eng::Vec2{1411.f, 139.f}));
    EXPECT_EQ(aq->progressFrame->getPosition(), (eng::Vec2{-260.f, 360.f}));
    frames(1);
    EXPECT_EQ(aq->stage, 4);
    EXPECT_EQ(aq->touchLock, 0);
    EXPECT_TRUE(markerShown(aq, 1, kLid));
}

TEST_F(AquariumTest, TheOpeningTapSwapsThePictureInTheLidsRectangleAndBringsTheNet) {
    wipeGlass();
    const eng::Rect closed = aq->lid->getTextureRect();
    // Sounds from the wiping must go, or front() below would not be this tap's.
    clearRecords();
    tap(kLid);
    EXPECT_EQ(aq->stage, 5);
    EXPECT_EQ(aq->lid->pictureName(), "up_openaqzuto.png");
    EXPECT_EQ(aq->lid->getTextureRect(), closed);
    EXPECT_TRUE(markerAway(aq, 1));
    EXPECT_EQ(played().front(), "arrow_tap.mp3");
    frames(1);
    EXPECT_EQ(playedCount("tool_complete.mp3"), 1);  // the burst comes at once
    seconds(1.0);
    EXPECT_EQ(played().back(), "panel_come.mp3");
    seconds(1.0);
    EXPECT_EQ(aq->stage, 6);
    EXPECT_EQ(aq->net->getPosition(), kNet);
}

TEST_F(AquariumTest, TheNetStaysInTheTank) {
    openLid();
    press(kNet);
    EXPECT_EQ(aq->stage, 7);
    struct Case {
        eng::Vec2 finger, net;
    };
    const Case cases[] = {
        {{100.f, 560.f}, {483.f, 560.f}},  // far left
        {{600.f, 100.f}, {600.f, 506.f}},  // bottom
        {{600.f, 760.f}, {600.f, 639.f}},  // top
        {{900.f, 560.f}, {769.f, 560.f}},  // past 800 it jumps back
        {{790.f, 560.f}, {790.f, 560.f}},  // between 769 and 800 it follows
        {{10.f, 10.f}, {483.f, 506.f}},
    };
    // One press serves all the rows, so each starts where the last left the net. The box keeps its
    // offset from the clamped net, not from the finger: a finger at (100, 560) gives a net at
    // (483, 560) and a box at (413, 450).
    for (const Case& c : cases) {
        moveTo(c.finger);
        EXPECT_EQ(aq->net->getPosition(), c.net) << c.finger.x << "," << c.finger.y;
        EXPECT_EQ(aq->hitBox->getPosition(), c.net + kNetToHitBox);
        EXPECT_FLOAT_EQ(aq->hitBox->getScale(), 4.f);
    }
}

TEST_F(AquariumTest, CatchesAreKeptOverAReleaseAndSixEndTheStep) {
    openLid();
    press(kNet);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(markerShown(aq, i, aq->flakes[i - 1]->getPosition()));
    // Flakes 5 and 6 under one box: both caught in one move.
    moveTo(netOver({725.f, 429.f}));
    EXPECT_EQ(aq->catchCount, 2);
    // A caught flake is hidden and marked by opacity 250 while its copy shows instead. The closing
    // test uses that value to pass over caught flakes.
    EXPECT_EQ(aq->flakes[4]->getOpacity(), 250);
    EXPECT_FALSE(aq->flakes[4]->isVisible());
    EXPECT_TRUE(aq->flakeCopies[4]->isVisible());
    EXPECT_TRUE(aq->flakeCopies[5]->isVisible());
    moveTo(netOver(aq->flakes[5]->getPosition()));
    EXPECT_EQ(aq->catchCount, 2);  // a caught flake is not caught again
    moveTo(netOver(aq->flakes[3]->getPosition()));
    EXPECT_EQ(aq->catchCount, 3);
    release({512.f, 384.f});
    EXPECT_EQ(aq->stage, 6);
    seconds(0.5);
    EXPECT_EQ(aq->net->getPosition(), kNet);
    EXPECT_TRUE(aq->flakeCopies[3]->isVisible());
    // With the half second above this makes 0.6 s, the wait the first tools also need after a snap
    // back.
    seconds(0.1);
    press(kNet);
    EXPECT_EQ(aq->catchCount, 3);
    for (int i : {4, 5, 6}) EXPECT_TRUE(markerAway(aq, i)) << i;
    for (int i : {1, 2, 3}) EXPECT_TRUE(markerShown(aq, i, aq->flakes[i - 1]->getPosition())) << i;
    for (int i : {0, 1, 2}) moveTo(netOver(aq->flakes[i]->getPosition()));
    // Three kept catches and three new ones make six, yet the finished count reads 7, which is
    // also what describeState reports.
    EXPECT_EQ(aq->catchCount, 7);
    EXPECT_EQ(aq->stage, 8);
    EXPECT_EQ(aq->touchLock, 2);
    EXPECT_EQ(aq->net->getOpacity(), 255);
    release({512.f, 384.f});
    seconds(3.0);
    EXPECT_EQ(aq->net->getPosition(), (eng::Vec2{1782.f, 606.f}));
    frames(1);
    EXPECT_EQ(aq->stage, 10);
    EXPECT_TRUE(markerShown(aq, 1, kLid));
    std::vector<std::pair<std::string, int>> state;
    aq->describeState(state);
    EXPECT_EQ(state.back(), (std::pair<std::string, int>{"catchCount", 7}));
}

TEST_F(AquariumTest, AllSixFlakesCanBeCaughtFromInsideTheTank) {
    openLid();
    for (size_t i = 0; i < aq->flakes.size(); ++i) {
        // Nothing is pressed here, so the scale of a held net is set by hand and only the geometry
        // is tested. A flake at x 740 would want the net at 810; the clamp gives 800, and the box
        // centred on 730 must still overlap it.
        aq->hitBox->setScale(4.f);
        aq->hitBox->setPosition(netOver(aq->flakes[i]->getPosition()) + kNetToHitBox);
        EXPECT_TRUE(aq->hitBox->getBoundingBox().intersectsRect(aq->flakes[i]->getBoundingBox()))
            << "flake " << i + 1;
    }
}

TEST_F(AquariumTest, TheClosingTapEndsWithThePopFourSecondsLater) {
    openLid();
    press(kNet);
    for (eng::Sprite* f : aq->flakes) {
        if (f->getOpacity() == 255) moveTo(netOver(f->getPosition()));
    }
    release({512.f, 384.f});
    seconds(3.1);
    clearRecords();
    tap(kLid);
    EXPECT_EQ(aq->stage, 11);
    EXPECT_EQ(aq->lid->pictureName(), "up_closeaqzuto.png");
    seconds(2.0);
    EXPECT_EQ(playedCount("QF_Full_Screen.mp3"), 1);
    seconds(1.9);
    EXPECT_EQ(screen(), "Aquarium_view");
    seconds(0.1);
    EXPECT_EQ(screen(), "RoomCleaningView");
}

}  // namespace
}  // namespace fixtures_test
