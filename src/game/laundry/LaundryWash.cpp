// The laundry's second half: close the doors, pour the two powders, run and stop the machines,
// sort the clean clothes into the buckets and leave for the ironing.
#include <string>
#include <utility>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/laundry/IronView.h"
#include "game/laundry/LaundryView.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneShapes.h"
#include "game/services/SceneSteps.h"

namespace {

using steps::hit;
using steps::play;
using steps::runAfter;

// --- layout (design coordinates) ---
constexpr eng::Vec2 kBottleAboveFinger{0.f, 20.f};
constexpr eng::Vec2 kColourPour{255.09846f, 682.8004f};
constexpr eng::Vec2 kWhitePour{688.6762f, 682.8004f};
constexpr eng::Vec2 kWhitePowderParticle{600.3381f, 702.0005f};
constexpr const char* kWhiteBottle = "VTQ_Laundry_W_Powder_White_bottle.png";
constexpr eng::Vec2 kColourButton{325.40836f, 614.40045f};
constexpr eng::Vec2 kWhiteButton{753.5775f, 614.40045f};
constexpr const char* kCleanCloth = "VTQ_Laundry_Clean_Cloth_use_N%d.png";
// Over the open doors at 9, the bucket fronts at 3 and the bottle's local depth of 13.
constexpr int kCarriedDepth = 14;

// --- arrivals and departures ---
constexpr eng::Vec2 kBottleIn{-500.f, 0.f};
// Undoes kBottleIn: the bottle comes from x 1420 to 920 and goes back to 1420. The second powder
// can therefore use the same move from the same place.
constexpr eng::Vec2 kBottleOut{500.f, 0.f};
// Brings the red bucket from x -435 to 265, while the green one comes from 1405 to 705. Each
// bucket leaves by the side it came from.
constexpr eng::Vec2 kRedBucketIn{700.f, 0.f};
constexpr eng::Vec2 kGreenBucketIn{-700.f, 0.f};
constexpr eng::Vec2 kRedBucketOut = kGreenBucketIn;
constexpr eng::Vec2 kGreenBucketOut = kRedBucketIn;
constexpr float kBottleDelay = 0.2f;
constexpr float kSecondBucket = 0.2f;
constexpr float kToolUnlock = 0.4f;
constexpr float kLeaveAfterBuckets = 0.8f;

// --- the powder ---
constexpr float kTilt = -80.f;
constexpr float kTiltTime = 0.3f;
constexpr float kPourTime = 2.f;
constexpr float kBottleBack = 0.2f;
constexpr float kBottleRest = 0.3f;
// Tilt 0.3, pour 2 and way back 0.2 make 2.5 seconds, so the burst at the box comes when the
// bottle is home again.
constexpr float kPourBurstDelay = 2.5f;

// --- the machines ---
constexpr float kSpin = 720.f;
constexpr float kSpinTime = 5.f;
constexpr float kWobbleLeft = -0.5f;
// Both turns go to fixed angles and not by an amount, so the machine rocks about upright and does
// not drift however long it runs.
constexpr float kWobbleRight = 0.5f;
constexpr float kWobbleLeftTime = 0.1f;
constexpr float kWobbleRightTime = 0.2f;
// Counted from the start of the white machine. The colour machine has then been running a little
// longer.
constexpr float kWashTime = 5.f;

// --- timings (seconds) ---
constexpr float kTapBurst = 0.3f;
constexpr float kShortWait = 0.5f;
constexpr float kLongWait = 0.7f;
constexpr float kBucketsAfter = 0.8f;
constexpr float kNextHint = 0.5f;
// Longer than the half second the last cloth takes to turn in its bucket, so the buckets leave
// after it has settled.
constexpr float kAfterLastDrop = 1.2f;

// Clean cloth tags.
constexpr int kInMachine = 0;
// A wash cloth's tag goes from 0 to 1 when picked, then to 2 in a bucket or back to 0 when it is
// let go too early.
constexpr int kPicked = 1;
constexpr int kInBucket = 2;

void spin(eng::Node* node) {
    // Two turns in five seconds, repeated until halt stops it.
    node->runAction(eng::RepeatForever::create(eng::RotateBy::create(kSpinTime, kSpin)));
}
void wobble(eng::Node* machine) {
    machine->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::RotateTo::create(kWobbleLeftTime, kWobbleLeft),
                              eng::RotateTo::create(kWobbleRightTime, kWobbleRight))));
}
// The actions may stop at any angle, so the rotation is set back to upright. Stopping them also
// drops a delay waiting on the node, so anything to be run later on it must be added after this
// call.
void halt(eng::Node* node) {
    node->stopAllActions();
    node->setRotation(0.f);
}

}  // namespace

// --- the bottle and the buckets ---

void LaundryView::ToolCome(int n) {
    // 1 brings the bottle for the colour powder, 2 for the white and 3 brings the buckets. Each
    // hint waits for its slide to end because it reads the place where the item has stopped.
    if (n == 1 || n == 2) {
        steps::slideBy(powderBottle, kBottleIn,
                       {.delay = kBottleDelay, .sound = true, .then = [this, n] {
                            OneWayHand(n == 1 ? 6 : 8);
                        }});
    } else if (n == 3) {
        steps::slideBy(redBucketBottom, kRedBucketIn, {.sound = true});
        steps::slideBy(redBucketTop, kRedBucketIn);
        steps::slideBy(greenBucketBottom, kGreenBucketIn, {.delay = kSecondBucket, .sound = true});
        // Only the last of the four slides carries the hint, so it shows once, when both buckets
        // stand. Front and back parts get equal moves and delays and stay together.
        steps::slideBy(greenBucketTop, kGreenBucketIn,
                       {.delay = kSecondBucket, .then = [this] { OneWayHand(10); }});
    } else {
        return;
    }
    scheduleOnce(&ActivityView::touchmanage, kToolUnlock);
}

void LaundryView::ToolOut(int n) {
    if (n == 1 || n == 2) {
        // With the bottle gone, the hint points at the box just filled, colour or white, which has
        // to be closed next. Touches are unlocked only now.
        steps::slideBy(powderBottle, kBottleOut, {.sound = true, .then = [this, n] {
                                                      OneWayHand(n == 1 ? 5 : 7);
                                                      touchLock = 0;
                                                  }});
        return;
    }
    if (n != 3) return;
    steps::slideBy(redBucketBottom, kRedBucketOut, {.sound = true});
    steps::slideBy(redBucketTop, kRedBucketOut);
    steps::slideBy(greenBucketBottom, kGreenBucketOut, {.delay = kSecondBucket, .sound = true});
    steps::slideBy(greenBucketTop, kGreenBucketOut, {.delay = kSecondBucket});
    // The clothes leave inside their buckets.
    for (loopIndex = 1; loopIndex <= kClothCount; ++loopIndex) {
        // Each cloth gets the same move and delay as its bucket: odd ones leave at once with the
        // red, even ones 0.2 seconds later with the green.
        if (isOdd(loopIndex)) {
            steps::slideBy(washCloth[loopIndex], kRedBucketOut);
        } else {
            steps::slideBy(washCloth[loopIndex], kGreenBucketOut, {.delay = kSecondBucket});
        }
    }
    // Gives the buckets time to move off before the ironing replaces this scene.
    runAfter(washCloth[1], kLeaveAfterBuckets,
             [] { eng::Director::instance().replaceScene(&IronView::createScene); });
    scheduleOnce(&ActivityView::touchmanage, kToolUnlock);
}

// --- closing the doors (stages 3 and 4) ---

void LaundryView::closeColourDoor() {
    // The open door is a child of the scene, so its box can be compared with the touch point
    // directly.
    if (!hit(colourGateOpen, touchPoint)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    hand_->HideHand();
    colourGateClosed->setVisible(true);
    colourGateOpen->setVisible(false);
    burst(kTapBurst);
    // The closed door sits inside the machine at depth 0, while the loaded clothes are on the
    // scene at 1 to 8 and would be drawn over it. The global z-order lifts the door above them.
    colourGateClosed->setGlobalZOrder(1.f);
    stage = 4;
    runAfter(colourGateOpen, kShortWait, [this] {
        OneWayHand(4);
        touchLock = 0;
    });
}

void LaundryView::closeWhiteDoor() {
    if (!hit(whiteDoorOpen, touchPoint)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    hand_->HideHand();
    whiteDoorClosed->setVisible(true);
    whiteDoorOpen->setVisible(false);
    burst(kTapBurst);
    whiteDoorClosed->setGlobalZOrder(1.f);
    stage = 5;
    runAfter(colourGateOpen, kShortWait, [this] {
        OneWayHand(5);
        touchLock = 0;
    });
}

// --- the powders (stages 5 to 12) ---

void LaundryView::openColourBox() {
    // The open box is still hidden here, but it is on the scene and already in place, so it serves
    // as the tap area and no change of coordinates is needed.
    if (!hit(colourBoxOpen, touchPoint)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    hand_->HideHand();
    colourBoxOpen->setVisible(true);
    colourBoxClosed->setVisible(false);
    burst(kTapBurst);
    stage = 6;
    // Touches stay locked through the delay; ToolCome arranges the unlocking.
    runAfter(colourBoxOpen, kShortWait, [this] { ToolCome(1); });
}

// On a miss the stage does not change and the player can try again. On a hit the held stage sends
// the moves to pourPowder and the end of the touch to returnBottle.
void LaundryView::takeBottle(int held, int target) {
    if (!hit(powderBottle, touchPoint)) return;
    steps::pickItem(*this, powderBottle);
    ArrowHand(target);
    stage = held;
}

// Called for each move while the bottle is held. It follows the finger until it reaches the
// marker, then pours by itself. The value passed is the stage after pouring, 8 for the colour
// powder and 12 for the white, and it also chooses the side.
void LaundryView::pourPowder(int done) {
    powderBottle->setPosition(touchPoint + kBottleAboveFinger);
    if (!steps::reaches(powderBottle, hand_->Arrow2[1]->getBoundingBox())) return;

    const bool colour = done == 8;
    play("bubble_pop.mp3");
    // Leaving the held stage at once stops further moves from dragging the bottle out of the pour,
    // and stops the lifted finger from sending it home.
    stage = done;
    hand_->HideArrow2(1);
    powderBottle->setPosition(colour ? kColourPour : kWhitePour);
    // Tilt, pour, return and rest take 0.3 + 2 + 0.2 + 0.3 = 2.8 seconds before the bottle leaves.
    // It has to be back at its home place first, because ToolOut moves it by a distance and not to
    // a fixed point.
    powderBottle->runAction(eng::Sequence::create(
        eng::RotateTo::create(kTiltTime, kTilt), eng::CallFunc::create([this] {
            // The sound loops, so its id is kept for stopping it when the pouring ends.
            washSoundId = eng::Audio::instance().playEffect("washing_powder.mp3", true);
            powderParticle->resetSystem();
        }),
        eng::DelayTime::create(kPourTime), eng::CallFunc::create([this] {
            eng::Audio::instance().stopEffect(washSoundId);
            powderParticle->stopSystem();
        }),
        eng::Spawn::create(eng::RotateTo::create(kBottleBack, 0.f),
                           eng::MoveTo::create(kBottleBack, toolHome)),
        eng::DelayTime::create(kBottleRest),
        eng::CallFunc::create([this, colour] { ToolOut(colour ? 1 : 2); })));
    const eng::Sprite* box = colour ? colourBoxOpen : whiteBoxOpen;
    hand_->Particle(box->getPosition(), 1.f, kPourBurstDelay, "clean.plist");
}

// For a bottle let go before it reached the box. The stage goes back at once, so the bottle can be
// taken again, and the hint returns once it is home.
void LaundryView::returnBottle(int waiting, int hint) {
    stage = waiting;
    hand_->HideArrow2(1);
    steps::returnItem(*this, powderBottle, steps::Back::Linear, [this, hint] { OneWayHand(hint); });
}

void LaundryView::closeColourBox() {
    if (!hit(colourBoxOpen, touchPoint)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    hand_->HideHand();
    colourBoxClosed->setVisible(true);
    colourBoxOpen->setVisible(false);
    burst(kTapBurst);
    stage = 9;
    runAfter(colourBoxOpen, kLongWait, [this] {
        OneWayHand(7);
        touchLock = 0;
    });
}

void LaundryView::openWhiteBox() {
    if (!hit(whiteBoxOpen, touchPoint)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    hand_->HideHand();
    whiteBoxOpen->setVisible(true);
    whiteBoxClosed->setVisible(false);
    burst(kTapBurst);
    // The bottle is off the screen at this point, so the change of picture is not seen. The same
    // bottle and the same particles serve both powders; only the picture and the place change.
    powderBottle->setTexture(kWhiteBottle);
    powderParticle->setPosition(kWhitePowderParticle);
    stage = 10;
    runAfter(whiteBoxOpen, kLongWait, [this] { ToolCome(2); });
}

void LaundryView::closeWhiteBox() {
    if (!hit(whiteBoxOpen, touchPoint)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    hand_->HideHand();
    whiteBoxClosed->setVisible(true);
    whiteBoxOpen->setVisible(false);
    burst(kTapBurst);
    // Moved before stage 13 begins, as the next tap and hint 9 both use the button's place.
    machineButton->setPosition(kColourButton);
    stage = 13;
    runAfter(whiteBoxOpen, kLongWait, [this] {
        OneWayHand(9);
        touchLock = 0;
    });
}

// --- the wash (stages 13 to 16) ---

void LaundryView::startColourMachine() {
    if (!hit(machineButton, touchPoint)) return;
    touchLock = 1;
    hand_->HideHand();
    // One looping sound serves both machines; starting the white one adds no second sound. Its id
    // is kept for washEnds.
    washSoundId = eng::Audio::instance().playEffect("washing-machine-3.mp3", true);
    spin(colourFan);
    // Steps of two from 1 take the odd clothes, which were loaded into this machine.
    for (loopIndex = 1; loopIndex <= kClothCount; loopIndex += 2) spin(washCloth[loopIndex]);
    wobble(colourMachine);
    // Placed on the white machine before the hint is shown. It stays there through stages 14 and
    // 15, so the same spot starts that machine and later stops it.
    machineButton->setPosition(kWhiteButton);
    stage = 14;
    runAfter(whiteBoxOpen, kShortWait, [this] {
        OneWayHand(9);
        touchLock = 0;
    });
}

void LaundryView::startWhiteMachine() {
    if (!hit(machineButton, touchPoint)) return;
    touchLock = 1;
    hand_->HideHand();
    spin(whiteFan);
    for (loopIndex = 2; loopIndex <= kClothCount; loopIndex += 2) spin(washCloth[loopIndex]);
    wobble(whiteMachine);
    burst(0.f);
    stage = 15;
    // The delay runs on the colour machine, whose actions nothing stops before the wash ends:
    // touches are locked until then.
    runAfter(colourMachine, kWashTime, [this] { washEnds(); });
}

// Ends the sound and makes the clothes clean, but both machines go on turning until the player
// stops them, the white one first.
void LaundryView::washEnds() {
    eng::Audio::instance().stopEffect(washSoundId);
    OneWayHand(9);
    touchLock = 0;
    for (loopIndex = 1; loopIndex <= kClothCount; ++loopIndex) {
        // The clothes are still spinning while their pictures change; the spin belongs to the
        // sprite and is not disturbed.
        washCloth[loopIndex]->setTexture(steps::numbered(kCleanCloth, loopIndex));
    }
}

void LaundryView::stopWhiteMachine() {
    if (!hit(machineButton, touchPoint)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    hand_->HideHand();
    // Back to the colour machine, ready for stage 16 and for the hint that follows.
    machineButton->setPosition(kColourButton);
    halt(whiteFan);
    for (loopIndex = 2; loopIndex <= kClothCount; loopIndex += 2) halt(washCloth[loopIndex]);
    halt(whiteMachine);
    burst(0.f);
    stage = 16;
    // After the halt: stopping the machine's actions would take this delay with them.
    runAfter(whiteMachine, kShortWait, [this] {
        OneWayHand(9);
        touchLock = 0;
    });
}

void LaundryView::stopColourMachine() {
    if (!hit(machineButton, touchPoint)) return;
    eng::Audio::instance().stopEffect(washSoundId);
    play("tapbutton.mp3");
    touchLock = 1;
    hand_->HideHand();
    halt(colourFan);
    for (loopIndex = 1; loopIndex <= kClothCount; loopIndex += 2) halt(washCloth[loopIndex]);
    halt(colourMachine);
    burst(0.f);
    stage = 17;
    // Also after the halt of the same machine, which would otherwise remove this delay and leave
    // touches locked.
    runAfter(colourMachine, kShortWait, [this] {
        OneWayHand(1);
        touchLock = 0;
    });
}

// --- opening the doors (stages 17 and 18) ---

void LaundryView::reopenColourDoor() {
    // The closed door is a child of the machine, so the touch has to be converted, unlike the tap
    // that shut the open door.
    if (!hitInMachine(colourGateClosed)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    hand_->HideHand();
    colourGateOpen->setVisible(true);
    colourGateClosed->setVisible(false);
    burst(kTapBurst);
    stage = 18;
    runAfter(colourGateClosed, kShortWait, [this] {
        OneWayHand(2);
        touchLock = 0;
    });
}

void LaundryView::reopenWhiteDoor() {
    if (!hitInMachine(whiteDoorClosed)) return;
    play("tapbutton.mp3");
    touchLock = 1;
    hand_->HideHand();
    whiteDoorOpen->setVisible(true);
    whiteDoorClosed->setVisible(false);
    // From here the count is of clothes in the buckets, again from 0 to 8.
    loadedCount = 0;
    burst(kTapBurst);
    stage = 19;
    runAfter(whiteDoorClosed, kBucketsAfter, [this] { ToolCome(3); });
}

// --- unloading (stage 19) ---

void LaundryView::pickCleanCloth() {
    for (loopIndex = 1; loopIndex <= kClothCount; ++loopIndex) {
        eng::Sprite* cloth = washCloth[loopIndex];
        // The tag passes over clothes already in a bucket. Where several clothes lie under the
        // finger, the lowest number is taken, since the loop ends at the first hit.
        if (cloth->getTag() != kInMachine || !hit(cloth, touchPoint)) continue;
        steps::pickItem(*this, cloth);
        pickedCloth = loopIndex;
        // Noted before dragToBucket raises the cloth, so that a cloth let go too early can return
        // to its old layer in the pile.
        savedZOrder = cloth->getLocalZOrder();
        cloth->setTag(kPicked);
        ArrowHand(isOdd(loopIndex) ? 5 : 6);
        return;
    }
}

void LaundryView::dragToBucket() {
    // Ignores moves with no cloth in hand, and the rest of a touch whose cloth has already landed.
    if (pickedCloth < 1 || washCloth[pickedCloth]->getTag() != kPicked) return;
    eng::Sprite* cloth = washCloth[pickedCloth];
    cloth->setPosition(touchPoint);
    cloth->setLocalZOrder(kCarriedDepth);
    if (!steps::reaches(cloth, hand_->Arrow2[1]->getBoundingBox())) return;

    cloth->setTag(kInBucket);
    ++loadedCount;
    // Read by hint 10, which turns to the green bucket once this reaches four.
    if (isOdd(pickedCloth)) ++redBucketCount;
    // Between the bucket's back part and its front part.
    landCloth(cloth, (isOdd(pickedCloth) ? redBucketBottom : greenBucketBottom)->getPosition(),
              redBucketTop->getLocalZOrder() - 1);

    if (loadedCount == kClothCount) {
        // No tap, move or release has a step for stage 20, so nothing more can be picked while the
        // buckets wait to leave.
        stage = 20;
        loadedCount = 0;
        runAfter(clothShadow[1], kAfterLastDrop, [this] { ToolOut(3); });
        return;
    }
    runAfter(machineButton, kNextHint, [this] { OneWayHand(10); });
    scheduleOnce(&ActivityView::touchmanage, kNextHint);
}

// Does nothing for a cloth that has reached its bucket, as its tag is no longer kPicked.
void LaundryView::returnToMachine() {
    if (pickedCloth < 1 || washCloth[pickedCloth]->getTag() != kPicked) return;
    eng::Sprite* cloth = washCloth[pickedCloth];
    cloth->setTag(kInMachine);
    hand_->HideArrow2(1);
    // The cloth keeps its raised depth on the way and drops to its old layer on arrival. The
    // z-order is copied into the lambda because the next pick overwrites savedZOrder.
    steps::returnItem(*this, cloth, steps::Back::Linear, [this, cloth, z = savedZOrder] {
        cloth->setLocalZOrder(z);
        OneWayHand(10);
    });
}
