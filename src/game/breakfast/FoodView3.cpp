#include "game/breakfast/FoodView3.h"

#include "engine/director.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"

std::unique_ptr<eng::Scene> FoodView3::createScene() {
    return makeScreenScene<FoodView3>();
}

bool FoodView3::init() {
    return initStandIn(
        {"FoodView3", &Hand_Food3_View, &coin_Food3_View, 51, {755.f, 704.f}, {855.f, 704.f}});
}

void FoodView3::onStandInTap() {
    FoodViewCmplt[1] = 1;
    eng::Director::instance().popScene();
}
