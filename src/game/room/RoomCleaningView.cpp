// The room scene: its layout in the four variants, the initialiser and the dispatch of a touch to
// the cleaning, makeover and wish blocks.
#include "game/room/RoomCleaningView.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/arrival/GuestParty.h"
#include "game/room/RoomTables.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneSteps.h"
#include "game/services/Velmora.h"

using namespace room;

namespace {

// The format must hold exactly one %d: "dirt_on_floor_%drzuto.png" with 3 gives
// "dirt_on_floor_3rzuto.png". A name of 96 characters or more would be cut short, not written past
// the buffer.
std::string numbered(const char* format, int n) {
    char name[96];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

std::unique_ptr<eng::Scene> RoomCleaningView::createScene() {
    return makeScreenScene<RoomCleaningView>();
}

void RoomCleaningView::describeState(std::vector<std::pair<std::string, int>>& out) const {
    ActivityView::describeState(out);
    // The two flags are reported as 0 or 1, after the values of the base class.
    const std::pair<const char*, int> values[] = {
        {"kindsShown", kindsShown},   {"stepsBegun", stepsBegun},   {"trashInBin", trashInBin},
        {"heldTrash", heldTrash},     {"spotsSucked", spotsSucked}, {"bedDirtBlown", bedDirtBlown},
        {"dropsPoured", dropsPoured}, {"floorSub", floorSub},       {"seatSub", seatSub},
        {"glassSub", glassSub},       {"cobwebMode", cobwebMode},   {"makeoverOn", makeoverOn},
        {"thumbsReady", thumbsReady}, {"chosenItem", chosenItem},   {"itemsChanged", itemsChanged},
        {"phaseOrder", phaseOrder},
    };
    for (const auto& [name, value] : values) out.emplace_back(name, value);
}

// --- layout ---

namespace {

eng::Sprite* addRow(RoomCleaningView& room, const SpriteRow& row) {
    // A row without a VIP picture uses the same one in both room classes.
    const char* picture = room.vip && row.vipPicture ? row.vipPicture : row.picture;
    eng::Sprite* s = steps::addSprite(&room, picture, row.place.in(room.vip), row.z);
    s->setVisible(!row.hidden);
    s->setFlippedX(row.flip == Flip::Always || (row.flip == Flip::Vip && room.vip));
    // The row names the field it fills through a member pointer, so the field is null until its
    // row has been added. Code that hangs children on a sprite must come after that sprite's row.
    room.*row.member = s;
    return s;
}

// Dirt starts hidden, since random_Screen_Object_Show decides which kinds appear. The flip flag
// takes effect in VIP rooms alone.
eng::Sprite* addDirt(RoomCleaningView& room, const std::string& picture, const Place& place,
                     bool flip) {
    eng::Sprite* s = steps::addSprite(&room, picture, place.in(room.vip), 0);
    s->setVisible(false);
    s->setFlippedX(flip && room.vip);
    return s;
}

template <class T>
T* addChildAt(eng::Node* parent, std::unique_ptr<T> child, eng::Vec2 at, bool hidden) {
    // The position is in the parent's coordinates, so the child travels with its tool. The parent
    // takes ownership and the returned pointer is for access.
    child->setPosition(at);
    child->setVisible(!hidden);
    return parent->addChild(std::move(child));
}

}  // namespace

void RoomCleaningView::buildRoom() {
    // Needs bed within 1..4, which the initialiser sets up before any build method runs.
    const RoomValues& r = kRooms[bed - 1];
    // Sprites with equal depth draw in the order they are added, so the calls here run from back
    // to front.
    changeTimer = steps::addSprite(this, "bg_single_deluxrzuto.png", kCentre, 0);
    changeTimer->setVisible(false);
    roomBackground = steps::addSprite(this, r.background, kCentre, 0);
    itemTarget[1] = steps::addSprite(this, kCurtainPicture[vip ? 1 : 0], kCurtainItem.in(vip), 0);
    itemTarget[2] = steps::addSprite(this, r.bedsheet, r.bedsheetAt, 0);
    // In a room whose table entry has no bed top, bedTop stays null.
    if (r.bedTop) bedTop = steps::addSprite(this, r.bedTop, r.bedTopAt, 0);
    itemTarget[4] = steps::addSprite(this, r.pillow, r.pillowAt, 0);
    addRow(*this, kCurtain);
    addRow(*this, kLamp);
    // The lamp is touched through a separate scaled, invisible sprite, while the other three
    // targets are the furnishings' own pictures. Code that handles all four must not take target 3
    // for the lamp picture.
    itemTarget[3] = steps::addSprite(this, "CloseNormal.png", kLampHitBox.in(vip), 0);
    itemTarget[3]->setScale(kLampHitBoxScale);
    itemTarget[3]->setVisible(false);
}

void RoomCleaningView::buildDirt() {
    for (int i = 1; i <= 8; ++i) {
        floorSpot[i] =
            addDirt(*this, numbered("dirt_on_floor_%drzuto.png", i), kFloorSpots[i - 1], true);
        // The same sprites are kept twice, from 1 in floorSpot and from 0 in floorSpots, so
        // floorSpot[3] is floorSpots[2]. The puddles and the high dirt follow the same pattern.
        floorSpots[static_cast<size_t>(i - 1)] = floorSpot[i];
    }
    for (int i = 1; i <= 3; ++i) {
        puddle[i] = addDirt(*this, "phynyle_use_droprzuto.png", kPuddles[i - 1], false);
        puddles[static_cast<size_t>(i - 1)] = puddle[i];
    }
    addRow(*this, kDamagedWall);
    for (int i = 1; i <= kVacuumSpotCount; ++i) {
        vacuumSpot[i] = addDirt(*this, numbered("vaccumcleaner_dirt_use_%drzuto.png", i),
                                kVacuumSpots[i - 1], false);
    }
    addRow(*this, kWindowDirt);
    addRow(*this, kDustbin);
    for (int i = 1; i <= 5; ++i) {
        trashItem[i] = addDirt(*this, numbered("dustbin_use_%drzuto.png", i), kTrash[i - 1], true);
    }
    addRow(*this, kDustbinFront);
    for (int i = 1; i <= 3; ++i) {
        highDirt[i] = addDirt(*this, kHighDirtPicture[i - 1][vip ? 1 : 0], kHighDirt[i - 1], false);
        highDirts[static_cast<size_t>(i - 1)] = highDirt[i];
    }
    addRow(*this, kDirtBall);
    for (int i = 1; i <= 2; ++i) {
        bedDirt[i] = addDirt(*this, numbered("dirt_on_bed_%drzuto.png", i), kBedDirt[i - 1], false);
    }
    const RoomValues& r = kRooms[bed - 1];
    // Placed and scaled by the room's own table entry, because the seat differs between the four
    // rooms; the sewing popup uses the same position.
    tornSeat = steps::addSprite(this, "seat_sewing_popup_1rzuto.png", r.seatAt, 0);
    tornSeat->setScale(r.seatScale);
    tornSeat->setVisible(false);
    tornSeat->setFlippedX(vip);
}

void RoomCleaningView::buildPopups() {
    const RoomValues& r = kRooms[bed - 1];
    // Each popup is filled while still held here and then moved into the scene. After that move
    // the local pointer is empty and the member is the way to reach the layer.
    auto sewing = eng::Layer::create();
    steps::addSprite(sewing.get(), "bg_blackrzuto.png", kSewingPartsAt, 0);
    steps::addSprite(sewing.get(), r.popupFrame, kSewingPartsAt, 0);
    seatCloseUp = steps::addSprite(sewing.get(), "seat_sewing_popup_1rzuto.png", r.closeUpAt, 0);
    seatCloseUp->setFlippedX(vip);
    if (r.popupTop) steps::addSprite(sewing.get(), r.popupTop, kSewingPartsAt, 0);
    sewing->setPosition(r.seatAt);
    // A popup waits at scale 0 with its visible flag on, so opening and closing are changes of
    // scale; ToolOut shrinks it back to 0.
    sewing->setScale(0.f);
    sewingPopup = addChild(std::move(sewing));

    auto glass = eng::Layer::create();
    steps::addSprite(glass.get(), "Progress_Bar_Up_Part.png", kGlassBackdropAt, 0);
    steps::addSprite(glass.get(), "glass_popuprzuto.png", kGlassBackdropAt, 0);
    glassCloseUp =
        steps::addSprite(glass.get(), "big_in_popup_dirt_onglassrzuto.png", kGlassCloseUpAt, 0);
    glass->setPosition(0.f, 0.f);
    glass->setScale(0.f);
    glassPopup = addChild(std::move(glass));
}

void RoomCleaningView::buildTools() {
    addRow(*this, kCrackedFrame);
    addRow(*this, kVacuumTray);
    addRow(*this, kVacuumBack);
    for (int i = 1; i <= kVacuumSpotCount; ++i) {
        // Each copy repeats the picture of the vacuum spot with the same number and is a child of
        // vacuumBack, so it moves with the tool and that row has to be added first. All of them
        // start hidden.
        tankCopy[i] = addChildAt(
            vacuumBack, eng::Sprite::create(numbered("vaccumcleaner_dirt_use_%drzuto.png", i)),
            kTankCopies[i - 1].in(vip), true);
        if (i <= 2) tankCopy[i]->setScale(kSmallTankCopy);
    }
    addRow(*this, kVacuumFront);
    addRow(*this, kBroomTray);
    addRow(*this, kBroom);
    broomDust =
        addChildAt(broom, eng::ParticleSystem::create("dirtDust_1.plist"), kBroomDustAt, true);
    broomDust->setScale(kBroomDustScale);
    addRow(*this, kPhenylTray);
    addRow(*this, kPhenylBottle);
    addRow(*this, kFallingDrop);
    addRow(*this, kMopTray);
    addRow(*this, kMop);
    mopWater = addChildAt(mop, eng::ParticleSystem::create("Mop_Water.plist"), kMopWaterAt, true);
    addRow(*this, kBlowerTray);
    addRow(*this, kBlowerNozzle);
    nozzleBall = addChildAt(blowerNozzle, eng::Sprite::create("dirt_ball_use_3rzuto.png"),
                            kNozzleBallAt.in(vip), true);
    nozzleBall->setFlippedX(vip);
    addRow(*this, kBlowerBody);
    addRow(*this, kNeedle);
    addRow(*this, kGlassTray);
    addRow(*this, kGlassSpray);
    glassMist = addChildAt(glassSpray, eng::ParticleSystem::create("spray_car_repair.plist"),
                           kGlassMistAt, true);
    // Mirrors the mist left to right; the frame spray uses the same effect unmirrored.
    glassMist->setScaleX(-1.f);
    addRow(*this, kWiperTray);
    addRow(*this, kWiper);
    addRow(*this, kFrameTray);
    addRow(*this, kFrameSpray);
    frameMist = addChildAt(frameSpray, eng::ParticleSystem::create("spray_car_repair.plist"),
                           kFrameMistAt.in(vip), true);
    addRow(*this, kPaintCan);
    addRow(*this, kRoller);
    // Starts with the scene and repeats without end, so the roller is already turning when it is
    // brought in.
    roller->runAction(eng::RepeatForever::create(
        eng::Animate::create({"roller_use_1rzuto.png", "roller_use_2rzuto.png",
                              "roller_use_3rzuto.png", "roller_use_4rzuto.png"},
                             kRollerFrameSeconds)));
}

// Copies sprite pointers, so it must run after both buildDirt, which makes most of the dirt, and
// buildTools, which makes the cracked frame.
void RoomCleaningView::groupKinds() {
    // The sprites each kind shows, its first one first.
    auto group = [this](int kind, std::initializer_list<eng::Sprite*> sprites) {
        DirtGroup& g = kinds[kind];
        // Appends to the kind, so the loops below fill kinds 1 and 2 one sprite at a time. The
        // array holds 11 sprites and the index is not checked, so no kind may list more.
        for (eng::Sprite* s : sprites) g.sprites[static_cast<size_t>(g.count++)] = s;
    };
    // The kind numbers here are the ones drawn at random and used to index kServed, so the two
    // orders must agree. The first sprite listed matters: its visibility and opacity tell whether
    // the kind is still to be served.
    group(0, {trashItem[1], trashItem[2], trashItem[3], trashItem[4], trashItem[5]});
    for (int i = 1; i <= kVacuumSpotCount; ++i) group(1, {vacuumSpot[i]});
    for (int i = 1; i <= 8; ++i) group(2, {floorSpot[i]});
    group(3, {bedDirt[1], bedDirt[2], dirtBall});
    group(4, {tornSeat});
    group(5, {highDirt[1], highDirt[2], highDirt[3]});
    group(6, {windowDirt});
    group(7, {crackedFrame});
    group(8, {damagedWall});
}

void RoomCleaningView::buildMakeover() {
    for (int n = 1; n <= 4; ++n) {
        // One set of four thumbnails serves all four furnishings. They wait at kFar, and the slots
        // worked out below give thumbnail n its place for furnishing k.
        thumbSprite[n] = steps::addSprite(this, "LR_Change_Thumb_1_1.png", kFar, kThumbDepth);
    }
    for (int k = 1; k <= 4; ++k) {
        itemPoint[k] = kItemPoint[k - 1].in(vip);
        for (int n = 1; n <= 4; ++n) thumbSlot[k][n] = kThumbSlot[k - 1][n - 1].in(vip);
    }
}

// --- initialiser ---

bool RoomCleaningView::init() {
    if (!eng::Layer::init()) return false;
    // Every later step reads the room built here, so a stray value cannot reach past a table.
    bed = Which_bed >= 1 && Which_bed <= 4 ? Which_bed : 1;
    // Beds 3 and 4 are the VIP rooms. This has to be settled before the first in(vip) below. A
    // Which_bed of 4 gives bed 4 and VIP; a 7 falls back to bed 1 and deluxe.
    vip = bed >= 3;
    Velmora::showInterstitialAds();
    addHintLayer(Hand_RoomCleaningView_View, kHintDepth);
    addOverlay(coin_RoomCleaningView_View, kOverlayDepth, kLevelButton.in(vip), kMoreGames.in(vip));

    // The order sets what is drawn over what at equal depth, and groupKinds relies on the sprites
    // of the earlier calls.
    buildRoom();
    buildDirt();
    buildPopups();
    buildTools();
    groupKinds();
    buildMakeover();
    buildProgressBar(vip ? kBarHomeVip : kBarHomeDeluxe, vip ? kBarPark : -kBarPark);
    buildHitBox();
    hitBox->setPosition(kHitBoxPlace);
    hitBox->setScale(kHitBoxScale);
    viewScale(this);
    listenForTouches();
    listenForKeys();

    // With no placement, or one without a stem, the two file names stay empty. A stem gives a pair
    // of names that differ in their ending, .json and .atlas.
    const GuestPlacement* lead = leadPlacement(kCast, whichlevelSelect, charcterSelction);
    if (lead && lead->stem) {
        guestSkeletonFile[1] = std::string(lead->stem) + ".json";
        guestAtlasFile[1] = std::string(lead->stem) + ".atlas";
    }
    leadActor = createGuest(*this, lead);

    wishBubble = steps::addSprite(this, "character_pop_1.png", kBubblePlace, 0);
    wishBubble->setScale(0.f);

    phaseOrder = eng::randomInt(1, 2);
    // Keeps onTouchBegan from reaching cleaningPickUp until the lock is back at 0. Makeover and
    // wish taps do not look at it.
    touchLock = 1;
    if (phaseOrder == 1) {
        scheduleOnce(&RoomCleaningView::random_Screen_Object_Show, 0.f);
    } else {
        // The dirt draw is not started on this path, so the dirt sprites stay hidden and the room
        // opens straight on the makeover.
        makeoverOn = true;
        Show_Change_Item_Hint();
    }
    return true;
}

// --- touch dispatch ---

bool RoomCleaningView::onTouchBegan(const eng::Touch&) {
    // The blocks are not exclusive: the result of cleaningPickUp is ignored and wishTap sees every
    // touch.
    if (touchLock == 0) cleaningPickUp();
    // A tap that makeoverTap accepts is not offered to the thumbnails, so one touch cannot both
    // choose a furnishing and pick for it. While makeoverOn is false makeoverTap is skipped, yet
    // thumbnails that are ready can still be picked.
    if (!(makeoverOn && makeoverTap()) && thumbsReady == 1) thumbnailPick();
    wishTap();
    return true;
}
