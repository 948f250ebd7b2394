// Small steps the screens share when they build their layout and time their steps.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace steps {

// fn runs on node delay seconds from the next frame on, and not at all once node has gone.
inline void runAfter(eng::Node* node, float delay, std::function<void()> fn) {
    node->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(std::move(fn))));
}

inline eng::Sprite* addSprite(eng::Node* parent, const std::string& picture, eng::Vec2 at, int z) {
    auto sprite = eng::Sprite::create(picture);
    sprite->setPosition(at);
    return parent->addChild(std::move(sprite), z);
}

// A picture's name with its numbers put in: numbered("VTQ_IV_Fold_cloth_%d_use_%d.png", 3, 2).
template <class... Numbers>
std::string numbered(const char* pattern, Numbers... numbers) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, numbers...);
    return name;
}

inline void play(const char* file) {
    eng::Audio::instance().playEffect(file);
}

// A tap on a sprite is a point in its box; a drop is two boxes that meet.
inline bool hit(const eng::Node* node, eng::Vec2 p) {
    return node->getBoundingBox().containsPoint(p);
}
inline bool meets(const eng::Node* a, const eng::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

}  // namespace steps
