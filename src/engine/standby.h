// The lists of the action manager and the scheduler; not part of the engine's interface.
// Entries whose node stands still (a scene paused below the running one, paused actions) wait
// in a list of their own, so a frame walks only the entries that can run, however many scenes
// lie paused. They come back in their place, in order of starting, when their node runs again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/node.h"

namespace eng::detail {

// What every entry of these lists carries.
struct Standing {
    Node* target = nullptr;
    uint64_t seq = 0;  // order of starting
    bool dead = false;
    bool leaving = false;  // found standing still by the walk: moves aside when compacted
    bool aside = false;
};

// E is an entry by value or a unique_ptr to one.
template <class E>
Standing& standing(E& e) {
    if constexpr (requires { *e; }) {
        return *e;
    } else {
        return e;
    }
}
template <class E>
const Standing& standing(const E& e) {
    if constexpr (requires { *e; }) {
        return *e;
    } else {
        return e;
    }
}

template <class E>
class StandbyList {
  public:
    explicit StandbyList(Node::Waiting which) : which_(which) {
        live_.reserve(256);
        aside_.reserve(256);
    }

    // A new entry: its seq must be above every other's.
    void add(E e) { live_.push_back(std::move(e)); }

    // A node with entries aside can run again: they come back at the next walk.
    void wake() { waking_ = true; }

    void markDead(Standing& s) {
        s.dead = true;
        if (s.aside) {
            s.target->adjustWaiting(which_, -1);
            ++deadAside_;
        } else {
            dirty_ = true;
        }
    }

    // The living entries of target, in order of starting, until fn returns true; entries
    // added on the way are visited too.
    template <class Fn>
    void visitOf(const Node* target, Fn fn) {
        auto [j, end] = asideOf(target);
        for (size_t i = 0;;) {
            const bool haveLive = i < live_.size();
            if (!haveLive && j == end) return;
            const bool fromAside =
                j != end && (!haveLive || standing(aside_[j]).seq < standing(live_[i]).seq);
            E& e = fromAside ? aside_[j++] : live_[i++];
            const Standing& s = standing(e);
            if (!s.dead && s.target == target && fn(e)) return;
        }
    }

    // Every living entry, in order of starting, entries added on the way too; fn returns true
    // to stop. Those aside come back first (it is for clearing).
    template <class Fn>
    void visitAll(Fn fn) {
        const size_t before = live_.size();
        for (E& e : aside_) {
            Standing& s = standing(e);
            if (!s.dead) s.target->adjustWaiting(which_, -1);
            s.aside = false;
            live_.push_back(std::move(e));
        }
        aside_.clear();
        deadAside_ = 0;
        dirty_ = true;  // the dead among them
        mergeBack(before);
        for (size_t i = 0; i < live_.size(); ++i) {
            if (!standing(live_[i]).dead && fn(live_[i])) return;
        }
    }

    // Whether a living entry of target has pred.
    template <class Pred>
    bool anyOf(const Node* target, Pred pred) const {
        const auto has = [&](const E& e) {
            const Standing& s = standing(e);
            return !s.dead && s.target == target && pred(e);
        };
        const auto [from, to] = asideOf(target);
        return std::any_of(live_.begin(), live_.end(), has) ||
               std::any_of(aside_.begin() + static_cast<std::ptrdiff_t>(from),
                           aside_.begin() + static_cast<std::ptrdiff_t>(to), has);
    }

    // Steps the entries there at the start whose node can run (canRun), in order of starting;
    // step returns false to end the walk. An entry whose node stands still is put aside. A node
    // that can run again during the walk has its entries back in their place at once, so those
    // after the current one are stepped in this walk; entries added on the way wait for the next.
    template <class CanRun, class Step>
    void walk(CanRun canRun, Step step) {
        if (waking_) absorb(canRun);
        size_t end = live_.size();
        for (size_t i = 0; i < end;) {
            Standing& s = standing(live_[i]);
            if (s.dead || !canRun(*s.target)) {
                if (!s.dead && !s.leaving) {
                    s.leaving = true;
                    dirty_ = true;
                }
                ++i;
                continue;
            }
            if (s.leaving) s.leaving = false;
            const uint64_t seq = s.seq;
            // The step may add entries, which moves the list.
            if (!step(live_[i])) break;
            if (waking_) {
                // Those coming back were all there at the start.
                end += absorb(canRun);
                i = static_cast<size_t>(
                    std::upper_bound(live_.begin(), live_.end(), seq,
                                     [](uint64_t q, const E& e) { return q < standing(e).seq; }) -
                    live_.begin());
            } else {
                ++i;
            }
        }
    }

    // Erases the dead entries and puts aside those whose node still stands still; never while
    // an entry's callback may be running.
    template <class CanRun>
    void compact(CanRun canRun) {
        if (dirty_) {
            dirty_ = false;
            const size_t asideBefore = aside_.size();
            size_t keep = 0;
            for (size_t i = 0; i < live_.size(); ++i) {
                Standing& s = standing(live_[i]);
                if (s.dead) continue;
                if (s.leaving) {
                    s.leaving = false;
                    if (!canRun(*s.target)) {
                        s.aside = true;
                        s.target->adjustWaiting(which_, 1);
                        aside_.push_back(std::move(live_[i]));
                        continue;
                    }
                }
                if (keep != i) live_[keep] = std::move(live_[i]);
                ++keep;
            }
            live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(keep), live_.end());
            const auto mid = aside_.begin() + static_cast<std::ptrdiff_t>(asideBefore);
            std::sort(mid, aside_.end(), byTarget);
            std::inplace_merge(aside_.begin(), mid, aside_.end(), byTarget);
        }
        // The dead aside go once they are half of the list: a paused scene torn down node by
        // node then costs each node no pass over all.
        if (deadAside_ > 0 && deadAside_ * 2 >= aside_.size()) {
            deadAside_ = 0;
            std::erase_if(aside_, [](const E& e) { return standing(e).dead; });
        }
    }

    size_t living() const {
        const auto alive = [](const E& e) { return !standing(e).dead; };
        return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), alive) +
                                   std::count_if(aside_.begin(), aside_.end(), alive));
    }

  private:
    static bool bySeq(const E& a, const E& b) { return standing(a).seq < standing(b).seq; }
    // Aside, the entries of one node lie together, in order of starting.
    static bool byTarget(const E& a, const E& b) {
        const Standing& x = standing(a);
        const Standing& y = standing(b);
        if (x.target != y.target) return std::less<const Node*>()(x.target, y.target);
        return x.seq < y.seq;
    }

    // The index range of target's entries aside (dead ones of a node gone before may share
    // its address; they are skipped as dead).
    std::pair<size_t, size_t> asideOf(const Node* target) const {
        if (target->waiting(which_) == 0) return {0, 0};
        const auto lower = std::partition_point(aside_.begin(), aside_.end(), [target](const E& e) {
            return std::less<const Node*>()(standing(e).target, target);
        });
        const auto upper = std::partition_point(
            lower, aside_.end(), [target](const E& e) { return standing(e).target == target; });
        return {static_cast<size_t>(lower - aside_.begin()),
                static_cast<size_t>(upper - aside_.begin())};
    }

    // The entries from before on are put back in their place among the others.
    void mergeBack(size_t before) {
        const auto mid = live_.begin() + static_cast<std::ptrdiff_t>(before);
        std::sort(mid, live_.end(), bySeq);
        std::inplace_merge(live_.begin(), mid, live_.end(), bySeq);
    }

    // Brings back, in their place, the entries aside whose node can run again; how many came
    // back.
    template <class CanRun>
    size_t absorb(CanRun canRun) {
        waking_ = false;
        const size_t before = live_.size();
        size_t keep = 0;
        for (size_t i = 0; i < aside_.size(); ++i) {
            Standing& s = standing(aside_[i]);
            // The dead stay until compaction: one may belong to a callback still running.
            if (!s.dead && canRun(*s.target)) {
                s.aside = false;
                s.target->adjustWaiting(which_, -1);
                live_.push_back(std::move(aside_[i]));
                continue;
            }
            if (keep != i) aside_[keep] = std::move(aside_[i]);
            ++keep;
        }
        aside_.erase(aside_.begin() + static_cast<std::ptrdiff_t>(keep), aside_.end());
        if (live_.size() > before) mergeBack(before);
        return live_.size() - before;
    }

    Node::Waiting which_;
    std::vector<E> live_;   // in order of starting
    std::vector<E> aside_;  // by node, then in order of starting
    size_t deadAside_ = 0;
    bool dirty_ = false;  // dead or leaving entries in live_
    bool waking_ = false;
};

}  // namespace eng::detail
