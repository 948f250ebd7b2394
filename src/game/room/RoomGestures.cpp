// The touch-moved handler: the held tool follows the finger and works on its dirt. Sections run
// in this order, each testing its own condition: 1 the main group (1a trash, 1b vacuum, 1c bed
// blower, 1d frame spray, 1e roller, 1f floor broom, 1g upright broom) while a tool of it is held,
// 2 the floor chain (2a phenyl bottle, 2b mop), 3 the needle, 4 the glass (4a spray, 4b wiper).
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/room/RoomCleaningView.h"
#include "game/room/RoomTables.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneSteps.h"

using namespace room;
using steps::meets;
using steps::play;
using steps::runAfter;

namespace {
// Entry i belongs to trash item i + 1, because the trash section looks up the reminder to cancel
// by item number minus one. Item 3, for example, stops Trash_Particle3. Reordering this list would
// silence the wrong reminder.
constexpr void (View::*kReminders[5])(float) = {
    &View::Trash_Particle1, &View::Trash_Particle2, &View::Trash_Particle3,
    &View::Trash_Particle4, &View::Trash_Particle5,
};

void resumeLoop(unsigned id) {
    eng::Audio::instance().resumeEffect(id);
}
}  // namespace

// Positions come from touchPoint and not from the touch argument, so touchPoint must already hold
// the finger's current place when this runs.
void RoomCleaningView::onTouchMoved(const eng::Touch&) {
    // The pair is tested once for the whole group. A section that ends its step changes stage
    // halfway through this list, yet the later sections still run in the same move. What keeps
    // them out is that their own panel does not read 253.
    if (stage == 1 && touchLock == 1) {
        trashSection();
        vacuumSection();
        blowerSection();
        for (const RoomScrub* row : kMainScrubs) scrubSection(*row);
    }
    // A pour sets floorSub to 3 while the mop row waits for 5, so one move cannot pour and mop.
    // The glass works alike: the spray ends at glassSub 3 and the wiper needs 4.
    phenylSection();
    scrubSection(kMopScrub);
    needleSection();
    scrubSection(kGlassSprayScrub);
    scrubSection(kWiperScrub);
}

// --- 1a. trash item ---

void RoomCleaningView::trashSection() {
    // Items are numbered from 1 and 0 means that nothing is held, so this also guards the array
    // index below.
    if (heldTrash < 1 || heldTrash > 5) return;
    eng::Sprite* item = trashItem[heldTrash];
    if (item->getOpacity() != 253) return;
    item->setPosition(touchPoint);
    if (!meets(item, dustbinFront)) return;
    hand_->HideArrow2(1);
    item->stopAllActions();
    // The trash row of kReleases needs stage 1. Leaving it here means that lifting the finger
    // during the throw does not bring the item back.
    stage = 2;
    ++trashInBin;
    play("item_dust.mp3");
    // The number is kept because heldTrash is cleared next, while the reminder at the end still
    // has to be found by it.
    const int thrown = heldTrash;
    // The item keeps 253 so that the trash is never served again, but nothing is held any more.
    heldTrash = 0;
    const eng::Vec2 throwAt = kThrowAt.in(vip);
    item->setPosition(throwAt);
    // JumpTo aims at the place where the item already stands, so it adds only the hop of 100.
    // MoveTo supplies the fall from y 204 to y 59, while the item turns once and shrinks to
    // nothing.
    item->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::JumpTo::create(kThrowSeconds, throwAt, kThrowHeight, 1),
                           eng::RotateBy::create(kThrowSeconds, 360.f),
                           eng::MoveTo::create(kThrowSeconds, kThrowEnd.in(vip)),
                           eng::ScaleTo::create(kThrowSeconds, 0.f)),
        eng::Hide::create()));
    wobbleBin();
    // This fires 0.5 s after the hit, 0.1 s before the 0.6 s throw has ended, so ToolOut(1) must
    // not count on the item being hidden yet.
    runAfter(this, kHandOverAfter, [this] { ToolOut(1); });
    unschedule(kReminders[thrown - 1]);
}

// --- 1b. vacuum cleaner ---

namespace {
// A piece taken up flies into the tool and shows there as its copy.
void takeIn(eng::Sprite* piece, eng::Vec2 to, eng::Sprite* copy) {
    // The target is worked out once, at the hit, so the piece flies to that point even if the tool
    // moves on. The copy appears only after the piece is hidden, and it must outlive the flight
    // because the lambda holds a bare pointer.
    piece->runAction(
        eng::Sequence::create(eng::MoveTo::create(kSuckSeconds, to), eng::Hide::create(),
                              eng::CallFunc::create([copy] { copy->setVisible(true); })));
}
}  // namespace

// The tray's opacity is the state of the tool: 253 means held, even though the tray itself is
// hidden meanwhile. The two halves sit on the finger, and the hit box 140 below it does the
// sucking.
void RoomCleaningView::vacuumSection() {
    if (vacuumTray->getOpacity() != 253) return;
    vacuumFront->setPosition(touchPoint);
    vacuumBack->setPosition(touchPoint);
    hitBox->setPosition(touchPoint + kVacuumHit);
    resumeLoop(toolSoundId);
    for (int i = 1; i <= kVacuumSpotCount; ++i) {
        eng::Sprite* spot = vacuumSpot[i];
        // Only a spot at 255 is live. It drops to 254 as soon as it is counted, so passing over it
        // again during its half-second flight does not count it twice.
        if (!meets(hitBox, spot) || spot->getOpacity() != 255) continue;
        ++spotsSucked;
        spot->setOpacity(254);
        takeIn(spot, hitBox->getPosition() + kSuckedTo, tankCopy[i]);
    }
    // The count moves on from 11 to 12 and the tray to 250, so the ending runs once. Stage 2 also
    // keeps the release table from flying the cleaner home when the finger lifts.
    if (spotsSucked == kVacuumSpotCount) {
        spotsSucked = kVacuumSpotCount + 1;
        vacuumTray->setOpacity(250);
        vacuumSpot[1]->setOpacity(250);
        stage = 2;
        touchLock = 2;
        runAfter(this, kHandOverAfter, [this] { ToolOut(2); });
    }
}

// --- 1c. bed blower ---

void RoomCleaningView::blowerSection() {
    // Works like the vacuum, but with pieces of two sorts: two that shrink on the spot within 1 s,
    // and the dirt ball, which flies into the nozzle and appears there as nozzleBall.
    if (blowerTray->getOpacity() != 253) return;
    blowerBody->setPosition(touchPoint);
    blowerNozzle->setPosition(touchPoint);
    hitBox->setPosition(touchPoint + kBlowerHit);
    resumeLoop(toolSoundId);
    for (int i = 1; i <= 2; ++i) {
        eng::Sprite* piece = bedDirt[i];
        if (!meets(hitBox, piece) || piece->getOpacity() != 255) continue;
        ++bedDirtBlown;
        piece->setOpacity(254);
        piece->runAction(eng::ScaleTo::create(kBlowSeconds, 0.f));
    }
    if (meets(hitBox, dirtBall) && dirtBall->getOpacity() == 255) {
        ++bedDirtBlown;
        dirtBall->setOpacity(254);
        takeIn(dirtBall, hitBox->getPosition() + kSuckedTo, nozzleBall);
    }
    // Two pieces and the ball make three. The count then goes to 4 and the tray to 250, either of
    // which keeps this ending from running again.
    if (bedDirtBlown == kBedPieces) {
        stopToolLoop();
        bedDirtBlown = kBedPieces + 1;
        blowerTray->setOpacity(250);
        stage = 2;
        touchLock = 2;
        runAfter(this, kHandOverAfter, [this] { ToolOut(4); });
    }
}

// --- 1d to 1g, 2b, 4a and 4b: the tools that scrub ---

void RoomCleaningView::scrubSection(const RoomScrub& row) {
    // A row is held in one of two ways: its panel reads 253, or, when it has no panel, its
    // sub-step field reads subValue. Both broom rows share one tray, so cobwebMode decides which
    // of them works.
    if (row.panel) {
        if ((this->*row.panel)->getOpacity() != 253) return;
        if (row.cobweb >= 0 && (row.cobweb == 1) != cobwebMode) return;
    } else if (this->*row.sub != row.subValue) {
        return;
    }
    (this->*row.picture)->setPosition(touchPoint + row.pictureOffset);
    // The shared hit box is placed anew by the tool in hand on each move, so no place left by
    // another tool matters here.
    hitBox->setPosition(touchPoint + row.hitOffset.in(vip));
    // Filled from the row on each move, so progress between moves cannot be kept in this object.
    ScrubTool tool;
    tool.scrubStep = row.scrubStep;
    tool.scrubLimit = kScrubLimit;
    tool.effect = row.effect ? this->*row.effect : nullptr;
    tool.threshold = row.threshold;
    tool.spotRule = row.spotRule;
    tool.spotTrigger = row.spotTrigger;
    tool.spotFinal = row.spotFinal;
    tool.burstScale = kSpotBurstScale;
    tool.lowers = row.lowers;
    tool.clearsAtEnd = false;
    if (row.fadesPuddles) tool.faded = puddles;
    // finishInPlace must close the row's own gate, or the next move would finish it again. The
    // main rows and the mop do so by setting the panel to 250, the glass rows by moving glassSub
    // on.
    if (scrubMove(tool, row.targets(*this)) == ScrubResult::Completed) finishInPlace(row);
}

// Applies the row's Finish in a fixed order: picture, sounds, dirt, markers, burst, state, and
// last the handover to scrubStepEnd with the follow-up to run.
void RoomCleaningView::finishInPlace(const RoomScrub& row) {
    const Finish& f = row.finish;
    eng::Sprite* picture = this->*row.picture;
    eng::Sprite* panel = this->*f.panel;
    const std::span<eng::Sprite* const> targets = row.targets(*this);
    // The swing repeats forever, so it has to be stopped here. It is done before scrubStepEnd
    // receives the picture, so nothing started there is cut off.
    if (f.stopsOwnActions) picture->stopAllActions();
    play("coloring_selected.mp3");
    // Every target is brought to the same end value, whatever the strokes left on it. The floor
    // broom leaves its eight spots at 150 for the mop, and the mop leaves them at 0.
    for (eng::Sprite* t : targets) t->setOpacity(static_cast<uint8_t>(f.dirtValue));
    if (f.chimes == 2) play("coloring_selected.mp3");
    if (f.puddlesToo) {
        for (eng::Sprite* p : puddles) p->setOpacity(0);
    }
    for (int i = 1; i <= f.markers; ++i) hand_->HideArrow2(i);
    if (f.burst) {
        auto burst = eng::ParticleSystem::create(f.burst);
        burst->setScale(1.f);
        burst->setDuration(1.f);
        // Needs at least one target. The rows that name a burst each scrub a single sprite, so the
        // burst sits on that sprite.
        burst->setPosition(targets[0]->getPosition());
        addChild(std::move(burst), kSpotBurstDepth);
    }
    if (f.stage >= 0) stage = f.stage;
    if (f.lock >= 0) touchLock = f.lock;
    if (f.sub) this->*f.sub = f.subValue;
    if (f.panelDone) panel->setOpacity(250);

    StepEnd end;
    end.tool = picture;
    end.panel = panel;
    // A relative row adds its offset to where the panel stands now. A frame spray panel at 917 in
    // a deluxe room leaves for 917 + 500 = 1417, its waiting place.
    end.parked = f.parkedRelative ? panel->getPosition() + f.parked.in(vip) : f.parked.in(vip);
    if (f.progressDone) {
        end.burst = "progressDone.plist";
        end.burstAt = kSweepBurstAt;
    }
    // There is no default case, so a new Next value without a case here would leave the step
    // without a follow-up.
    switch (f.next) {
        case Next::Kind:
            end.next = [this] { nextKind(); };
            break;
        case Next::PhenylBottle:
            end.next = [this] { ToolCome(1); };
            break;
        case Next::Wiper:
            end.next = [this] { ToolCome(4); };
            break;
        case Next::GlassDone:
            end.next = [this] { ToolOut(7); };
            break;
    }
    scrubStepEnd(end);
}

// --- 2a. phenyl bottle ---

void RoomCleaningView::phenylSection() {
    // The bottle follows the finger only at sub-step 2. A hit moves on to 3, which freezes it at
    // its pose and also keeps it out of the release table until the pour is over.
    if (floorSub != 2) return;
    phenylBottle->setPosition(touchPoint);
    for (int i = 1; i <= 3; ++i) {
        eng::Sprite* place = puddle[i];
        if (!meets(phenylBottle, place) || place->getOpacity() != 255) continue;
        ++dropsPoured;
        phenylBottle->runAction(eng::RotateTo::create(1.f, kPourTurn.in(vip).x));
        const PhenylPose& pose = kPhenylPoses[i - 1];
        fallingDrop->setPosition(pose.drop.in(vip));
        phenylBottle->setPosition(pose.bottle.in(vip));
        hand_->HideArrow2(i);
        floorSub = 3;
        place->setOpacity(254);
        // The parts add up to the pour: 1 s of waiting while the bottle tilts, 0.1 s of growing
        // and 0.9 s of falling make kPourSeconds, 2 s. The puddle shows and ToolOut(3) is due at
        // that same moment.
        fallingDrop->runAction(eng::Sequence::create(
            eng::DelayTime::create(1.f), eng::Show::create(),
            eng::CallFunc::create([] { play("drop.mp3"); }), eng::ScaleTo::create(0.1f, 1.f),
            eng::MoveTo::create(0.9f, place->getPosition()), eng::Hide::create()));
        place->runAction(
            eng::Sequence::create(eng::DelayTime::create(kPourSeconds), eng::Show::create()));
        hand_->Particle(place->getPosition(), 1.f, kPourSeconds, "hiddenobjectfindgame.plist");
        runAfter(this, kPourSeconds, [this] { ToolOut(3); });
    }
}

// --- 3. sewing needle ---

void RoomCleaningView::needleSection() {
    if (seatSub != 2) return;
    needle->setPosition(touchPoint);
    if (!meets(needle, seatCloseUp) || seatCloseUp->getOpacity() != 255) return;
    seatCloseUp->setOpacity(254);
    // From here the stitches drive the needle. Sub-step 3 stops this section from putting it back
    // on the finger and stops a release from taking it home.
    seatSub = 3;
    resumeLoop(toolSoundId);

    const std::span<const eng::Vec2> path =
        vip ? std::span<const eng::Vec2>(kVipPath) : std::span<const eng::Vec2>(kDeluxePath);
    // Only room 1 is shifted. Room 2 uses the deluxe path as written, and both VIP rooms share the
    // VIP path.
    const eng::Vec2 shift = bed == 1 ? kSingleDeluxeShift : eng::Vec2{0.f, 0.f};
    std::vector<std::unique_ptr<eng::FiniteTimeAction>> stitches;
    stitches.push_back(eng::CallFunc::create([] { play("bubble_pop.mp3"); }));
    // The first point is reached by a jump, so the loop below starts at index 1. The deluxe path
    // takes 0.5 + 19 x 0.25 = 5.25 s and the VIP path 0.5 + 21 x 0.25 = 5.75 s, both within the 6
    // s before ToolOut(6).
    stitches.push_back(eng::JumpTo::create(kStitchJump, path[0] + shift, kStitchJumpHeight, 1));
    for (size_t i = 1; i < path.size(); ++i) {
        stitches.push_back(eng::MoveTo::create(kStitchSeconds, path[i] + shift));
    }
    needle->runAction(eng::Sequence::create(std::move(stitches)));
    std::vector<std::string> frames;
    for (int n = 1; n <= kSeatFrames; ++n) {
        frames.push_back("seat_sewing_popup_" + std::to_string(n) + "rzuto.png");
    }
    seatCloseUp->runAction(eng::Animate::create(std::move(frames), kSeatFrameSeconds));
    runAfter(this, kSewnAfter, [this] { ToolOut(6); });
}
