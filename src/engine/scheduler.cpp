#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"

namespace eng {

struct Scheduler::Timer {
    Node* target = nullptr;
    CallbackKey key;
    std::function<void(float)> fn;
    Units interval = 0;
    Units remaining = 0;  // until the next firing
    Units period = 0;     // the time the next firing reports
    unsigned repeat = 0;  // firings after the first
    unsigned fired = 0;
    bool forever = false;
    bool dead = false;
    uint64_t frameAdded = 0;
    uint64_t seq = 0;
};

struct Scheduler::UpdateEntry {
    Node* target = nullptr;
    uint64_t activeFrom = 0;
    bool dead = false;
};

namespace {
Units unitsOf(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.f) return 0;
    return toUnits(seconds);
}
}  // namespace

Scheduler::Scheduler() {
    timers_.reserve(256);
    updates_.reserve(64);
    due_.reserve(256);
}

Scheduler::~Scheduler() = default;

void Scheduler::schedule(Node* target, const CallbackKey& key, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay) {
    if (!target || !fn) return;
    // A pending callback of the same key is restarted from now, never run twice: the old entry
    // dies (it may be the one running this very call) and a new one takes its place.
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            t->dead = true;
            dirty_ = true;
        }
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = unitsOf(interval);
    t->repeat = repeat;
    t->forever = repeat == Node::kRepeatForever;
    t->remaining = delay < 0.f ? t->interval : unitsOf(delay);
    t->period = t->remaining;
    t->frameAdded = Director::instance().frameCount();
    t->seq = nextSeq_++;
    timers_.push_back(std::move(t));
    compact();
}

void Scheduler::unschedule(Node* target, const CallbackKey& key) {
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            t->dead = true;
            dirty_ = true;
        }
    }
    compact();
}

void Scheduler::unscheduleAllFor(Node* target) {
    for (auto& t : timers_) {
        if (!t->dead && t->target == target) {
            t->dead = true;
            dirty_ = true;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const Node* target, const CallbackKey& key) const {
    for (const auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) return true;
    }
    return false;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    for (const UpdateEntry& u : updates_) {
        if (!u.dead && u.target == target) return;
    }
    const Director& d = Director::instance();
    // Switched on while the frame's input is handled, it runs in this frame's update already.
    const uint64_t now = d.frameCount();
    const uint64_t from = d.framePhase() == Director::FramePhase::Input ? now : now + 1;
    updates_.push_back(UpdateEntry{target, from, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& u : updates_) {
        if (!u.dead && u.target == target) {
            u.dead = true;
            dirty_ = true;
        }
    }
    compact();
}

void Scheduler::updatePerFrame(Units dt, uint64_t frame, const std::function<bool()>& shouldStop) {
    ++busy_;
    const float seconds = static_cast<float>(toSeconds(dt));
    // By index, over the entries present at the start: callbacks may switch others on or off.
    const size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        if (updates_[i].dead || updates_[i].activeFrom > frame) continue;
        Node* target = updates_[i].target;
        if (!target->isRunning()) continue;
        target->update(seconds);
        if (shouldStop && shouldStop()) break;
    }
    --busy_;
    compact();
}

void Scheduler::updateTimers(Units dt, uint64_t frame, const std::function<bool()>& shouldStop) {
    ++busy_;
    due_.clear();
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->frameAdded >= frame || !t->target->isRunning()) continue;
        t->remaining -= dt;
        if (t->remaining <= 0) due_.push_back(t);
    }
    // The one that fell due earliest first; ties in the order of scheduling.
    std::sort(due_.begin(), due_.end(), [](const Timer* a, const Timer* b) {
        if (a->remaining != b->remaining) return a->remaining < b->remaining;
        return a->seq < b->seq;
    });
    for (Timer* t : due_) {
        // An earlier callback of this frame may have cancelled it or taken its node away.
        if (t->dead || !t->target->isRunning()) continue;
        const float elapsed = static_cast<float>(toSeconds(t->period));
        if (!t->forever && t->fired >= t->repeat) {
            t->dead = true;
            dirty_ = true;
        } else {
            ++t->fired;
            // Falling due late within a frame does not shift the next firing; a sub-frame
            // interval fires once a frame.
            t->remaining = std::max<Units>(t->remaining + t->interval, 0);
            t->period = t->interval;
        }
        t->fn(elapsed);
        if (shouldStop && shouldStop()) break;
    }
    due_.clear();
    --busy_;
    compact();
}

size_t Scheduler::pendingCount() const {
    size_t n = 0;
    for (const auto& t : timers_) n += t->dead ? 0 : 1;
    return n;
}

void Scheduler::clear() {
    for (auto& t : timers_) t->dead = true;
    for (UpdateEntry& u : updates_) u.dead = true;
    dirty_ = true;
    compact();
}

void Scheduler::compact() {
    // A timer is never destroyed while its callback may be running.
    if (busy_ > 0 || !dirty_) return;
    dirty_ = false;
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->dead; });
    std::erase_if(updates_, [](const UpdateEntry& u) { return u.dead; });
}

}  // namespace eng
