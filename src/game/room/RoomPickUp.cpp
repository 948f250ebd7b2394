// Picking a cleaning tool up (the touch-began handler's cleaning block) and returning it when the
// finger lifts before its work is done (the touch-ended handler).
#include <utility>

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/room/RoomCleaningView.h"
#include "game/room/RoomTables.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneSteps.h"

using namespace room;
using steps::hit;
using steps::play;
using steps::runAfter;

namespace {
constexpr int kSwingTag = 3101;  // the broom's frame animation
constexpr int kWobbleTag = 3102;

// A negative wanted accepts either mode, 1 asks for cobweb mode and 0 for its absence. The two
// broomTray rows rely on this, as nothing else that is tested tells them apart.
bool modeMatches(int wanted, bool cobwebMode) {
    return wanted < 0 || (wanted == 1) == cobwebMode;
}
}  // namespace

// --- pick-up ---

bool RoomCleaningView::cleaningPickUp() {
    // Two separate gates: the trash and group A need stage 0, while group B goes by its sub-step
    // fields alone, since a popup opened from group A has already moved the stage to 1.
    bool picked = false;
    if (stage == 0) {
        picked = pickUpTrash();
        for (const room::PickUp& row : kPickUpsA) {
            if (picked) break;
            eng::Sprite* s = this->*row.touched;
            // 254 marks a tool as ready; picking it up lowers it to 253, so a tool in the hand
            // fails here.
            if (s->getOpacity() != 254 || !hit(s, touchPoint)) continue;
            if (!modeMatches(row.cobweb, cobwebMode)) continue;
            runPickUp(row);
            picked = true;
        }
    }
    for (const room::PickUp& row : kPickUpsB) {
        // No break is needed: taking a row moves its field to the held value, and no later row on
        // that field waits for that value, e.g. floorSub goes from 1 to 2 while the mop waits for
        // 4.
        if (this->*row.sub == row.subValue && hit(this->*row.touched, touchPoint)) {
            runPickUp(row);
            picked = true;
        }
    }
    return picked;
}

void RoomCleaningView::wobbleBin() {
    for (eng::Node* part :
         {static_cast<eng::Node*>(dustbinFront), static_cast<eng::Node*>(dustbin)}) {
        // The steps are built anew for each half because the sequence takes ownership of them.
        // Equal steps keep the bin in one piece.
        std::vector<std::unique_ptr<eng::FiniteTimeAction>> steps;
        for (const Wobble& w : kBinWobble) {
            steps.push_back(eng::Spawn::create(eng::ScaleTo::create(kBinWobbleStep, w.sx, w.sy),
                                               eng::RotateTo::create(kBinWobbleStep, w.degrees)));
        }
        auto wobble = eng::Sequence::create(std::move(steps));
        wobble->setTag(kWobbleTag);
        part->runAction(std::move(wobble));
    }
}

// Of the ready items under the touch the highest-numbered is picked, once.
bool RoomCleaningView::pickUpTrash() {
    int item = 0;
    for (int i = 1; i <= 5; ++i) {
        if (trashItem[i]->getOpacity() == 254 && hit(trashItem[i], touchPoint)) item = i;
    }
    if (item == 0) return false;
    touchLock = 1;
    hand_->HideHand();
    play("button_touch.mp3");
    // onTouchEnded recognises a held item by opacity 253, stage 1 and heldTrash together, so all
    // three must be set here.
    trashItem[item]->setOpacity(253);
    stage = 1;
    heldTrash = item;
    toolHome = trashItem[item]->getPosition();
    hand_->Arrow2Indi(kBinMarker.in(vip), 0.f, 1.f, -1, 1);
    dustbinFront->setVisible(true);
    dustbin->setTexture("dustbin_open_back_partrzuto.png");
    wobbleBin();
    return true;
}

// Carries out one table row. Sub-step rows advance their field and pass the stage on as it is; the
// others pair stage 1 with a panel at 253. runRelease undoes both forms, so a new effect here
// needs its counterpart there.
void RoomCleaningView::runPickUp(const room::PickUp& row) {
    // A row's flags hold for every row, the popup openers too.
    if (row.hideAllMarkers) hand_->HideAllArrow2(10);
    // An opener sets stage, lock and opacity itself, so the common pick-up below must not run for
    // it.
    if (row.opens) {
        (this->*row.opens)();
        return;
    }
    eng::Sprite* panel = this->*row.touched;
    if (row.sub) {
        this->*row.sub = row.heldValue;
        pickUp(panel, stage);
    } else {
        pickUp(panel, 1);
        panel->setOpacity(253);
    }
    if (row.loop) startToolLoop(row.loop);
    if (row.hidePanel) panel->setVisible(false);
    if (row.panelSwap) panel->setTexture(row.panelSwap);
    if (row.picture) {
        eng::Sprite* picture = this->*row.picture;
        if (row.pictureSwap) picture->setTexture(row.pictureSwap);
        if (row.placeAtHome) picture->setPosition(toolHome);
        picture->setVisible(true);
    }
    if (row.picture2) (this->*row.picture2)->setVisible(true);
    if (row.effect) (this->*row.effect)->setVisible(true);
    if (row.broomSwing) {
        auto swing = eng::RepeatForever::create(eng::Animate::create(
            {"broom_use_1rzuto.png", "broom_use_2rzuto.png"}, kBroomFrameSeconds));
        swing->setTag(kSwingTag);
        broom->runAction(std::move(swing));
    }
    auto mark = [this](eng::Sprite* target, int i) {
        hand_->Arrow2Indi(target->getPosition(), 0.f, 1.f, -1, i);
    };
    switch (row.markers) {
        case Markers::None:
            break;
        case Markers::FloorAbove150:
            for (int i = 1; i <= 8; ++i) {
                // The broom leaves a swept spot at 150, so anything above still needs sweeping.
                // The mop takes the same spots on to 0, hence the other test in FloorLeft.
                if (floorSpot[i]->getOpacity() > 150) mark(floorSpot[i], i);
            }
            break;
        case Markers::HighLeft:
            for (int i = 1; i <= 3; ++i) {
                if (highDirt[i]->getOpacity() != 0) mark(highDirt[i], i);
            }
            break;
        case Markers::PuddlesLive:
            for (int i = 1; i <= 3; ++i) {
                if (puddle[i]->getOpacity() == 255) mark(puddle[i], i);
            }
            break;
        case Markers::FloorLeft:
            for (int i = 1; i <= 8; ++i) {
                if (floorSpot[i]->getOpacity() != 0) mark(floorSpot[i], i);
            }
            break;
    }
}

// The popup grows from the dirt's place to the whole screen.
namespace {
void openPopup(eng::Layer* popup) {
    popup->runAction(eng::Spawn::create(eng::ScaleTo::create(kPopupSeconds, 1.f),
                                        eng::MoveTo::create(kPopupSeconds, {0.f, 0.f})));
    play("pop_up_open.mp3");
}
}  // namespace

void RoomCleaningView::openSewing() {
    // Stage 1 shuts group A out while the popup is open. No release row names tornSeat, so lifting
    // the finger does not undo the opening.
    stage = 1;
    touchLock = 1;
    tornSeat->setOpacity(253);
    hand_->HideArrow2(1);
    play("arrow_tap.mp3");
    openPopup(sewingPopup);
    // The wait outlasts the popup's growth of kPopupSeconds, 0.5 s, so the next step starts on a
    // popup at full size.
    runAfter(this, 1.f, [this] { ToolOut(5); });
}

void RoomCleaningView::openGlass() {
    stage = 1;
    touchLock = 1;
    windowDirt->setOpacity(253);
    hand_->HideArrow2(1);
    play("arrow_tap.mp3");
    openPopup(glassPopup);
    runAfter(this, 1.f, [this] { ToolCome(3); });
}

// --- release ---

void RoomCleaningView::onTouchEnded(const eng::Touch&) {
    for (const Release& row : kReleases) {
        bool matches = false;
        if (row.sub) {
            matches = this->*row.sub == row.subValue;
        } else if (row.held) {
            matches = stage == 1 && (this->*row.held)->getOpacity() == 253 &&
                      modeMatches(row.cobweb, cobwebMode);
        } else {
            // trashItem[0] is null, so heldTrash must be tested before it serves as an index.
            matches = stage == 1 && heldTrash > 0 && trashItem[heldTrash]->getOpacity() == 253;
        }
        if (matches) {
            runRelease(row);
            return;
        }
    }
}

void RoomCleaningView::runRelease(const Release& row) {
    // The trash row names no picture; its extra does the whole return.
    if (!row.picture) {
        (this->*row.extra)();
        return;
    }
    for (int i = 1; i <= row.markersAway; ++i) hand_->HideArrow2(i);
    if (row.stopsSwing) broom->stopActionByTag(kSwingTag);
    // Sub-step rows keep the stage and step their field back, e.g. the mop's 5 to 4; the others go
    // to stage 0 with the sprite at 254. Either way the pick-up test can pass again.
    int backTo = stage;
    if (row.sub) {
        this->*row.sub = row.backTo;
    } else {
        backTo = 0;
        (this->*row.held)->setOpacity(254);
    }
    eng::Sprite* panel = row.panel ? this->*row.panel : nullptr;
    snapBack(this->*row.picture, backTo, 0, kReleaseUnlock, panel);
    // snapBack is given one picture, so the other half of the vacuum or blower is flown home here
    // and then hidden.
    if (row.picture2) {
        (this->*row.picture2)
            ->runAction(eng::Sequence::create(
                eng::easeBackInOut(eng::MoveTo::create(0.5f, toolHome)), eng::Hide::create()));
    }
    if (row.effect) (this->*row.effect)->setVisible(false);
    if (row.hint) {
        const room::Hint drag = row.drag;
        if (row.hintNextFrame) {
            runAfter(this, 0.f, [this, drag] {
                dragHint(drag.from.in(vip), drag.to.in(vip), kReleaseHintDelay);
            });
        } else {
            dragHint(drag.from.in(vip), drag.to.in(vip), kReleaseHintDelay);
        }
    }
    if (row.extra) (this->*row.extra)();
}

void RoomCleaningView::restoreCan() {
    runAfter(this, kCanSwapBack, [this] { paintCan->setTexture("color_can_panel_2rzuto.png"); });
}

void RoomCleaningView::releaseTrash() {
    eng::Sprite* item = trashItem[heldTrash];
    // The serving's pulse still runs after a pick-up; a second one would pile up on it.
    const bool pulsing = item->getNumberOfRunningActions() > 0;
    // Back to 254 so pickUpTrash accepts the item again. The running actions are counted before
    // snapBack, as an action started there would be taken for the pulse.
    item->setOpacity(254);
    snapBack(item, 0, 0, kReleaseUnlock);
    hand_->HideArrow2(1);
    if (!pulsing) pulse(item);
    dustbinFront->setVisible(false);
    dustbin->setTexture("dustbin_close_1rzuto.png");
}
