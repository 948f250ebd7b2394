// The camp fire from the start to the lit fire: raking the ground, the fire ring, the small stones
// around it and the two fire stones rubbed until the fire catches.
#include <utility>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/campfire/CampFireLayout.h"
#include "game/campfire/CampFireView.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneSteps.h"

using namespace campfire;
using steps::meets;
using steps::play;

namespace {

// --- raking ---
constexpr eng::Vec2 kRakeTip{-60.f, -110.f};  // from the finger
// The ground starts at opacity 0 and gains 1 for each finger move that touches it, so raking takes
// 245 such moves. rakeMove() then sets it to 255 in one jump.
constexpr int kRakedAt = 245;

// --- the stones' places around the fire (element 0 unused) ---
constexpr eng::Vec2 kSmallStoneRing[5] = {{},
                                          {627.3804f, 67.200226f},
                                          {517.40845f, 61.20022f},
                                          {507.49292f, 120.00022f},
                                          {602.1409f, 124.80018f}};
// Indexed by the stone's number, not by the order of dropping, so a stone lands in the same place
// whichever is dropped first.
constexpr eng::Vec2 kFireStoneRing[3] = {{}, {588.61975f, 199.20027f}, {553.46484f, 190.80022f}};
// These counts end their groups when groupCount reaches them. They have to agree with the layout
// rows and with the number ranges in kTaps, or a group would never finish or would finish early.
constexpr int kRingStones = 6;
constexpr int kSmallStones = 4;
constexpr int kFireStones = 2;
// Shorter than kReleaseUnlock (0.6 s), so the stage is back at its waiting value before touches
// are accepted again.
constexpr float kBackToWaiting = 0.5f;

// --- lighting, from the second fire stone's drop ---
constexpr int kRubbingLoops = 5;
// One rub is two moves of 0.3 s, so five take 3 s, which is when kFireBurnsAt hides the stones.
constexpr int kRubs = 5;
constexpr float kRubSeconds = 0.3f;
constexpr float kRubHeight = 5.f;
// The fade starts at 2 s and lasts 1 s, so the fire picture is fully opaque at 3 s, just as the
// particles disappear.
constexpr float kFireShowsAt = 2.f;
constexpr float kFireFadeSeconds = 1.f;
constexpr float kFireBurnsAt = 3.f;
constexpr float kTentHintAt = 4.f;
// Just after the tent hint, so the tent can't be tapped before its hint is up.
constexpr float kLitUnlockAt = 4.1f;

// lightFire() counts on this jump taking kJumpSeconds: it delays the dropped stone's rubbing by
// the same time.
std::unique_ptr<eng::ActionInterval> jumpTo(eng::Vec2 place) {
    return eng::JumpTo::create(kJumpSeconds, place, kJumpHeight, 1);
}

// Five rubs about the stone's place, first up (dir 1) or first down (dir -1).
std::unique_ptr<eng::FiniteTimeAction> rubbing(eng::Vec2 place, float dir) {
    // For the first stone (y 199.2, dir 1) the targets are 204.2 and then 194.2; with dir -1 the
    // order is reversed.
    auto rub = eng::Sequence::create(
        eng::MoveTo::create(kRubSeconds, place + eng::Vec2{0.f, dir * kRubHeight}),
        eng::MoveTo::create(kRubSeconds, place - eng::Vec2{0.f, dir * kRubHeight}));
    return eng::Repeat::create(std::move(rub), kRubs);
}

}  // namespace

// --- stage 0: the rake ---

void CampFireView::tapRake(int) {
    hand_->HideHand();
    play("button_touch.mp3");
    // The rake in use starts from the panel tool's place, and returnHome() later glides it back
    // there.
    toolHome = panelTool[1]->getPosition();
    startToolLoop("sulva_farming.mp3");
    rakeInUse->setPosition(toolHome);
    rakeInUse->setVisible(true);
    // The panel picture is hidden while its double is in the hand. It is shown again 0.5 s after a
    // release or after the raking is done.
    panelTool[1]->setVisible(false);
    rakeRing->setVisible(true);
}

void CampFireView::rakeMove() {
    // The hidden tip box does the touching, not the whole rake picture: a finger at (600, 200)
    // puts the tip at (540, 90).
    toolTipBox->setPosition(touchPoint + kRakeTip);
    if (!meets(toolTipBox, ground) || ground->getOpacity() >= kRakedAt) return;
    // Progress lives in the ground's opacity itself, so it survives a release and the next drag
    // carries on from there.
    ground->setOpacity(static_cast<uint8_t>(ground->getOpacity() + 1));
    dustParticle->setVisible(true);
    eng::Audio::instance().resumeEffect(toolSoundId);
    if (ground->getOpacity() < kRakedAt) return;

    stopToolLoop();
    hand_->Appriciation();
    // Waits for the rake to be back in the panel before the next tool is pointed out.
    after(0.5f, [this] {
        tapHint(panelTool[2]->getPosition());
        panelTool[2]->setOpacity(kItsTurn);
        panelTool[1]->setOpacity(kNotItsTurn);
    });
    dustParticle->setVisible(false);
    ground->setOpacity(255);
    rakeRing->setVisible(false);
    returnHome(rakeInUse, true);
    eng::Sprite* rake = panelTool[1];
    // The same 0.5 s as the glide home, so the panel tool appears as the flying rake hides.
    after(0.5f, [rake] { rake->setVisible(true); });
    // The finger is still down here. Stage 2 has no row in kDrags, so the rest of this touch does
    // nothing and the failed-drag return doesn't run.
    stage = 2;
    unlockAfter(kReleaseUnlock);
}

// --- stages 2 to 5: the fire ring ---

void CampFireView::tapStones(int) {
    hand_->HideHand();
    play("button_touch.mp3");
    panelTool[2]->setOpacity(kNotItsTurn);
    // The panel needs 0.5 s to leave, and the ring stones come in after that. No unlock is asked
    // for here: ToolCome(2) does it, about 1.6 s after the tap.
    ToolOut(1);
    after(0.5f, [this] { ToolCome(2); });
}

void CampFireView::pickRingStone(int k) {
    play("button_touch.mp3");
    hand_->HideHand();
    pickedRingStone = k;
    toolHome = ringStone[k]->getPosition();
    // Opacity doubles as the stone's state: 255 can be taken, 254 is in the hand, 253 is placed.
    // The differences are too small to see.
    ringStone[k]->setOpacity(254);
}

void CampFireView::ringStoneMove() {
    eng::Sprite* stone = ringStone[pickedRingStone];
    eng::Sprite* slot = stoneSlot[pickedRingStone];
    // A stone fits just the slot with its own number; over another slot the drag simply goes on.
    if (!meets(stone, slot)) return;
    ++groupCount;
    stone->setOpacity(253);
    // The loose stone disappears and the slot's picture, already lying in the ring, takes its
    // place.
    stone->setVisible(false);
    slot->setVisible(true);
    play("wooden-stairs.mp3");
    if (groupCount < kRingStones) {
        // Stage 5 is neither a tap nor a drag stage, so the finger that is still down can't drop
        // the same stone twice.
        stage = 5;
        after(kBackToWaiting, [this] { stage = 3; });
    } else {
        hand_->Appriciation();
        // The next group counts with the same field, and the release handlers read 0 as "nothing
        // placed yet".
        groupCount = 0;
        stage = 6;
        ArrowHand(1);
        dragHint(smallStone[1]->getPosition(), ground->getPosition());
    }
    unlockAfter(kReleaseUnlock);
}

// --- stages 6 to 8: the small stones ---

void CampFireView::pickSmallStone(int i) {
    play("button_touch.mp3");
    hand_->HideHand();
    pickedSmallStone = i;
    // Takes away this stone's own marker; the others stay.
    hand_->HideArrow2(i);
    smallStone[i]->setOpacity(254);
    toolHome = smallStone[i]->getPosition();
}

void CampFireView::smallStoneMove() {
    eng::Sprite* stone = smallStone[pickedSmallStone];
    if (!meets(stone, ground)) return;
    ++groupCount;
    stone->setOpacity(253);
    play("stonemortar.mp3");
    // Touching the ground anywhere is enough. The stone then jumps to its fixed place rather than
    // staying under the finger.
    const eng::Vec2 place = kSmallStoneRing[pickedSmallStone];
    stone->runAction(jumpTo(place));
    hand_->Appriciation();
    play("tool_complete.mp3");
    newBurst("okiconsnow.plist", place);
    if (groupCount < kSmallStones) {
        stage = 8;
        // Stage 8 lasts 0.5 s and ignores moves, so the finger doesn't pull the stone out of its
        // jump.
        after(kBackToWaiting, [this] { stage = 6; });
    } else {
        groupCount = 0;
        stage = 9;
        dragHint(fireStone[1]->getPosition(), ground->getPosition());
        ArrowHand(2);
    }
    unlockAfter(kReleaseUnlock);
}

// --- stages 9 to 12: the fire stones and the fire ---

void CampFireView::pickFireStone(int i) {
    play("button_touch.mp3");
    hand_->HideHand();
    pickedFireStone = i;
    hand_->HideArrow2(i);
    toolHome = fireStone[i]->getPosition();
    fireStone[i]->setOpacity(254);
}

void CampFireView::fireStoneMove() {
    eng::Sprite* stone = fireStone[pickedFireStone];
    if (!meets(stone, ground)) return;
    ++groupCount;
    // The opacity stays at 254, which is enough to keep the stone from being taken again, since
    // stage 9 asks for 255.
    stone->runAction(jumpTo(kFireStoneRing[pickedFireStone]));
    if (groupCount < kFireStones) {
        stage = 11;
        after(kBackToWaiting, [this] { stage = 9; });
        unlockAfter(kReleaseUnlock);
        return;
    }
    // Has to run while pickedFireStone still names the second stone, because that one's rubbing is
    // delayed.
    lightFire();
    groupCount = 0;
    stage = 12;
    unlockAfter(kLitUnlockAt);
}

void CampFireView::lightFire() {
    eng::Audio& audio = eng::Audio::instance();
    for (int i = 0; i < kRubbingLoops; ++i) {
        audio.playEffect("fire_rubbing_with_sparks1.mp3", true, 1.f, 0.f, 1.f);
    }
    sparkParticle->setVisible(true);
    // The fire rises from depth 6, while the stones come down from 11, which puts stone 1 in front
    // of stone 2.
    fireParticle->setLocalZOrder(9);
    fireStone[1]->setLocalZOrder(9);
    fireStone[2]->setLocalZOrder(8);
    // The stone just dropped still jumps onto the ring: its rubbing waits for the landing, since
    // moves add up in this engine.
    for (int i = 1; i <= kFireStones; ++i) {
        // Opposite directions, so one stone goes up while the other goes down.
        const float dir = i == 1 ? 1.f : -1.f;
        auto rub = rubbing(kFireStoneRing[i], dir);
        if (i == pickedFireStone) {
            fireStone[i]->runAction(
                eng::Sequence::create(eng::DelayTime::create(kJumpSeconds), std::move(rub)));
        } else {
            // The other stone landed long ago: touches stay locked for 0.6 s after its drop and
            // its jump takes 0.3 s.
            fireStone[i]->runAction(std::move(rub));
        }
    }
    after(kFireShowsAt, [this] {
        fireParticle->setVisible(true);
        fireSprite->runAction(eng::FadeTo::create(kFireFadeSeconds, 255));
    });
    after(kFireBurnsAt, [this] {
        eng::Audio& sound = eng::Audio::instance();
        // The ids of the rubbing loops weren't kept, so they are ended by stopping all effects.
        // The burning loop must start after this.
        sound.stopAllEffects();
        // Nothing stops this loop: it burns on after the evening until some later screen
        // stops all effects.
        toolSoundId = sound.playEffect("fire_burning.mp3", true, 1.f, 0.f, 1.f);
        fireParticle->setVisible(false);
        sparkParticle->setVisible(false);
        fireStone[1]->setVisible(false);
        fireStone[2]->setVisible(false);
        // The stage is 12 by now, so ToolCome(1) gives no rake hint. It sets no unlock either;
        // fireStoneMove() has already timed one.
        ToolCome(1);
        panelTool[3]->setOpacity(kItsTurn);
        panelTool[2]->setOpacity(kNotItsTurn);
    });
    // The tool's position is read when this runs, at 4 s, when the panel's 1 s slide from 3 s is
    // done.
    after(kTentHintAt, [this] { dragHint(panelTool[3]->getPosition(), tent->getPosition()); });
}
