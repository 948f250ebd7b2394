// The action manager: runs the actions of every node, in the order they were started.
#include <algorithm>
#include <utility>

#include "engine/action.h"
#include "engine/action_internal.h"
#include "engine/director.h"
#include "engine/node.h"

namespace eng {

using detail::stopIfRunning;

// Runs actions from one list, in the order they were added, and takes them out in two steps:
// kill() or dropAllFor() only marks an entry dead, and compact() erases the marked ones once busy_
// is back at 0. busy_ is raised around starting, advancing and stopping an action, so those calls
// may add or remove actions while an outer loop still holds an Entry pointer. Entries live on the
// heap, so growth of the list does not move them.
struct ActionManager::Entry {
    Node* target = nullptr;
    std::unique_ptr<Action> action;
    uint64_t frameAdded = 0;
    bool dead = false;
};

ActionManager::ActionManager() {
    entries_.reserve(256);
}
ActionManager::~ActionManager() = default;

Action* ActionManager::add(Node* target, std::unique_ptr<Action> action) {
    if (!target || !action) return nullptr;
    auto e = std::make_unique<Entry>();
    e->target = target;
    // update() skips entries whose stamp is not below its frame: an action added in frame 7 first
    // advances in the update for frame 8.
    e->frameAdded = Director::instance().frameCount();
    Action* raw = action.get();
    e->action = std::move(action);
    entries_.push_back(std::move(e));
    // Counted before the start, so that a stop made from inside startWithTarget() takes off a
    // count already added.
    target->adjustRunningActions(1);
    ++busy_;
    raw->startWithTarget(target);
    --busy_;
    compact();
    return raw;
}

// The entry is marked dead before the stop hook runs, so a hook that removes the same action again
// finds nothing to do.
void ActionManager::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    e.target->adjustRunningActions(-1);
    ++busy_;
    stopIfRunning(e.action.get());
    --busy_;
    dirty_ = true;
}

void ActionManager::remove(const Node* target, const Action* action) {
    if (!action) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && e.target == target && e.action.get() == action) {
            kill(e);
            break;
        }
    }
    compact();
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            kill(e);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllFor(Node* target) {
    // By index: a stop hook may start or stop actions of its own.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && e.target == target) kill(e);
    }
    compact();
}

// Unlike removeAllFor(), this runs no stop hooks and only compares the target pointer, so the node
// itself is never touched.
void ActionManager::dropAllFor(const Node* target) {
    for (auto& e : entries_) {
        if (!e->dead && e->target == target) {
            e->dead = true;
            dirty_ = true;
        }
    }
    compact();
}

void ActionManager::update(Units dt, uint64_t frame, const std::function<bool()>& shouldStop) {
    ++busy_;
    // The count is fixed here: actions appended during the pass wait for a later one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->frameAdded >= frame) continue;
        Node* t = e->target;
        if (!t->isRunning() || t->actionsPaused()) continue;
        Action* a = e->action.get();
        a->advance(dt);
        // The action may have been removed during its own advance(), so dead is checked again
        // before it is stopped.
        if (!e->dead && a->isDone()) kill(*e);
        if (shouldStop && shouldStop()) break;
    }
    --busy_;
    compact();
}

size_t ActionManager::size() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e->dead ? 0 : 1;
    return n;
}

void ActionManager::clear() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead) kill(e);
    }
    compact();
}

void ActionManager::compact() {
    // Nothing is destroyed while an action or a stop hook may still be running.
    if (busy_ > 0 || !dirty_) return;
    dirty_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

}  // namespace eng
