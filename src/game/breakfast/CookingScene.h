// The kitchen that the three breakfast recipes share: the order the scene is built in, the
// cooking clock, picking an item, carrying it onto its target, the return of an item let go
// elsewhere, and the end that marks breakfast done and pops back. A recipe gives its layout,
// hints and markers as tables and its own step code.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/geometry.h"
#include "game/services/ActivityView.h"

namespace eng {
class ParticleSystem;
}

class CookingScene : public ActivityView {
  public:
    // Where the clock waits off screen, and how long it turns.
    static constexpr eng::Vec2 kClockParked{1100.f, 0.f};

    // One row of a recipe's layout, in the order of adding. An item a later step brings is
    // created at home + shift, so that its arrival's relative move brings it exactly home.
    enum class Row { Sprite, Particles, Clock, HitBox };
    struct Layout {
        Row kind = Row::Sprite;
        int part = -1;  // the recipe's index of the item
        const char* picture = nullptr;
        eng::Vec2 home{};
        eng::Vec2 shift{};
        int z = 0;
        eng::Vec2 anchor{0.5f, 0.5f};
        uint8_t opacity = 255;
        bool visible = true;
        float scale = 1.f;
        int parent = -1;      // a child of that part; home is in its coordinates
        bool stopped = true;  // a particle system waits for its step
    };
    // A point of a hint or marker: a fixed point, or an item's live position moved by `at`.
    struct Spot {
        int part = -1;
        eng::Vec2 at{};
    };
    // Hint n: a drag from one spot to another, or a tap pulse on `from` turned by rotation.
    struct HintRow {
        Spot from;
        Spot to;
        bool tap = false;
        int rotation = 0;
    };
    struct MarkerRow {
        Spot at;
        float delay = 0.f;
        int index = 1;
    };
    // An item carried by a recipe with one stage: picked at waitStage (and so carried at
    // waitStage + 1), with things that follow it at fixed offsets.
    struct Follower {
        int part = -1;
        eng::Vec2 offset{};
    };
    struct Carry {
        int waitStage = 0;
        int item = -1;
        int arrow = 0;   // ArrowHand(arrow) at the pick
        int hint = 0;    // shown again once a let-go item is back
        int depth = -1;  // raised to this z while carried (with its followers)
        std::array<Follower, 2> followers{};
    };

    // One move of an arrival or departure: by (dx, dy) after delay in 0.2 s with back-out
    // easing, "Entry_SFX_1.mp3" where it begins when sound is set, then hint (0: none), or step
    // next wait seconds later (0: none).
    struct SlideRow {
        int part = -1;
        eng::Vec2 by{};
        float delay = 0.f;
        bool sound = false;
        int hint = 0;
        int next = 0;
        float wait = 0.f;
    };

    void ClockCome();
    void ClockOut();
    void ViewCmplt(float dt);
    virtual void OneWayHand(int n);
    virtual void ArrowHand(int n);

    bool onTouchBegan(const eng::Touch& touch) final;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

    eng::Sprite* background = nullptr;
    eng::Node* clockLayer = nullptr;
    eng::Sprite* clockShade = nullptr;
    eng::Sprite* clockFace = nullptr;
    eng::Sprite* clockHourHand = nullptr;
    eng::Sprite* clockMinuteHand = nullptr;
    eng::Sprite* clockPin = nullptr;

  protected:
    // Part 0 of every recipe is the kitchen picture.
    static constexpr int kBackground = 0;
    struct Recipe {
        Hand_Indication** hintSlot = nullptr;
        coin_panal** overlaySlot = nullptr;
        std::span<const Layout> layout;
        int parts = 0;
        std::span<const HintRow> hints;      // hint n is row n - 1
        std::span<const MarkerRow> markers;  // ArrowHand(n) is row n - 1
        std::span<const Carry> carries;      // for recipes with one stage
    };
    // The initialiser, in the kitchen's order; false when the hint layer or overlay is missing.
    bool initKitchen(const Recipe& recipe);

    // An unlocked touch-began: by default the recipe's carries, then tapStep.
    virtual void pick();
    virtual void tapStep() {}
    // A carried item has met marker 1 (sound, stage and marker are done already).
    virtual void dropped(int waitStage) { (void)waitStage; }
    // The clock is leaving: the food looks cooked now.
    virtual void cooked() {}

    eng::Sprite* sprite(int part) const;
    eng::ParticleSystem* particles(int part) const;
    eng::Vec2 where(const Spot& spot) const;
    bool touched(int part) const;

    // The frame's gestures, for recipe code that does not fit the carries.
    void take(eng::Node* item);
    bool onMarker(const eng::Node* item, int marker = 1) const;
    struct Landing {
        eng::Vec2 snap{};
        eng::Vec2 burst{};
        float burstDelay = 0.5f;
        bool jump = true;
    };
    // A drop is taken: "bubble_pop.mp3".
    void accept();
    // The item at its snap point (jumping in place) and the praise burst.
    void settle(eng::Node* item, const Landing& how);
    // "return_tool.mp3"; the item goes back to toolHome with back-in easing, then hint; unlock.
    void sendBack(eng::Node* item, int hint);
    void sendBack(eng::Node* item, std::function<void()> then);
    void praise(eng::Vec2 at, float delay);
    void slide(std::span<const SlideRow> rows);

  private:
    const Carry* carried() const;
    void build(const Layout& row);

    std::vector<eng::Node*> parts_;
    std::span<const HintRow> hints_;
    std::span<const MarkerRow> markers_;
    std::span<const Carry> carries_;
    std::array<eng::Vec2, 2> followerHome_{};
};
