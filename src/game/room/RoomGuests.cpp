// The guests' walk-in after the makeover and the chain of wishes: each tapped bubble asks for an
// interstitial and opens the next activity over the room.
#include <limits>
#include <string>

#include "engine/action.h"
#include "engine/assets.h"
#include "engine/director.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/arrival/GuestParty.h"
#include "game/breakfast/FoodView1.h"
#include "game/breakfast/FoodView2.h"
#include "game/breakfast/FoodView3.h"
#include "game/campfire/CampFireView.h"
#include "game/fixtures/AcReparing_View.h"
#include "game/fixtures/Aquarium_view.h"
#include "game/fixtures/Bathtub_view.h"
#include "game/fixtures/Wash_Basin_view.h"
#include "game/laundry/LaundryView.h"
#include "game/pool/Swimming_Pool.h"
#include "game/room/RoomCleaningView.h"
#include "game/room/RoomTables.h"
#include "game/services/GameState.h"
#include "game/services/SceneSteps.h"
#include "game/services/Velmora.h"

using namespace room;
using steps::hit;
using steps::play;
using steps::runAfter;

namespace {

// Wish n opens activity n; the room knows each only by its factory.
using Factory = std::unique_ptr<eng::Scene> (*)();
// Indexed by poprandom - 1, so the order has to agree with the bubble pictures: whatever
// character_pop_4.png asks for must be the fourth entry.
constexpr Factory kWishes[10] = {
    &FoodView2::createScene,       &Aquarium_view::createScene, &FoodView1::createScene,
    &AcReparing_View::createScene, &Swimming_Pool::createScene, &LaundryView::createScene,
    &Bathtub_view::createScene,    &FoodView3::createScene,     &Wash_Basin_view::createScene,
    &CampFireView::createScene,
};

// Records the two file names under the member's number before adding the guest. A missing row or
// stem leaves the names as they were, and the row is still handed on to addGuest.
eng::SkeletonActor* addMember(RoomCleaningView& room, int index, const GuestPlacement* row) {
    if (row && row->stem) {
        room.guestSkeletonFile[index] = std::string(row->stem) + ".json";
        room.guestAtlasFile[index] = std::string(row->stem) + ".atlas";
    }
    return addGuest(room, row, kCast.walkSeconds);
}

}  // namespace

// Called once per thumbnail chosen. An item already changed is not made tappable again, so four
// calls mean four different items, and testing for exactly 4 starts the finale once.
void RoomCleaningView::Check_View_Done() {
    ++itemsChanged;
    if (itemsChanged != 4) return;
    makeoverOn = false;
    // The lead may be absent, and the wishes below start all the same.
    if (leadActor) walkIn(*leadActor, kLeadWalkDelay, kLeadWalk, kCast.walkSeconds);
    if (whichlevelSelect == kCouplePackage)
        runAfter(this, kCompanionsAfter, [this] { CoupleCreate(); });
    if (whichlevelSelect == kFamilyPackage)
        runAfter(this, kCompanionsAfter, [this] { FamilyCreate(); });
    // Five seconds let the walks end first. The last is the mother's: 1 s until FamilyCreate, 1 s
    // of her own delay and 3 s of walking.
    runAfter(this, kFirstWishAfter, [this] { viewplus(); });
}

// The package is tested again because this runs from a timer or by a direct call, not only behind
// the caller's test.
void RoomCleaningView::CoupleCreate() {
    if (whichlevelSelect != kCouplePackage) return;
    int variant = CoupleVar;  // read, never drawn here
    partnerActor = addMember(*this, 2, partnerPlacement(kCast, charcterSelction, variant));
}

// The numbers 2, 3 and 4 are the slots of the file names. The daughter takes slot 2 and
// partnerActor, which the partner uses in the couple package, so only one of the two casts may be
// added.
void RoomCleaningView::FamilyCreate() {
    if (whichlevelSelect != kFamilyPackage) return;
    int variant = CoupleVar;
    partnerActor = addMember(*this, 2, daughterPlacement(kCast, charcterSelction));
    sonActor = addMember(*this, 3, &kCast.son);
    motherActor = addMember(*this, 4, motherPlacement(kCast, charcterSelction, variant));
}

void RoomCleaningView::viewplus() {
    wishBubble->setScale(0.f);
    wishBubble->setOpacity(255);
    // Past ten wishes nothing opens: the count only has to stop short of overflowing.
    if (poprandom < std::numeric_limits<int>::max()) ++poprandom;
    // The new picture shows through the first one's rectangle.
    const std::string picture = "character_pop_" + std::to_string(poprandom) + ".png";
    // Past the last bubble picture the number has none: a placeholder of the first one's size.
    wishBubble->setTexture(
        eng::TextureCache::instance().addImage(picture, wishBubble->getTextureRect().size));
    wishBubble->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.f),
        eng::Spawn::create(eng::ScaleTo::create(kBubbleGrows, 1.f),
                           eng::CallFunc::create([] { play("pop_up_open.mp3"); }))));
}

// A tap counts only on a bubble that is fully grown and not yet used. During the half second of
// growing the scale is not exactly 1, so an early tap is ignored.
void RoomCleaningView::wishTap() {
    if (!hit(wishBubble, touchPoint) || wishBubble->getScaleX() != 1.f ||
        wishBubble->getScaleY() != 1.f || wishBubble->getOpacity() != 255) {
        return;
    }
    wishBubble->setOpacity(254);
    play("tapbutton.mp3");
    // Guards the index into kWishes: 1 opens entry 0 and 10 opens entry 9, while a number outside
    // that range opens nothing. The next bubble is scheduled either way.
    if (poprandom >= 1 && poprandom <= 10) {
        Velmora::showInterstitialAds();
        eng::Director::instance().pushScene(kWishes[poprandom - 1]);
    }
    runAfter(this, kNextWishAfter, [this] { viewplus(); });
}
