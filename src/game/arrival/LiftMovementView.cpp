/*
 * Plays the lift ride from the guests' entry to the change to the room scene. init builds the
 * shaft, car and spots, starts the walks and queues the breakdown, which ToolCome(1) performs. One
 * tap on a live spot then opens a repair scene and queues ToolCome(2), which scrolls the shaft and
 * later replaces this scene. spotsLive gates that tap, and targetFloor, drawn once in init,
 * decides the number picture, the scroll distance and its duration.
 */
#include "game/arrival/LiftMovementView.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "engine/action.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/arrival/GuestParty.h"
#include "game/repairs/ButtonFixing.h"
#include "game/repairs/LightFit.h"
#include "game/repairs/WireFix.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneSteps.h"

namespace {

using steps::addSprite;
using steps::hit;
using steps::play;
using steps::runAfter;

// --- layout (design coordinates) ---
constexpr int kHintDepth = 10;
constexpr int kOverlayDepth = 10;
constexpr eng::Vec2 kLevelButtonPlace{965.f, 610.f};
constexpr eng::Vec2 kMoreGamesPlace{965.f, 700.f};
constexpr eng::Vec2 kShaftPlace{512.f, 0.f};
// Bottom centre, so the shaft's y is the height of its lower edge and the scroll target can be
// worked out from that edge.
constexpr eng::Vec2 kShaftAnchor{0.5f, 0.f};
constexpr eng::Vec2 kCarPlace{320.f, 110.f};
constexpr eng::Vec2 kFloorNumberPlace{350.f, 214.f};
constexpr float kMarkerX = 320.f;
constexpr float kLowestMarkerY = 200.f;
// Marker k sits at 200 + 260 * k, so floor 2 (k = 0) is at 200 and floor 10 (k = 8) at 2280.
constexpr float kFloorHeight = 260.f;
constexpr float kShaftEndBelow = -50.f;  // the shaft ends this far below the marker's height
constexpr int kMarkerDepth = 100;
constexpr eng::Vec2 kSpot1Place{213.f, 151.f};
constexpr eng::Vec2 kSpot2Place{392.f, 265.f};
constexpr float kSpotScale = 2.f;
constexpr eng::Vec2 kSpot1Arrow{198.f, 150.f};
constexpr eng::Vec2 kSpot2Arrow{389.f, 261.f};
constexpr int kLowestFloor = 2;
constexpr int kHighestFloor = 10;

// clang-format off
constexpr GuestCast kCast{
    .singleLead = {
        {.stem = "boy",       .scale = 0.1f,        .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 1030.f, .z = 5},
        {.stem = "girl",      .scale = 1.f / 3.f,   .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 1030.f, .z = 5},
        {.stem = "women",     .scale = 0.1f,        .start = {1210.450714f, 201.200378f}, .delay = 0.5f, .distance = 1030.f, .z = 5},
        {.stem = "women_2",   .scale = 0.1f,        .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 1030.f, .z = 5},
        {.stem = "old_man",   .scale = 0.1f,        .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 1030.f, .z = 5},
        {.stem = "old_woman", .scale = 0.1f,        .start = {1210.450714f, 201.200378f}, .delay = 0.5f, .distance = 1030.f, .z = 5},
    },
    .partyLead = {
        {.stem = "boy",       .scale = 0.1f,        .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 1030.f, .z = 5},
        {.stem = "old_man",   .scale = 0.1f,        .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 1030.f, .z = 5},
    },
    .partner = {
        {.stem = "girl",      .scale = 0.8f / 3.f,  .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 830.f,  .z = 4},
        {.stem = "women",     .scale = 0.1f,        .start = {1210.450714f, 201.200378f}, .delay = 0.5f, .distance = 830.f,  .z = 4},
        {.stem = "women_2",   .scale = 0.1f,        .start = {1239.943665f, 28.400223f},  .delay = 0.5f, .distance = 830.f,  .z = 4},
    },
    .partnerOfLead2 =
        {.stem = "old_woman", .scale = 0.1f,        .start = {1210.450714f, 201.200378f}, .delay = 0.5f, .distance = 830.f,  .z = 4},
    .daughter =
        {.stem = "girl",      .scale = 0.8f / 3.f,  .start = {1239.943665f, 28.400223f},  .delay = 0.f,  .distance = 970.f,  .z = 5},
    .son =
        {.stem = "boy_2",     .scale = 0.8f / 3.f,  .start = {1239.943665f, 46.400269f},  .delay = 0.5f, .distance = 900.f,  .z = 5},
    .mother = {
        {.stem = "women",     .scale = 0.1f,        .start = {1210.450714f, 201.200378f}, .delay = 1.f,  .distance = 810.f,  .z = 4},
        {.stem = "women_2",   .scale = 0.1f,        .start = {1239.943665f, 28.400223f},  .delay = 1.f,  .distance = 810.f,  .z = 4},
    },
    .motherOfLead2 =
        {.stem = "old_woman", .scale = 0.1f,        .start = {1210.450714f, 201.200378f}, .delay = 1.f,  .distance = 810.f,  .z = 5},
    .walkSeconds = 6.f,
    .coupleDraw = 0,
    .familyDraws = true,
};
// clang-format on

// --- timings (seconds) ---
constexpr float kCompanionsAfter = 1.f;
// Leaves time for the slowest guest: the mother is created after 1 second, waits 1 more and walks
// for 6, arriving at 8. A longer walk or delay in kCast needs a later breakdown, or the guests are
// still walking when it starts.
constexpr float kBreakdownAfter = 8.f;
constexpr float kMarkersDelay = 1.f;
// As long as kMarkersDelay, the delay handed to the arrows; change the two together.
constexpr float kSpotsLiveAfter = 1.f;
constexpr float kRideAfterRepair = 1.f;
constexpr float kFloorNumberGrows = 0.5f;
constexpr float kRoomAfterScroll = 1.f;  // on top of the scroll's targetFloor seconds

// "02liftnumber.png" for floor 2, as "01liftnumber.png" is for floor 1.
std::string floorPicture(int floor) {
    char name[32];
    // Two digits with a leading zero, so floor 10 gives "10liftnumber.png" and fits the buffer
    // with room to spare.
    std::snprintf(name, sizeof name, "%02dliftnumber.png", floor);
    return name;
}

}  // namespace

std::unique_ptr<eng::Scene> LiftMovementView::createScene() {
    return makeScreenScene<LiftMovementView>();
}

bool LiftMovementView::init() {
    if (!eng::Layer::init()) return false;
    addHintLayer(Hand_LiftMovementView_View, kHintDepth);
    addOverlay(coin_LiftMovementView_View, kOverlayDepth, kLevelButtonPlace, kMoreGamesPlace);

    shaft = addSprite(this, "bgliftmovezuto.png", kShaftPlace, 0);
    shaft->setAnchorPoint(kShaftAnchor);
    liftCar = addSprite(this, "lift-liftmovezuto.png", kCarPlace, 0);
    targetFloor = eng::randomInt(kLowestFloor, kHighestFloor);
    floorNumber = addSprite(this, "01liftnumber.png", kFloorNumberPlace, 0);
    // Scaled to nothing until ToolCome(2) grows it to full size, so the floor stays secret during
    // the breakdown.
    floorNumber->setScale(0.f);
    // The sprite already has a picture, so this overload keeps the rectangle of
    // "01liftnumber.png"; a number picture of another size would be shown through that same
    // rectangle.
    floorNumber->setTexture(eng::TextureCache::instance().addImage(floorPicture(targetFloor)));
    for (int k = 0; k < 10; ++k) {
        floorMarkers[k] = addSprite(
            this, "CloseNormal.png",
            {kMarkerX, kLowestMarkerY + kFloorHeight * static_cast<float>(k)}, kMarkerDepth);
        // The markers stay hidden: ToolCome(2) only reads their height.
        floorMarkers[k]->setVisible(false);
    }
    // Both spots are hidden sprites that serve as touch areas for hit() in onTouchBegan; the
    // arrows show the player where they are.
    repairSpot1 = addSprite(this, "CloseNormal.png", kSpot1Place, kMarkerDepth);
    repairSpot1->setScale(kSpotScale);
    repairSpot1->setVisible(false);
    repairSpot2 = addSprite(this, "CloseNormal.png", kSpot2Place, kMarkerDepth);
    repairSpot2->setScale(kSpotScale);
    repairSpot2->setVisible(false);

    // Null when the package or the lead is outside the roster, so leadActor can't be assumed to be
    // set.
    leadActor = addGuest(*this, leadPlacement(kCast, whichlevelSelect, charcterSelction),
                         kCast.walkSeconds);
    if (whichlevelSelect == kCouplePackage) {
        runAfter(this, kCompanionsAfter, [this] { CoupleCreate(); });
    } else if (whichlevelSelect == kFamilyPackage) {
        runAfter(this, kCompanionsAfter, [this] { FamilyCreate(); });
    }

    viewScale(this);
    listenForTouches(true);
    listenForKeys();
    touchLock = 1;
    runAfter(this, kBreakdownAfter, [this] { ToolCome(1); });
    return true;
}

void LiftMovementView::CoupleCreate() {
    // Checked again because the timer fires a second after init looked at the package.
    if (whichlevelSelect != kCouplePackage) return;
    // kCast has coupleDraw 0, so CoupleVar is read here and not drawn. The partner walks 200 less
    // than the lead and so stops to the lead's right, one depth behind.
    partnerActor =
        addGuest(*this, partnerPlacement(kCast, charcterSelction, CoupleVar), kCast.walkSeconds);
}

void LiftMovementView::FamilyCreate() {
    if (whichlevelSelect != kFamilyPackage) return;
    // partnerActor holds the daughter in a family. Her row and the son's are taken directly, which
    // gives the same result as daughterPlacement and sonPlacement while kCast names no lead-2 rows
    // for them.
    partnerActor = addGuest(*this, &kCast.daughter, kCast.walkSeconds);
    sonActor = addGuest(*this, &kCast.son, kCast.walkSeconds);
    // This draws a new CoupleVar of 1 or 2 when the lead is 1, overwriting the earlier value.
    motherActor =
        addGuest(*this, motherPlacement(kCast, charcterSelction, CoupleVar), kCast.walkSeconds);
}

// Step 1 is the breakdown and step 2 the ride; another number does nothing.
void LiftMovementView::ToolCome(int n) {
    if (n == 1) {
        play("liftsoundbroken.mp3");
        hand_->Arrow2Indi(kSpot1Arrow, kMarkersDelay, 1.f, -1, 1);
        hand_->Arrow2Indi(kSpot2Arrow, kMarkersDelay, 1.f, -1, 2);
        runAfter(this, kSpotsLiveAfter, [this] { spotsLive = 1; });
    } else if (n == 2) {
        floorNumber->runAction(eng::ScaleTo::create(kFloorNumberGrows, 1.f));
        // Floors start at 2 and markers at 0, so the index runs from 0 to 8, inside the ten
        // markers.
        const float markerY = floorMarkers[targetFloor - kLowestFloor]->getPositionY();
        // The shaft moves down so that the car seems to rise. Floor 2 ends at -50 - 200 = -250
        // after 2 seconds, floor 10 at -50 - 2280 = -2330 after 10.
        shaft->runAction(eng::MoveTo::create(static_cast<float>(targetFloor),
                                             {kShaftPlace.x, kShaftEndBelow - markerY}));
        // Counted from the start of the scroll, so floor 10 changes scene after 11 seconds, 1
        // second after the shaft stops.
        runAfter(this, static_cast<float>(targetFloor) + kRoomAfterScroll,
                 [] { eng::Director::instance().replaceScene(&RoomCleaningView::createScene); });
    }
}

void LiftMovementView::describeState(std::vector<std::pair<std::string, int>>& out) const {
    ActivityView::describeState(out);
    out.emplace_back("spotsLive", spotsLive);
    out.emplace_back("targetFloor", targetFloor);
}

// The breakdown's spots take one tap, whatever the lock says; the lock keeps everything else out.
bool LiftMovementView::onTouchBegan(const eng::Touch&) {
    if (spotsLive != 1) return true;
    eng::Director& director = eng::Director::instance();
    if (hit(repairSpot1, touchPoint)) {
        hand_->HideAllArrow2(2);
        // Leaves the live state before the repair scene is pushed, so a second tap returns at the
        // first check and can't push another scene or queue a second ride.
        spotsLive = 2;
        play("arrow_tap.mp3");
        director.pushScene(&ButtonFixing::createScene);
    } else if (hit(repairSpot2, touchPoint)) {
        spotsLive = 2;
        hand_->HideAllArrow2(2);
        play("arrow_tap.mp3");
        // The second spot leads to either of two repairs with equal chance, while the first has
        // just one.
        if (eng::randomInt(1, 2) == 1) {
            director.pushScene(&LightFit::createScene);
        } else {
            director.pushScene(&WireFix::createScene);
        }
    } else {
        return true;
    }
    // Reached only after a hit, since a miss returns above. The ride is queued with the push
    // itself and doesn't ask the repair scene for a result.
    runAfter(this, kRideAfterRepair, [this] { ToolCome(2); });
    return true;
}
