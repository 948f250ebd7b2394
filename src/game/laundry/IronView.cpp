/*
 * Plays the ironing of eight cloths in turn: the iron is dragged over a cloth until its shine is
 * gone, then taps fold it. stage routes the touches (0 waits for the iron, 1 drags it, 2 takes
 * fold taps), while touchLock holds off new ones during slides. clothIroned leads from dragging to
 * folding, and the last fold calls ToolOut, which brings the next cloth through ToolCome or ends
 * the view. foldTarget has three jobs: its position takes the taps, its tag counts folds, and its
 * running action times the iron sound.
 */
#include "game/laundry/IronView.h"

#include <string>
#include <utility>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneShapes.h"
#include "game/services/SceneSteps.h"

namespace {

using steps::addSprite;
using steps::hit;
using steps::meets;
using steps::numbered;
using steps::play;
using steps::runAfter;

// --- layout (design coordinates) ---
constexpr int kHintDepth = 20;
constexpr int kOverlayDepth = 10;
constexpr eng::Vec2 kLevelButtonPlace{50.f, 680.f};
constexpr eng::Vec2 kMoreGamesPlace{50.f, 580.f};
constexpr eng::Vec2 kScreenCentre{512.f, 384.f};
constexpr eng::Vec2 kBarPlace{973.52124f, 530.4004f};
constexpr float kBarPark = 500.f;
constexpr eng::Vec2 kClothWaits{1389.5211f, 393.60034f};  // 800 right of its working place
constexpr eng::Vec2 kIronWaits{1414.0283f, 232.80023f};   // 500 right of its place
constexpr eng::Vec2 kIronParticlePlace{70.3097f, 103.20023f};
constexpr eng::Vec2 kFoldTargetStart{523.f, 563.f};
constexpr float kFoldTargetScale = 3.f;
constexpr int kClothCount = 8;

// --- arrivals and departures ---
constexpr eng::Vec2 kClothIn{-800.f, 0.f};
constexpr eng::Vec2 kIronIn{-500.f, 0.f};
constexpr eng::Vec2 kIronOut{500.f, 0.f};
// Counted from the working place: 1389.5 - 800 = 589.5, and 1600 less is about -1010, past the
// left edge.
constexpr eng::Vec2 kClothOut{-1600.f, 0.f};
constexpr eng::Vec2 kBarIn{-kBarPark, 0.f};
constexpr eng::Vec2 kBarOut{kBarPark, 0.f};
constexpr float kClothLeaves = 0.5f;
constexpr float kClothComes = 0.8f;
constexpr float kIronComes = 1.2f;
constexpr float kFirstUnlock = 1.4f;
constexpr float kNextReady = 1.4f;

// --- the ironing ---
constexpr int kShineDone = 30;  // below this the cloth is ironed
// Matched to the shine: its opacity falls by 1 per effective move from 255 to 29, which is 226
// moves, and 226 * 0.4444 is about 100.4, so the bar fills just as the shine runs out. Change this
// together with kShineDone.
constexpr double kIronStep = 0.4444;
constexpr float kIronSoundPeriod = 13.36f;
constexpr float kSnapBack = 0.5f;
constexpr float kFoldHintWait = 0.5f;
constexpr float kIronedBurstDelay = 0.3f;
// The frame's opacity doubles as the bar's state. The two values look alike on screen, but
// ProgressCome tells them apart.
constexpr uint8_t kBarParked = 255;
constexpr uint8_t kBarShown = 254;

// --- folding ---
// The first fold hint of cloth i at index i - 1: its fold count decides the number of taps.
constexpr int kFirstFoldHint[kClothCount] = {2, 2, 2, 4, 4, 3, 3, 2};
struct FoldSpot {
    int hint;
    int cloth;  // 0: every cloth without a row of its own
    eng::Vec2 target;
};
// OneWayHand takes the first row that fits, so within a hint the rows for one cloth must stand
// before the row with cloth 0.
constexpr FoldSpot kFoldSpots[] = {
    {2, 0, {715.7184f, 495.60037f}}, {3, 6, {490.7042f, 500.40036f}},
    {3, 7, {591.324f, 336.00027f}},  {3, 0, {450.7042f, 500.40036f}},
    {4, 6, {661.324f, 336.00027f}},  {4, 7, {591.324f, 476.00027f}},
    {4, 0, {591.324f, 336.00027f}},
};
constexpr eng::Vec2 kFoldHandAside{-20.f, -20.f};
constexpr int kFoldsPerCloth = 3;
constexpr float kFoldUnlock = 0.5f;
constexpr float kFoldedWait = 1.5f;
constexpr eng::Vec2 kFoldedBurst{0.f, 30.f};
constexpr float kFoldedBurstDelay = 0.5f;

// --- the end ---
constexpr float kCheerAfter = 1.0f;
constexpr float kPopAfter = 3.0f;

}  // namespace

std::unique_ptr<eng::Scene> IronView::createScene() {
    return makeScreenScene<IronView>();
}

bool IronView::init() {
    if (!eng::Layer::init()) return false;
    if (!addHintLayer(Hand_Iron_View, kHintDepth)) return false;
    if (!addOverlay(coin_Iron_View, kOverlayDepth, kLevelButtonPlace, kMoreGamesPlace)) {
        return false;
    }
    // Locked before the first slides begin; ToolCome(1) schedules the unlock. The layout has to
    // exist by then, because ToolCome moves its sprites.
    touchLock = 1;
    stage = 0;
    buildLayout();
    viewScale(this);
    ToolCome(1);
    listenForTouches(true);
    listenForKeys();
    return true;
}

void IronView::buildLayout() {
    background = addSprite(this, "VTQ_IV_press_bg.png", kScreenCentre, 0);
    buildProgressBar(kBarPlace, kBarPark);
    progressFrame->setOpacity(kBarParked);
    for (int i = 1; i <= kClothCount; ++i) {
        cloth[i] = addSprite(this, numbered("VTQ_IV_cloth_use_%d.png", i), kClothWaits, 0);
        cloth[i]->setTag(0);
    }
    for (int i = 1; i <= kClothCount; ++i) {
        clothShine[i] =
            addSprite(this, numbered("VTQ_IV_Cloth_use_%d_shining.png", i), kClothWaits, 0);
        clothShine[i]->setTag(0);
        clothShine[i]->setOpacity(255);
    }
    iron = addSprite(this, "VTQ_IV_irone_use.png", kIronWaits, 0);
    auto particle = eng::ParticleSystem::create("Iron_Particle.plist");
    particle->setPosition(kIronParticlePlace);
    particle->setVisible(false);
    particle->setPositionType(eng::ParticleSystem::PositionType::Grouped);
    ironParticle = iron->addChild(std::move(particle), iron->getLocalZOrder() - 1);
    foldTarget = addSprite(this, "CloseNormal.png", kFoldTargetStart, 0);
    foldTarget->setScale(kFoldTargetScale);
    foldTarget->setVisible(false);
    foldTarget->setTag(0);
}

void IronView::describeState(std::vector<std::pair<std::string, int>>& out) const {
    ActivityView::describeState(out);
    out.emplace_back("clothNo", clothNo);
    out.emplace_back("foldCount", foldCount);
}

// --- arrivals and the bar ---

void IronView::bringCloth() {
    for (eng::Sprite* s : {cloth[clothNo], clothShine[clothNo]}) {
        steps::slideBy(s, kClothIn, {.delay = kClothComes, .sound = true});
    }
}

// 1 opens the view with cloth and iron, 2 brings the next cloth while the iron is already in its
// place.
void IronView::ToolCome(int n) {
    if (n == 1) {
        bringCloth();
        steps::slideBy(iron, kIronIn,
                       {.delay = kIronComes, .sound = true, .then = [this] { OneWayHand(1); }});
        scheduleOnce(&ActivityView::touchmanage, kFirstUnlock);
    } else if (n == 2) {
        touchLock = 1;
        ++clothNo;
        bringCloth();
        // stage stays at 2 until the new cloth is due, and the lock covers the wait.
        runAfter(this, kNextReady, [this] {
            OneWayHand(1);
            stage = 0;
        });
        scheduleOnce(&ActivityView::touchmanage, kNextReady);
    }
}

void IronView::ProgressCome() {
    // The iron may be picked up several times for one cloth. Only the first pick finds the bar
    // parked, so later ones neither reset the percentage nor slide the bar in again.
    if (progressFrame->getOpacity() != kBarParked) return;
    progressFill->setPercentage(0.f);
    steps::slideBy(progressFrame, kBarIn, {.sound = true});
    progressFrame->setOpacity(kBarShown);
}

void IronView::ProgressOut() {
    // Clears the fold count left by the previous cloth, which ends at 3 and would make foldTap
    // refuse every tap.
    foldTarget->setTag(0);
    progressFrame->setOpacity(kBarParked);
    steps::slideBy(progressFrame, kBarOut, {.sound = true});
}

void IronView::OneWayHand(int n) {
    if (n == 1) {
        // The positions are read at the call, so this hint has to wait until the iron and the
        // cloth have arrived.
        hand_->OneWayMove(iron->getPosition(), cloth[clothNo]->getPosition(), 0, 0.f, 1.f, -1);
        return;
    }
    if (n < 2 || n > 4) return;
    for (const FoldSpot& spot : kFoldSpots) {
        if (spot.hint != n || (spot.cloth != 0 && spot.cloth != clothNo)) continue;
        foldTarget->setPosition(spot.target);
        if (n >= 3) {
            // Between folds this rewrites the values foldTap has just reached. As a first hint it
            // skips folds: hint 4 sets both counters to 2, leaving one tap.
            foldCount = n - 2;
            foldTarget->setTag(n - 2);
        }
        hand_->TapEffect(spot.target + kFoldHandAside, 0.f, 1.f, -1, 0);
        return;
    }
}

// --- ironing (stages 0 and 1) ---

void IronView::pickIron() {
    if (!hit(iron, touchPoint)) return;
    steps::pickItem(*this, iron, "machine_button.mp3");
    stage = 1;
    hand_->Arrow2Indi(cloth[clothNo]->getPosition(), 0.f, 1.f, -1, 1);
    ProgressCome();
}

void IronView::ironMove() {
    iron->setPosition(touchPoint);
    eng::Sprite* shine = clothShine[clothNo];
    // Away from the cloth the iron still follows the finger, but neither shine nor bar changes.
    if (!meets(iron, shine)) return;

    hand_->HideArrow2(1);
    // The sound is no loop: it is started again once a period has run out.
    if (foldTarget->getNumberOfRunningActions() == 0) {
        toolSoundId = eng::Audio::instance().playEffect("Iron.mp3", false);
        // This delay moves nothing; it is the clock that the test above reads. While it runs,
        // further moves do not start the sound again.
        foldTarget->runAction(eng::DelayTime::create(kIronSoundPeriod));
        ironParticle->runAction(eng::Sequence::create(
            eng::Show::create(), eng::DelayTime::create(kIronSoundPeriod), eng::Hide::create()));
    }
    if (shine->getOpacity() >= kShineDone) {
        shine->setOpacity(static_cast<uint8_t>(shine->getOpacity() - 1));
        const double sum = static_cast<double>(progressFill->getPercentage()) + kIronStep;
        progressFill->setPercentage(static_cast<float>(sum));
        return;
    }
    clothIroned();
}

void IronView::clothIroned() {
    eng::Audio::instance().stopEffect(toolSoundId);
    // From here the rest of the drag and its release do nothing, since both handlers ask for stage
    // 1. releaseIron therefore does not run, and the iron is sent home below.
    stage = 2;
    // Ends the sound's clock early, so that the next cloth's first effective move plays the sound
    // at once.
    foldTarget->stopAllActions();
    ironParticle->setVisible(false);
    clothShine[clothNo]->setOpacity(0);
    progressFill->setPercentage(100.f);
    ProgressOut();
    // clothNo counts from 1, the table from 0.
    const int firstHint = kFirstFoldHint[clothNo - 1];
    iron->runAction(eng::Sequence::create(
        eng::MoveTo::create(kSnapBack, toolHome), eng::DelayTime::create(kFoldHintWait),
        eng::CallFunc::create([this, firstHint] { OneWayHand(firstHint); })));
    hand_->Particle(cloth[clothNo]->getPosition(), 1.f, kIronedBurstDelay, "clean.plist");
    scheduleOnce(&ActivityView::touchmanage, kSnapBack);
}

void IronView::releaseIron() {
    eng::Audio::instance().stopEffect(toolSoundId);
    // Back to waiting for the iron; shine and bar keep their progress, so the next pick goes on
    // from there.
    stage = 0;
    hand_->HideArrow2(1);
    // The next effective move starts the sound at once; the particle's own run goes on.
    foldTarget->stopAllActions();
    ironParticle->setVisible(false);
    // No drop target: only the return and the unlock of the drag.
    steps::returnItem(*this, iron, steps::Back::Linear, [this] { OneWayHand(1); });
}

// --- folding (stage 2) ---

void IronView::foldTap() {
    // A tag of 3 means the cloth is fully folded and takes no more taps.
    if (!hit(foldTarget, touchPoint) || foldTarget->getTag() > 2) return;
    play("tapbutton.mp3");
    touchLock = 1;
    ++foldCount;
    hand_->HideHand();
    const int step = foldTarget->getTag() + 1;
    foldTarget->setTag(step);
    eng::Sprite* folded = cloth[clothNo];
    folded->runAction(steps::squash());
    // Picture numbers run one ahead of the folds: the first fold shows use_2 and the last use_4. A
    // cloth that starts at hint 3 goes straight to use_3.
    folded->setTexture(numbered("VTQ_IV_Fold_cloth_%d_use_%d.png", clothNo, step + 1));

    if (foldCount >= kFoldsPerCloth) {
        // Back to 0 for the next cloth, because a first hint of 2 does not set foldCount itself.
        // The lock stays on through the wait and the slides, until ToolCome(2) has its unlock run.
        foldCount = 0;
        runAfter(folded, kFoldedWait, [this] { ToolOut(1); });
        hand_->Particle(folded->getPosition() + kFoldedBurst, 1.f, kFoldedBurstDelay,
                        "clean.plist");
        return;
    }
    // After one fold the next hint is 3, after two it is 4. Hint and unlock share the same delay,
    // so the target is moved as taps open again.
    const int next = foldCount + 2;
    runAfter(iron, kFoldUnlock, [this, next] { OneWayHand(next); });
    hand_->Appriciation();
    scheduleOnce(&ActivityView::touchmanage, kFoldUnlock);
}

// --- departures and the end ---

void IronView::ToolOut(int n) {
    if (n != 1) return;
    // The next cloth is called only when this one has slid out, since ToolCome(2) raises clothNo
    // and the slide must have its sprite by then.
    if (clothNo < kClothCount) {
        steps::slideBy(cloth[clothNo], kClothOut,
                       {.sound = true, .time = kClothLeaves, .then = [this] { ToolCome(2); }});
        return;
    }
    steps::slideBy(cloth[clothNo], kClothOut, {.sound = true, .time = kClothLeaves});
    steps::slideBy(iron, kIronOut, {.time = kClothLeaves});
    // The last cloth and the iron leave together in half a second; the cheer follows at 1 second
    // and the scene is popped 3 seconds after that.
    scheduleOnce(&IronView::ViewCmplt, kCheerAfter);
}

void IronView::ViewCmplt(float) {
    steps::celebrate(this);
    runAfter(this, kPopAfter, [] { eng::Director::instance().popScene(); });
}

// --- touch handlers ---

bool IronView::onTouchBegan(const eng::Touch&) {
    // The lock stops only new touches. Moves and releases go by stage alone, so a drag already
    // under way is carried through.
    if (touchLock != 0) return true;
    if (stage == 0) {
        pickIron();
    } else if (stage == 2) {
        foldTap();
    }
    return true;
}

void IronView::onTouchMoved(const eng::Touch&) {
    if (stage == 1) ironMove();
}

void IronView::onTouchEnded(const eng::Touch&) {
    if (stage == 1) releaseIron();
}
