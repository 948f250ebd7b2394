// One-shot and repeating callbacks keyed by (target, key), and per-frame callbacks.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/node.h"
#include "engine/standby.h"

namespace eng {

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();

    // repeat: extra firings after the first (kRepeatForever for ever); delay < 0: the first
    // firing comes one interval after scheduling. Re-scheduling a pending key restarts it.
    void schedule(Node* target, const CallbackKey& key, std::function<void(float)> fn,
                  float interval, unsigned repeat, float delay);
    void unschedule(Node* target, const CallbackKey& key);
    void unscheduleAllFor(Node* target);
    bool isScheduled(const Node* target, const CallbackKey& key) const;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    // Per-frame callbacks in the order they were switched on, then the callbacks that fall due
    // in the order they fall due (ties in the order of scheduling). Stops as soon as
    // shouldStop() says so after a callback. Callbacks of a node that is not running, and the
    // per-frame callback of one whose update is paused, stand still and cost no time.
    void updatePerFrame(Units dt, uint64_t frame, const std::function<bool()>& shouldStop);
    void updateTimers(Units dt, uint64_t frame, const std::function<bool()>& shouldStop);

    size_t pendingCount() const;
    void clear();
    // A node with callbacks standing still runs again (the node tells).
    void wake();

  private:
    struct Timer;
    struct UpdateEntry : detail::Standing {
        uint64_t activeFrom = 0;
    };
    detail::StandbyList<std::unique_ptr<Timer>> timers_;
    detail::StandbyList<UpdateEntry> updates_;
    std::vector<Timer*> due_;  // reused every frame
    uint64_t nextSeq_ = 0;
    int busy_ = 0;  // > 0 while callbacks run: entries are only marked dead
    void compact();
};

}  // namespace eng
