// The pictures' sizes keep every gesture of the arrival sound: each thing tapped or dragged lies
// on screen, apart from what the same stage could take instead, and away from its drop target.
#include <cstdio>

#include "arrival_support.h"
#include "engine/assets.h"

namespace arrival_test {
namespace {

using ArrivalTargetsTest = ArrivalTest;

TEST_F(ArrivalTargetsTest, TheArrivalsPicturesHaveTheirOwnSizes) {
    for (const char* picture : {"RCVL_Luggage_1_use.png", "RCVL_Panel_passport.png", "RCVL_Key.png",
                                "RCVL_Popup_sign_board.png", "Door_animation_1liftzuto.png",
                                "bgliftmovezuto.png", "10liftnumber.png", "dote_position.png"}) {
        EXPECT_TRUE(eng::Assets::manifestSize(picture).has_value()) << picture;
    }
}

TEST_F(ArrivalTargetsTest, ReceptionItemsStandApartFromOneAnotherAndFromTheirTargets) {
    bareEngine();
    party(3, 1);  // all four pieces by the guests
    run(&ReceptionView::createScene);
    ReceptionView* r = reception();

    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(onScreen(box(r->luggagePieces[k])));
        EXPECT_FALSE(box(r->luggagePieces[k]).intersectsRect(box(r->hitBox)));
        for (int j = k + 1; j <= 4; ++j) {
            EXPECT_FALSE(box(r->luggagePieces[k]).intersectsRect(box(r->luggagePieces[j]))) << j;
        }
    }
    EXPECT_TRUE(onScreen(box(r->hitBox)));

    // Taps of the desk's stages.
    for (const eng::Node* n : std::initializer_list<const eng::Node*>{
             (r->lcdPanel), r->scanner, r->scannerPassport, r->printerFront}) {
        EXPECT_TRUE(onScreen(box(n)));
    }
    // The passport at the guest, away from the scanner's slot; in the slot, away from the guest.
    r->guestPassport->setScale(1.f);
    EXPECT_TRUE(onScreen(box(r->guestPassport)));
    EXPECT_FALSE(box(r->guestPassport).intersectsRect(box(r->scannerPassport)));
    EXPECT_FALSE(box(r->scannerPassport).intersectsRect(box(r->guestPassport)));
    // The key, slid out of the printer, tappable on screen and away from its target at (533, 414).
    r->roomKey->setPosition(127.99984f, 30.000183f);
    EXPECT_FALSE(box(r->roomKey).isEmpty());
    EXPECT_TRUE(box(r->roomKey).intersectsRect(kScreen));
    r->hitBox->setPosition(533.f, 414.f);
    EXPECT_FALSE(box(r->roomKey).intersectsRect(box(r->hitBox)));
}

TEST_F(ArrivalTargetsTest, PopupChoicesAndTheSignBoardsButtonsAreSeparateTaps) {
    bareEngine();
    party(1, 1);
    run(&ReceptionView::createScene);
    ReceptionView* r = reception();
    r->popupLayer->setScale(1.f);
    for (const eng::Node* n : std::initializer_list<const eng::Node*>{
             r->singleBedButton, r->doubleBedButton, r->vipButton, r->deluxeButton, r->signBoard,
             r->doneButton, r->deleteButton, r->signaturePad}) {
        EXPECT_TRUE(onScreen(box(n)));
    }
    EXPECT_FALSE(box(r->singleBedButton).intersectsRect(box(r->doubleBedButton)));
    EXPECT_FALSE(box(r->vipButton).intersectsRect(box(r->deluxeButton)));
    EXPECT_FALSE(box(r->doneButton).intersectsRect(box(r->deleteButton)));
    EXPECT_FALSE(box(r->doneButton).intersectsRect(box(r->signBoard)));
    EXPECT_FALSE(box(r->deleteButton).intersectsRect(box(r->signBoard)));
    EXPECT_EQ(r->signaturePad->getContentSize(), (eng::Size{319.f, 83.f}));
    // The pen anywhere over the pad touches the board.
    for (const eng::Vec2 corner : {eng::Vec2{0.f, 0.f}, eng::Vec2{319.f, 83.f}}) {
        r->hitBox->setPosition(r->signaturePad->convertToWorldSpace(corner));
        EXPECT_TRUE(box(r->hitBox).intersectsRect(box(r->signBoard)));
    }
}

TEST_F(ArrivalTargetsTest, LiftDoorAndRepairSpotsCanBeHit) {
    bareEngine();
    party(1, 1);
    run(&LiftView::createScene);
    EXPECT_TRUE(onScreen(box(layer<LiftView>()->liftDoor)));

    d.reset();
    bareEngine();
    run(&LiftMovementView::createScene);
    LiftMovementView* v = layer<LiftMovementView>();
    EXPECT_TRUE(onScreen(box(v->repairSpot1)));
    EXPECT_TRUE(onScreen(box(v->repairSpot2)));
    EXPECT_FALSE(box(v->repairSpot1).intersectsRect(box(v->repairSpot2)));
    // The shaft still fills the screen when it has scrolled to floor 10.
    EXPECT_GE(v->shaft->getContentSize().height, 768.f + 2330.f);
    const eng::Size number = v->floorNumber->getContentSize();
    for (int floor = 2; floor <= 10; ++floor) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "%02dliftnumber.png", floor);
        const auto size = eng::Assets::manifestSize(picture);
        ASSERT_TRUE(size.has_value()) << picture;
        EXPECT_EQ(*size, number) << picture;
    }
}

}  // namespace
}  // namespace arrival_test
