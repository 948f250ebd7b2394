#include "game/room/RoomCleaningView.h"

#include "engine/director.h"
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
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"
#include "game/services/Velmora.h"

namespace {
// Wish n opens activity n.
using Factory = std::unique_ptr<eng::Scene> (*)();
constexpr Factory kWishes[10] = {
    &FoodView2::createScene,       &Aquarium_view::createScene, &FoodView1::createScene,
    &AcReparing_View::createScene, &Swimming_Pool::createScene, &LaundryView::createScene,
    &Bathtub_view::createScene,    &FoodView3::createScene,     &Wash_Basin_view::createScene,
    &CampFireView::createScene,
};
}  // namespace

std::unique_ptr<eng::Scene> RoomCleaningView::createScene() {
    return makeScreenScene<RoomCleaningView>();
}

bool RoomCleaningView::init() {
    const bool vip = Which_bed == 3 || Which_bed == 4;
    const eng::Vec2 level = vip ? eng::Vec2{55.f, 620.f} : eng::Vec2{978.f, 620.f};
    const eng::Vec2 more = vip ? eng::Vec2{55.f, 700.f} : eng::Vec2{978.f, 700.f};
    return initStandIn({"RoomCleaningView", &Hand_RoomCleaningView_View,
                        &coin_RoomCleaningView_View, 10, level, more, false});
}

void RoomCleaningView::onStandInTap() {
    if (eng::Director::instance().isSceneChangePending()) return;
    ++poprandom;
    if (poprandom < 1 || poprandom > 10) return;
    Velmora::showInterstitialAds();
    eng::Director::instance().pushScene(kWishes[poprandom - 1]);
}
