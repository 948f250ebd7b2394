/*
 * Turns small timed gestures into engine actions and ties item dragging to the state of the owning
 * view. Both slide entry points build a move and pass it to one chain builder, which puts delay,
 * sound, hold and call-back around it. In a drag, pickItem must run before the item moves, because
 * it stores the position that returnItem later reads from toolHome.
 */
#include "game/services/SceneShapes.h"

#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "game/services/ActivityView.h"
#include "game/services/Hand_Indication.h"

namespace steps {
namespace {

constexpr eng::Vec2 kCelebrationAt{512.f, 1024.f};
constexpr int kCelebrationDepth = 22;

struct ScaleStep {
    float x, y;
};
// ScaleTo sets absolute scales, so the squash ends at (1, 1) whatever scale the node had before;
// the whole run takes 0.6 s.
constexpr ScaleStep kSquash[] = {{0.8f, 1.f},  {1.f, 0.8f}, {1.f, 1.f},
                                 {1.1f, 0.9f}, {0.9f, 1.f}, {1.f, 1.f}};
constexpr float kSquashStep = 0.1f;

void play(const char* file) {
    eng::Audio::instance().playEffect(file);
}

eng::Action* slide(eng::Node* node, std::unique_ptr<eng::ActionInterval> move, Slide how) {
    std::vector<std::unique_ptr<eng::FiniteTimeAction>> chain;
    // A zero delay adds no step. With delay 0.5, time 0.2 and hold 0.3, the move runs from 0.5 to
    // 0.7 s and then is called at 1.0 s.
    if (how.delay > 0.f) chain.push_back(eng::DelayTime::create(how.delay));
    if (how.sound) chain.push_back(eng::CallFunc::create([] { play("Entry_SFX_1.mp3"); }));
    if (how.eased) {
        chain.push_back(eng::easeBackOut(std::move(move)));
    } else {
        chain.push_back(std::move(move));
    }
    if (how.hold > 0.f) chain.push_back(eng::DelayTime::create(how.hold));
    if (how.then) chain.push_back(eng::CallFunc::create(std::move(how.then)));
    return node->runAction(eng::Sequence::create(std::move(chain)));
}

std::unique_ptr<eng::ActionInterval> moveBack(eng::Vec2 to, Back ease) {
    auto move = eng::MoveTo::create(kReturnTime, to);
    if (ease == Back::BackIn) return eng::easeBackIn(std::move(move));
    return move;
}

}  // namespace

eng::Action* slideBy(eng::Node* node, eng::Vec2 by, Slide how) {
    // how.time may be read before or after how is moved: moving a Slide just copies its floats.
    return slide(node, eng::MoveBy::create(how.time, by), std::move(how));
}

eng::Action* slideTo(eng::Node* node, eng::Vec2 to, Slide how) {
    return slide(node, eng::MoveTo::create(how.time, to), std::move(how));
}

std::unique_ptr<eng::JumpBy> jumpInPlace(float time, float height, int jumps) {
    return eng::JumpBy::create(time, {0.f, 0.f}, height, jumps);
}

std::unique_ptr<eng::Sequence> squash() {
    std::vector<std::unique_ptr<eng::FiniteTimeAction>> chain;
    for (const ScaleStep& s : kSquash) chain.push_back(eng::ScaleTo::create(kSquashStep, s.x, s.y));
    return eng::Sequence::create(std::move(chain));
}

eng::ParticleSystem* celebrate(eng::Node* screen) {
    play("cheer.mp3");
    auto burst = eng::ParticleSystem::create("paperparticle.plist");
    burst->setPosition(kCelebrationAt);
    burst->setScale(1.f);
    return screen->addChild(std::move(burst), kCelebrationDepth);
}

void pickItem(ActivityView& view, eng::Node* item, const char* sound, bool hideHand) {
    play(sound);
    view.touchLock = 1;
    view.toolHome = item->getPosition();
    if (hideHand) view.hand_->HideHand();
}

bool reaches(const eng::Node* item, const eng::Rect& target) {
    return item->getBoundingBox().intersectsRect(target);
}

void returnItem(ActivityView& view, eng::Node* item, Back ease, std::function<void()> then) {
    play("return_tool.mp3");
    if (then) {
        item->runAction(
            eng::Sequence::create(moveBack(view.toolHome, ease), eng::CallFunc::create(then)));
    } else {
        item->runAction(moveBack(view.toolHome, ease));
    }
    // The timer runs on the view, not in the item's chain, and matches the 0.5 s return. If
    // touchmanage came earlier, an item could be picked up in mid-flight and toolHome would take
    // that point as its home.
    view.scheduleOnce(&ActivityView::touchmanage, kUnlockAfterRelease);
}

void returnAlong(eng::Node* node, eng::Vec2 to, Back ease) {
    node->runAction(moveBack(to, ease));
}

}  // namespace steps
