#include "game/services/BannerFit.h"

#include "engine/action.h"
#include "engine/node.h"
#include "game/services/GameState.h"
#include "game/services/Velmora.h"

void GetBannerHeight(eng::Node* node) {
    if (node->getScaleY() != 1.0f) return;
    node->setAnchorPoint({0.5f, 0.f});
    const int h = Velmora::getBannerHeight();
    // The height comes from outside: anything but a strip inside the screen is no banner yet.
    if (h <= 0 || static_cast<float>(h) >= Device_Resosultion_Height) return;
    node->setScaleY(node->getScaleY() - static_cast<float>(h) / Device_Resosultion_Height);
}

void viewScale(eng::Node* node) {
    GetBannerHeight(node);
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(1.0f), eng::CallFunc::create([node] { GetBannerHeight(node); }))));
}
