// The bathtub: the wash basin's pour with its own poses and angle, the brush, then the mop that
// flaps while it is held.
#include <array>

#include "fixtures_support.h"
#include "game/fixtures/Bathtub_view.h"

namespace fixtures_test {
namespace {

// Plays the bathtub cleaning by touches in its fixed order: four pours from the bottle, the brush,
// then the mop. The fixture pushes the screen over a running room, and its helpers pourAll and
// brushAll, called in that order, carry a test to the later tools. Progress is read from the
// stage: 1 with the bottle ready, 4 with the brush ready, 5 while it rubs, 7 with the mop ready, 8
// while it is held and 9 at the end. The points are resting places in design coordinates, except
// the mop's offset, which leads from the finger to where the mop works.
constexpr eng::Vec2 kBottle{924.f, 162.f};
constexpr eng::Vec2 kBrush{881.f, 76.f};
constexpr eng::Vec2 kMop{959.f, 295.f};
constexpr eng::Vec2 kMopOffset{-10.f, -220.f};

class BathtubTest : public FixtureTest {
  protected:
    void SetUp() override {
        // The base set-up starts the room, which must lie below the tub for the closing pop to
        // return to.
        FixtureTest::SetUp();
        tub = open<Bathtub_view>();
        ASSERT_NE(tub, nullptr);
    }
    void pourAll() {
        seconds(1.0);
        for (eng::Sprite* spot : tub->soapSpots) {
            // A spot no longer at 255 is passed over, so no pour is tried on it.
            if (spot->getOpacity() != 255) continue;
            press(kBottle);
            moveTo(spot->getPosition());
            release(spot->getPosition());
            // The bottle needs this time to tip, come back and accept the next press.
            seconds(3.0);
        }
        seconds(3.0);
    }
    void brushAll() {
        press(kBrush);
        rubUntilDone(tub, 5, {0.f, 20.f}, tub->dirt);
        release({512.f, 384.f});
        seconds(4.0);  // the mop is ready
    }
    Bathtub_view* tub = nullptr;
};

TEST_F(BathtubTest, TheBottlePoursAtItsOwnPoseAndAngle) {
    seconds(1.0);
    press(kBottle);
    EXPECT_FLOAT_EQ(tub->pouringBottle->getRotation(), 0.f);
    // Touching the spot starts the pour without a release. The bottle then leaves the finger for
    // the pose that belongs to this spot.
    moveTo(tub->soapSpots[1]->getPosition());
    EXPECT_EQ(tub->pourCount, 1);
    EXPECT_EQ(tub->pouringBottle->getPosition(), (eng::Vec2{352.f, 534.f}));
    EXPECT_EQ(tub->fallingDrop->getPosition(), (eng::Vec2{219.f, 538.f}));
    // The bottle is fully tipped after 1 s and upright again after 2 s, when stage 1 allows the
    // next pick.
    seconds(1.0);
    EXPECT_FLOAT_EQ(tub->pouringBottle->getRotation(), -80.f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(tub->pouringBottle->getRotation(), 0.f);
    EXPECT_EQ(tub->stage, 1);
}

TEST_F(BathtubTest, AfterTheFourthPourTheBottleLeavesAndTheBrushComes) {
    pourAll();
    EXPECT_EQ(tub->pourCount, 4);
    // The bottle leaves by sliding 500 to the right, from 924 to 1424, past the screen's edge.
    EXPECT_EQ(tub->standingBottle->getPosition(), (eng::Vec2{1424.f, 162.f}));
    EXPECT_EQ(tub->brush->getPosition(), kBrush);
    EXPECT_EQ(tub->stage, 4);
    press(kBrush);
    EXPECT_EQ(tub->brush->getLocalZOrder(), 15);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(markerShown(tub, i, tub->dirt[i - 1]->getPosition()));
}

TEST_F(BathtubTest, TheBrushStepLeadsToTheMopWithTheBarEmptiedAndBack) {
    pourAll();
    press(kBrush);
    // The helper also stops at 3000 moves or when no patch is left above 10, so the exact count
    // and stage 6 together show that the screen itself ended the step.
    EXPECT_EQ(rubUntilDone(tub, 5, {0.f, 20.f}, tub->dirt), 971);
    EXPECT_EQ(tub->stage, 6);
    EXPECT_EQ(tub->brush->getOpacity(), 250);
    for (eng::Sprite* spot : tub->soapSpots) EXPECT_EQ(spot->getOpacity(), 0);
    release({512.f, 384.f});
    // Counted from the release, the bar is away and emptied by 1.5 s, the brush gone by 3.0 s, the
    // mop in place by 3.5 s and ready by 4.0 s, and the empty bar back by 4.4 s.
    seconds(1.5);
    EXPECT_FLOAT_EQ(tub->progressFill->getPercentage(), 0.f);
    EXPECT_EQ(tub->progressFrame->getPosition(), (eng::Vec2{-260.f, 360.f}));
    seconds(1.5);
    EXPECT_EQ(tub->brush->getPosition(), (eng::Vec2{1380.f, 139.f}));
    seconds(0.5);
    EXPECT_EQ(tub->mop->getPosition(), kMop);
    seconds(0.5);
    EXPECT_EQ(tub->stage, 7);
    seconds(0.4);
    EXPECT_EQ(tub->progressFrame->getPosition(), (eng::Vec2{40.f, 360.f}));
    EXPECT_FLOAT_EQ(tub->progressFill->getPercentage(), 0.f);
}

TEST_F(BathtubTest, TheMopFlapsWhileHeldAndStopsAtOnceWhenReleased) {
    pourAll();
    brushAll();
    press(kMop);
    EXPECT_EQ(tub->stage, 8);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(markerShown(tub, i, tub->stains[i - 1]->getPosition()));
    seconds(0.3);
    EXPECT_EQ(tub->mop->pictureName(), "mop_in_bath_tub_2bathzuto.png");
    // Subtracting the offset puts the finger 10 right of and 220 above the stain, so the mop's
    // working point lands on it.
    const eng::Vec2 onStain = tub->stains[0]->getPosition() - kMopOffset;
    moveTo(onStain);
    EXPECT_EQ(tub->stains[0]->getOpacity(), 254);
    EXPECT_TRUE(tub->waterParticles->isVisible());
    EXPECT_EQ(tub->soapSpots[2]->getOpacity(), 0);  // no soap spot goes with a stain
    release(onStain);
    EXPECT_EQ(tub->stage, 7);
    EXPECT_FALSE(tub->waterParticles->isVisible());
    const std::string shown = tub->mop->pictureName();
    seconds(0.6);
    EXPECT_EQ(tub->mop->pictureName(), shown);
    EXPECT_EQ(tub->mop->getPosition(), kMop);
    EXPECT_EQ(shown, "mop_in_bath_tub_2bathzuto.png");
    // Picked up again, the flapping starts over on its first picture at once.
    press(kMop);
    EXPECT_EQ(tub->stage, 8);
    EXPECT_EQ(tub->mop->pictureName(), "mop_in_bath_tub_1bathzuto.png");
    seconds(0.3);
    EXPECT_EQ(tub->mop->pictureName(), "mop_in_bath_tub_2bathzuto.png");
    seconds(0.3);
    EXPECT_EQ(tub->mop->pictureName(), "mop_in_bath_tub_1bathzuto.png");
}

TEST_F(BathtubTest, TheMopEndsTheTubAndPopsSixSecondsLater) {
    pourAll();
    brushAll();
    press(kMop);
    EXPECT_EQ(rubUntilDone(tub, 8, kMopOffset, tub->stains), 693);
    EXPECT_EQ(tub->stage, 9);
    EXPECT_EQ(tub->mop->getOpacity(), 250);
    for (eng::Sprite* s : tub->stains) EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_GT(tub->mop->getNumberOfRunningActions(), 2);  // the flapping goes on
    release({512.f, 384.f});
    seconds(3.0);
    EXPECT_EQ(tub->mop->getPosition(), (eng::Vec2{1459.f, 295.f}));
    // At 5.9 s after the release the tub is still up; by 6.1 s it has popped.
    seconds(2.9);
    EXPECT_EQ(screen(), "Bathtub_view");
    seconds(0.2);
    EXPECT_EQ(screen(), "RoomCleaningView");
}

}  // namespace
}  // namespace fixtures_test
