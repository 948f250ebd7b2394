// The pool's guest service: seven wishes in a thought bubble, each served by dragging its item
// from the left edge; the ice box ends the activity.
#include "game/pool/PoolSteps.h"

using namespace pool;

namespace {

// One below full opacity, so the picked drink looks unchanged. All three drinks wait at stage 35,
// and at stage 36 this value tells the dragged one from the two still at 255.
constexpr uint8_t kDrinkPicked = 254;
// Landing place of both umbrellas. Their timelines read it directly, so neither drag step needs
// params.
constexpr eng::Vec2 kUmbrellaPlace{841.0142f, 643.20044f};
constexpr eng::Vec2 kRingHintFrom{162.25342f, 583.2004f};
constexpr eng::Vec2 kUmbrella2Hint[2] = {{171.26747f, 573.6004f}, {777.9156f, 644.40045f}};
// The first umbrella's timeline shows this drag when the wish appears, and a drink let go too
// early shows it again.
constexpr eng::Vec2 kDrinkHint[2] = {{151.4365f, 572.4004f}, {599.4367f, 651.6004f}};
constexpr eng::Vec2 kUmbrella1Hint[2] = {{199.21115f, 594.0004f}, {778.81696f, 634.8004f}};
// End of the hint for ring 1, used by the second umbrella's timeline and by the ring's snap-back.
constexpr eng::Vec2 kRing1Hint{658.02826f, 187.20026f};

// rendomdrink at 0.1 s starts a slide that waits 1 s and lasts 1 s, so the drink comes to rest at
// 2.1 s, just as stage 35 lets it be picked. The drop target has to be in place by then.
constexpr Cue kFirstUmbrella[] = {
    jumpTo(0, kTool, 1, kUmbrellaPlace, 100),
    hide(0, S(&P::bubbleUmbrella2)),
    target(0, eng::Vec2{656.2254f, 651.6004f}),
    burst(0, eng::Vec2{828.39453f, 696.0004f}, 1, 1),
    hint(0, kDrinkHint[0], kDrinkHint[1], 2),
    call(0.1f, &P::rendomdrink),
    sound(1, "button_touch_Wood.mp3"),
    call(1, &P::ToolCome_Sound),
    hide(1, G(&P::defaultUmbrella)),
    // The umbrella now stands behind the chair and the guests.
    z(1, kTool, 1),
    z(1, S(&P::poolChair), 2),
    z(1, G(&P::guestPicture), 2),
    z(1, G(&P::guestBlink), 2),
    stage(2.1f, 35),
};

// Shared by the three drinks. The tool is back home at 4.5 s and then leaves by -500, undoing the
// slide that kDrinkDraw gave it. The next umbrella slides from 5.5 to 6.5 s, and stage 38 opens
// 0.1 s later.
constexpr Cue kDrinkServed[] = {
    jumpTo(0, kTool, 1, Pt::Land, 100),
    moveTo(3.5f, kTool, 1, Pt::Home, Ease::InOut),
    moveBy(4.5f, kTool, 1, {-500.f, 0.f}, Ease::In),
    hide(0, kIcon),
    hide(0, S(&P::thoughtBubble)),
    show(4.5f, S(&P::thoughtBubble)),
    target(0, eng::Vec2{889.69025f, 608.4004f}),
    burst(0, eng::Vec2{636.3944f, 644.40045f}, 0.25f, 3.5f),
    hint(0, kUmbrella1Hint[0], kUmbrella1Hint[1], 6.5f),
    sound(1, "button_touch_Wood.mp3"),
    sound(1, "drink_syrup.mp3"),
    call(4.5f, &P::ToolBack_Sound),
    grow(4.5f, S(&P::bubbleUmbrella1)),
    moveBy(5.5f, S(&P::umbrella1), 1, {530.f, 0.f}, Ease::Out),
    call(5.5f, &P::ToolCome_Sound),
    stage(6.6f, 38),
};
// The icon and the landing place are all that kDrinkServed takes from its params.
constexpr Params kOrange{.icon = S(&P::bubbleOrange), .land = {607.5493f, 620.4004f}};
constexpr Params kLemon{.icon = S(&P::bubbleLemon), .land = {606.64795f, 619.2004f}};
constexpr Params kCoconut{.icon = S(&P::bubbleCoconut), .land = {624.67615f, 622.8004f}};

// Hands over to ring 1, which slides in until 2 s. The stage set at 2.1 s must equal the wait of
// ring(1), 41 + 3 * 1 = 44.
constexpr Cue kSecondUmbrella[] = {
    jumpTo(0, kTool, 1, kUmbrellaPlace, 100),
    hide(0, S(&P::bubbleUmbrella1)),
    grow(0, G(&P::bubbleRing, 1)),
    target(0, eng::Vec2{647.2113f, 253.2003f}),
    burst(0, eng::Vec2{636.3944f, 644.40045f}, 1, 1),
    hint(0, kRingHintFrom, kRing1Hint, 2),
    sound(1, "button_touch_Wood.mp3"),
    call(1, &P::ToolCome_Sound),
    hide(1, S(&P::umbrella2)),
    z(1, kTool, 1),
    z(1, S(&P::poolChair), 2),
    z(1, G(&P::guestPicture), 2),
    z(1, G(&P::guestBlink), 2),
    moveBy(1, G(&P::tubeRing, 1), 1, {500.f, 0.f}, Ease::Out),
    stage(2.1f, 44),
};

// A ring floats in the pool; its splash stays in the scene.
constexpr Cue kRingServed[] = {
    jumpTo(0, kTool, 1, Pt::Land, 100),
    hide(0, kIcon),
    grow(0, kNextIcon),
    target(0, Pt::NextDrop),
    burst(0, Pt::Burst, 0.5f, 1),
    hint(0, kRingHintFrom, Pt::NextHint, 2),
    sound(1, "splash_on_water.mp3"),
    call(1, &P::ToolCome_Sound),
    effect(1, "cyanSplash.plist", Pt::Splash, 1, 10),
    moveBy(1, kNext, 1, {500.f, 0.f}, Ease::Out),
    stage(2.1f),
};
// Entry k - 1 serves ring k and prepares the item after it. nextStage must equal that item's wait:
// 47, 50, then 56 for the ice box. nextDrop is where the next item is tested, not always where it
// lands: ring 2 is tested at y 234 but lands at y 253.2.
constexpr Params kRings[3] = {
    {.icon = G(&P::bubbleRing, 1),
     .next = G(&P::tubeRing, 2),
     .nextIcon = G(&P::bubbleRing, 2),
     .land = {647.2113f, 253.2003f},
     .splash = {647.2113f, 273.2003f},
     .burst = {647.2113f, 253.2003f},
     .nextDrop = {364.16898f, 234.00026f},
     .nextHint = {336.2253f, 201.60023f},
     .nextStage = 47},
    {.icon = G(&P::bubbleRing, 2),
     .next = G(&P::tubeRing, 3),
     .nextIcon = G(&P::bubbleRing, 3),
     .land = {364.16898f, 253.2003f},
     .splash = {364.16898f, 273.2003f},
     .burst = {364.16898f, 253.2003f},
     .nextDrop = {511.0986f, 120.00022f},
     .nextHint = {412.845f, 87.6002f},
     .nextStage = 50},
    {.icon = G(&P::bubbleRing, 3),
     .next = S(&P::iceBox),
     .nextIcon = S(&P::bubbleIceBox),
     .land = {511.0986f, 120.00022f},
     .splash = {511.0986f, 140.00021f},
     .burst = {516.507f, 117.600204f},
     .nextDrop = {491.2676f, 612.0004f},
     .nextHint = {429.0704f, 608.4004f},
     .nextStage = 56},
};

// The last wish: the celebration, and the pop 3 s after the drop.
constexpr Cue kIceBoxServed[] = {
    jumpTo(0, kTool, 1, eng::Vec2{386.70416f, 602.40045f}, 100),
    hide(0, S(&P::bubbleIceBox)),
    hide(0, S(&P::thoughtBubble)),
    target(0, eng::Vec2{3656.2253f, 651.6004f}),
    end(0),
    sound(1, "button_touch_Wood.mp3"),
    stage(1.1f, 59),
};

// The drinks share one wait, so the mark is what keeps a drag to a single drink.
constexpr DragStep drink(eng::Sprite* P::*item, const Params* params) {
    return {.tool = S(item),
            .wait = 35,
            .mark = kDrinkPicked,
            .success = kDrinkServed,
            .params = params,
            .hint = true,
            .hintFrom = kDrinkHint[0],
            .hintTo = kDrinkHint[1]};
}
// k must stay within 1 to 3, the range of kRings. The waits come to 44, 47 and 50, which leaves
// two stages after each for the drag and the drop. hintTo repeats the point shown when this ring
// came in.
constexpr DragStep ring(int k, eng::Vec2 hintTo) {
    return {.tool = G(&P::tubeRing, k),
            .wait = 41 + 3 * k,
            .success = kRingServed,
            .params = &kRings[k - 1],
            .hint = true,
            .hintFrom = kRingHintFrom,
            .hintTo = hintTo};
}

// In the order a touch tests them: one touch picks at most one item.
constexpr DragStep kDrags[] = {
    {.tool = S(&P::umbrella2),
     .wait = 32,
     .success = kFirstUmbrella,
     .hint = true,
     .hintFrom = kUmbrella2Hint[0],
     .hintTo = kUmbrella2Hint[1]},
    drink(&P::orangeDrink, &kOrange),
    {.tool = S(&P::umbrella1),
     .wait = 38,
     .success = kSecondUmbrella,
     .hint = true,
     .hintFrom = kUmbrella1Hint[0],
     .hintTo = kUmbrella1Hint[1]},
    drink(&P::lemonDrink, &kLemon),
    ring(1, kRing1Hint),
    ring(2, kRings[0].nextHint),
    ring(3, kRings[1].nextHint),
    drink(&P::coconutDrink, &kCoconut),
    {.tool = S(&P::iceBox),
     .wait = 56,
     .success = kIceBoxServed,
     .hint = true,
     .hintFrom = kRingHintFrom,
     .hintTo = {610.2536f, 651.6004f}},
};

}  // namespace

namespace pool {
// The table has static storage, so the span stays valid after the call.
std::span<const DragStep> serviceDrags() {
    return kDrags;
}
}  // namespace pool
