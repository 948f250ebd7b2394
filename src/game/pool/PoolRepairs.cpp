// The pool's repairs: the cracked tile in its popup (chisel, glue, new tile), the refill with the
// hose, and the chair's two cracks sprayed in a second popup.
#include "game/pool/PoolSteps.h"
#include "game/services/SceneSteps.h"

using namespace pool;

namespace {

using steps::meets;
using steps::play;

// In these pairs the first point is where the hint starts and the second where it leads. The
// chisel, glue, tile and hose pairs are used twice, by the timeline that brings the tool in and by
// the tool's row in kDrags, so both hints stay alike.
constexpr eng::Vec2 kChiselHint[2] = {{680.5634f, 141.6002f}, {374.98587f, 400.80032f}};
constexpr eng::Vec2 kGlueHint[2] = {{646.30994f, 279.60025f}, {347.04218f, 408.00034f}};
constexpr eng::Vec2 kTileHint[2] = {{703.0987f, 206.4002f}, {382.19714f, 406.80032f}};
constexpr eng::Vec2 kHoseHint[2] = {{796.8453f, 150.00023f}, {455.21124f, 156.00023f}};
constexpr eng::Vec2 kSprayHint[2] = {{881.57764f, 176.4002f}, {455.21124f, 156.00023f}};
constexpr eng::Vec2 kUmbrellaHint[2] = {{171.26747f, 573.6004f}, {777.9156f, 644.40045f}};
// Where the burst plays after both the chisel and the glue, at 4.5 seconds in each timeline.
constexpr eng::Vec2 kTileCentre{418.2535f, 415.20032f};

// A popup opens: shade, the panel grows while it hops in place.
constexpr Cue kTileOpens[] = {
    stage(0, 15),
    hideArrow(0, 1),
    sound(0, "button_touch123.mp3"),
    sound(0, "tool_aayu.mp3"),
    show(0, S(&P::popupBackdrop)),
    scaleTo(0, N(&P::tilePopup), 0.5f, 1.f),
    jumpInPlace(0, N(&P::tilePopup), 0.5f, 100.f),
    hint(0, kChiselHint[0], kChiselHint[1], 2),
    moveBy(1, S(&P::chisel), 1, {-500.f, 0.f}, Ease::Out),
    call(1, &P::ToolCome_Sound),
    stage(2.1f, 16),
};

// The chisel lands after 1 second and then makes three pairs of +50 and -50, so at 4 it is back
// where it landed. The tile and its crack vanish at that moment, together with the breaking effect
// and the glass sound. The glue stick slides in from 6 to 7, and stage 19 at 7.1 lets it be
// dragged.
constexpr Cue kChiselled[] = {
    jumpTo(0, kTool, 1, eng::Vec2{594.9296f, 464.40033f}, 100),
    moveBy(1, kTool, 0.5f, {50.f, 0.f}),
    moveBy(1.5f, kTool, 0.5f, {-50.f, 0.f}),
    moveBy(2, kTool, 0.5f, {50.f, 0.f}),
    moveBy(2.5f, kTool, 0.5f, {-50.f, 0.f}),
    moveBy(3, kTool, 0.5f, {50.f, 0.f}),
    moveBy(3.5f, kTool, 0.5f, {-50.f, 0.f}),
    moveTo(4, kTool, 1, Pt::Home, Ease::InOut),
    moveBy(5, kTool, 1, {500.f, 0.f}, Ease::In),
    burst(0, kTileCentre, 0.5f, 4.5f),
    hint(0, kGlueHint[0], kGlueHint[1], 7),
    show(2, N(&P::chiselSparks)),
    hide(2.5f, N(&P::chiselSparks)),
    show(3, N(&P::chiselSparks)),
    hide(3.5f, N(&P::chiselSparks)),
    show(4, N(&P::chiselSparks)),
    hide(4.5f, N(&P::chiselSparks)),
    repeat(2, &P::Touchwood_Sound, 1, 2),
    hide(4, S(&P::popupTile)),
    hide(4, S(&P::popupCrack)),
    effect(4, "Tiles_Break.plist", eng::Vec2{423.6619f, 412.80032f}, 1, 10),
    sound(4, "glassdrop.mp3"),
    call(5, &P::ToolBack_Sound),
    moveBy(6, S(&P::glueStick), 1, {-500.f, 0.f}, Ease::Out),
    call(6, &P::ToolCome_Sound),
    stage(7.1f, 19),
};

// Five strokes of half a second run from 1 to 3.5 seconds, while the glue fades in from 1 to 4. It
// is therefore fully visible just as the stick starts home. The new tile arrives by 7, before
// stage 22 is set at 7.1.
constexpr Cue kGlued[] = {
    jumpTo(0, kTool, 1, eng::Vec2{557.9718f, 259.20026f}, 100),
    moveTo(1, kTool, 0.5f, eng::Vec2{572.3944f, 333.6003f}),
    moveTo(1.5f, kTool, 0.5f, eng::Vec2{632.7888f, 259.20026f}),
    moveTo(2, kTool, 0.5f, eng::Vec2{663.4367f, 344.4003f}),
    moveTo(2.5f, kTool, 0.5f, eng::Vec2{706.70435f, 270.00027f}),
    moveTo(3, kTool, 0.5f, eng::Vec2{720.22546f, 307.20026f}),
    moveTo(4, kTool, 1, Pt::Home, Ease::InOut),
    moveBy(5, kTool, 1, {500.f, 0.f}, Ease::In),
    burst(0, kTileCentre, 0.5f, 4.5f),
    hint(0, kTileHint[0], kTileHint[1], 7),
    sound(1, "rubbing_cream.mp3"),
    fadeTo(1, S(&P::tileGlue), 3, 255),
    call(5, &P::ToolBack_Sound),
    moveBy(6, S(&P::newTile), 1, {-520.f, 0.f}, Ease::Out),
    call(6, &P::ToolCome_Sound),
    stage(7.1f, 22),
};

// At 1 second the dragged tile is hidden and popupTile, which kChiselled had hidden, is shown in
// the same instant, so the swap looks like one tile settling in. The popup shrinks from 2 to 2.5,
// and the backdrop goes when that ends, not before.
constexpr Cue kTileLaid[] = {
    jumpTo(0, kTool, 1, eng::Vec2{417.35208f, 415.20032f}, 250),
    hide(1, kTool),
    target(0, eng::Vec2{522.8169f, 178.8002f}, 4),
    burst(0, eng::Vec2{424.56335f, 414.00034f}, 0.5f, 1),
    burst(0, eng::Vec2{457.01407f, 374.40033f}, 0.5f, 2.5f),
    hint(0, kHoseHint[0], kHoseHint[1], 3.5f),
    sound(1, "button_touch_Wood.mp3"),
    show(1, S(&P::popupTile)),
    hide(1, S(&P::poolCrack)),
    hide(1, S(&P::tileGlue)),
    scaleTo(2, N(&P::tilePopup), 0.5f, 0.f),
    call(2, &P::ToolBack_Sound),
    hide(2.5f, S(&P::popupBackdrop)),
    moveBy(2.5f, S(&P::hose), 1, {-500.f, 0.f}, Ease::Out),
    call(3, &P::ToolCome_Sound),
    stage(3.6f, 25),
};

// The hose lands at 1 second, and the water rises from 1 to 4, which is when the hose starts home.
// Change the fill time and the move at 4 together. Stage 2800 is the one the tap that opens the
// chair popup waits for.
constexpr Cue kRefilled[] = {
    jumpTo(0, kTool, 1, eng::Vec2{742.7607f, 314.40018f}, 100),
    moveTo(4, kTool, 1, Pt::Home, Ease::InOut),
    moveBy(5, kTool, 1, {500.f, 0.f}, Ease::In),
    frames(0, S(&P::waterRipple), "water_ani_use_%dqelb.png", 18, 0.2f),
    target(0, eng::Vec2{891.49316f, 507.60037f}, 4),
    burst(0, eng::Vec2{502.9859f, 200.4002f}, 1, 4),
    sound(1, "Effect_water.mp3"),
    call(1, &P::WaterShowHide),
    progress(1, B(&P::refillWater), 3, 100),
    call(5, &P::ToolBack_Sound),
    arrow(5, eng::Vec2{872.39453f, 542.6004f}, 1),
    stage(5.1f, 2800),
};

// Stage 2900 is set at once, so the tap waiting for 2800 does not match while the popup opens. The
// closing 28 is the value of kSprayWait, written out as a number, and the two must stay equal or
// the bottle cannot be dragged.
constexpr Cue kChairOpens[] = {
    stage(0, 2900),
    hideArrow(0, 1),
    sound(0, "button_touch123.mp3"),
    sound(0, "tool_aayu.mp3"),
    show(0, S(&P::popupBackdrop)),
    scaleTo(0, N(&P::chairPopup), 0.5f, 1.f),
    jumpInPlace(0, N(&P::chairPopup), 0.5f, 100.f),
    moveBy(1, S(&P::sprayBottle), 1, {-530.f, 0.f}, Ease::Out),
    call(1, &P::ToolCome_Sound),
    arrow(2, eng::Vec2{554.3662f, 247.20027f}, 1),
    arrow(2, eng::Vec2{685.97186f, 374.4003f}, 2),
    stage(2.1f, 28),
};

// One crack sprayed (its values come with the crack).
constexpr Cue kSprayed[] = {
    put(0, N(&P::sprayMist), Pt::Splash),
    jumpTo(0, kTool, 1, Pt::Land, 250),
    moveTo(3, kTool, 1, Pt::Home, Ease::InOut),
    hideArrow(0, -1),
    sound(1, "Bostel_spray.mp3"),
    show(1, N(&P::sprayMist)),
    hide(3, N(&P::sprayMist)),
    fadeTo(1, kIcon, 2, 0),
    moveTo(3, kIcon, 0.01f, kFarAway),
    burst(3, Pt::Burst, 0.6f, 0.1f, "dustbin_particle1029.plist"),
    stage(4.1f),
};
// The stage at which the bottle can be dragged. Both cracks carry it as nextStage, so after the
// first spray the bottle is ready again at 4.1 seconds.
constexpr int kSprayWait = 28;
constexpr int kChairFinished = 31;
constexpr Params kCracks[2] = {
    {.icon = G(&P::chairCrack, 1),
     .land = {718.4226f, 300.0003f},
     .splash = {609.3522f, 272.40027f},
     .burst = {553.46484f, 219.60025f},
     .nextStage = kSprayWait,
     .index = 1},
    {.icon = G(&P::chairCrack, 2),
     .land = {843.71844f, 415.20032f},
     .splash = {735.54944f, 386.4003f},
     .burst = {686.8733f, 333.6003f},
     .nextStage = kSprayWait,
     .index = 2},
};

// Starts on the move that sprays the second crack, its times counted from that spray.
constexpr Cue kChairDone[] = {
    stage(0, kChairFinished),
    target(0, eng::Vec2{864.4508f, 613.2004f}, 1),
    hint(0, kUmbrellaHint[0], kUmbrellaHint[1], 8.1f),
    moveTo(4.1f, S(&P::sprayBottle), 1, eng::Vec2{1265.94385f, 208.80023f}, Ease::In),
    stage(4.15f, kChairFinished),
    scaleTo(5.1f, N(&P::chairPopup), 0.5f, 0.f),
    hide(6.1f, S(&P::popupBackdrop)),
    hide(6.1f, S(&P::chairPanel)),
    show(6.1f, S(&P::thoughtBubble)),
    grow(6.1f, S(&P::bubbleUmbrella2)),
    burst(6.1f, eng::Vec2{885.1833f, 532.8004f}, 0.5f, 0.1f),
    moveBy(7.1f, S(&P::umbrella2), 1, {530.f, 0.f}, Ease::Out),
    call(7.1f, &P::ToolCome_Sound),
    stage(8.15f, 32),
};

// Stage 14 comes from the end of kCoverBack in the cleaning steps, and 2800 from the end of
// kRefilled. Changing either number means changing it in both places.
constexpr TapStep kTaps[] = {
    {.target = S(&P::poolCrack), .wait = 14, .timeline = kTileOpens},
    {.target = S(&P::dropTarget), .wait = 2800, .timeline = kChairOpens},
};

// The waits 16, 19, 22, 25 and 28 form a chain: the timeline before each tool sets its stage once
// the tool has slid in. The bottle has no success timeline because it has two cracks to treat, so
// sprayMove decides which one is sprayed.
constexpr DragStep kDrags[] = {
    {.tool = S(&P::chisel),
     .wait = 16,
     .success = kChiselled,
     .hint = true,
     .hintFrom = kChiselHint[0],
     .hintTo = kChiselHint[1]},
    {.tool = S(&P::glueStick),
     .wait = 19,
     .success = kGlued,
     .hint = true,
     .hintFrom = kGlueHint[0],
     .hintTo = kGlueHint[1]},
    {.tool = S(&P::newTile),
     .wait = 22,
     .success = kTileLaid,
     .hint = true,
     .hintFrom = kTileHint[0],
     .hintTo = kTileHint[1]},
    {.tool = S(&P::hose),
     .wait = 25,
     .hit = &P::toolHitBox,
     .offset = {-70.f, -20.f},
     .drop = Drop::Hit,
     .success = kRefilled,
     .hint = true,
     .hintFrom = kHoseHint[0],
     .hintTo = kHoseHint[1]},
    {.tool = S(&P::sprayBottle),
     .wait = kSprayWait,
     .hit = &P::toolHitBox,
     .offset = {-70.f, -30.f},
     .drop = Drop::Hook,
     .hint = true,
     .hintFrom = kSprayHint[0],
     .hintTo = kSprayHint[1],
     .onMove = &P::sprayMove},
};

}  // namespace

namespace pool {
// Like the array itself, the returned view lasts for the whole run.
std::span<const DragStep> repairDrags() {
    return kDrags;
}
std::span<const TapStep> repairTaps() {
    return kTaps;
}
}  // namespace pool

// Crack 1 first when the box covers both; a sprayed crack is not sprayed again.
void Swimming_Pool::sprayMove() {
    for (int i = 1; i <= 2; ++i) {
        const size_t k = static_cast<size_t>(i);
        // A state of 0 means not sprayed yet. spray raises it to 1, and both cracks go to 2 once
        // the chair is finished.
        if (chairCrackState[k] == 0 && meets(toolHitBox, chairCrack[k])) {
            spray(i);
            // Without this return, a box covering both cracks would start two sprays that move the
            // same bottle at the same time.
            return;
        }
    }
}

// Plays the spray for one crack, numbered 1 or 2. The crack is marked first because the test for a
// finished chair reads both states, including the one just set. Stage 30 then holds while the
// spray plays, so the drag waiting for 28 does not match in the meantime.
void Swimming_Pool::spray(int crack) {
    chairCrackState[static_cast<size_t>(crack)] = 1;
    stage = kSprayWait + 2;
    play("open_the_popup.mp3");
    // A copy, since kCracks is constant and the crack that finishes the chair needs another
    // nextStage.
    Params values = kCracks[crack - 1];
    const bool finished = chairCrackState[1] == 1 && chairCrackState[2] == 1;
    if (finished) {
        // The chair finishes now: the stage stays with the finishing, not the spray.
        chairCrackState[1] = chairCrackState[2] = 2;
        // kSprayed writes this stage at 4.1 seconds. With 28 left in place it would open the
        // bottle's drag again in the middle of kChairDone; 31 agrees with what that timeline sets.
        values.nextStage = kChairFinished;
    }
    runTimeline(kSprayed, sprayBottle, &values);
    // Both timelines start on the same call, so their times line up: kSprayed has the bottle home
    // at 4 seconds and kChairDone takes it off from 4.1. Shifting one of them needs the same shift
    // in the other.
    if (finished) runTimeline(kChairDone);
}
