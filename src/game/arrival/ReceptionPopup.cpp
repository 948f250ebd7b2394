// The reception's check-in popup: bed size, room class and the guest's signature (stages 4 to 7).
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "game/arrival/ReceptionView.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneSteps.h"

namespace {

using steps::addSprite;
using steps::hit;
using steps::play;

// --- layout, inside popupLayer ---
constexpr int kPopupDepth = 7;
// These places are in popupLayer's own space. The layer sits at the origin and ends at scale 1, so
// they match the screen's layout once the popup is open.
constexpr eng::Vec2 kPopupScreenPlace{583.211304f, 328.800262f};
constexpr eng::Vec2 kNameTagPlace{338.028137f, 446.40036f};
// The room class buttons reuse the places of the bed buttons, which is why later hints can point
// at the bed buttons' positions.
constexpr eng::Vec2 kLeftButtonPlace{560.676147f, 304.800262f};   // single bed, then VIP
constexpr eng::Vec2 kRightButtonPlace{744.563477f, 415.200317f};  // double bed, then deluxe
constexpr eng::Vec2 kSignBoardPlace{656.225403f, 376.800293f};
constexpr eng::Vec2 kDonePlace{777.014221f, 259.200256f};
constexpr eng::Vec2 kDeletePlace{557.971802f, 259.200256f};
// Centred at x 656.2 and 319 wide, the pad runs from about 496.7 to 815.7. Its lower edge, near y
// 305, stays above the centres of the done and delete buttons at y 259.
constexpr eng::Vec2 kPadCentre{656.225403f, 346.800293f};
constexpr int kPadWidth = 319;
constexpr int kPadHeight = 83;
constexpr int kPadDepth = 20;
// Has the same value as kGuestHand in ReceptionView.cpp, where the passport first appears. Change
// both together, or the returned passport will be aimed at a different point.
constexpr eng::Vec2 kGuestHand{612.957825f, 417.600342f};

constexpr float kDotScale = 0.3f;
constexpr int kDotDepth = 20;

// --- timings (seconds) ---
constexpr float kPopupScale = 0.5f;
constexpr float kArrowsAfterOpen = 0.5f;
constexpr float kLcdHides = 0.2f;
// Equals 0.5 s of growing plus the 0.5 s pause, so taps are accepted as the arrows appear.
constexpr float kOpenUnlock = 1.f;
constexpr float kWobbleStep = 0.1f;
constexpr float kWobbleRest = 0.3f;
constexpr float kFade = 1.f;
constexpr float kOtherButtonWait = 0.9f;
// The wobble takes 6 x 0.1 s, the rest 0.3 s and the fade 1 s, 1.9 s in all. The other button also
// ends at 0.9 + 1 = 1.9 s, so the new buttons start to appear just as the old ones are gone.
constexpr float kNextButtonsWait = 1.9f;
constexpr float kNextArrowsWait = 0.5f;
constexpr float kChoiceBurst = 0.3f;
constexpr float kPenThrottle = 0.86f;
constexpr float kCloseWait = 1.f;
constexpr float kScannerArrowWait = 0.5f;
// The popup waits 1 s and shrinks for 0.5 s, so the LCD panel returns at the moment the popup has
// vanished.
constexpr float kLcdShowsAgain = 1.5f;
constexpr float kDoneUnlock = 1.5f;

// The tapped choice squashes and stretches, rests, then fades away.
struct WobbleStep {
    float sx, sy;
};
// The last pair brings the button back to its natural size before it rests and fades.
constexpr WobbleStep kWobble[6] = {{0.8f, 1.f},  {1.f, 0.8f}, {1.f, 1.f},
                                   {1.1f, 0.9f}, {0.9f, 1.f}, {1.f, 1.f}};

std::unique_ptr<eng::Sequence> wobbleAndFade() {
    std::vector<std::unique_ptr<eng::FiniteTimeAction>> steps;
    for (const WobbleStep& s : kWobble)
        steps.push_back(eng::ScaleTo::create(kWobbleStep, s.sx, s.sy));
    steps.push_back(eng::DelayTime::create(kWobbleRest));
    steps.push_back(eng::FadeOut::create(kFade));
    return eng::Sequence::create(std::move(steps));
}

std::unique_ptr<eng::Sequence> waitAndFadeOut() {
    return eng::Sequence::create(eng::DelayTime::create(kOtherButtonWait),
                                 eng::FadeOut::create(kFade));
}

// The next choice fades in where the last one was; then() runs once it may be tapped.
std::unique_ptr<eng::Sequence> waitAndFadeIn(std::function<void()> then) {
    // Calling an empty std::function would throw, so the callback step is left out. This lets two
    // buttons fade in together while just one of them carries the follow-up.
    if (!then) {
        return eng::Sequence::create(eng::DelayTime::create(kNextButtonsWait),
                                     eng::FadeTo::create(kFade, 255));
    }
    return eng::Sequence::create(
        eng::DelayTime::create(kNextButtonsWait), eng::FadeTo::create(kFade, 255),
        eng::DelayTime::create(kNextArrowsWait), eng::CallFunc::create(std::move(then)));
}

}  // namespace

void ReceptionView::buildPopup() {
    auto layer = eng::Layer::create();
    layer->setPosition(0.f, 0.f);
    // At scale 0 the whole popup is out of sight, whatever its children's own visibility.
    // openPopup grows it to 1.
    layer->setScale(0.f);
    popupLayer = addChild(std::move(layer), kPopupDepth);

    popupScreen = addSprite(popupLayer, "RCVL_Popup_Lcd_Panel.png", kPopupScreenPlace, 0);
    // Tags are stored under their own number, 1 to 8, and index 0 is not filled here. All start
    // hidden, and seatParty shows the lead's tag afterwards.
    for (int k = 1; k <= 8; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "RCVL_Character_Name_%d.png", k);
        nameTags[k] = addSprite(popupLayer, name, kNameTagPlace, 0);
        nameTags[k]->setVisible(false);
    }
    singleBedButton = addSprite(popupLayer, "RCVL_Popup_Single_bed.png", kLeftButtonPlace, 0);
    doubleBedButton = addSprite(popupLayer, "RCVL_Popup_Double_bed.png", kRightButtonPlace, 0);
    vipButton = addSprite(popupLayer, "RCVL_Popup_Vip_room.png", kLeftButtonPlace, 0);
    // The room class buttons and the sign board are hidden by opacity because they are brought in
    // by a fade. Done and delete use the visible flag, which tapSignButtons tests.
    vipButton->setOpacity(0);
    deluxeButton = addSprite(popupLayer, "RCVL_Popup_Deluxe_room.png", kRightButtonPlace, 0);
    deluxeButton->setOpacity(0);
    signBoard = addSprite(popupLayer, "RCVL_Popup_sign_board.png", kSignBoardPlace, 0);
    signBoard->setOpacity(0);
    doneButton = addSprite(popupLayer, "RCVL_Popup_done_button.png", kDonePlace, 0);
    doneButton->setVisible(false);
    deleteButton = addSprite(popupLayer, "RCVL_Popup_delete_button.png", kDeletePlace, 0);
    deleteButton->setVisible(false);
    auto pad = eng::RenderTexture::create(kPadWidth, kPadHeight);
    pad->setPosition(kPadCentre);
    signaturePad = popupLayer->addChild(std::move(pad), kPadDepth);
}

// Stage 4: the LCD panel opens the popup.
void ReceptionView::openPopup() {
    if (!hit(lcdPanel, touchPoint)) return;
    play("pop_up_open_new 2.mp3");
    // The lock goes on and the stage moves before the animation, so a tap on a half-grown popup
    // cannot choose a bed.
    touchLock = 1;
    stage = 5;
    hand_->HideHand();
    popupLayer->runAction(eng::Sequence::create(
        eng::easeBackOut(eng::ScaleTo::create(kPopupScale, 1.f)),
        eng::DelayTime::create(kArrowsAfterOpen), eng::CallFunc::create([this] {
            hand_->Arrow2Indi(singleBedButton->getPosition(), 0.f, 1.f, -1, 1);
            hand_->Arrow2Indi(doubleBedButton->getPosition(), 0.f, 1.f, -1, 2);
        })));
    lcdPanel->runAction(
        eng::Sequence::create(eng::DelayTime::create(kLcdHides), eng::Hide::create()));
    scheduleOnce(&ActivityView::touchmanage, kOpenUnlock);
}

// Stage 5: single or double bed.
void ReceptionView::chooseBed() {
    eng::Sprite* tapped = nullptr;
    eng::Sprite* other = nullptr;
    if (hit(singleBedButton, touchPoint)) {
        tapped = singleBedButton;
        other = doubleBedButton;
        // Kept for chooseClass, which combines it with the room class.
        Which_Room = 1;
    } else if (hit(doubleBedButton, touchPoint)) {
        tapped = doubleBedButton;
        other = singleBedButton;
        Which_Room = 2;
    } else {
        // A tap beside both buttons leaves stage and lock untouched, so the player can simply try
        // again.
        return;
    }
    play("tapbutton.mp3");
    touchLock = 1;
    stage = 6;
    hand_->HideArrow2(1);
    hand_->HideArrow2(2);
    tapped->runAction(wobbleAndFade());
    other->runAction(waitAndFadeOut());
    vipButton->runAction(waitAndFadeIn(nullptr));
    // Only this fade carries the callback, so the arrows and the unlock happen once, 1.9 + 1 + 0.5
    // = 3.4 s after the tap.
    deluxeButton->runAction(waitAndFadeIn([this] {
        hand_->Arrow2Indi(singleBedButton->getPosition(), 0.f, 1.f, -1, 1);
        hand_->Arrow2Indi(doubleBedButton->getPosition(), 0.f, 1.f, -1, 2);
        touchLock = 0;
    }));
    hand_->Particle(tapped->getPosition(), 1.f, kChoiceBurst, "clean.plist");
}

// Stage 6: VIP or deluxe.
void ReceptionView::chooseClass() {
    eng::Sprite* tapped = nullptr;
    eng::Sprite* other = nullptr;
    if (hit(vipButton, touchPoint)) {
        tapped = vipButton;
        other = deluxeButton;
        // VIP gives 3 for a single and 4 for a double bed, while deluxe gives 1 or 2. A double bed
        // followed by VIP is 2 + 2 = 4. Any other Which_Room leaves Which_bed unchanged.
        if (Which_Room == 1 || Which_Room == 2) Which_bed = Which_Room + 2;
    } else if (hit(deluxeButton, touchPoint)) {
        tapped = deluxeButton;
        other = vipButton;
        if (Which_Room == 1 || Which_Room == 2) Which_bed = Which_Room;
    } else {
        return;
    }
    play("tapbutton.mp3");
    touchLock = 1;
    stage = 7;
    hand_->HideArrow2(1);
    hand_->HideArrow2(2);
    tapped->runAction(wobbleAndFade());
    other->runAction(waitAndFadeOut());
    // stage is already 7 while the board fades in. The lock holds the pen back until this
    // callback, which is why the stage 7 move and end handlers check touchLock.
    signBoard->runAction(waitAndFadeIn([this] {
        hand_->Arrow2Indi(signBoard->getPosition(), 0.f, 1.f, -1, 1);
        touchLock = 0;
    }));
    hand_->Particle(tapped->getPosition(), 1.f, kChoiceBurst, "clean.plist");
}

// Stage 7: delete clears the pad; done closes the popup. Both are tested on one tap.
void ReceptionView::tapSignButtons() {
    // Both buttons stay hidden until signStroke has met the board, so an unsigned form cannot be
    // closed.
    if (deleteButton->isVisible() && hit(deleteButton, touchPoint)) {
        play("xov_eraser.mp3");
        signaturePad->clear();
        touchLock = 0;
    }
    if (doneButton->isVisible() && hit(doneButton, touchPoint)) {
        play("right side icon click.mp3");
        stage = 8;
        touchLock = 1;
        doneButton->setVisible(false);
        hand_->Particle(signBoard->getPosition(), 1.f, 0.f, "clean.plist");
        // The pen has been dragging hitBox about. It must return to the guest's hand, where
        // dragPassportToGuest and OneWayHand(4) expect it.
        hitBox->setPosition(kGuestHand);
        popupLayer->runAction(eng::Sequence::create(
            eng::DelayTime::create(kCloseWait),
            eng::CallFunc::create([] { play("popup_close.mp3"); }),
            eng::easeBackOut(eng::ScaleTo::create(kPopupScale, 0.f)),
            eng::DelayTime::create(kScannerArrowWait), eng::CallFunc::create([this] {
                hand_->Arrow2Indi(scanner->getPosition(), 0.f, 1.f, -1, 1);
            })));
        lcdPanel->runAction(
            eng::Sequence::create(eng::DelayTime::create(kLcdShowsAgain), eng::Show::create()));
        scheduleOnce(&ActivityView::touchmanage, kDoneUnlock);
    }
}

// Stage 7: the pen. The finger's locations are taken into the pad's own space, so every dot
// lands under the finger whatever the popup's placement and the banner fit; their count comes
// from the travel on the screen, so a squeezed pad gets no more dots than an unsqueezed one.
void ReceptionView::signStroke(const eng::Touch& touch) {
    // hitBox follows the finger and serves as the pen's tip: outside the sign board the stroke
    // draws nothing and shows no buttons.
    hitBox->setPosition(touchPoint);
    hand_->HideArrow2(1);
    if (!steps::meets(hitBox, signBoard)) return;
    deleteButton->setVisible(true);
    doneButton->setVisible(true);
    // The empty delay action works as a timer. While it runs no new scribble sound starts, so
    // rapid moves do not pile up sounds.
    if (hitBox->getNumberOfRunningActions() == 0) {
        toolSoundId = eng::Audio::instance().playEffect("paint_sound.mp3");
        hitBox->runAction(eng::DelayTime::create(kPenThrottle));
    }
    const eng::Vec2 current = signaturePad->convertToNodeSpace(touch.getLocation());
    const eng::Vec2 previous = signaturePad->convertToNodeSpace(touch.getPreviousLocation());
    const float length = touch.getLocation().distance(touch.getPreviousLocation());
    // One dot is stamped per unit of travel, from the current point back towards the previous one.
    // A move of 3.5 gives k = 0 to 3, four dots. With no travel the loop does not run, so there is
    // no division by zero.
    for (int k = 0; static_cast<float>(k) < length; ++k) {
        stampDot(current + (previous - current) * (static_cast<float>(k) / length));
    }
}

void ReceptionView::stampDot(eng::Vec2 at) {
    auto dot = eng::Sprite::create("dote_position.png");
    dot->setScale(kDotScale);
    dot->setColor(eng::Color3B::black());
    dot->setPosition(at);
    dot->setLocalZOrder(kDotDepth);
    // The dot is a temporary brush: its image goes into the pad and the sprite itself is destroyed
    // on return, so a long signature adds no nodes.
    signaturePad->stamp(*dot);
}

void ReceptionView::endStroke() {
    eng::Audio::instance().stopEffect(toolSoundId);
    // Drops the running sound delay as well, so the next stroke is heard at once.
    hitBox->stopAllActions();
    touchLock = 0;
}
