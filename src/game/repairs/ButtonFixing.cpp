#include "game/repairs/ButtonFixing.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"
#include "game/services/coin_panal.h"

std::unique_ptr<eng::Scene> ButtonFixing::createScene() {
    return makeScreenScene<ButtonFixing>();
}

bool ButtonFixing::init() {
    return initStandIn({"ButtonFixing",
                        &Hand_ButtonFixing,
                        &Coin_ButtonFixing,
                        51,
                        {47.774467f, 716.4005f},
                        {47.774467f, 616.4005f}});
}

void ButtonFixing::onStandInTap() {
    scheduleOnce([this](float) { coin_->NextButton->setPosition(kNextPlace); }, kNextComes,
                 "ButtonFixing.next");
    scheduleOnce([](float) { eng::Director::instance().popScene(); }, kPops, "ButtonFixing.pop");
}
