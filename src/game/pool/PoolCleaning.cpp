// The pool's cleaning: the dustbin and the garbage, the leaf net, the drain, the brush and the
// drain cover put back.
#include <cmath>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/pool/PoolSteps.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneSteps.h"

using namespace pool;

namespace {

using steps::hit;
using steps::meets;
using steps::play;

// --- the dustbin (stage 0) ---
constexpr Cue kBinOpens[] = {
    stage(0, 999),
    sound(0, "button_touch123.mp3"),
    hide(0, S(&P::binLidClosed)),
    show(0, S(&P::binLidOpen)),
    call(0.5f, &P::rendomsound),
    pointerDrag(1, {290.25342f, 270.00027f}, {265.9154f, 621.6004f}),
    stage(1.1f, 1),
};
// These three values are handed to schedule in binOpened as the interval, the repeat count and the
// delay before the first reminder.
constexpr float kReminderEvery = 10.f;
constexpr int kReminderRepeats = 19;
constexpr float kFirstReminder = 1.f;

// --- the garbage (stage 1) ---
constexpr int kInPool = 0, kHeld = 1, kThrown = 2, kEveryThrown = 3;
// A picked item gets depth 5 while the other eight are set to 0, so it draws above them as it is
// dragged.
constexpr int kHeldDepth = 5;
constexpr int kReturnedDepth = 2;
// The return glide, the delay before the ring shows and the depth change in trashRelease all use
// this time, so they end together. The net layer glides back in the same time.
constexpr float kReturn = 0.5f;
constexpr eng::Vec2 kIntoBin{298.36612f, 561.6004f};
constexpr float kThrowFor = 1.f;
constexpr float kThrowHeight = 250.f;
// Half of kThrowFor. A single jump peaks halfway, so the item changes depth at the top of its arc,
// before it starts to fall into the bin.
constexpr float kBehindBinAfter = 0.5f;
// Equal to kThrowFor, so the bin starts to shake as the item lands. The four steps of +20, -20,
// +20 and -20 add up to zero, so the shake itself leaves the bin where it was.
constexpr float kShakeAfter = 1.f;
constexpr float kShakeStep = 0.1f;
constexpr float kShakeBy = 20.f;

// Started by trashMove after the ninth throw. The bin slides off between 1 and 2 seconds and the
// net comes in between 2 and 3. Stage 3, which the net's drag waits for, is set at 3.1, so the net
// has stopped moving before it can be taken.
constexpr Cue kAllThrown[] = {
    stage(0, 2),
    moveBy(1, S(&P::binBottom), 1, {-600.f, 0.f}, Ease::In),
    moveBy(1, S(&P::binTop), 1, {-600.f, 0.f}, Ease::In),
    moveBy(1, S(&P::binLidOpen), 1, {-600.f, 0.f}, Ease::In),
    moveBy(1, G(&P::trashItem), 1, {-600.f, 0.f}, Ease::In),
    moveBy(2, S(&P::netBottom), 1, {-500.f, 0.f}, Ease::Out),
    moveBy(2, S(&P::netTop), 1, {-500.f, 0.f}, Ease::Out),
    show(3, G(&P::leafHand)),
    call(1, &P::ToolBack_Sound),
    call(2, &P::ToolCome_Sound),
    pointerDrag(3, {774.31f, 140.40018f}, {538.14087f, 229.20027f}),
    stage(3.1f, 3),
};

// --- the leaf net (stages 3, 4, 5) ---
constexpr uint8_t kJustCaught = 250, kCelebrated = 251, kAllCaught = 253;
// Added to the touch point to place netLayer. A touch at (900, 200) puts the layer at (0, 0), the
// same place netRelease and kNetDone send it back to.
constexpr eng::Vec2 kNetLayerOffset{-900.f, -200.f};

// The hit box goes far away first, so the net meets no more leaves while it leaves. The net and
// its layer glide home during the first second, and then all three parts move 500 to the right
// together, so the caught leaves must not be given a different path or timing from the net.
constexpr Cue kNetDone[] = {
    stage(0, 5),
    put(0, S(&P::netHitBox), kFarAway),
    moveTo(0, S(&P::netBottom), 1, Pt::Home, Ease::InOut),
    moveTo(0, S(&P::netTop), 1, Pt::Home, Ease::InOut),
    moveTo(0, N(&P::netLayer), 1, eng::Vec2{}, Ease::InOut),
    moveBy(1, S(&P::netBottom), 1, {500.f, 0.f}, Ease::In),
    moveBy(1, S(&P::netTop), 1, {500.f, 0.f}, Ease::In),
    moveBy(1, N(&P::netLayer), 1, {500.f, 0.f}, Ease::In),
    call(1, &P::ToolBack_Sound),
    pointerTapAt(2, {315.49286f, 139.20024f}),
    stage(2.1f, 6),
};

// --- draining (stages 6, 7) ---
constexpr Cue kDrains[] = {
    stage(0, 7),
    sound(0, "button_touch_Wood.mp3"),
    sound(0, "water_suck.mp3"),
    hide(0, S(&P::poolWater)),
    show(0, N(&P::drainParticle)),
    hide(2, N(&P::drainParticle)),
    hide(0, S(&P::drainCover)),
    put(0, S(&P::drainCover), {1456.3945f, 447.60037f}),
    scaleTo(0, S(&P::dirtyWater), 2, 0.f),
    moveBy(2, S(&P::progressFrame), 1, {500.f, 0.f}),
    moveBy(2, S(&P::brush), 1, {-500.f, 0.f}, Ease::Out),
    arrow(0, {451.6056f, 196.4002f}, 1, 3),
    arrow(0, {88.33786f, 72.800156f}, 2, 3),
    arrow(0, {786.9297f, 335.60028f}, 3, 3),
    arrow(0, {683.26764f, 59.600174f}, 4, 3),
    call(2, &P::Etc_Method),
    pointerDrag(3, {797.7466f, 163.20026f}, {611.15497f, 30.000183f}),
    stage(3.1f, 8),
};

// --- brushing (stages 8, 9, 10) ---
constexpr int kPatchFloor = 10;  // worn away at or below
// One above kPatchFloor, so a patch that patchesWornAway has dealt with no longer counts as worn
// away on its next pass.
constexpr int kPatchCleared = 11;
// Progress for one patch touched in one move: 100 / 245, so 245 such steps from zero fill the bar.
constexpr double kScrubStep = 0.408163265306122;
// With whole-number opacities, truncation makes this a drop of exactly 4: 255 - 3.92 = 251.08,
// stored as 251.
constexpr double kScrubOpacityStep = 3.92;
// Counted from zero, 238 scrub steps give about 97.14 and 242 give about 98.78. One move over four
// patches adds at most about 1.63, less than the width of 2, so a check after every move cannot
// jump over this window. Keep that in mind when changing kScrubStep.
constexpr float kDoneFrom = 97.f, kDoneTo = 99.f;
constexpr float kDustEvery = 1.f;

// The cover was hidden and parked at x 1456.39 by kDrains. It is shown again here and slides 500
// left to about 956.39 between 2 and 3 seconds, near where the hint starts. Stage 11 at 3.1 then
// lets it be dragged.
constexpr Cue kBrushDone[] = {
    put(0, S(&P::brushHitBox), kFarAway),
    show(0, S(&P::brush)),
    moveTo(0, S(&P::brush), 1, Pt::Home, Ease::InOut),
    moveBy(1, S(&P::brush), 1, {500.f, 0.f}, Ease::In),
    moveBy(1, S(&P::progressFrame), 1, {-500.f, 0.f}),
    moveBy(1, B(&P::progressFill), 1, {-500.f, 0.f}),
    show(0, S(&P::drainCover)),
    moveBy(2, S(&P::drainCover), 1, {-500.f, 0.f}, Ease::Out),
    call(1, &P::ToolBack_Sound),
    call(2, &P::ToolCome_Sound),
    burst(0, eng::Vec2{510.19717f, 206.4002f}, 1, 1),
    hint(0, eng::Vec2{932.0565f, 438.00034f}, eng::Vec2{263.21118f, 67.6002f}, 3),
    stage(3.1f, 11),
};

// --- the cover back (stages 11, 12, 13) ---
constexpr Cue kCoverBack[] = {
    sound(1, "button_touch_Wood.mp3"),
    jumpTo(0, kTool, 1, eng::Vec2{320.9013f, 93.60018f}, 100),
    rotateBy(0, kTool, 1, -360),
    target(0, eng::Vec2{421.85913f, 414.00034f}),
    burst(0, Pt::Here, 0.25f, 1),
    arrow(1, eng::Vec2{455.21124f, 421.60034f}, 1),
    stage(1.1f, 14),
};

// The first cue of each timeline leaves the stage its tap waits for, 0 to 999 and 6 to 7, so the
// same tap does not match again while the timeline plays.
constexpr TapStep kTaps[] = {
    {.target = S(&P::binHitBox), .wait = 0, .timeline = kBinOpens, .then = &P::binOpened},
    {.target = S(&P::drainCover), .wait = 6, .timeline = kDrains, .then = &P::pointerAway},
};

// The net and the brush have no success timeline, because one drag has to deal with many leaves or
// patches. Their onMove methods do the work, and kNetDone or kBrushDone is started from code. The
// cover has a single target, so it simply names kCoverBack.
constexpr DragStep kDrags[] = {
    {.tool = S(&P::netBottom),
     .wait = 3,
     .away = Away::Pointer,
     .companion = S(&P::netTop),
     .hit = &P::netHitBox,
     .offset = {-100.f, 0.f},
     .drop = Drop::Hook,
     .onMove = &P::netMove,
     .onRelease = &P::netRelease},
    {.tool = S(&P::brush),
     .wait = 8,
     .away = Away::Pointer,
     .hit = &P::brushHitBox,
     .offset = {-100.f, -70.f},
     .drop = Drop::Hook,
     .loop = "towel.mp3",
     .onPick = &P::brushPick,
     .onMove = &P::brushMove,
     .onRelease = &P::brushRelease},
    {.tool = S(&P::drainCover),
     .wait = 11,
     .success = kCoverBack,
     .hint = true,
     .hintFrom = {932.0565f, 438.00034f},
     .hintTo = {276.7323f, 91.200226f}},
};

}  // namespace

namespace pool {
// The span points into an array with static storage, so it stays valid for the whole run although
// the array's name is private to this file.
std::span<const DragStep> cleaningDrags() {
    return kDrags;
}
std::span<const TapStep> cleaningTaps() {
    return kTaps;
}
}  // namespace pool

// Starts nine separate reminders, one for each piece of garbage. They are separate so that
// trashMove can stop the one belonging to a thrown item while the rest go on.
void Swimming_Pool::binOpened() {
    pointerAway();
    static constexpr void (P::*kReminders[9])(float) = {
        &P::Trash_Particle1, &P::Trash_Particle2, &P::Trash_Particle3,
        &P::Trash_Particle4, &P::Trash_Particle5, &P::Trash_Particle6,
        &P::Trash_Particle7, &P::Trash_Particle8, &P::Trash_Particle9};
    for (auto reminder : kReminders) {
        schedule(reminder, kReminderEvery, kReminderRepeats, kFirstReminder);
    }
}

// --- the garbage: its own code, since several items may be held at once ---

void Swimming_Pool::trashPick() {
    // The loop does not stop at the first hit, so one touch can pick up several overlapping items.
    // Thrown items are no longer kInPool and are skipped.
    for (size_t k = 1; k <= 9; ++k) {
        eng::Sprite* item = trashItem[k];
        if (trashState[k] != kInPool || !hit(item, touchPoint)) continue;
        trashState[k] = kHeld;
        item->stopAllActions();
        // A release of this item that has not played out yet stops here: no ring shows under
        // the held item and nothing lowers it later.
        if (trashWater[k]->getNumberOfRunningActions() > 0) {
            trashWater[k]->stopAllActions();
            unschedule(&Swimming_Pool::TrashZorder_Decrease);
        }
        // Resets the other items as well, so an earlier pick or return does not leave one of them
        // above the item now held.
        for (size_t j = 1; j <= 9; ++j) trashItem[j]->setLocalZOrder(j == k ? kHeldDepth : 0);
        trashWater[k]->setVisible(false);
        play("button_touch123.mp3");
        pointerAway();
        toolHome = item->getPosition();
    }
}

// Held items follow the finger until they touch binTop. The change to kThrown then takes them out
// of both this loop and trashRelease, so neither can pull an item out of its flight.
void Swimming_Pool::trashMove() {
    for (size_t k = 1; k <= 9; ++k) {
        eng::Sprite* item = trashItem[k];
        if (trashState[k] != kHeld) continue;
        item->setPosition(touchPoint);
        if (!meets(item, binTop)) continue;
        trashState[k] = kThrown;
        item->stopAllActions();
        // Spawn runs the jump, the turn and the shrink side by side, so all three finish after
        // kThrowFor with the item at kIntoBin.
        item->runAction(eng::Spawn::create(
            eng::JumpTo::create(kThrowFor, kIntoBin, kThrowHeight, 1),
            eng::RotateBy::create(kThrowFor, 360.f), eng::ScaleTo::create(kThrowFor, 0.3f)));
        scheduleOnce(&Swimming_Pool::ThrowTrash_Sound, 0.5f);
        scheduleOnce(&Swimming_Pool::Dustbin_Sound, 1.f);
        for (eng::Node* part : {static_cast<eng::Node*>(binBottom), static_cast<eng::Node*>(binTop),
                                static_cast<eng::Node*>(binLidOpen)}) {
            part->runAction(
                eng::Sequence::create(eng::DelayTime::create(kShakeAfter),
                                      eng::MoveBy::create(kShakeStep, {kShakeBy, 0.f}),
                                      eng::MoveBy::create(kShakeStep, {-kShakeBy, 0.f}),
                                      eng::MoveBy::create(kShakeStep, {kShakeBy, 0.f}),
                                      eng::MoveBy::create(kShakeStep, {-kShakeBy, 0.f})));
        }
        // A local copy lets the lambda capture this pointer by value instead of capturing the
        // whole object through the member.
        eng::Sprite* top = binTop;
        // From here the front of the bin, at depth 1, covers the item at depth 0, so the item
        // seems to drop inside.
        steps::runAfter(item, kBehindBinAfter, [item, top] {
            item->setLocalZOrder(0);
            top->setLocalZOrder(1);
        });
        scheduleOnce(&Swimming_Pool::Dustbin_Particle, 1.f);
        // Slot 0 is empty so that the table can be indexed with k, which runs from 1 to 9 like
        // trashItem and trashState.
        static constexpr void (P::*kReminders[10])(float) = {nullptr,
                                                             &P::Trash_Particle1,
                                                             &P::Trash_Particle2,
                                                             &P::Trash_Particle3,
                                                             &P::Trash_Particle4,
                                                             &P::Trash_Particle5,
                                                             &P::Trash_Particle6,
                                                             &P::Trash_Particle7,
                                                             &P::Trash_Particle8,
                                                             &P::Trash_Particle9};
        unschedule(kReminders[k]);
    }
    // Any item still in the pool or held ends the method here. When all nine are kThrown they
    // become kEveryThrown, which makes this test fail on later moves, so kAllThrown starts once.
    for (size_t k = 1; k <= 9; ++k) {
        if (trashState[k] != kThrown) return;
    }
    for (size_t k = 1; k <= 9; ++k) trashState[k] = kEveryThrown;
    runTimeline(kAllThrown);
}

// An item let go outside the bin returns to toolHome, the position saved by trashPick. It becomes
// kInPool at once, so it can be picked again during the glide; trashPick then stops what is still
// pending.
void Swimming_Pool::trashRelease() {
    for (size_t k = 1; k <= 9; ++k) {
        eng::Sprite* item = trashItem[k];
        if (trashState[k] != kHeld) continue;
        trashState[k] = kInPool;
        play("general_tools_back_to_place.mp3");
        item->runAction(eng::easeBackInOut(eng::MoveTo::create(kReturn, toolHome)));
        // Waits as long as the glide takes, so the ring appears when the item is back in the water
        // and not ahead of it.
        trashWater[k]->runAction(
            eng::Sequence::create(eng::DelayTime::create(kReturn), eng::Show::create()));
        scheduleOnce(&Swimming_Pool::TrashZorder_Decrease, kReturn);
        steps::runAfter(item, kReturn, [item] { item->setLocalZOrder(kReturnedDepth); });
    }
}

// --- the leaf net ---

void Swimming_Pool::netMove() {
    netLayer->setPosition(touchPoint + kNetLayerOffset);
    for (size_t k = 1; k <= 6; ++k) {
        if (!meets(leaf[k], netHitBox)) continue;
        leaf[k]->setVisible(false);
        // Hiding alone would not be enough: the leaf must also be out of the net's reach, or every
        // further move over it would set its caught copy back to kJustCaught and replay the sound.
        leaf[k]->setPosition(kFarAway);
        caughtLeaf[k]->setOpacity(kJustCaught);
        play("Dorev_p8_water_movement2.mp3");
    }
}

void Swimming_Pool::netRelease() {
    netLayer->runAction(eng::easeBackInOut(eng::MoveTo::create(kReturn, eng::Vec2{})));
}

// The opacity of a caught leaf doubles as its state: 250 just caught, 251 celebrated, 253 when all
// six are done. The values are almost alike to the eye. Moving to 251 gives each leaf one
// celebration, and 253 keeps the second loop from starting kNetDone again. Fading these sprites
// elsewhere would break the count.
void Swimming_Pool::leavesCelebrate() {
    for (size_t k = 1; k <= 6; ++k) {
        if (caughtLeaf[k]->getOpacity() != kJustCaught) continue;
        caughtLeaf[k]->setOpacity(kCelebrated);
        effectParticle = addEffect("Gen_Par.plist", kLeafPlaces[k - 1], 0.25f, 5000);
        play("particles_sound.mp3");
        scheduleOnce(&Swimming_Pool::rendomsound, 0.01f);
        leafHand[k]->setVisible(false);
        leafHand[k]->stopAllActions();
        leafHand[k]->setPosition(kFarAway);
    }
    for (size_t k = 1; k <= 6; ++k) {
        if (caughtLeaf[k]->getOpacity() != kCelebrated) return;
    }
    for (size_t k = 1; k <= 6; ++k) caughtLeaf[k]->setOpacity(kAllCaught);
    runTimeline(kNetDone);
}

// --- the brush ---

void Swimming_Pool::brushPick() {
    // Repeats without end, so it has to be unscheduled by brushRelease or by brushingDone,
    // whichever comes first.
    schedule(&Swimming_Pool::DustParticle_Method, kDustEvery, eng::Node::kRepeatForever,
             kDustEvery);
}

void Swimming_Pool::brushMove() {
    for (size_t i = 1; i <= 4; ++i) {
        eng::Sprite* box = patchHitBox[i];
        // A patch at 11 or more can still be scrubbed. From 11 the step gives 7.08, stored as 7,
        // so the box's opacity cannot fall below zero and wrap around in its 8 bits.
        if (!meets(brushHitBox, box) || box->getOpacity() < kPatchCleared) continue;
        for (eng::Sprite* s : {box, greenPatch[i]}) {
            s->setOpacity(static_cast<uint8_t>(std::trunc(s->getOpacity() - kScrubOpacityStep)));
        }
        progressFill->setPercentage(
            static_cast<float>(static_cast<double>(progressFill->getPercentage()) + kScrubStep));
        eng::Audio::instance().resumeEffect(toolSoundId);
    }
}

void Swimming_Pool::brushRelease() {
    unschedule(&Swimming_Pool::DustParticle_Method);
}

// Runs over patches that brushMove has worn down to 10 or less. Raising the opacity to 11 ends the
// worn state, but brushMove would still accept 11, so the patch is also moved out of the brush's
// reach.
void Swimming_Pool::patchesWornAway() {
    for (size_t i = 1; i <= 4; ++i) {
        if (patchHitBox[i]->getOpacity() > kPatchFloor) continue;
        hand_->Particle(kPatchBoxPlaces[i - 1], i == 1 ? 0.5f : 0.25f, 0.01f, "Gen_Par.plist");
        for (eng::Sprite* s : {patchHitBox[i], greenPatch[i]}) {
            s->setOpacity(kPatchCleared);
            s->setPosition(kFarAway);
        }
        hand_->HideArrow2(static_cast<int>(i));
    }
}

void Swimming_Pool::brushingDone() {
    const float p = progressFill->getPercentage();
    if (p < kDoneFrom || p > kDoneTo) return;
    // 100 lies outside the window tested above, so another call returns early and kBrushDone is
    // not started twice.
    progressFill->setPercentage(100.f);
    stage = 10;
    // Patches still showing go with the next move, whatever the stage then.
    for (size_t i = 1; i <= 4; ++i) patchHitBox[i]->setOpacity(0);
    // Brushing can end while the finger is still down, so the sound and the dust are stopped here
    // without waiting for brushRelease.
    stopToolLoop();
    unschedule(&Swimming_Pool::DustParticle_Method);
    runTimeline(kBrushDone);
}
