/*
 * Drives the shared steps of an activity screen. Touches are converted to local coordinates and
 * handed to the virtual handlers, from which a screen calls the step helpers. pickUp sets the held
 * stage and the lock and remembers where the tool stood; scrubMove then wears down the dirt and
 * fills the bar, and snapBack or scrubStepEnd sends the tool back to the remembered place. Waits
 * run on timers that set the stage and release the lock later. The helpers use the hint layer, hit
 * box and bar unchecked, so a screen builds these before its first step.
 */
#include "game/services/ActivityView.h"

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/coin_panal.h"

namespace {
void playOnce(const char* file) {
    eng::Audio::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
}  // namespace

// The slots stay null when addHintLayer or addOverlay never succeeded. Comparing with this
// screen's own pointer keeps a successor's entry intact when the old screen is destroyed after the
// new one was built.
ActivityView::~ActivityView() {
    if (handSlot_) releaseSlot(*handSlot_, hand_);
    if (coinSlot_) releaseSlot(*coinSlot_, coin_);
}

void ActivityView::describeState(std::vector<std::pair<std::string, int>>& out) const {
    out.emplace_back("stage", stage);
    out.emplace_back("touchLock", touchLock);
}

// The base accepts the touch; listenForTouches hands this result back to the listener.
bool ActivityView::onTouchBegan(const eng::Touch&) {
    return true;
}
void ActivityView::onTouchMoved(const eng::Touch&) {}
void ActivityView::onTouchEnded(const eng::Touch&) {}
void ActivityView::onKeyReleased(int) {}
void ActivityView::ToolCome(int) {}
void ActivityView::ToolOut(int) {}

// The burst fires after 1 s and the cheer follows at 2 s, so both have started when the scene is
// popped at 3 s.
void ActivityView::EndView(float) {
    hand_->Full_Screen_Particle({512.f, 768.f}, 1.f, 1.f, "paperparticle.plist");
    scheduleOnce([](float) { eng::Director::instance().popScene(); }, 3.0f, "EndView.pop");
}

void ActivityView::progressbar_Come(float) {
    progressFrame->runAction(eng::MoveTo::create(0.4f, progressHome_));
}

// The fill is emptied only after 0.5 s, when the frame has finished its slide of the same length,
// so the bar isn't seen dropping to 0 while it leaves. The next step then starts from an empty
// bar.
void ActivityView::progressbar_go(float) {
    progressFrame->runAction(eng::MoveTo::create(0.5f, progressParked_));
    playOnce("tool_back_to_place.mp3");
    eng::ProgressBar* fill = progressFill;
    progressFill->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::CallFunc::create([fill] { fill->setPercentage(0.f); })));
}

// Has the signature of a timer callback: arrivals and snap backs schedule it to undo the lock that
// pickUp set.
void ActivityView::touchmanage(float) {
    touchLock = 0;
}

// The address of the slot is kept for the destructor, so the slot must outlive this screen, as a
// global does. When creation fails, hand_ and the slot keep their old values and null is returned.
Hand_Indication* ActivityView::addHintLayer(Hand_Indication*& slot, int depth) {
    auto layer = Hand_Indication::create();
    if (!layer) return nullptr;
    hand_ = addChild(std::move(layer), depth);
    slot = hand_;
    handSlot_ = &slot;
    return hand_;
}

// Both buttons are moved straight after creation, so a successfully created overlay must already
// have them.
coin_panal* ActivityView::addOverlay(coin_panal*& slot, int depth, eng::Vec2 levelButton,
                                     eng::Vec2 moreGames) {
    auto overlay = coin_panal::create();
    if (!overlay) return nullptr;
    coin_ = addChild(std::move(overlay), depth);
    slot = coin_;
    coinSlot_ = &slot;
    coin_->LevelButton->setPosition(levelButton);
    coin_->MoreGamesButton->setPosition(moreGames);
    return coin_;
}

void ActivityView::listenForTouches(bool swallow) {
    auto touches = eng::TouchListener::create();
    touches->setSwallowTouches(swallow);
    touches->onTouchBegan = [this](const eng::Touch& t) {
        // Node space matters because the layer itself may be scaled, as viewScale does. With its
        // bottom edge at 0 and a vertical scale of 0.9, a touch at height 450 becomes local height
        // 500, which is what the children's positions are measured in.
        touchPoint = convertToNodeSpace(t.getLocation());
        return onTouchBegan(t);
    };
    touches->onTouchMoved = [this](const eng::Touch& t) {
        touchPoint = convertToNodeSpace(t.getLocation());
        onTouchMoved(t);
    };
    touches->onTouchEnded = [this](const eng::Touch& t) {
        touchPoint = convertToNodeSpace(t.getLocation());
        onTouchEnded(t);
    };
    addTouchListener(std::move(touches));
}

void ActivityView::listenForKeys() {
    auto keys = eng::KeyListener::create();
    keys->onKeyReleased = [this](int code) { onKeyReleased(code); };
    addKeyListener(std::move(keys));
}

// With the defaults, home is (40, 360) and the parked place is (40 - 300, 360) = (-260, 360). The
// fill is a child of the frame, so moving the frame carries both.
void ActivityView::buildProgressBar(eng::Vec2 home, float park) {
    progressHome_ = home;
    progressParked_ = {home.x + park, home.y};
    progressFrame = addChild(eng::Sprite::create("Progress_Bar_Up_Part.png"));
    progressFrame->setPosition(progressParked_);
    auto bar = eng::ProgressBar::create(eng::Sprite::create("Progress_Bar_Down_Part.png"));
    bar->setType(eng::ProgressBar::Type::Bar);
    // A midpoint at y 0 with a change rate along y only makes the fill grow upwards from its
    // bottom edge.
    bar->setMidpoint({1.f, 0.f});
    bar->setBarChangeRate({0.f, 1.f});
    bar->setAnchorPoint({0.1f, 0.f});
    bar->setRotation(0.f);
    bar->setPercentage(0.f);
    bar->setPosition(3.f, 0.f);
    progressFill = progressFrame->addChild(std::move(bar), 2);
}

// Hidden but still positioned: scrubMove reads only its bounding box, so the screen must move it
// along with the tool before each call.
eng::Sprite* ActivityView::buildHitBox(const std::string& picture) {
    hitBox = addChild(eng::Sprite::create(picture));
    hitBox->setVisible(false);
    return hitBox;
}

// The default delay of 1 s covers the elastic slide of 0.5 s and just matches the served move of 1
// s. A shorter delay would release the lock while the tool is still moving.
void ActivityView::toolArrives(eng::Node* tool, eng::Vec2 place, int waitStage, float waitDelay,
                               int* waitField, Arrival move) {
    if (move == Arrival::Served) {
        tool->runAction(eng::easeBackInOut(eng::MoveTo::create(1.0f, place)));
    } else {
        tool->runAction(eng::easeElasticOut(eng::MoveTo::create(0.5f, place), 0.3f));
    }
    playOnce("panel_come.mp3");
    // The timer writes through this pointer later, so a given waitField must still exist after
    // waitDelay.
    int* field = waitField ? waitField : &stage;
    scheduleOnce([field, waitStage](float) { *field = waitStage; }, waitDelay,
                 waitField ? "ActivityView.waitField" : "ActivityView.wait");
    scheduleOnce(&ActivityView::touchmanage, waitDelay);
}

// Must run before the tool is dragged, because its current position becomes toolHome. A tool
// picked up in mid-slide would later return to that midway point.
void ActivityView::pickUp(eng::Node* tool, int heldStage) {
    stage = heldStage;
    touchLock = 1;
    hand_->HideHand();
    toolHome = tool->getPosition();
    playOnce("pick_up_tool.mp3");
}

// The loop is paused at once and stays silent until scrubMove resumes it. The id is overwritten
// here, so an earlier loop has to be stopped first or it can no longer be reached.
void ActivityView::startToolLoop(const std::string& file) {
    eng::Audio& audio = eng::Audio::instance();
    toolSoundId = audio.playEffect(file, true, 1.0f, 0.0f, 1.0f);
    audio.pauseEffect(toolSoundId);
}

void ActivityView::stopToolLoop() {
    // The id is 0 until a loop has been started, so screens without a tool sound pass through here
    // unharmed.
    if (toolSoundId != 0) eng::Audio::instance().stopEffect(toolSoundId);
}

void ActivityView::snapBack(eng::Node* tool, int waitStage, int markers, float unlockDelay,
                            eng::Node* resting) {
    SnapBack how;
    how.markers = markers;
    how.unlockDelay = unlockDelay;
    how.resting = resting;
    snapBack(tool, waitStage, how);
}

// Order matters: the tool's old actions are stopped before the homeward move is added, and the
// markers are put away before the hint, since a marker hint uses marker 1. By default the lock
// opens at 0.6 s, 0.1 s after the tool is home, so the next pickUp records the true home.
void ActivityView::snapBack(eng::Node* tool, int waitStage, const SnapBack& how) {
    if (how.stopActions) tool->stopAllActions();
    hand_->HideAllArrow2(how.markers);
    if (how.depth >= 0) tool->setLocalZOrder(how.depth);
    stage = waitStage;
    if (how.effect) how.effect->setVisible(false);
    stopToolLoop();
    auto home = eng::easeBackInOut(eng::MoveTo::create(0.5f, toolHome));
    // Tool and resting sprite swap at 0.5 s, when the homeward move ends.
    if (how.resting) {
        tool->runAction(eng::Sequence::create(std::move(home), eng::Hide::create()));
        how.resting->runAction(
            eng::Sequence::create(eng::DelayTime::create(0.5f), eng::Show::create()));
    } else {
        tool->runAction(std::move(home));
    }
    playOnce(how.sound);
    scheduleOnce(&ActivityView::touchmanage, how.unlockDelay);
    showHint(how.hint);
}

// The repeat count of -1 keeps either hint going until it is hidden. A marker ignores the hint's
// rotation and delay and shows at once.
void ActivityView::showHint(const Hint& hint) {
    if (hint.kind == Hint::Kind::Drag) {
        hand_->OneWayMove(hint.from, hint.to, hint.rotation, hint.delay, 1.0f, -1);
    } else if (hint.kind == Hint::Kind::Marker) {
        hand_->Arrow2Indi(hint.from, 0.f, 1.f, -1, 1);
    }
}

// Without a slide the tool is left untouched, and only the wait stage and the unlock are timed.
// The bar comes after 1 s whatever the row's delay is.
void ActivityView::arrive(eng::Node* tool, const ArrivalRow& row) {
    if (tool && row.slides) {
        toolArrives(tool, row.place, row.waitStage, row.delay);
    } else {
        const int wait = row.waitStage;
        scheduleOnce([this, wait](float) { stage = wait; }, row.delay, "ActivityView.wait");
        scheduleOnce(&ActivityView::touchmanage, row.delay);
    }
    showHint(row.hint);
    if (row.bar) scheduleOnce(&ActivityView::progressbar_Come, 1.0f);
}

bool ActivityView::comesFirstTime(int n) {
    // Each step owns one bit: step 3 gives 8, which the first call stores and the second finds
    // set. A step outside 0 to 31 gets no bit, so it is never remembered and counts as new every
    // time.
    const uint32_t bit = n >= 0 && n < 32 ? 1u << n : 0u;
    if (arrived_ & bit) return false;
    arrived_ |= bit;
    return true;
}

void ActivityView::pickUp(eng::Node* tool, int heldStage, const PickUp& how) {
    stage = heldStage;
    touchLock = 1;
    hand_->HideHand();
    toolHome = tool->getPosition();
    if (how.depth >= 0) tool->setLocalZOrder(how.depth);
    if (how.sound) playOnce(how.sound);
    if (how.loop) startToolLoop(how.loop);
    if (how.effect) how.effect->setVisible(true);
    for (size_t i = 0; i < how.targets.size(); ++i) {
        const int o = how.targets[i]->getOpacity();
        // Dirt at opacity 250 gets a marker under NotCleared but none under Untouched. Marker
        // numbers follow the position in targets, so scrubMove needs its dirt in the same order to
        // put away the right one.
        if (how.live == Live::Untouched ? o == 255 : o != 0) {
            hand_->Arrow2Indi(how.targets[i]->getPosition(), 0.f, 1.f, -1, static_cast<int>(i) + 1);
        }
    }
}

// With the defaults the floor is 10, the threshold 11 and the trigger 10. Dirt at 11 is lowered to
// 10 and adds 0.1 to the bar; the spot rule then fires in the same move and sets it to 0.
ActivityView::ScrubResult ActivityView::scrubMove(const ScrubTool& tool,
                                                  std::span<eng::Sprite* const> dirt) {
    ScrubResult result = ScrubResult::Nothing;
    const eng::Rect box = hitBox->getBoundingBox();
    const int threshold = tool.threshold > 0 ? tool.threshold : tool.floor + 1;
    const int trigger = tool.spotTrigger >= 0 ? tool.spotTrigger : tool.floor;
    for (size_t i = 0; i < dirt.size(); ++i) {
        eng::Sprite* d = dirt[i];
        if (box.intersectsRect(d->getBoundingBox()) && d->getOpacity() >= threshold) {
            if (tool.effect) tool.effect->setVisible(true);
            eng::Audio::instance().resumeEffect(toolSoundId);
            if (tool.lowers) {
                const int next = std::max(tool.floor, d->getOpacity() - tool.opacityStep);
                d->setOpacity(static_cast<uint8_t>(next));
            }
            // Added once for each sprite under the box: rubbing three at once with a step of 0.1
            // gains 0.3 in one move.
            const double sum = static_cast<double>(progressFill->getPercentage()) + tool.scrubStep;
            progressFill->setPercentage(static_cast<float>(sum));
            result = ScrubResult::Worked;
        }
        // The match is exact and needs no contact with the box. The clamp above guarantees that
        // the floor is met, but a higher trigger must lie on the step grid: from 255 in steps of
        // 2, 100 is skipped. spotFinal has to differ from the trigger, or the burst would repeat
        // on each move.
        if (tool.spotRule && d->getOpacity() == trigger) {
            d->setOpacity(static_cast<uint8_t>(tool.spotFinal));
            if (i < tool.tied.size()) tool.tied[i]->setOpacity(0);
            hand_->HideArrow2(static_cast<int>(i) + 1);
            playOnce("coloring_selected.mp3");
            auto burst = eng::ParticleSystem::create("shoes_particle.plist");
            burst->setScale(tool.burstScale);
            burst->setDuration(1.f);
            burst->setPosition(d->getPosition());
            latestBurst = addChild(std::move(burst), 100);
        }
    }
    // The clamp here is 0, not the floor: with floor 10 and step 5, a sprite at 12 ends at 7 and
    // then stays there.
    for (eng::Sprite* f : tool.faded) {
        if (box.intersectsRect(f->getBoundingBox()) && f->getOpacity() > tool.floor) {
            f->setOpacity(static_cast<uint8_t>(std::max(0, f->getOpacity() - tool.fadeStep)));
        }
    }
    // Tested even when nothing was rubbed. The bar is left at 100, so another call would complete
    // again; the screen has to leave the scrubbing stage on the first Completed.
    if (progressFill->getPercentage() > tool.scrubLimit) {
        stopToolLoop();
        if (tool.effect) tool.effect->setVisible(false);
        if (!tool.clearsAtEnd) {
            progressFill->setPercentage(100.f);
            return ScrubResult::Completed;
        }
        playOnce("coloring_selected.mp3");
        hand_->HideAllArrow2(static_cast<int>(dirt.size()));
        for (eng::Sprite* d : dirt) d->setOpacity(0);
        for (eng::Sprite* t : tool.tied) t->setOpacity(0);
        progressFill->setPercentage(100.f);
        return ScrubResult::Completed;
    }
    return result;
}

// Without a panel, both moves run on the tool itself: the first ends at 1 s and the second waits
// until 2 s, so they don't overlap. With a panel, the tool hides at 1 s as the panel shows. The
// bar is out and emptied by 1.5 s, well before next runs at 3 s.
void ActivityView::scrubStepEnd(const StepEnd& end) {
    eng::Node* tool = end.tool;
    if (end.doneStage != -1) stage = end.doneStage;
    if (end.lock != -1) touchLock = end.lock;
    if (end.doneMark) tool->setOpacity(250);
    eng::Node* leaving = end.panel ? end.panel : tool;
    if (end.panel) {
        tool->runAction(
            eng::Sequence::create(eng::MoveTo::create(1.0f, toolHome), eng::Hide::create()));
        end.panel->runAction(
            eng::Sequence::create(eng::DelayTime::create(1.0f), eng::Show::create()));
    } else {
        tool->runAction(eng::MoveTo::create(1.0f, toolHome));
    }
    playOnce("return_tool.mp3");
    const eng::Vec2 parked = end.parked;
    leaving->runAction(
        eng::Sequence::create(eng::DelayTime::create(2.0f),
                              eng::CallFunc::create([] { playOnce("tool_back_to_place.mp3"); }),
                              eng::easeBackIn(eng::MoveTo::create(1.0f, parked))));
    if (end.burst) hand_->Particle(end.burstAt, 1.f, end.burstDelay, end.burst);
    if (end.bar) scheduleOnce(&ActivityView::progressbar_go, 1.0f);
    if (end.next) {
        // Copied because the callback runs long after the caller's StepEnd may be gone.
        std::function<void()> next = end.next;
        runAction(eng::Sequence::create(eng::DelayTime::create(3.0f),
                                        eng::CallFunc::create(std::move(next))));
    }
}
