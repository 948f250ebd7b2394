#include "game/breakfast/FoodCharacterView.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"
#include "game/services/coin_panal.h"

std::unique_ptr<eng::Scene> FoodCharacterView::createScene() {
    return makeScreenScene<FoodCharacterView>();
}

bool FoodCharacterView::init() {
    return initStandIn({"FoodCharacterView",
                        &Hand_FoodThinking_View,
                        &coin_FoodThinking_View,
                        51,
                        {50.f, 680.f},
                        {50.f, 580.f}});
}

void FoodCharacterView::onStandInTap() {
    // Breakfast is complete: NEXT comes on screen.
    coin_FoodThinking_View->NextButton->setPosition(50.f, 480.f);
}
