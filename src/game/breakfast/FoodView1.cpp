#include "game/breakfast/FoodView1.h"

#include "engine/director.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"

std::unique_ptr<eng::Scene> FoodView1::createScene() {
    return makeScreenScene<FoodView1>();
}

bool FoodView1::init() {
    return initStandIn(
        {"FoodView1", &Hand_Food1_View, &coin_Food1_View, 51, {755.f, 704.f}, {855.f, 704.f}});
}

void FoodView1::onStandInTap() {
    FoodViewCmplt[1] = 1;
    eng::Director::instance().popScene();
}
