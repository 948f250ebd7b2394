// The action manager: runs the actions of every node, in the order they were started.
#include <algorithm>
#include <utility>

#include "engine/action.h"
#include "engine/action_internal.h"
#include "engine/director.h"
#include "engine/node.h"

namespace eng {

using detail::stopIfRunning;

struct ActionManager::Entry : detail::Standing {
    std::unique_ptr<Action> action;
    uint64_t frameAdded = 0;
};

namespace {
constexpr auto canRun = [](const Node& n) { return n.isRunning() && !n.actionsPaused(); };
}  // namespace

ActionManager::ActionManager() : entries_(Node::Waiting::Actions) {}
ActionManager::~ActionManager() = default;

Action* ActionManager::add(Node* target, std::unique_ptr<Action> action) {
    if (!target || !action) return nullptr;
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->seq = nextSeq_++;
    e->frameAdded = Director::instance().frameCount();
    Action* raw = action.get();
    e->action = std::move(action);
    entries_.add(std::move(e));
    target->adjustRunningActions(1);
    ++busy_;
    raw->startWithTarget(target);
    --busy_;
    compact();
    return raw;
}

void ActionManager::kill(Entry& e) {
    if (e.dead) return;
    entries_.markDead(e);
    e.target->adjustRunningActions(-1);
    ++busy_;
    stopIfRunning(e.action.get());
    --busy_;
}

void ActionManager::remove(const Node* target, const Action* action) {
    if (!action) return;
    entries_.visitOf(target, [this, action](std::unique_ptr<Entry>& e) {
        if (e->action.get() != action) return false;
        kill(*e);
        return true;
    });
    compact();
}

void ActionManager::removeByTag(Node* target, int tag) {
    entries_.visitOf(target, [this, tag](std::unique_ptr<Entry>& e) {
        if (e->action->getTag() != tag) return false;
        kill(*e);
        return true;
    });
    compact();
}

void ActionManager::removeAllFor(Node* target) {
    // A stop hook may start or stop actions of its own; those started are stopped too.
    if (target->getNumberOfRunningActions() == 0) return;
    entries_.visitOf(target, [this](std::unique_ptr<Entry>& e) {
        kill(*e);
        return false;
    });
    compact();
}

void ActionManager::dropAllFor(const Node* target) {
    if (target->getNumberOfRunningActions() == 0) return;
    entries_.visitOf(target, [this](std::unique_ptr<Entry>& e) {
        entries_.markDead(*e);
        return false;
    });
    compact();
}

void ActionManager::update(Units dt, uint64_t frame, const std::function<bool()>& shouldStop) {
    ++busy_;
    // The actions there at the start, in the order they were started; those started on the way
    // wait for the next frame.
    entries_.walk(canRun, [&](std::unique_ptr<Entry>& entry) {
        Entry* e = entry.get();
        if (e->frameAdded >= frame) return true;
        Action* a = e->action.get();
        a->advance(dt);
        if (!e->dead && a->isDone()) kill(*e);
        return !(shouldStop && shouldStop());
    });
    --busy_;
    compact();
}

size_t ActionManager::size() const {
    return entries_.living();
}

void ActionManager::clear() {
    entries_.visitAll([this](std::unique_ptr<Entry>& e) {
        kill(*e);
        return false;
    });
    compact();
}

void ActionManager::compact() {
    // Nothing is destroyed while an action or a stop hook may still be running.
    if (busy_ > 0) return;
    entries_.compact(canRun);
}

}  // namespace eng
