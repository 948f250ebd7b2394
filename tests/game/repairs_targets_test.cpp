// The repairs' picture sizes keep every gesture possible: each thing tapped or dragged lies on
// screen, and what a stage tests stays apart from what it must not take.
#include "engine/assets.h"
#include "game/repairs/ButtonFixing.h"
#include "game/repairs/LightFit.h"
#include "game/repairs/WireFix.h"
#include "game/services/coin_panal.h"
#include "repairs_play.h"
#include "repairs_support.h"

namespace repairs_test {
namespace {

using RepairTargetsTest = RepairTest;
using arrival_test::box;
using arrival_test::kScreen;
using arrival_test::onScreen;

TEST_F(RepairTargetsTest, WireEndsLieOnScreenAndOnlyPartnersMeet) {
    WireFix* w = open<WireFix>();
    for (int k = 0; k < WireFix::kEnds; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_TRUE(onScreen(box(w->cableEnds[k])));
        for (int j = k + 1; j < WireFix::kEnds; ++j) {
            EXPECT_FALSE(box(w->cableEnds[k]).intersectsRect(box(w->cableEnds[j]))) << j + 1;
        }
        // The probe on an end meets that end and no other.
        w->probe->setPosition(w->cableEnds[k]->getPosition());
        for (int j = 0; j < WireFix::kEnds; ++j) {
            EXPECT_EQ(box(w->probe).intersectsRect(box(w->cableEnds[j])), j == k) << j + 1;
        }
    }
    // Each loose end is what shows of its broken piece: the piece is drawn around it, so a
    // finger on the drawn piece takes the end, and brought onto the partner's piece joins it.
    const int pieceOfEnd[WireFix::kEnds] = {3, 6, 1, 4, 2, 5};
    for (int k = 0; k < WireFix::kEnds; ++k) {
        SCOPED_TRACE(k + 1);
        const eng::Rect drawn = shell_test::drawnBox(w->brokenPieces[pieceOfEnd[k] - 1]);
        EXPECT_TRUE(box(w->cableEnds[k]).containsPoint({drawn.getMidX(), drawn.getMidY()}));
    }
}

// Both bulbs lie on screen where they are taken, away from where they must be brought.
TEST_F(RepairTargetsTest, BulbsCanBeTakenAndReachTheirPoints) {
    LightFit* v = open<LightFit>();
    EXPECT_TRUE(onScreen(box(v->oldBulb)));
    EXPECT_FALSE(box(v->oldBulb).containsPoint(LightFit::kBinPoint));
    EXPECT_FALSE(box(v->oldBulb).containsPoint(LightFit::kSocketPoint));
    seconds(4.0);
    v->newBulb->setPosition(950.f, 98.f);
    EXPECT_TRUE(onScreen(box(v->newBulb)));
    EXPECT_GE(box(v->newBulb).size.width, 30.f);
    EXPECT_GE(box(v->newBulb).size.height, 30.f);
    EXPECT_FALSE(box(v->newBulb).containsPoint(LightFit::kSocketPoint));
    // Carried at full size, the new bulb covers the socket's point with the finger inside it.
    v->newBulb->setScale(1.f);
    v->newBulb->setPosition(LightFit::kSocketPoint);
    EXPECT_TRUE(onScreen(box(v->newBulb)));
}

TEST_F(RepairTargetsTest, ButtonPanelTargetsCanBeHitOneAtATime) {
    ButtonFixing* v = open<ButtonFixing>();
    v->screwdriver->setPosition(ButtonFixing::kHome);
    EXPECT_TRUE(onScreen(box(v->screwdriver)));
    EXPECT_TRUE(onScreen(box(v->oldButton)));
    v->newButton->setPosition(ButtonFixing::kNewButtonPlace);
    EXPECT_TRUE(onScreen(box(v->newButton)));
    EXPECT_GE(box(v->newButton).size.width, 50.f);
    EXPECT_GE(box(v->newButton).size.height, 50.f);
    EXPECT_LE(v->screwFrames[0][0]->getContentSize().width, 60.f);

    // The tip where the screwdriver rests meets no screw; on screw k it meets screw k alone, with
    // the finger on screen.
    v->hitBox->setPosition(ButtonFixing::kHome + ButtonFixing::kTipOffset);
    for (int k = 0; k < ButtonFixing::kScrews; ++k) {
        EXPECT_FALSE(box(v->hitBox).intersectsRect(box(v->screwFrames[k][0]))) << k;
    }
    for (int k = 0; k < ButtonFixing::kScrews; ++k) {
        SCOPED_TRACE(k);
        const eng::Vec2 finger = repairs_play::tipOn(v, k);
        EXPECT_TRUE(kScreen.containsPoint(finger));
        v->hitBox->setPosition(finger + ButtonFixing::kTipOffset);
        for (int j = 0; j < ButtonFixing::kScrews; ++j) {
            EXPECT_EQ(box(v->hitBox).intersectsRect(box(v->screwFrames[j][0])), j == k) << j;
        }
    }
    // The screwdriver is drawn around its tip: brought by its drawn middle to the hand that bobs
    // over a screw, its tip meets that screw.
    v->screwdriver->setPosition(ButtonFixing::kHome);
    const eng::Rect drawn = shell_test::drawnBox(v->screwdriver);
    EXPECT_TRUE(drawn.containsPoint(ButtonFixing::kHome + ButtonFixing::kTipOffset));
    const eng::Vec2 drawnToTip = ButtonFixing::kHome + ButtonFixing::kTipOffset -
                                 eng::Vec2{drawn.getMidX(), drawn.getMidY()};
    for (int k = 0; k < ButtonFixing::kScrews; ++k) {
        v->hitBox->setPosition(v->screwHints[k]->getPosition() + drawnToTip);
        EXPECT_TRUE(box(v->hitBox).intersectsRect(box(v->screwFrames[k][0]))) << k;
    }
    // The new button's probe reaches the zone from a finger on screen; NEXT stands apart from
    // the overlay's other buttons.
    EXPECT_TRUE(onScreen(box(v->dropZone)));
    coin_panal* c = Coin_ButtonFixing;
    c->NextButton->setPosition(ButtonFixing::kNextPlace);
    EXPECT_TRUE(onScreen(box(c->NextButton)));
    EXPECT_FALSE(box(c->NextButton).intersectsRect(box(c->LevelButton)));
    EXPECT_FALSE(box(c->NextButton).intersectsRect(box(c->MoreGamesButton)));
}

}  // namespace
}  // namespace repairs_test
