#include "game/room/DummyLevel.h"

#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/SceneFactory.h"
#include "game/services/StandInView.h"

std::unique_ptr<eng::Scene> DummyLevel::createScene() {
    return makeScreenScene<DummyLevel>();
}

bool DummyLevel::init() {
    if (!eng::Layer::init()) return false;
    auto label = eng::Label::createWithSystemFont("DummyLevel", "Arial", 40.f);
    label->setPosition(512.f, 384.f);
    nameLabel = addChild(std::move(label));
    auto touches = eng::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](const eng::Touch& t) {
        touchPoint = convertToNodeSpace(t.getLocation());
        if (StandInView::kTapZone.containsPoint(touchPoint)) {
            eng::Director::instance().replaceScene(&RoomCleaningView::createScene);
        }
        return true;
    };
    addTouchListener(std::move(touches));
    return true;
}
