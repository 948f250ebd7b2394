// The cleaning phase: the dirt draw, serving one kind at a time, the trash reminders, the second
// tools of a kind, the step endings and the end of the phase.
#include <utility>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "game/room/RoomCleaningView.h"
#include "game/room/RoomTables.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneSteps.h"

using namespace room;
using steps::play;
using steps::runAfter;

void RoomCleaningView::dragHint(eng::Vec2 from, eng::Vec2 to, float delay) {
    hand_->OneWayMove(from, to, kHintRotation, delay, 1.f, -1);
}

// "Next in t s": the next kind, or the end of the phase after the fifth.
void RoomCleaningView::nextIn(float seconds) {
    runAfter(this, seconds, [this] { nextKind(); });
}

// stepsBegun counts the kinds already served, so the call that follows the last one finds it equal
// to kKindsPerRoom and ends the phase. A count beyond that does nothing.
void RoomCleaningView::nextKind() {
    if (stepsBegun < kKindsPerRoom) {
        random_Tool_Come(0.f);
    } else if (stepsBegun == kKindsPerRoom) {
        EndView(0.f);
    }
}

// --- 1. the dirt draw ---

void RoomCleaningView::random_Screen_Object_Show(float) {
    // Draws by rejection: a kind whose first sprite is already visible was drawn before, so the
    // draw is repeated through the scheduler without touching kindsShown. A success reveals the
    // whole group, and the method reschedules itself until kKindsPerRoom different kinds are
    // showing.
    const int kind = static_cast<int>(eng::arc4random() % kKinds);
    if (kinds[kind].first()->isVisible()) {
        scheduleOnce(&RoomCleaningView::random_Screen_Object_Show, 0.f);
        return;
    }
    for (eng::Sprite* s : kinds[kind].all()) s->setVisible(true);
    ++kindsShown;
    if (kindsShown < kKindsPerRoom) scheduleOnce(&RoomCleaningView::random_Screen_Object_Show, 0.f);
    scheduleOnce(&RoomCleaningView::random_Tool_Come, kDrawServesAfter);
}

// --- 2. serving a kind ---

void RoomCleaningView::random_Tool_Come(float) {
    // Picks among the drawn kinds by rejection. A kind qualifies while its first sprite is visible
    // with opacity exactly 255; hiding that sprite or changing its opacity takes the kind out.
    // With no such kind left the method would reschedule itself without end, so a caller must know
    // that one remains, which nextKind does by counting.
    const int kind = static_cast<int>(eng::arc4random() % kKinds);
    eng::Sprite* first = kinds[kind].first();
    if (!first->isVisible() || first->getOpacity() != 255) {
        scheduleOnce(&RoomCleaningView::random_Tool_Come, 0.f);
        return;
    }
    // Counted after the rejection test, so repeated draws do not use up one of the room's steps.
    ++stepsBegun;
    const ServedKind& served = kServed[kind];
    if (served.tool) {
        eng::Sprite* tool = this->*served.tool;
        toolArrives(tool, served.place.in(vip), 0, kServeSeconds, nullptr, Arrival::Served);
        // The bin is two pictures. The front one gets the same target and duration as the tool so
        // that they slide in as one.
        if (kind == kTrashKind) {
            dustbinFront->runAction(
                eng::easeBackInOut(eng::MoveTo::create(kServeSeconds, served.place.in(vip))));
        }
        const room::Hint hint = served.hint;
        runAfter(this, 0.f, [this, hint] { dragHint(hint.from.in(vip), hint.to.in(vip), 1.f); });
        // Opacity 254 marks what may now be worked. For trash the mark goes on the five items in
        // serveTrash and not on the bin, and since item 1 stands for the kind, that also keeps
        // trash from being served twice.
        if (kind != kTrashKind) tool->setOpacity(254);
    } else {
        // A kind without a tool is worked by tapping the dirt itself: an arrow is placed above its
        // first sprite, and the 254 set here also bars the kind from later draws.
        hand_->Arrow2Indi(first->getPosition() + kPopupMarkerRaise, 0.f, 1.f, -1, 1);
        first->setOpacity(254);
    }
    if (served.bar) scheduleOnce(&ActivityView::progressbar_Come, kServeSeconds);
    if (kind == kTrashKind) serveTrash();
    // These two kinds set cobwebMode to opposite values; the other kinds leave it as it was.
    if (kind == kFloorKind) cobwebMode = false;
    if (kind == kHighDirtKind) cobwebMode = true;
    scheduleOnce(&ActivityView::touchmanage, kServeSeconds);
    stage = 0;
}

// One beat lasts 1 s, half down to 0.9 and half back to 1. The scales are absolute, so the item is
// expected to rest at scale 1, and the beat runs until the item's actions are stopped.
void RoomCleaningView::pulse(eng::Sprite* item) {
    item->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.9f), eng::ScaleTo::create(0.5f, 1.f))));
}

void RoomCleaningView::serveTrash() {
    for (int i = 1; i <= 5; ++i) trashItem[i]->setOpacity(254);
    schedule(&RoomCleaningView::Trash_Particle1, kReminderEvery, kReminderRepeats, kReminderFirst);
    schedule(&RoomCleaningView::Trash_Particle2, kReminderEvery, kReminderRepeats, kReminderFirst);
    schedule(&RoomCleaningView::Trash_Particle3, kReminderEvery, kReminderRepeats, kReminderFirst);
    schedule(&RoomCleaningView::Trash_Particle4, kReminderEvery, kReminderRepeats, kReminderFirst);
    schedule(&RoomCleaningView::Trash_Particle5, kReminderEvery, kReminderRepeats, kReminderFirst);
    runAfter(this, kTrashPulseAfter, [this] {
        for (int i = 1; i <= 5; ++i) pulse(trashItem[i]);
    });
}

// --- 3. trash reminders ---

void RoomCleaningView::reminderAt(int item) {
    // The burst appears where the item is at that moment, so an item that has been moved is marked
    // at its new place. The scene owns the burst; reminder is a plain pointer that the next burst
    // overwrites, whichever item it belongs to.
    auto burst = eng::ParticleSystem::create("indication_particle.plist");
    burst->setPosition(trashItem[item]->getPosition());
    burst->setScale(kReminderScale);
    burst->setVisible(true);
    reminder = addChild(std::move(burst), kReminderDepth);
}
// The scheduled function receives nothing but the elapsed time, so the item number has to be fixed
// in a wrapper for each item.
void RoomCleaningView::Trash_Particle1(float) {
    reminderAt(1);
}
void RoomCleaningView::Trash_Particle2(float) {
    reminderAt(2);
}
void RoomCleaningView::Trash_Particle3(float) {
    reminderAt(3);
}
void RoomCleaningView::Trash_Particle4(float) {
    reminderAt(4);
}
void RoomCleaningView::Trash_Particle5(float) {
    reminderAt(5);
}

// --- 4. second tools ---

void RoomCleaningView::ToolCome(int tool) {
    // Tools are numbered from 1 and the table from 0, so tool 2 reads kSecondTools[1]. Other
    // numbers are ignored before the table is touched.
    if (tool < 1 || tool > 4) return;
    const SecondTool& t = kSecondTools[tool - 1];
    // The table names the state field as a member pointer; toolArrives gets that field's address
    // in this view together with the value meant for it.
    toolArrives(this->*t.panel, t.place.in(vip), t.readyValue, 1.f, &(this->*t.readyField));
    dragHint(t.hint.from.in(vip), t.hint.to.in(vip), 1.f);
    if (t.bar) scheduleOnce(&ActivityView::progressbar_Come, 1.f);
}

// --- 5. step endings ---

namespace {

// A tool goes home and hides; the second picture goes with it, silently.
void returnAndHide(eng::Node* picture, eng::Node* second, eng::Vec2 home, float seconds,
                   bool eased) {
    // Builds a fresh sequence per call, because one action cannot drive two nodes. Both get the
    // same target, time and easing, so the two pictures stay together.
    auto move = [&] {
        auto m = eng::MoveTo::create(seconds, home);
        if (!eased) return eng::Sequence::create(std::move(m), eng::Hide::create());
        return eng::Sequence::create(eng::easeBackInOut(std::move(m)), eng::Hide::create());
    };
    picture->runAction(move());
    if (second) second->runAction(move());
    play("return_tool.mp3");
}

// After showAfter the panel shows; after leaveAfter it leaves for parked in 1 s.
void panelLeaves(eng::Node* panel, float showAfter, float leaveAfter, eng::Vec2 parked) {
    // Both sequences start now and run side by side, so both delays count from the call. With 0.5
    // and 1 the panel shows at 0.5 s, starts to leave at 1 s and is parked at 2 s. The callers set
    // showAfter to the time their tool needs to get home, so the panel reappears as the tool
    // vanishes.
    panel->runAction(eng::Sequence::create(eng::DelayTime::create(showAfter), eng::Show::create()));
    panel->runAction(
        eng::Sequence::create(eng::DelayTime::create(leaveAfter),
                              eng::CallFunc::create([] { play("tool_back_to_place.mp3"); }),
                              eng::easeBackIn(eng::MoveTo::create(1.f, parked))));
}

}  // namespace

// Steps that complete a kind finish with nextIn, which leads to the next kind or the end of the
// phase. The others stay inside their kind: step 1 with trash left and step 3 with drops left ask
// for touchmanage again, the last drop brings second tool 2, and step 5 starts the sewing.
void RoomCleaningView::ToolOut(int step) {
    switch (step) {
        case 1: {  // a trash item is in the bin
            // With trashInBin at 4 or less the bin stays for another item; at 5 both bin pictures
            // leave for the dustbin's layout place after the same delay, and the sound hangs on
            // one of them so that it plays once.
            if (trashInBin <= 4) {
                hand_->Particle(kTrashBurstAt.in(vip), 1.f, 0.5f, "okiconsnow.plist");
                stage = 0;
                scheduleOnce(&ActivityView::touchmanage, 0.f);
            } else {
                hand_->Particle(dustbinFront->getPosition(), 1.f, 0.5f, "bigSparkles7.plist");
                const eng::Vec2 parked = kDustbin.place.in(vip);
                dustbinFront->runAction(eng::Sequence::create(
                    eng::DelayTime::create(kBinLeavesAfter),
                    eng::CallFunc::create([] { play("tool_back_to_place.mp3"); }),
                    eng::easeBackIn(eng::MoveTo::create(1.f, parked))));
                dustbin->runAction(
                    eng::Sequence::create(eng::DelayTime::create(kBinLeavesAfter),
                                          eng::easeBackIn(eng::MoveTo::create(1.f, parked))));
                nextIn(kNextAfterStep);
            }
            // Runs for the last item too, so the bin is closed again after each drop.
            runAfter(this, kBinClosesAfter, [this] {
                dustbinFront->setVisible(false);
                dustbin->setTexture("dustbin_close_1rzuto.png");
            });
            break;
        }
        case 2: {  // the vacuum is done
            hand_->Particle(kVacuumBurstAt, 1.f, 0.f, "complete_star_running_particle.plist");
            stopToolLoop();
            returnAndHide(vacuumFront, vacuumBack, toolHome, 0.5f, true);
            panelLeaves(vacuumTray, 0.5f, 1.f, kVacuumTray.place.in(vip));
            nextIn(kNextAfterVacuum);
            break;
        }
        case 3: {  // a phenyl drop has been poured
            phenylBottle->setRotation(0.f);
            phenylBottle->runAction(eng::Sequence::create(
                eng::easeBackIn(eng::MoveTo::create(1.f, toolHome)), eng::Hide::create()));
            play("return_tool.mp3");
            // Drops 1 and 2 give the tray back after 1 s, when the bottle is home, and floorSub
            // returns to 1 for another pour. After the third the tray leaves from 1 s to 2 s, and
            // the second tool is called at 2 s, just as the tray is gone.
            if (dropsPoured < 3) {
                runAfter(this, 1.f, [this] {
                    phenylTray->setVisible(true);
                    floorSub = 1;
                });
                scheduleOnce(&ActivityView::touchmanage, 1.f);
            } else {
                panelLeaves(phenylTray, 1.f, 1.f, kPhenylTray.place.in(vip));
                runAfter(this, 2.f, [this] { ToolCome(2); });
            }
            break;
        }
        case 4: {  // the bed blower is done
            returnAndHide(blowerBody, blowerNozzle, toolHome, 1.f, false);
            panelLeaves(blowerTray, 1.f, 2.f, kBlowerTray.place.in(vip));
            hand_->Particle(kBlowerBurstAt, 1.f, 0.5f, "progressDone.plist");
            nextIn(kNextAfterStep);
            break;
        }
        case 5: {  // the seat popup has opened: the needle comes
            seatSub = 1;
            play("panel_come.mp3");
            needle->runAction(eng::easeBackInOut(eng::MoveTo::create(1.f, kNeedlePlace.in(vip))));
            runAfter(this, 0.f,
                     [this] { dragHint(kNeedleHint.from.in(vip), kNeedleHint.to.in(vip), 1.f); });
            scheduleOnce(&ActivityView::touchmanage, 1.f);
            break;
        }
        case 6: {  // the seat is sewn
            stopToolLoop();
            seatSub = 5;
            hand_->Particle(kPopupBurstAt, 1.f, 0.5f, "end_part.plist");
            // The needle leaves by an offset from wherever the sewing ended, not to a fixed place;
            // the sign is reversed in the VIP rooms.
            const float away = vip ? -kNeedleLeaves : kNeedleLeaves;
            needle->runAction(eng::easeBackIn(eng::MoveBy::create(1.f, {away, 0.f})));
            play("tool_back_to_place.mp3");
            sewingPopup->runAction(
                eng::Sequence::create(eng::DelayTime::create(kPopupClosesAfter),
                                      eng::CallFunc::create([] { play("popup_close.mp3"); }),
                                      eng::ScaleTo::create(kPopupSeconds, 0.f)));
            // Scale 0 hides the tear but leaves its visible flag set, so random_Tool_Come must
            // turn this kind away by its opacity, not by visibility.
            tornSeat->setScale(0.f);
            nextIn(kNextAfterStep);
            break;
        }
        case 7: {  // the glass is clean
            stopToolLoop();
            glassSub = 10;
            hand_->Particle(kPopupBurstAt, 1.f, 0.5f, "end_part.plist");
            glassPopup->runAction(
                eng::Sequence::create(eng::DelayTime::create(kPopupClosesAfter),
                                      eng::CallFunc::create([] { play("popup_close.mp3"); }),
                                      eng::ScaleTo::create(kPopupSeconds, 0.f)));
            windowDirt->setScale(0.f);
            nextIn(kNextAfterStep);
            break;
        }
        default:
            break;
    }
}

// --- 8. end of the phase ---

void RoomCleaningView::EndView(float) {
    // The scene stays: makeoverOn lets onTouchBegan pass taps to the makeover, and the hint call
    // starts it. The initialiser uses the same pair when the room begins with the makeover.
    hand_->Full_Screen_Particle({512.f, 768.f}, 1.f, 1.f, "paperparticle.plist");
    makeoverOn = true;
    Show_Change_Item_Hint();
}
