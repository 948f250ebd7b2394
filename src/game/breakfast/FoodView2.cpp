#include "game/breakfast/FoodView2.h"

#include "engine/director.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"

std::unique_ptr<eng::Scene> FoodView2::createScene() {
    return makeScreenScene<FoodView2>();
}

bool FoodView2::init() {
    return initStandIn(
        {"FoodView2", &Hand_Food2_View, &coin_Food2_View, 51, {755.f, 704.f}, {855.f, 704.f}});
}

void FoodView2::onStandInTap() {
    FoodViewCmplt[1] = 1;
    eng::Director::instance().popScene();
}
