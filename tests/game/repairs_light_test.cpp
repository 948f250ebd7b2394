// The light-bulb fitting: the lock's first 1.1 s, the point tests of the throw and the fitting,
// the throw's flight, the bin and the new bulb's timings, the snap backs and the pop.
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/repairs/LightFit.h"
#include "game/services/Hand_Indication.h"
#include "repairs_support.h"

namespace repairs_test {
namespace {

// Opens a fresh LightFit screen for each test and plays it by touches and clock steps. The stages
// run from OldBulbWaits through OldBulbHeld, NewBulbWaits and NewBulbHeld to Done, and a drop away
// from the target leads back from a held stage to the waiting one before it.
class LightFitTest : public RepairTest {
  protected:
    // Belongs to the open screen, so a test that calls d.reset() has to assign it again from open
    // before using it.
    LightFit* v = nullptr;
    void SetUp() override {
        RepairTest::SetUp();
        v = open<LightFit>();
    }
    // Takes the old bulb up and throws it; the new bulb can be taken 3.1 s later.
    void throwOldBulb() {
        // Touches on the bulb are ignored until the arrival is over; an earlier press would leave
        // the slide with nothing to carry.
        seconds(1.1);
        press(at(v->oldBulb));
        // The move itself throws the bulb once its box covers the bin point; the release after it
        // only lifts the finger.
        slide(LightFit::kBinPoint);
        release(LightFit::kBinPoint);
    }
};

TEST_F(LightFitTest, TheFirstTapWaitsOutTheArrival) {
    EXPECT_EQ(v->touchLock, 1);
    seconds(1.05);
    tap(at(v->oldBulb));
    EXPECT_EQ(v->stage, LightFit::OldBulbWaits);
    seconds(0.05);
    // Pressed 30 to the right of the centre and 40 below it: the bulb can be taken off-centre.
    press(at(v->oldBulb) + eng::Vec2{30.f, -40.f});
    EXPECT_EQ(v->stage, LightFit::OldBulbHeld);
    // The lock also reads 1 while the bulb is held, yet moves still carry it, as the slides in the
    // other tests show.
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_FALSE(v->binClosed->isVisible());
    EXPECT_TRUE(v->binOpenFront->isVisible());
    EXPECT_EQ(v->oldBulb->getLocalZOrder(), 4);
    EXPECT_EQ(v->toolHome, LightFit::kSocket);
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);
}

// The bulb follows the finger's point; it counts as in the bin or socket as soon as its box
// covers the fixed point, edges included.
TEST_F(LightFitTest, DropsAreDecidedByTheBulbsBoxCoveringAPoint) {
    struct Case {
        eng::Vec2 finger;
        bool thrown;
    };
    // Plain numbers copied from the first screen, so they stay usable after the resets in the loop
    // below.
    const float halfW = v->oldBulb->getContentSize().width / 2.f;
    const float halfH = v->oldBulb->getContentSize().height / 2.f;
    // The bulb's centre follows the finger. An offset of (halfW, halfH) puts the box's lower left
    // corner exactly on the bin point, which counts; one unit more to the right leaves the point
    // outside.
    const Case cases[] = {
        {LightFit::kBinPoint + eng::Vec2{halfW, halfH}, true},
        {LightFit::kBinPoint + eng::Vec2{-halfW, 0.f}, true},
        {LightFit::kBinPoint + eng::Vec2{halfW + 1.f, 0.f}, false},
        {LightFit::kBinPoint + eng::Vec2{0.f, -halfH - 1.f}, false},
    };
    for (const Case& c : cases) {
        // A throw cannot be undone within a screen, so each case starts on a new one.
        d.reset();
        v = open<LightFit>();
        seconds(1.1);
        press(at(v->oldBulb));
        slide(c.finger);
        EXPECT_EQ(v->stage, c.thrown ? LightFit::NewBulbWaits : LightFit::OldBulbHeld)
            << c.finger.x << " " << c.finger.y;
    }

    d.reset();
    v = open<LightFit>();
    throwOldBulb();
    seconds(3.1);
    press(at(v->newBulb));
    EXPECT_EQ(v->newBulb->getScale(), 1.f);  // dragged at full size
    // Half the unscaled width is the right reach only because the held bulb is at scale 1, not at
    // its smaller or larger waiting scale.
    const float half = v->newBulb->getContentSize().width / 2.f;
    // Both slides belong to one hold: first the box's left edge stops one unit short of the socket
    // point, then it touches it and the bulb is fitted.
    slide(LightFit::kSocketPoint + eng::Vec2{half + 1.f, 0.f});
    EXPECT_EQ(v->stage, LightFit::NewBulbHeld);
    slide(LightFit::kSocketPoint + eng::Vec2{half, 0.f});
    EXPECT_EQ(v->stage, LightFit::Done);
}

TEST_F(LightFitTest, TheThrownBulbJumpsSinksAndShrinksThenTheNewOneComes) {
    throwOldBulb();
    EXPECT_EQ(v->stage, LightFit::NewBulbWaits);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(playedCount("item_dust.mp3"), 1);
    // Stops the test here if there is no burst, since the next lines read through the pointer.
    ASSERT_NE(v->burst, nullptr);
    EXPECT_EQ(v->burst->getPosition(), (eng::Vec2{905.f, 109.f}));
    EXPECT_EQ(v->burst->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(v->burst->getDuration(), 0.5f);
    seconds(0.3);  // the top of the jump, halfway down the sink
    // The bulb starts at 170 and sinks 110 to end at 60. Halfway that is 55 down, with the jump's
    // full 200 on top, so about 315; the tolerance of 8 allows for frame steps.
    EXPECT_NEAR(v->oldBulb->getPositionY(), 170.f + 200.f - 55.f, 8.f);
    EXPECT_NEAR(v->oldBulb->getScale(), 0.5f, 0.05f);
    seconds(0.3);
    EXPECT_EQ(v->oldBulb->getPosition(), (eng::Vec2{954.f, 60.f}));
    EXPECT_EQ(v->oldBulb->getScale(), 0.f);
    EXPECT_FALSE(v->oldBulb->isVisible());

    seconds(0.35);  // 0.95 s
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 0);
    seconds(0.1);
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 1);
    seconds(0.5);
    // The closed bin and the open front must end at the same point, so moving only the visible one
    // would fail here.
    EXPECT_EQ(v->binClosed->getPosition(), (eng::Vec2{1405.f, 109.f}));
    EXPECT_EQ(v->binOpenFront->getPosition(), (eng::Vec2{1405.f, 109.f}));
    seconds(0.5);  // 2.05 s: the new bulb slides in
    EXPECT_EQ(playedCount("panel_come.mp3"), 2);
    seconds(1.0);
    EXPECT_EQ(v->newBulb->getPosition(), (eng::Vec2{950.f, 98.f}));
    // The new bulb is already at rest but the lock outlasts its slide a little; the press 0.05 s
    // later is accepted.
    tap(at(v->newBulb));  // 3.07 s
    EXPECT_EQ(v->stage, LightFit::NewBulbWaits);
    seconds(0.05);
    press(at(v->newBulb));
    EXPECT_EQ(v->stage, LightFit::NewBulbHeld);
}

TEST_F(LightFitTest, TheFittedBulbLightsUpInTheSocketAndTheScreenPops) {
    throwOldBulb();
    seconds(3.1);
    press(at(v->newBulb));
    slide(LightFit::kSocketPoint);
    // The finger is at kSocketPoint, which only decides the fitting; the bulb itself settles on
    // kSocket.
    EXPECT_EQ(v->newBulb->getPosition(), LightFit::kSocket);
    EXPECT_EQ(v->newBulb->getScale(), 1.f);
    EXPECT_EQ(v->newBulb->getLocalZOrder(), 0);
    EXPECT_EQ(v->newBulb->pictureName(), "LFLight_03.png");
    // The size must follow the new picture, or the box would still have the old one's
    // measurements.
    EXPECT_EQ(v->newBulb->getContentSize(),
              eng::Sprite::create("LFLight_03.png")->getContentSize());
    EXPECT_EQ(v->burst->getPosition(), LightFit::kSocket);
    release(LightFit::kSocketPoint);  // nothing to snap back
    EXPECT_EQ(v->newBulb->getPosition(), LightFit::kSocket);
    // The pop comes about 2 s after the fitting: the screen is still there after 1.9 s and gone
    // 0.1 s later.
    seconds(1.9);
    EXPECT_EQ(screen(), "LightFit");
    seconds(0.1);
    EXPECT_EQ(screen(), "");
}

TEST_F(LightFitTest, ABulbLetGoAwayFromItsTargetGoesBackAndTheHintShowsAgain) {
    seconds(1.1);
    const eng::Vec2 away{700.f, 600.f};
    press(at(v->oldBulb));
    slide(away);
    release(away);
    EXPECT_EQ(v->stage, LightFit::OldBulbWaits);
    EXPECT_TRUE(v->binClosed->isVisible());
    EXPECT_FALSE(v->binOpenFront->isVisible());
    EXPECT_EQ(v->oldBulb->getLocalZOrder(), 2);
    // The hint hand starts from where the bulb was let go, not from its home.
    EXPECT_EQ(Hand_Light_view->Hand->getPosition(), away);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    seconds(0.5);
    EXPECT_EQ(v->oldBulb->getPosition(), LightFit::kSocket);
    tap(at(v->oldBulb));  // 0.52 s: still locked
    EXPECT_EQ(v->stage, LightFit::OldBulbWaits);
    // The way home takes 0.5 s and the lock opens shortly after, so a press about 0.1 s later
    // takes the bulb again.
    seconds(0.1);
    press(at(v->oldBulb));
    EXPECT_EQ(v->stage, LightFit::OldBulbHeld);
    EXPECT_TRUE(v->binOpenFront->isVisible());  // the bin opens again
    slide(LightFit::kBinPoint);
    release(LightFit::kBinPoint);

    seconds(3.1);
    press(at(v->newBulb));
    slide(away);
    release(away);
    EXPECT_EQ(v->stage, LightFit::NewBulbWaits);
    // The waiting scale is back right after the release, while the position needs the 0.5 s
    // checked below.
    EXPECT_FLOAT_EQ(v->newBulb->getScale(), LightFit::kNewBulbScale);
    EXPECT_EQ(Hand_Light_view->Hand->getPosition(), away);
    seconds(0.5);
    EXPECT_EQ(v->newBulb->getPosition(), (eng::Vec2{950.f, 98.f}));
    seconds(0.1);
    press(at(v->newBulb));
    EXPECT_EQ(v->stage, LightFit::NewBulbHeld);
}

}  // namespace
}  // namespace repairs_test
