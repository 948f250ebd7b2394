#include "game/pool/Swimming_Pool.h"

#include "engine/director.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"

std::unique_ptr<eng::Scene> Swimming_Pool::createScene() {
    return makeScreenScene<Swimming_Pool>();
}

bool Swimming_Pool::init() {
    return initStandIn({"Swimming_Pool",
                        &Hand_Swimming_Pool,
                        &Coin_Swimming_Pool,
                        51,
                        {47.774467f, 716.4005f},
                        {47.774467f, 616.4005f}});
}

void Swimming_Pool::onStandInTap() {
    eng::Director::instance().popScene();
}
