// Timed shapes that several activity screens share: the slide in and out, the jump in place, the
// squash, the closing celebration and the drag of an item onto a target that snaps back when it
// is let go elsewhere. Each is one engine action chain; the screens give only their numbers.
#pragma once

#include <functional>
#include <memory>

#include "engine/action.h"
#include "engine/geometry.h"

namespace eng {
class Node;
class ParticleSystem;
}  // namespace eng

class ActivityView;

namespace steps {

// A slide: after `delay`, optionally "Entry_SFX_1.mp3" from a call-back where the move begins,
// then a move of `time` seconds (back-out unless `eased` is false) and `then` when it ends, or
// `hold` seconds after it ends.
//   steps::slideBy(plate, {-500.f, 0.f}, {.delay = 0.5f, .then = [this] { OneWayHand(1); }});
struct Slide {
    float delay = 0.f;
    bool sound = false;
    float time = 0.2f;
    bool eased = true;
    std::function<void()> then = {};
    float hold = 0.f;
};
eng::Action* slideBy(eng::Node* node, eng::Vec2 by, Slide how = {});
eng::Action* slideTo(eng::Node* node, eng::Vec2 to, Slide how = {});

// A jump that lands on the point it started from (0 jumps: no arc, it stays put).
std::unique_ptr<eng::JumpBy> jumpInPlace(float time = 0.5f, float height = 100.f, int jumps = 1);

// Six 0.1-s scale steps: (0.8, 1), (1, 0.8), (1, 1), (1.1, 0.9), (0.9, 1), (1, 1).
std::unique_ptr<eng::Sequence> squash();

// The end of a level: "cheer.mp3" and a paper burst from above the screen that starts at once and
// stays a child of screen (at (512, 1024), scale 1, z 22).
eng::ParticleSystem* celebrate(eng::Node* screen);

// Drag to a target with snap back. The screen's own state says what is carried; these are the
// moments of the gesture:
//   pick     pickItem(view, item)            on the touch-began that takes the item
//   carry    reaches(item, target's box)     on every move; true: the screen's drop
//   release  returnItem(view, item, ...)     on a touch-ended while the item is still carried
// Things carried along with the item go back with returnAlong.
enum class Back { Linear, BackIn };
inline constexpr float kReturnTime = 0.5f;
inline constexpr float kUnlockAfterRelease = 0.5f;

// Plays sound, sets the view's touchLock, remembers the item's place in toolHome and puts the hint
// hand away (unless hideHand is false).
void pickItem(ActivityView& view, eng::Node* item, const char* sound = "tapbutton.mp3",
              bool hideHand = true);
bool reaches(const eng::Node* item, const eng::Rect& target);
// "return_tool.mp3"; the item goes back to the view's toolHome, then `then`; the view's
// touchmanage runs kUnlockAfterRelease after the release.
void returnItem(ActivityView& view, eng::Node* item, Back ease, std::function<void()> then = {});
// A companion's return beside returnItem: same time and easing, no sound and no unlock.
void returnAlong(eng::Node* node, eng::Vec2 to, Back ease);

}  // namespace steps
