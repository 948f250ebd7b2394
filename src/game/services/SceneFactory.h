// Every screen is reached through a factory like this one: a new scene holding a new instance of
// the screen, or an empty scene when the screen cannot be built.
#pragma once

#include <memory>

#include "engine/node.h"

template <class Screen>
std::unique_ptr<eng::Scene> makeScreenScene() {
    auto scene = eng::Scene::create();
    if (auto screen = Screen::create()) scene->addChild(std::move(screen));
    return scene;
}
