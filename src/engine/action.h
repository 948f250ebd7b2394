// Timed actions. Times are whole clock units; an action started during a frame counts time from
// the next frame's update. Every action ends exactly on its end value.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/geometry.h"
#include "engine/standby.h"

namespace eng {

class Node;

class Action {
  public:
    virtual ~Action();
    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual std::unique_ptr<Action> clone() const = 0;

    // Start hook: called when the node starts running it, or when the enclosing sequence
    // reaches it.
    virtual void startWithTarget(Node* target) {
        target_ = target;
        started_ = true;
        stopped_ = false;
    }
    // Stop hook: called once, when its time is over, when the node's actions are stopped or
    // when the node is discarded.
    virtual void stop() { stopped_ = true; }
    // Advances by dt; returns the part of dt that was left over after the action ended (0
    // while it still runs).
    virtual Units advance(Units dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    bool started() const { return started_; }
    bool stopped() const { return stopped_; }

  protected:
    Node* target_ = nullptr;

  private:
    int tag_ = -1;
    bool started_ = false;
    bool stopped_ = false;
};

// An action with a duration (instant actions have duration 0).
class FiniteTimeAction : public Action {
  public:
    Units durationUnits() const { return duration_; }
    float getDuration() const { return static_cast<float>(toSeconds(duration_)); }
    std::unique_ptr<FiniteTimeAction> cloneFinite() const;
    // Reverse where it makes sense; by default a clone.
    virtual std::unique_ptr<FiniteTimeAction> reverse() const { return cloneFinite(); }

  protected:
    // Returns false for a negative or non-finite duration.
    bool initWithDuration(float seconds);
    // Every create() goes through here: fill sets the parameters; a negative or non-finite
    // duration makes no action. A clone is a create() with the same parameters.
    template <class T, class Fill>
    static std::unique_ptr<T> make(float seconds, Fill fill) {
        auto a = std::make_unique<T>();
        fill(*a);
        FiniteTimeAction& timed = *a;
        if (!timed.initWithDuration(seconds)) return nullptr;
        return a;
    }
    Units duration_ = 0;
};

// Base of the timed actions: update(t) is called with t from 0 to 1 (exactly 1 at the end).
// An easing may carry t below 0 or beyond 1 on the way; only t == 1 snaps to the end value.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        elapsed_ = 0;
        done_ = false;
    }
    Units advance(Units dt) override;
    bool isDone() const override { return done_; }
    virtual void update(float t) { (void)t; }
    Units elapsedUnits() const { return elapsed_; }

  private:
    Units elapsed_ = 0;
    bool done_ = false;
};

// Base of the instant actions: one update(1) on their first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    Units advance(Units dt) override;
    bool isDone() const override { return done_; }
    virtual void execute() = 0;

  private:
    bool done_ = false;
};

// Moves and jumps are stackable: each applies its change since its last step, so two position
// actions on one node, or an action and a drag, add up. A kind only gives its offset from the
// start at a time (Kind::offsetAt, before the end); one with an end point ends exactly on it
// (plus what others moved the node by).
template <class Kind>
class PositionAction : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void update(float t) final;

  protected:
    void setEnd(Vec2 end) {
        end_ = end;
        hasEnd_ = true;
    }
    Vec2 delta_;  // with an end point: set when it starts
    Vec2 end_;
    bool hasEnd_ = false;

  private:
    Vec2 start_;
    Vec2 previous_;
    Vec2 drift_;  // what others moved the node by since the start
};

class MoveBy : public PositionAction<MoveBy> {
  public:
    static std::unique_ptr<MoveBy> create(float duration, Vec2 delta);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;
    Vec2 offsetAt(float t) const { return delta_ * t; }
};

class MoveTo : public MoveBy {
  public:
    static std::unique_ptr<MoveTo> create(float duration, Vec2 end);
    std::unique_ptr<Action> clone() const override;
};

class JumpBy : public PositionAction<JumpBy> {
  public:
    // 0 jumps is a straight line.
    static std::unique_ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;
    Vec2 offsetAt(float t) const;

  protected:
    float height_ = 0.f;
    int jumps_ = 0;
};

class JumpTo : public JumpBy {
  public:
    static std::unique_ptr<JumpTo> create(float duration, Vec2 end, float height, int jumps);
    std::unique_ptr<Action> clone() const override;
};

class ScaleTo : public ActionInterval {
  public:
    static std::unique_ptr<ScaleTo> create(float duration, float s);
    static std::unique_ptr<ScaleTo> create(float duration, float sx, float sy);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float endX_ = 1.f, endY_ = 1.f;
    float startX_ = 1.f, startY_ = 1.f;
};

class ScaleBy : public ScaleTo {
  public:
    static std::unique_ptr<ScaleBy> create(float duration, float s);
    static std::unique_ptr<ScaleBy> create(float duration, float sx, float sy);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    float byX_ = 1.f, byY_ = 1.f;
};

// Turns the shorter way: a rotate-to -360 from 0 does not turn.
class RotateTo : public ActionInterval {
  public:
    static std::unique_ptr<RotateTo> create(float duration, float degrees);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float end_ = 0.f;
    float start_ = 0.f;
    float diff_ = 0.f;
};

class RotateBy : public ActionInterval {
  public:
    static std::unique_ptr<RotateBy> create(float duration, float degrees);
    std::unique_ptr<Action> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float by_ = 0.f;
    float start_ = 0.f;
};

class FadeTo : public ActionInterval {
  public:
    static std::unique_ptr<FadeTo> create(float duration, uint8_t opacity);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
  public:
    static std::unique_ptr<FadeIn> create(float duration);
    std::unique_ptr<Action> clone() const override;
};

class FadeOut : public FadeTo {
  public:
    static std::unique_ptr<FadeOut> create(float duration);
    std::unique_ptr<Action> clone() const override;
};

class DelayTime : public ActionInterval {
  public:
    static std::unique_ptr<DelayTime> create(float duration);
    std::unique_ptr<Action> clone() const override;
};

// Instant opacity.
class SetOpacity : public ActionInstant {
  public:
    static std::unique_ptr<SetOpacity> create(uint8_t opacity);
    std::unique_ptr<Action> clone() const override;
    void execute() override;

  private:
    uint8_t opacity_ = 255;
};

class Show : public ActionInstant {
  public:
    static std::unique_ptr<Show> create();
    std::unique_ptr<Action> clone() const override;
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static std::unique_ptr<Hide> create();
    std::unique_ptr<Action> clone() const override;
    void execute() override;
};

class Place : public ActionInstant {
  public:
    static std::unique_ptr<Place> create(Vec2 p);
    std::unique_ptr<Action> clone() const override;
    void execute() override;

  private:
    Vec2 pos_;
};

class CallFunc : public ActionInstant {
  public:
    static std::unique_ptr<CallFunc> create(std::function<void()> fn);
    std::unique_ptr<Action> clone() const override;
    void execute() override;

  private:
    std::function<void()> fn_;
};

// Runs its steps one after another. Instant steps that follow a finished step run in the same
// frame, and the overshoot of a finished step is carried into the next.
class Sequence : public ActionInterval {
  public:
    static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<FiniteTimeAction>> steps);
    template <class... A>
    static std::unique_ptr<Sequence> create(std::unique_ptr<A>... steps) {
        std::vector<std::unique_ptr<FiniteTimeAction>> v;
        v.reserve(sizeof...(A));
        (v.push_back(std::move(steps)), ...);
        return create(std::move(v));
    }
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    Units advance(Units dt) override;
    bool isDone() const override;

  private:
    std::vector<std::unique_ptr<FiniteTimeAction>> steps_;
    size_t current_ = 0;
    bool stepStarted_ = false;
    bool finished_ = false;
    Units carry_ = 0;  // overshoot held back by a pause
};

// Runs its steps side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static std::unique_ptr<Spawn> create(std::vector<std::unique_ptr<FiniteTimeAction>> steps);
    template <class... A>
    static std::unique_ptr<Spawn> create(std::unique_ptr<A>... steps) {
        std::vector<std::unique_ptr<FiniteTimeAction>> v;
        v.reserve(sizeof...(A));
        (v.push_back(std::move(steps)), ...);
        return create(std::move(v));
    }
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    Units advance(Units dt) override;
    bool isDone() const override;

  private:
    std::vector<std::unique_ptr<FiniteTimeAction>> steps_;
    bool finished_ = false;
};

// Repeats its inner action `times` times (unsigned: -1 is 4294967295).
class Repeat : public ActionInterval {
  public:
    static std::unique_ptr<Repeat> create(std::unique_ptr<FiniteTimeAction> inner, unsigned times);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    Units advance(Units dt) override;
    bool isDone() const override;

  private:
    std::unique_ptr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned done_ = 0;
    bool finished_ = false;
    Units carry_ = 0;  // overshoot held back by a pause
};

class RepeatForever : public Action {
  public:
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<FiniteTimeAction> inner);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    Units advance(Units dt) override;
    bool isDone() const override { return false; }

  private:
    std::unique_ptr<FiniteTimeAction> inner_;
    Units carry_ = 0;  // overshoot held back by a pause
};

// Easing: wraps a timed action and bends its time; t = 0 and t = 1 stay exact. A sequence,
// spawn or repeat only goes forward along the curve: it waits out a dip or an overshoot.
enum class Ease {
    BackIn,
    BackOut,
    BackInOut,
    BounceOut,
    ElasticOut,
    ElasticInOut,
};

// The eased time for t in [0, 1]; period applies to the elastic curves.
float easeTime(Ease kind, float t, float period = 0.3f);

class EaseAction : public ActionInterval {
  public:
    static std::unique_ptr<EaseAction> create(std::unique_ptr<ActionInterval> inner, Ease kind,
                                              float period = 0.3f);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    std::unique_ptr<ActionInterval> inner_;
    Ease kind_ = Ease::BackOut;
    float period_ = 0.3f;
    bool byTime_ = false;  // a sequence, spawn or repeat: driven by advancing it
    Units driven_ = 0;
};

// Shorthands for the easings the screens use.
inline std::unique_ptr<EaseAction> easeBackIn(std::unique_ptr<ActionInterval> a) {
    return EaseAction::create(std::move(a), Ease::BackIn);
}
inline std::unique_ptr<EaseAction> easeBackOut(std::unique_ptr<ActionInterval> a) {
    return EaseAction::create(std::move(a), Ease::BackOut);
}
inline std::unique_ptr<EaseAction> easeBackInOut(std::unique_ptr<ActionInterval> a) {
    return EaseAction::create(std::move(a), Ease::BackInOut);
}
inline std::unique_ptr<EaseAction> easeBounceOut(std::unique_ptr<ActionInterval> a) {
    return EaseAction::create(std::move(a), Ease::BounceOut);
}
inline std::unique_ptr<EaseAction> easeElasticOut(std::unique_ptr<ActionInterval> a,
                                                  float period = 0.3f) {
    return EaseAction::create(std::move(a), Ease::ElasticOut, period);
}
inline std::unique_ptr<EaseAction> easeElasticInOut(std::unique_ptr<ActionInterval> a,
                                                    float period = 0.3f) {
    return EaseAction::create(std::move(a), Ease::ElasticInOut, period);
}

// Runs every running action in the order it was started. Entries of nodes that are not running,
// or whose actions are paused, stand still and cost no time until they run again.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    Action* add(Node* target, std::unique_ptr<Action> action);
    // Stops action if it still runs on target; the pointer is only compared, so a stale one
    // is harmless.
    void remove(const Node* target, const Action* action);
    void removeByTag(Node* target, int tag);
    void removeAllFor(Node* target);
    // For a node being destroyed: its entries end without their stop hooks.
    void dropAllFor(const Node* target);
    // One update step; stops early (returning false) when shouldStop() says so after a step.
    void update(Units dt, uint64_t frame, const std::function<bool()>& shouldStop);
    size_t size() const;
    void clear();
    // A node with actions standing still runs again (the node tells).
    void wake() { entries_.wake(); }

  private:
    struct Entry;
    detail::StandbyList<std::unique_ptr<Entry>> entries_;
    uint64_t nextSeq_ = 0;
    int busy_ = 0;  // > 0 while actions or stop hooks run: entries are only marked dead
    void kill(Entry& e);
    void compact();
};

}  // namespace eng
