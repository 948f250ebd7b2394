#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"

namespace eng {

struct Scheduler::Timer : detail::Standing {
    CallbackKey key;
    std::function<void(float)> fn;
    Units interval = 0;
    Units remaining = 0;  // until the next firing
    Units period = 0;     // the time the next firing reports
    unsigned repeat = 0;  // firings after the first
    unsigned fired = 0;
    bool forever = false;
    uint64_t frameAdded = 0;
};

namespace {
Units unitsOf(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.f) return 0;
    return toUnits(seconds);
}
constexpr auto canRun = [](const Node& n) { return n.isRunning(); };
constexpr auto canRunUpdate = [](const Node& n) { return n.isRunning() && !n.updatePaused(); };

}  // namespace

Scheduler::Scheduler() : timers_(Node::Waiting::Callbacks), updates_(Node::Waiting::Callbacks) {
    due_.reserve(256);
}

Scheduler::~Scheduler() = default;

void Scheduler::wake() {
    timers_.wake();
    updates_.wake();
}

void Scheduler::schedule(Node* target, const CallbackKey& key, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay) {
    if (!target || !fn) return;
    // A pending callback of the same key is restarted from now, never run twice: the old entry
    // dies (it may be the one running this very call) and a new one takes its place.
    timers_.visitOf(target, [this, &key](std::unique_ptr<Timer>& t) {
        if (t->key == key) timers_.markDead(*t);
        return false;
    });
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
    timers_.add(std::move(t));
    compact();
}

void Scheduler::unschedule(Node* target, const CallbackKey& key) {
    timers_.visitOf(target, [this, &key](std::unique_ptr<Timer>& t) {
        if (t->key == key) timers_.markDead(*t);
        return false;
    });
    compact();
}

void Scheduler::unscheduleAllFor(Node* target) {
    timers_.visitOf(target, [this](std::unique_ptr<Timer>& t) {
        timers_.markDead(*t);
        return false;
    });
    compact();
}

bool Scheduler::isScheduled(const Node* target, const CallbackKey& key) const {
    return timers_.anyOf(target, [&key](const std::unique_ptr<Timer>& t) { return t->key == key; });
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    if (updates_.anyOf(target, [](const UpdateEntry&) { return true; })) return;
    const Director& d = Director::instance();
    // Switched on while the frame's input is handled, it runs in this frame's update already.
    const uint64_t now = d.frameCount();
    UpdateEntry u;
    u.target = target;
    u.seq = nextSeq_++;
    u.activeFrom = d.framePhase() == Director::FramePhase::Input ? now : now + 1;
    updates_.add(u);
}

void Scheduler::unscheduleUpdate(Node* target) {
    updates_.visitOf(target, [this](UpdateEntry& u) {
        updates_.markDead(u);
        return false;
    });
    compact();
}

void Scheduler::updatePerFrame(Units dt, uint64_t frame, const std::function<bool()>& shouldStop) {
    ++busy_;
    const float seconds = static_cast<float>(toSeconds(dt));
    // Over the callbacks switched on before the start: callbacks may switch others on or off.
    updates_.walk(canRunUpdate, [&](UpdateEntry& u) {
        if (u.activeFrom > frame) return true;
        u.target->update(seconds);
        return !(shouldStop && shouldStop());
    });
    --busy_;
    compact();
}

void Scheduler::updateTimers(Units dt, uint64_t frame, const std::function<bool()>& shouldStop) {
    ++busy_;
    due_.clear();
    timers_.walk(canRun, [&](std::unique_ptr<Timer>& entry) {
        Timer* t = entry.get();
        if (t->frameAdded >= frame) return true;
        t->remaining -= dt;
        if (t->remaining <= 0) due_.push_back(t);
        return true;
    });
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
            timers_.markDead(*t);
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
    return timers_.living();
}

void Scheduler::clear() {
    timers_.visitAll([this](std::unique_ptr<Timer>& t) {
        timers_.markDead(*t);
        return false;
    });
    updates_.visitAll([this](UpdateEntry& u) {
        updates_.markDead(u);
        return false;
    });
    compact();
}

void Scheduler::compact() {
    // A timer is never destroyed while its callback may be running.
    if (busy_ > 0) return;
    timers_.compact(canRun);
    updates_.compact(canRunUpdate);
}

}  // namespace eng
