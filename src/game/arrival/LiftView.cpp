/*
 * Plays the hall scene as a chain of timed steps around a single tap. init builds the lift, walks
 * the lead in and sets timers for the companions and for ToolCome(1), which makes the door
 * tappable. onTouchBegan takes that tap once and starts two more timers: stepIntoCar moves the
 * guests into the car, then ToolCome(2) shuts the door and hands over to the ride scene. stage is
 * 1 just while the tap is awaited, and the step offsets stored when members are created are what
 * stepIntoCar uses later.
 */
#include "game/arrival/LiftView.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/arrival/GuestParty.h"
#include "game/arrival/LiftMovementView.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneSteps.h"
#include "game/services/coin_panal.h"

namespace {

using steps::addSprite;
using steps::hit;
using steps::play;
using steps::runAfter;

// --- layout (design coordinates) ---
constexpr int kHintDepth = 10;
constexpr int kOverlayDepth = 50;
constexpr eng::Vec2 kLevelButtonPlace{65.f, 610.f};
constexpr eng::Vec2 kMoreGamesPlace{65.f, 700.f};
constexpr eng::Vec2 kScreenCentre{512.f, 384.f};
constexpr eng::Vec2 kDoorPlace{367.f, 384.f};
constexpr eng::Vec2 kDoorArrow{290.f, 424.f};
// The guests stand at depth 4 or 5. While the door closes, the door at 9 must cover them and the
// hall at 10 must cover the door's edges.
constexpr int kHallClosingDepth = 10;
constexpr int kDoorClosingDepth = 9;

// Closed first, open last.
const std::vector<std::string> kDoorFrames = {
    "Door_animation_1liftzuto.png", "Door_animation_2liftzuto.png", "Door_animation_3liftzuto.png",
    "Door_animation_4liftzuto.png", "Door_animation_5liftzuto.png", "Door_animation_6liftzuto.png",
    "Door_animation_7liftzuto.png", "Door_animation_8liftzuto.png", "Door_animation_9liftzuto.png"};

// clang-format off
constexpr GuestCast kCast{
    .singleLead = {
        {.stem = "boy",       .scale = 0.3f, .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 700.f, .z = 5, .stepIn = {-280.f, 170.f}},
        {.stem = "girl",      .scale = 1.f,  .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 700.f, .z = 5, .stepIn = {-280.f, 170.f}},
        {.stem = "women",     .scale = 0.3f, .start = {1180.450714f, 551.200378f}, .delay = 0.5f, .distance = 700.f, .z = 5, .stepIn = {-260.f, -40.f}},
        {.stem = "women_2",   .scale = 0.3f, .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 700.f, .z = 5, .stepIn = {-280.f, 170.f}},
        {.stem = "old_man",   .scale = 0.3f, .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 700.f, .z = 5, .stepIn = {-280.f, 170.f}},
        {.stem = "old_woman", .scale = 0.3f, .start = {1180.450714f, 551.200378f}, .delay = 0.5f, .distance = 700.f, .z = 5, .stepIn = {-260.f, -40.f}},
    },
    .partyLead = {
        {.stem = "boy",       .scale = 0.3f, .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 700.f, .z = 5, .stepIn = {-280.f, 170.f}},
        {.stem = "old_man",   .scale = 0.3f, .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 700.f, .z = 5, .stepIn = {-280.f, 170.f}},
    },
    .partner = {
        {.stem = "girl",      .scale = 0.8f, .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 500.f, .z = 4, .stepIn = {-280.f, 170.f}},
        {.stem = "women",     .scale = 0.3f, .start = {1180.450714f, 551.200378f}, .delay = 0.5f, .distance = 500.f, .z = 4, .stepIn = {-280.f, -40.f}},
        {.stem = "women_2",   .scale = 0.3f, .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 500.f, .z = 4, .stepIn = {-280.f, 170.f}},
    },
    .partnerOfLead2 =
        {.stem = "old_woman", .scale = 0.3f, .start = {1180.450714f, 551.200378f}, .delay = 0.5f, .distance = 500.f, .z = 4, .stepIn = {-280.f, -50.f}},
    .daughter =
        {.stem = "girl",      .scale = 0.8f, .start = {1239.943665f, 28.400223f},  .delay = 0.f,  .distance = 600.f, .z = 5, .stepIn = {-310.f, 170.f}},
    .son =
        {.stem = "boy_2",     .scale = 0.8f, .start = {1239.943665f, 46.400269f},  .delay = 0.5f, .distance = 500.f, .z = 5, .stepIn = {-340.f, 170.f}},
    .mother = {
        {.stem = "women",     .scale = 0.3f, .start = {1180.450714f, 551.200378f}, .delay = 1.f,  .distance = 380.f, .z = 4, .stepIn = {-380.f, -40.f}},
        {.stem = "women_2",   .scale = 0.3f, .start = {1239.943665f, 28.400223f},  .delay = 1.f,  .distance = 380.f, .z = 4, .stepIn = {-400.f, 170.f}},
    },
    .motherOfLead2 =
        {.stem = "old_woman", .scale = 0.3f, .start = {1180.450714f, 551.200378f}, .delay = 1.f,  .distance = 380.f, .z = 5, .stepIn = {-380.f, -40.f}},
    .walkSeconds = 3.f,
    .coupleDraw = 0,
    .familyDraws = true,
};
// clang-format on

// --- timings (seconds) ---
constexpr float kCompanionsAfter = 1.f;
// The lead waits 0.5 s and walks for 3 s, so has arrived by 3.5 s. A family's mother is created at
// 1 s with a delay of 1 s and arrives at about 5 s, so the door can already be tapped while she is
// still walking.
constexpr float kDoorReadyAfter = 4.f;
// Nine frames at 0.5 s take 4.5 s, so the door is fully open before the guests move at 5 s.
constexpr float kDoorOpenFrame = 0.5f;
constexpr float kStepInAfterTap = 5.f;
constexpr float kStepInSeconds = 2.f;
constexpr float kInCarScale = 0.6f;
// Counted from the tap, like the step-in: the guests start at 5 s, are in the car at 7 s, and the
// door starts to close at 8 s.
constexpr float kClosingAfterTap = 8.f;
constexpr float kDoorCloseFrame = 0.3f;
// Closing takes 9 x 0.3 = 2.7 s, which leaves 0.3 s with the door shut before the scene changes.
constexpr float kRideAfterClosing = 3.f;

// Stores the member's step offset in the caller's field before adding the guest. A null row leaves
// step as it was and is still passed on to addGuest.
eng::SkeletonActor* addMember(eng::Node& scene, const GuestPlacement* row, eng::Vec2& step) {
    if (row != nullptr) step = row->stepIn;
    return addGuest(scene, row, kCast.walkSeconds);
}

}  // namespace

std::unique_ptr<eng::Scene> LiftView::createScene() {
    return makeScreenScene<LiftView>();
}

bool LiftView::init() {
    if (!eng::Layer::init()) return false;

    addHintLayer(Hand_LiftView_View, kHintDepth);
    addOverlay(coin_LiftView_View, kOverlayDepth, kLevelButtonPlace, kMoreGamesPlace);

    // The three sprites share depth 0, so the order of adding stacks them: the car's inside at the
    // back, the door over it, the hall in front.
    liftInside = addSprite(this, "back-partliftzuto.png", kScreenCentre, 0);
    liftDoor = addSprite(this, kDoorFrames.front(), kDoorPlace, 0);
    liftHall = addSprite(this, "bgliftzuto.png", kScreenCentre, 0);

    leadActor =
        addMember(*this, leadPlacement(kCast, whichlevelSelect, charcterSelction), leadStep);
    // A single guest matches neither branch and gets no companions, so the other member pointers
    // stay null.
    if (whichlevelSelect == kCouplePackage) {
        runAfter(this, kCompanionsAfter, [this] { CoupleCreate(); });
    } else if (whichlevelSelect == kFamilyPackage) {
        runAfter(this, kCompanionsAfter, [this] { FamilyCreate(); });
    }
    runAfter(this, kDoorReadyAfter, [this] { ToolCome(1); });
    viewScale(this);

    listenForTouches(true);
    listenForKeys();
    return true;
}

void LiftView::CoupleCreate() {
    // The package is checked again because this method is public and can be called without going
    // through init's branch.
    if (whichlevelSelect != kCouplePackage) return;
    partnerActor =
        addMember(*this, partnerPlacement(kCast, charcterSelction, CoupleVar), partnerStep);
}

void LiftView::FamilyCreate() {
    if (whichlevelSelect != kFamilyPackage) return;
    // In a family the partner slot holds the daughter. She and the son are fixed rows, while the
    // mother's row depends on the chosen lead.
    partnerActor = addMember(*this, &kCast.daughter, partnerStep);
    sonActor = addMember(*this, &kCast.son, sonStep);
    motherActor = addMember(*this, motherPlacement(kCast, charcterSelction, CoupleVar), motherStep);
}

void LiftView::ToolCome(int n) {
    if (n == 1) {
        // stage becomes 1 through a zero-length timer, and touchmanage is scheduled the same way.
        // onTouchBegan needs both stage 1 and a touchLock of 0.
        runAfter(this, 0.f, [this] { stage = 1; });
        scheduleOnce(&ActivityView::touchmanage, 0.f);
        hand_->Arrow2Indi(kDoorArrow, 0.f, 1.f, -1, 1);
    } else if (n == 2) {
        // Up to now hall and door lay below the guests. They must be raised before the closing
        // frames play, or the guests would show in front of the shut door.
        liftHall->setLocalZOrder(kHallClosingDepth);
        liftDoor->setLocalZOrder(kDoorClosingDepth);
        // The frame list runs from closed to open, so closing plays a reversed copy.
        const std::vector<std::string> closing(kDoorFrames.rbegin(), kDoorFrames.rend());
        liftDoor->runAction(eng::Animate::create(closing, kDoorCloseFrame));
        play("liftsound.mp3");
        runAfter(this, kRideAfterClosing,
                 [] { eng::Director::instance().replaceScene(&LiftMovementView::createScene); });
    }
}

void LiftView::stepIntoCar() {
    const std::pair<eng::SkeletonActor*, eng::Vec2> members[] = {{leadActor, leadStep},
                                                                 {partnerActor, partnerStep},
                                                                 {sonActor, sonStep},
                                                                 {motherActor, motherStep}};
    for (const auto& [actor, step] : members) {
        // Members that this package did not create are null and are skipped.
        if (actor == nullptr) continue;
        // The move is relative to where the walk ended, but the scale is absolute: everyone
        // finishes at 0.6 whatever their table scale was.
        actor->runAction(eng::Spawn::create(eng::MoveBy::create(kStepInSeconds, step),
                                            eng::ScaleTo::create(kStepInSeconds, kInCarScale)));
    }
}

bool LiftView::onTouchBegan(const eng::Touch&) {
    // A touch that comes too early, too late or during a lock is still reported as handled, but
    // changes nothing.
    if (touchLock != 0 || stage != 1) return true;
    if (!hit(liftDoor, touchPoint)) return true;
    // Leaving stage 1 at once makes the tap count a single time. A second one would start another
    // set of timers and a second scene change.
    stage = 2;
    touchLock = 1;
    play("liftsound.mp3");
    hand_->HideAllArrow2(1);
    liftDoor->runAction(eng::Animate::create(kDoorFrames, kDoorOpenFrame));
    runAfter(this, kStepInAfterTap, [this] { stepIntoCar(); });
    runAfter(this, kClosingAfterTap, [this] { ToolCome(2); });
    return true;
}
