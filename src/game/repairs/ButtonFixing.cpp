/*
 * Plays a button repair as one chain of stages: four screws come out, the old button slides away,
 * a new one is dragged in, the screws go back and the scene pops. Touch handlers act only in the
 * stage that expects them, and timed callbacks open the next wait. A screw turn or a placed button
 * changes the stage at once, so the rest of that drag does nothing. The delays are matched by hand
 * to the lengths of the animations, so a changed duration must be followed through both. Both
 * screw directions share one routine, fed by a small table.
 */
#include "game/repairs/ButtonFixing.h"

#include <algorithm>
#include <string>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneSteps.h"
#include "game/services/coin_panal.h"

namespace {

using steps::addSprite;
using steps::hit;
using steps::meets;
using steps::play;
using steps::runAfter;

// --- layout (design coordinates) ---
constexpr int kHintDepth = 20;
constexpr int kOverlayDepth = 51;
constexpr eng::Vec2 kLevelButtonPlace{47.774467f, 716.400513f};
constexpr eng::Vec2 kMoreGamesPlace{47.774467f, 616.400513f};
constexpr eng::Vec2 kMiddle{512.f, 384.f};
constexpr eng::Vec2 kNewButtonParked{1341.014221f, 169.200241f};
constexpr float kNewButtonScale = 0.5f;
constexpr eng::Vec2 kTipParked{3321.802765f, 87.600197f};
constexpr eng::Vec2 kTipAfterOut{2000.f, 2000.f};
constexpr eng::Vec2 kTipAfterIn{688.338196f, 625.200287f};
constexpr int kBoxDepth = 30;
constexpr eng::Vec2 kDropZonePlace{424.563354f, 375.600311f};
constexpr float kDropZoneScale = 3.f;
constexpr float kHintScale = 0.5f;
constexpr float kHintRotation = 90.f;
constexpr float kHintBob = 20.f;
constexpr eng::Vec2 kOldButtonAway{-800.f, 0.f};
// The marker's tip just inside the old button's top edge, even at the top of its hop; 160 higher
// it would point at the bare panel above the button.
constexpr eng::Vec2 kOldButtonMarker{425.464722f, 437.600403f};
constexpr eng::Vec2 kButtonBurst{428.168976f, 376.800293f};
constexpr float kScrewFall = -700.f;

// Points for one screw. landsOut and landsIn, where the screwdriver's jump ends, lie 20 apart in
// y, the length of the press, so each direction finishes where the other lands: screw 1 is pressed
// from 537.6 to 557.6 coming out and from 557.6 to 537.6 going in. frames places all three
// pictures of the screw and is also the burst point on the way in.
struct Screw {
    eng::Vec2 frames;
    eng::Vec2 hint;
    eng::Vec2 landsOut;
    eng::Vec2 landsIn;
    eng::Vec2 burstOut;
};
// Screw 1 top left, 2 top right, 3 bottom right, 4 bottom left.
constexpr Screw kScrewTable[ButtonFixing::kScrews] = {
    {{193.802673f, 582.000427f},
     {189.295654f, 615.600403f},
     {287.549194f, 537.600342f},
     {287.549194f, 557.600342f},
     {192.901291f, 567.600403f}},
    {{651.718384f, 583.200378f},
     {655.323975f, 618.000427f},
     {745.464905f, 538.800354f},
     {745.464905f, 558.800354f},
     {658.028259f, 568.800415f}},
    {{655.323975f, 196.800217f},
     {657.126831f, 218.400223f},
     {747.2677f, 151.200256f},
     {747.2677f, 171.200256f},
     {654.422607f, 182.400208f}},
    {{193.802673f, 196.800217f},
     {192.901291f, 237.600266f},
     {285.746399f, 152.400177f},
     {285.746399f, 172.400177f},
     {192.901291f, 178.800201f}},
};

// Hint hand drags: the screwdriver to screw 2 at the start, the new button into the panel, the
// screwdriver to screw 4 once the button is in.
constexpr eng::Vec2 kScrewdriverHintFrom{796.845276f, 150.000229f};
constexpr eng::Vec2 kFirstScrewHintTo{617.464844f, 180.000229f};
constexpr eng::Vec2 kScrewsInHintTo{455.211243f, 156.000229f};
constexpr eng::Vec2 kNewButtonHintFrom{812.169128f, 164.400192f};
constexpr eng::Vec2 kNewButtonHintTo{394.816864f, 376.800293f};

// --- timings (seconds) ---
constexpr float kSlide = 1.f;
constexpr float kHintsShowAfter = 1.f;
constexpr float kHintBobHalf = 0.5f;
// The jump, press, pause and return add up to 2.5 s (0.5 + 0.75 + 0.25 + 1). kAllOutLeaves,
// kFinaleLeaves and the waitAgain values of kOut and kIn rely on that sum but are written out
// separately, so they have to change with it.
constexpr float kTurnJump = 0.5f;
constexpr float kTurnJumpHeight = 50.f;
constexpr float kTurnPress = 0.75f;
constexpr float kTurnPause = 0.25f;
constexpr float kTurnReturn = 1.f;
constexpr float kFrameSwap = 0.75f;   // the half-turned frame shows from here ...
constexpr float kFrameSettled = 1.f;  // ... to here, when the last frame shows
constexpr float kLooseScrewFallsAfter = 0.5f;
constexpr float kLooseScrewFall = 1.f;
constexpr float kTurnLook = 0.5f;  // ScrewDriver_ShowHide and the rotate sound
constexpr float kBoltPut = 2.5f;
constexpr float kScrewBurstScale = 0.25f;
constexpr float kAllOutLeaves = 2.5f;  // when the fourth screw's chain has brought it home
// Counted from the fourth screw's turn: the screwdriver is home at 2.5 s and off screen at 3.5 s,
// the marker comes at 3.7 s and the old button takes a touch from 3.8 s.
constexpr float kMarkerAt = 3.7f;
constexpr float kOldButtonAt = 3.8f;
constexpr float kNewButtonComes = 1.f;
constexpr float kSoundAfter = 1.f;
// The old button leaves from 0 to 1 s and the new one arrives from 1 to 2 s; the extra 0.1 s lets
// that slide end before the stage opens.
constexpr float kNewButtonWaitsAt = 2.1f;
constexpr float kSettle = 1.f;
constexpr float kSettleJumpHeight = 100.f;
constexpr float kScrewdriverBackAfter = 1.f;
constexpr float kLooseScrewsShowAt = 2.f;
constexpr float kScrewsInAt = 2.1f;
constexpr float kFinaleLeaves = 2.5f;
constexpr float kConfettiAt = 3.5f;
constexpr float kFinishedAt = 3.8f;
constexpr float kRelease = 0.5f;

// frame counts from 1 while screwFrames counts from 0, so index 0 shows picture 1.
std::string screwPicture(int frame) {
    return std::to_string(frame) + "qelb.png";
}
std::string screwdriverPicture(int n) {
    return "screwdriver_" + std::to_string(n) + "qelb.png";
}

// The jump to the landing point, the press along the screw, a pause, the way home.
std::unique_ptr<eng::Sequence> turnChain(eng::Vec2 lands, eng::Vec2 press, eng::Vec2 home) {
    return eng::Sequence::create(eng::JumpTo::create(kTurnJump, lands, kTurnJumpHeight, 1),
                                 eng::MoveBy::create(kTurnPress, press),
                                 eng::DelayTime::create(kTurnPause),
                                 eng::MoveTo::create(kTurnReturn, home));
}

}  // namespace

// One screw turn, out or in: the frames it runs through, the press, the burst, the stage after.
struct ButtonFixing::Turn {
    int firstFrame, lastFrame;  // counted from 0; the half-turned frame is 1 either way
    // Signed: positive lifts the screwdriver with the screw, negative pushes it down.
    float pressY;
    eng::Vec2 tipParked;
    bool tipHidden;
    float burstDelay;
    // Must not be shorter than the 2.5 s turn chain, or the stage would reopen while the
    // screwdriver is still on its way home.
    float waitAgain;
    int waitStage;
    // Pointers to members choose which point of a Screw to use, so one Turn serves all four rows
    // of kScrewTable.
    eng::Vec2 Screw::*burst;
    eng::Vec2 Screw::*lands;
};
const ButtonFixing::Turn ButtonFixing::kOut{
    0, 2, 20.f, kTipAfterOut, false, 2.0f, 2.5f, ScrewsOutWait, &Screw::burstOut, &Screw::landsOut};
// The reverse of kOut: frames 2, 1, 0 and a press downwards. Its burst comes at 2.5 s, when the
// screwdriver is home, whereas the one of kOut comes at 2.0 s, halfway through the return.
const ButtonFixing::Turn ButtonFixing::kIn{
    2, 0, -20.f, kTipAfterIn, true, 2.5f, 2.6f, ScrewsInWait, &Screw::frames, &Screw::landsIn};

std::unique_ptr<eng::Scene> ButtonFixing::createScene() {
    return makeScreenScene<ButtonFixing>();
}

bool ButtonFixing::init() {
    if (!eng::Layer::init()) return false;
    addHintLayer(Hand_ButtonFixing, kHintDepth);
    addOverlay(Coin_ButtonFixing, kOverlayDepth, kLevelButtonPlace, kMoreGamesPlace);
    stage = ScrewsOutWait;
    eng::Audio::instance().preloadEffect("cheer.mp3");
    eng::Audio::instance().preloadEffect("Claping.mp3");

    addSprite(this, "demoqelb.png", kMiddle, 0);
    addSprite(this, "trans_bgqelb.png", kMiddle, 0);
    addSprite(this, "popupqelb.png", kMiddle, 0);
    oldButton = addSprite(this, "button-2qelb.png", kButtonSeat, 0);
    newButton = addSprite(this, "buttonqelb.png", kNewButtonParked, 0);
    newButton->setScale(kNewButtonScale);
    for (int k = 0; k < kScrews; ++k) {
        for (int f = 0; f < 3; ++f) {
            // The three frames lie on the same spot with only the first shown, so a turn can
            // change the picture by switching visibility alone.
            screwFrames[k][f] = addSprite(this, screwPicture(f + 1), kScrewTable[k].frames, 0);
            screwFrames[k][f]->setVisible(f == 0);
        }
    }
    screwdriver = addSprite(this, screwdriverPicture(1), kOffScreen, 0);
    screwdriverTurn = addSprite(this, screwdriverPicture(2), kHome, 0);
    screwdriverTurn->setVisible(false);
    viewScale(this);
    for (int k = 0; k < kScrews; ++k) {
        eng::Sprite* h = addSprite(this, "Hand_Indication.png", kScrewTable[k].hint, 0);
        h->setScale(kHintScale);
        h->setRotation(kHintRotation);
        h->setVisible(false);
        // The bobbing never stops; a turned screw's hint is only hidden. That is why
        // placeNewButton can bring the hints back with setVisible and no new action.
        h->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(kHintBobHalf, {0.f, kHintBob}),
                                  eng::MoveBy::create(kHintBobHalf, {0.f, -kHintBob}))));
        // The delay equals the screwdriver's opening slide, so the hints appear as it arrives.
        h->runAction(
            eng::Sequence::create(eng::DelayTime::create(kHintsShowAfter), eng::Show::create()));
        screwHints[k] = h;
    }
    buildHitBox("Gen_efaultqelb.png");
    // Parked far from the screws until the first drag; carryScrewdriver moves it under the tip
    // before each test.
    hitBox->setPosition(kTipParked);
    hitBox->setLocalZOrder(kBoxDepth);
    dropZone = addSprite(this, "Gen_efaultqelb.png", kDropZonePlace, kBoxDepth);
    dropZone->setScale(kDropZoneScale);
    dropZone->setVisible(false);

    screwdriver->runAction(eng::easeBackOut(eng::MoveTo::create(kSlide, kHome)));
    hand_->OneWayMove(kScrewdriverHintFrom, kFirstScrewHintTo, 0, 1.f, 1.f, -1);
    listenForTouches(false);
    return true;
}

void ButtonFixing::ScrewDriver_ShowHide(float) {
    constexpr float kQuarter = 0.25f;
    auto blink = [](bool firstShown) {
        auto showOrHide = [](bool shown) -> std::unique_ptr<eng::FiniteTimeAction> {
            if (shown) return eng::Show::create();
            return eng::Hide::create();
        };
        return eng::Sequence::create(eng::DelayTime::create(0.5f), showOrHide(firstShown),
                                     eng::DelayTime::create(kQuarter), showOrHide(!firstShown),
                                     eng::DelayTime::create(kQuarter), showOrHide(firstShown),
                                     eng::DelayTime::create(kQuarter), showOrHide(!firstShown));
    };
    screwdriver->runAction(blink(false));
    screwdriverTurn->runAction(blink(true));
}
void ButtonFixing::BoltRotate_Sound(float) {
    play("K271_screw_rotate.mp3");
}
void ButtonFixing::BoltPut_Sound(float) {
    play("K271_screw_putdown.mp3");
}
void ButtonFixing::ToolCome_Sound(float) {
    play("tool_aayu.mp3");
}
void ButtonFixing::Touchwood_Sound(float) {
    play("button_touch_Wood.mp3");
}

// An item that is still animating cannot be taken. This keeps a drag from competing with a running
// move, and it means toolHome is read from a resting place and not from a point along the way.
bool ButtonFixing::takes(const eng::Sprite* item) const {
    return hit(item, touchPoint) && item->getNumberOfRunningActions() == 0;
}

bool ButtonFixing::onTouchBegan(const eng::Touch&) {
    if ((stage == ScrewsOutWait || stage == ScrewsInWait) && takes(screwdriver)) {
        stage = stage == ScrewsOutWait ? ScrewsOutHeld : ScrewsInHeld;
        hand_->HideHand();
        play("button_touch.mp3");
        // Read again at each pick-up and shared with the new button, so it belongs to the current
        // drag only. Both the turn chain and a release go back to it.
        toolHome = screwdriver->getPosition();
    } else if (stage == OldButtonWaits && hit(oldButton, touchPoint)) {
        stage = ButtonsSwap;
        hand_->HideArrow2(1);
        play("button_touch_Wood.mp3");
        play("general_tools_back_to_place.mp3");
        oldButton->runAction(eng::easeBackIn(eng::MoveBy::create(kSlide, kOldButtonAway)));
        newButton->runAction(
            eng::Sequence::create(eng::DelayTime::create(kNewButtonComes),
                                  eng::easeBackOut(eng::MoveTo::create(kSlide, kNewButtonPlace))));
        scheduleOnce(&ButtonFixing::ToolCome_Sound, kSoundAfter);
        hand_->OneWayMove(kNewButtonHintFrom, kNewButtonHintTo, 0, 2.f, 1.f, -1);
        scheduleOnce([this](float) { stage = NewButtonWaits; }, kNewButtonWaitsAt,
                     "ButtonFixing.newButtonWaits");
    } else if (stage == NewButtonWaits && takes(newButton)) {
        stage = NewButtonHeld;
        hand_->HideHand();
        play("button_touch123.mp3");
        toolHome = newButton->getPosition();
    }
    return true;
}

// The hidden turned picture is carried along too, so that it is already in place when the blink
// shows it. The hit box sits at the tip, kTipOffset away from the finger.
void ButtonFixing::carryScrewdriver() {
    screwdriver->setPosition(touchPoint);
    screwdriverTurn->setPosition(touchPoint);
    hitBox->setPosition(touchPoint + kTipOffset);
}

// Gives the lowest numbered screw that is still marked 0 and touches the hit box, or -1. Frame 0
// is the target in both directions, even while hidden with the screws out, because it stays put;
// frame 2 is the one that falls.
int ButtonFixing::screwUnderTip(const std::array<int, kScrews>& turned) const {
    for (int k = 0; k < kScrews; ++k) {
        if (turned[k] == 0 && meets(hitBox, screwFrames[k][0])) return k;
    }
    return -1;
}

// The step after the fourth screw runs from the move that turned it, so no later move (or the
// lack of one) decides when it comes, and the screwdriver cannot be taken in between.
void ButtonFixing::onTouchMoved(const eng::Touch&) {
    // Marks run from 0 (to do) through 1 (turned) to 2 (whole round done). Since allOut and finale
    // fill in 2, this test cannot succeed a second time for the same round.
    auto all = [](const std::array<int, kScrews>& marks) {
        return std::all_of(marks.begin(), marks.end(), [](int m) { return m == 1; });
    };
    if (stage == ScrewsOutHeld) {
        carryScrewdriver();
        if (const int k = screwUnderTip(screwOut); k >= 0) {
            screwOut[k] = 1;
            turnScrew(k, kOut);
            // Has to follow turnScrew, because allOut cancels the waitAgain timer that turnScrew
            // has just set. The same order holds for finale below.
            if (all(screwOut)) allOut();
            return;
        }
    }
    if (stage == NewButtonHeld) {
        newButton->setPosition(touchPoint);
        // The button is tested at the finger itself, without the screwdriver's tip offset.
        hitBox->setPosition(touchPoint);
        if (meets(hitBox, dropZone)) placeNewButton();
    }
    if (stage == ScrewsInHeld) {
        carryScrewdriver();
        if (const int k = screwUnderTip(screwIn); k >= 0) {
            screwIn[k] = 1;
            turnScrew(k, kIn);
            if (all(screwIn)) finale();
        }
    }
}

// Plays one turn from start to end without further input. The stage leaves the held state first,
// so later moves and the release are ignored; then the screwdriver chain, the frame changes, the
// sounds and the burst run side by side on their own delays, and the waitAgain timer lets the
// player take the tool again.
void ButtonFixing::turnScrew(int k, const Turn& turn) {
    const Screw& screw = kScrewTable[k];
    // Compared by address, so the caller must pass kOut itself; a copy of it would be played as a
    // screw going in.
    const bool out = &turn == &kOut;
    // FirstScrewGoingIn goes with index 0, the top left screw, whichever screw the player drives
    // first.
    stage = out ? ScrewComingOut : (k == 0 ? FirstScrewGoingIn : ScrewGoingIn);
    hitBox->setPosition(turn.tipParked);
    if (turn.tipHidden) hitBox->setVisible(false);
    screwHints[k]->setVisible(false);

    const eng::Vec2 press{0.f, turn.pressY};
    // Both pictures run the same chain, so they stay on top of each other and the blink swaps them
    // without a jump.
    screwdriver->runAction(turnChain(screw.*turn.lands, press, toolHome));
    screwdriverTurn->runAction(
        eng::Sequence::create(turnChain(screw.*turn.lands, press, toolHome), eng::Hide::create()));

    eng::Sprite* first = screwFrames[k][turn.firstFrame];
    eng::Sprite* half = screwFrames[k][1];
    eng::Sprite* last = screwFrames[k][turn.lastFrame];
    first->setVisible(true);
    first->runAction(
        eng::Sequence::create(eng::DelayTime::create(kFrameSwap), eng::Hide::create()));
    half->runAction(eng::Sequence::create(eng::DelayTime::create(kFrameSwap), eng::Show::create(),
                                          eng::DelayTime::create(kFrameSettled - kFrameSwap),
                                          eng::Hide::create()));
    if (out) {
        // The loose screw falls away, then goes back to its place unseen.
        last->runAction(eng::Sequence::create(
            eng::DelayTime::create(kFrameSettled), eng::Show::create(),
            eng::DelayTime::create(kLooseScrewFallsAfter),
            eng::MoveBy::create(kLooseScrewFall, {0.f, kScrewFall}), eng::Hide::create(),
            eng::MoveTo::create(kLooseScrewFall, screw.frames)));
    } else {
        last->runAction(
            eng::Sequence::create(eng::DelayTime::create(kFrameSettled), eng::Show::create()));
    }

    // The blink has its own 0.5 s lead, so the turned picture first shows 1 s into the turn,
    // during the press.
    scheduleOnce(&ButtonFixing::ScrewDriver_ShowHide, kTurnLook);
    scheduleOnce(&ButtonFixing::BoltRotate_Sound, kTurnLook);
    scheduleOnce(&ButtonFixing::BoltPut_Sound, kBoltPut);
    hand_->Particle(screw.*turn.burst, kScrewBurstScale, turn.burstDelay, "Gen_Par.plist");
    const int waitStage = turn.waitStage;
    scheduleOnce([this, waitStage](float) { stage = waitStage; }, turn.waitAgain,
                 "ButtonFixing.waitAgain");
}

void ButtonFixing::allOut() {
    screwOut.fill(2);
    // Otherwise the timer would set ScrewsOutWait again at 2.5 s. With it gone, ScrewComingOut
    // lasts until OldButtonWaits at 3.8 s.
    unschedule("ButtonFixing.waitAgain");
    // Runs beside the turn chain already on this sprite; the delay keeps the two moves from
    // overlapping.
    screwdriver->runAction(
        eng::Sequence::create(eng::DelayTime::create(kAllOutLeaves),
                              eng::easeBackIn(eng::MoveTo::create(kSlide, kOffScreen))));
    runAfter(this, kMarkerAt, [this] { hand_->Arrow2Indi(kOldButtonMarker, 0.1f, 1.f, -1, 1); });
    scheduleOnce([this](float) { stage = OldButtonWaits; }, kOldButtonAt,
                 "ButtonFixing.oldButtonWaits");
}

// Called from the move that brings the button over the drop zone, so it settles without waiting
// for the finger to lift. The jump and the growth to full size take 1 s, the screwdriver slides in
// from 1 to 2 s, and ScrewsInWait opens at 2.1 s, once takes() can accept it.
void ButtonFixing::placeNewButton() {
    stage = NewButtonSettles;
    play("open_the_popup.mp3");
    newButton->runAction(
        eng::Spawn::create(eng::JumpTo::create(kSettle, kButtonSeat, kSettleJumpHeight, 1),
                           eng::ScaleTo::create(kSettle, 1.f)));
    // Two timers, so the sound plays twice.
    scheduleOnce(&ButtonFixing::Touchwood_Sound, kSoundAfter);
    runAfter(this, kSoundAfter, [] { play("button_touch_Wood.mp3"); });
    scheduleOnce(&ButtonFixing::ToolCome_Sound, kSoundAfter);
    screwdriver->runAction(
        eng::Sequence::create(eng::DelayTime::create(kScrewdriverBackAfter),
                              eng::easeBackIn(eng::MoveTo::create(kSlide, kHome))));
    runAfter(this, kLooseScrewsShowAt, [this] {
        for (int k = 0; k < kScrews; ++k) {
            screwHints[k]->setVisible(true);
            // Frame 2 is the loose screw; its fall ended with an unseen move back to its place, so
            // it only needs showing here.
            screwFrames[k][2]->setVisible(true);
        }
    });
    hand_->Particle(kButtonBurst, 1.f, 1.f, "Gen_Par.plist");
    hand_->OneWayMove(kScrewdriverHintFrom, kScrewsInHintTo, 0, 2.f, 1.f, -1);
    scheduleOnce([this](float) { stage = ScrewsInWait; }, kScrewsInAt, "ButtonFixing.screwsIn");
}

// The pop is a scheduled callback: it runs after the frame's actions, so a NEXT whose press ends
// in the same frame asks first and wins.
void ButtonFixing::finale() {
    screwIn.fill(2);
    // Keeps the last turn from reopening ScrewsInWait, so the screwdriver cannot be taken during
    // the ending.
    unschedule("ButtonFixing.waitAgain");
    screwdriver->runAction(eng::Sequence::create(eng::DelayTime::create(kFinaleLeaves),
                                                 eng::MoveTo::create(kSlide, kOffScreen)));
    hand_->Full_Screen_Particle({512.f, 768.f}, 1.f, kConfettiAt, "paperparticle.plist");
    scheduleOnce([this](float) { coin_->NextButton->setPosition(kNextPlace); }, kNextComes,
                 "ButtonFixing.next");
    scheduleOnce([this](float) { stage = Finished; }, kFinishedAt, "ButtonFixing.finished");
    scheduleOnce([](float) { eng::Director::instance().popScene(); }, kPops, "ButtonFixing.pop");
}

// Puts back a screwdriver let go before it met a screw. The stage reopens at once, yet takes()
// refuses the tool until the 0.5 s move is over. The turned picture goes along, since it was
// carried too.
void ButtonFixing::returnScrewdriver(int waitStage) {
    stage = waitStage;
    play("general_tools_back_to_place.mp3");
    screwdriver->runAction(eng::MoveTo::create(kRelease, toolHome));
    screwdriverTurn->runAction(
        eng::Sequence::create(eng::MoveTo::create(kRelease, toolHome), eng::Hide::create()));
}

// Only a held item reacts. Once a screw is turning or the button is settling, the stage has moved
// on and lifting the finger changes nothing.
void ButtonFixing::onTouchEnded(const eng::Touch&) {
    if (stage == ScrewsOutHeld) {
        returnScrewdriver(ScrewsOutWait);
    } else if (stage == NewButtonHeld) {
        stage = NewButtonWaits;
        play("general_tools_back_to_place.mp3");
        newButton->setVisible(true);
        newButton->runAction(eng::easeBackInOut(eng::MoveTo::create(kRelease, toolHome)));
        hand_->OneWayMove(kNewButtonHintFrom, kNewButtonHintTo, 0, 0.5f, 1.f, -1);
    } else if (stage == ScrewsInHeld) {
        returnScrewdriver(ScrewsInWait);
    }
}
