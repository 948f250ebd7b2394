/*
 * Runs a sandwich-and-tea recipe as a chain of numbered steps. ToolCome slides items in and
 * schedules the touch unlock, pick starts a carry, onTouchMoved tests for the target, and the
 * matching drop handler calls ToolOut, whose slide table can name the next ToolCome. The bread
 * stage is broken by the clock, after which cooked turns the slices to toast. Progress lives in
 * the state fields, in the bread's opacity and tag, and in placedCount, which the bread, toast and
 * tomato stages share and must each leave at 0.
 */
#include "game/breakfast/FoodView1.h"

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneShapes.h"
#include "game/services/SceneSteps.h"

namespace {

using P = FoodView1::Part;
using Row = CookingScene::Row;
// Items are created 500 off their home and the arrival moves them back by the same amount: the
// toaster starts at x 261.4 - 500 = -238.6. A shift and its arrival's move must cancel out, or the
// item stops beside its home.
constexpr eng::Vec2 kRight{500.f, 0.f};
constexpr eng::Vec2 kLeft{-500.f, 0.f};
constexpr eng::Vec2 kToaster{261.40836f, 294.00027f};
// Plate A, plate C and the leaf share this home because they take turns there; one plate has to be
// sent off before the other comes.
constexpr eng::Vec2 kPlateRight{764.3944f, 248.40022f};
constexpr eng::Vec2 kCup{777.0142f, 272.40027f};
// Slots are built at this scale and a placed slice shrinks to it, so the slice ends the same size
// as the outline it replaced.
constexpr float kSlotScale = 0.85f;

// Opacity marks of the bread: may go into the toaster, waits (or is in the toaster), toast on
// plate A, toast on plate B. Tags of the toast that tops the sandwich: waiting, carried, on top.
constexpr uint8_t kFree = 255, kWaiting = 254, kOnPlateA = 250, kOnPlateB = 248;
// The tag is a second state beside breadState, which stays at 4 for the topping toast from plate A
// onwards.
constexpr int kTopWaits = 1, kTopCarried = 2, kTopDone = 3;

// clang-format off
constexpr CookingScene::Layout kLayout[] = {
    {.part = P::Background, .picture = "VTQ_FV_1_bg.png", .home = {512.f, 384.f}},
    {.part = P::Toaster1, .picture = "VTQ_FV_1_Toster_Part-1.png", .home = kToaster, .shift = kLeft},
    {.kind = Row::Particles, .part = P::Glow1, .picture = "oven inside.plist", .home = {248.78864f, 444.00034f}, .visible = false, .stopped = false},
    {.part = P::Toaster2, .picture = "VTQ_FV_1_Toster_Part-2.png", .home = kToaster, .shift = kLeft, .z = 2},
    {.kind = Row::Particles, .part = P::Glow2, .picture = "oven inside.plist", .home = {259.60553f, 385.2003f}, .z = 2, .visible = false, .stopped = false},
    {.part = P::Toaster3, .picture = "VTQ_FV_1_Toster_Part-3.png", .home = kToaster, .shift = kLeft, .z = 4},
    {.part = P::PlateA, .picture = "VTQ_FV_1_Plate.png", .home = kPlateRight, .shift = kRight},
    {.part = P::PlateB, .picture = "VTQ_FV_1_Plate.png", .home = {260.50696f, 248.40022f}, .shift = kLeft},
    {.part = P::PlateC, .picture = "VTQ_FV_1_Plate.png", .home = kPlateRight, .shift = kRight},
    {.part = P::Bread1, .picture = "VTQ_FV_1_Bread-.png", .home = {759.88745f, 250.40022f}, .shift = kRight, .z = 5, .opacity = kWaiting},
    {.part = P::Bread2, .picture = "VTQ_FV_1_Bread-.png", .home = {788.73254f, 280.80023f}, .shift = kRight, .z = 5},
    {.kind = Row::Clock, .part = P::Clock},
    {.part = P::Slice1, .picture = "VTQ_FV_1_Tomato.png", .home = {708.5071f, 289.20026f}, .shift = kRight, .z = 5},
    {.part = P::Slice2, .picture = "VTQ_FV_1_Tomato.png", .home = {834.70435f, 291.60028f}, .shift = kRight, .z = 6},
    {.part = P::Slice3, .picture = "VTQ_FV_1_Tomato.png", .home = {710.31f, 229.20027f}, .shift = kRight, .z = 7},
    {.part = P::Slice4, .picture = "VTQ_FV_1_Tomato.png", .home = {811.2677f, 219.60025f}, .shift = kRight, .z = 8},
    {.part = P::Slot0, .picture = "VTQ_FV_1_Tomato.png", .home = {290.25342f, 316.80026f}, .z = 5, .visible = false, .scale = kSlotScale},
    {.part = P::Slot1, .picture = "VTQ_FV_1_Tomato.png", .home = {293.85907f, 229.20027f}, .z = 6, .visible = false, .scale = kSlotScale},
    {.part = P::Slot2, .picture = "VTQ_FV_1_Tomato.png", .home = {228.05623f, 315.60028f}, .z = 7, .visible = false, .scale = kSlotScale},
    {.part = P::Slot3, .picture = "VTQ_FV_1_Tomato.png", .home = {233.46468f, 236.4002f}, .z = 8, .visible = false, .scale = kSlotScale},
    {.part = P::Leaf, .picture = "VTQ_FV_1_Green-Leaft.png", .home = kPlateRight, .shift = kRight, .z = 8},
    {.part = P::CupBack, .picture = "VTQ_FV_1_Cup_back_01.png", .home = kCup, .shift = kRight},
    {.part = P::Tea, .picture = "VTQ_FV_1_Tee_03.png", .home = kCup, .shift = kRight, .opacity = 0},
    {.kind = Row::Particles, .part = P::TeaStream, .picture = "Tea.plist", .home = {711.2113f, 450.00034f}, .z = 3},
    {.part = P::CupFront, .picture = "VTQ_FV_1_Cup_Up_02.png", .home = kCup, .shift = kRight, .z = 3},
    {.part = P::Kettle, .picture = "VTQ_FV_1_Kettle.png", .home = {339.83096f, 339.6003f}, .shift = {-700.f, 0.f}, .z = 5},
    {.kind = Row::HitBox, .part = P::HitBox, .picture = "CloseNormal.png", .home = {523.f, 563.f}},
};
// clang-format on

constexpr eng::Vec2 kHint1From{754.47894f, 254.40022f};
// Where the kettle's middle stands while its spout (196 right of and 120 above the finger) is over
// the cup; the cup itself lies 190 to the right of the finger there.
constexpr eng::Vec2 kKettleOverCup{697.f, 306.f};
// Plates are given as parts, so those hints follow their live positions. Row 4 serves the leaf;
// while a tomato slice is still waiting, OneWayHand picks its own start for hint 4.
constexpr CookingScene::HintRow kHints[] = {
    {{-1, kHint1From}, {-1, {252.39424f, 363.4003f}}},
    {{}, {-1, kHint1From}},  // from the toast still inside (OneWayHand)
    {{-1, {773.40857f, 290.4003f}}, {-1, {252.39424f, 277.20026f}}},
    {{P::PlateC}, {P::PlateB}},
    {{P::PlateA}, {P::PlateB}},
    {{-1, {364.16898f, 282.00027f}}, {-1, kKettleOverCup}},
};
// Rows 2 to 4 keep the default index 1, so the drops there test marker 1 and hide arrow 1. The
// toaster instead uses the slice's own number as its marker index.
constexpr CookingScene::MarkerRow kMarkers[] = {
    {},  // by the slice that may go in (ArrowHand)
    {{P::PlateA}},
    {{P::PlateB}},
    {{-1, kKettleOverCup}},
};
// The toaster's markers for slices 1 and 2.
constexpr CookingScene::MarkerRow kToasterMarkers[] = {
    {{-1, {264.11258f, 382.80032f}}, 0.2f, 1},
    {{-1, {262.30975f, 446.40036f}}, 0.f, 2},
};

// Where the slices sit in the toaster (between two of its layers) and on plate A.
struct InToaster {
    eng::Vec2 at;
    int layer;  // the toaster part it sits under
};
// With the layout's depths, slice 1 goes to 4 - 1 = 3, in front of Toaster2 at 2, and slice 2 goes
// to 2 - 1 = 1, between Toaster1 at 0 and Toaster2.
constexpr InToaster kInToaster[] = {{{265.014f, 313.20026f}, P::Toaster3},
                                    {{264.11258f, 366.0003f}, P::Toaster2}};
// These equal the homes of Bread1 and Bread2, so the toast lies on plate A just as the bread did.
constexpr eng::Vec2 kOnPlateAHome[] = {{759.88745f, 250.40022f}, {788.73254f, 280.80023f}};

// Targets that are not markers.
constexpr eng::Rect kLeafTarget{252.39424f, 288.00027f, 3.f, 3.f};
constexpr float kTopTargetSide = 2.f;
constexpr float kCupTargetSide = 5.f, kCupTargetAbove = 100.f;
// The offset from the finger to the hit box that stands for the spout. With the cup at (777,
// 272.4) the target begins at (777, 372.4), so the finger is then near (581, 252.4).
constexpr eng::Vec2 kSpoutOffset{196.f, 120.f};
constexpr eng::Vec2 kKettlePours{505.69016f, 520.8004f};

// Carried items are raised to these depths.
constexpr int kToastCarried = 5, kSliceCarried = 11, kTopCarriedDepth = 16, kTopDoneDepth = 20;
// Heights above plate B's position, so that the leaf and then the top toast look stacked rather
// than lying flat on the plate.
constexpr float kLeafAbove = 15.f, kTopAbove = 30.f;

// Arrivals and departures.
constexpr CookingScene::SlideRow kCome1[] = {
    {.part = P::Toaster1, .by = kRight, .delay = 0.2f},
    {.part = P::Toaster2, .by = kRight, .delay = 0.2f},
    {.part = P::Toaster3, .by = kRight, .delay = 0.2f},
    {.part = P::PlateA, .by = kLeft, .delay = 0.4f, .sound = true, .hint = 1},
    {.part = P::Bread1, .by = kLeft, .delay = 0.4f},
    {.part = P::Bread2, .by = kLeft, .delay = 0.4f},
};
// Moves are relative, so plate A's trips must balance: out in kOut1, back here, out in kOut3, back
// in kCome6, each by 500. A changed distance in one of them shifts every later stop.
constexpr CookingScene::SlideRow kCome2[] = {
    {.part = P::PlateA, .by = kLeft, .delay = 0.5f, .sound = true, .hint = 2},
};
constexpr CookingScene::SlideRow kCome3[] = {
    {.part = P::PlateB, .by = kRight, .sound = true, .hint = 3},
};
constexpr CookingScene::SlideRow kCome4[] = {
    {.part = P::PlateC, .by = kLeft, .sound = true, .hint = 4},
    {.part = P::Slice1, .by = kLeft},
    {.part = P::Slice2, .by = kLeft},
    {.part = P::Slice3, .by = kLeft},
    {.part = P::Slice4, .by = kLeft},
};
constexpr CookingScene::SlideRow kCome5[] = {
    {.part = P::PlateC, .by = kLeft, .sound = true, .hint = 4},
    {.part = P::Leaf, .by = kLeft},
};
constexpr CookingScene::SlideRow kCome6[] = {
    {.part = P::PlateA, .by = kLeft, .sound = true, .hint = 5},
};
constexpr CookingScene::SlideRow kCome7[] = {
    {.part = P::Kettle, .by = {700.f, 0.f}, .sound = true},
    {.part = P::CupBack, .by = kLeft, .delay = 0.7f, .sound = true, .hint = 6},
    {.part = P::CupFront, .by = kLeft, .delay = 0.7f},
    {.part = P::Tea, .by = kLeft, .delay = 0.7f},
};
// Plate B left by -500 in kOut6, so +600 brings it to 260.5 - 500 + 600 = 360.5, which is 100
// right of where the sandwich was made. Everything on the plate needs the same move.
constexpr eng::Vec2 kServe{600.f, 0.f};
constexpr CookingScene::SlideRow kCome8[] = {
    {.part = P::PlateB, .by = kServe, .sound = true},
    {.part = P::Leaf, .by = kServe},
    {.part = P::Bread1, .by = kServe},
    {.part = P::Bread2, .by = kServe},
    {.part = P::Slice1, .by = kServe},
    {.part = P::Slice2, .by = kServe},
    {.part = P::Slice3, .by = kServe},
    {.part = P::Slice4, .by = kServe},
};
// No row names a next step here, because breadDropped starts the clock after this departure.
constexpr CookingScene::SlideRow kOut1[] = {
    {.part = P::PlateA, .by = kRight, .delay = 1.f, .sound = true},
};
// One row alone carries next. The three toaster parts move together, and a second next would start
// step 3 twice.
constexpr CookingScene::SlideRow kOut2[] = {
    {.part = P::Toaster2, .by = kLeft, .delay = 1.f, .sound = true},
    {.part = P::Toaster3, .by = kLeft, .delay = 1.f},
    {.part = P::Toaster1, .by = kLeft, .delay = 1.f, .next = 3, .wait = 0.5f},
};
constexpr CookingScene::SlideRow kOut3[] = {
    {.part = P::PlateA, .by = kRight, .delay = 1.f, .sound = true, .next = 4, .wait = 0.7f},
};
constexpr CookingScene::SlideRow kOut4[] = {
    {.part = P::PlateC, .by = kRight, .delay = 1.f, .sound = true, .next = 5, .wait = 0.5f},
};
constexpr CookingScene::SlideRow kOut5[] = {
    {.part = P::PlateC, .by = kRight, .delay = 1.f, .sound = true, .next = 6, .wait = 0.5f},
};
// Plate B waits until 1.7 s, after plate A has gone, and each part of the sandwich repeats that
// delay and distance to stay on it. Both breads are listed since by now both lie on plate B.
constexpr CookingScene::SlideRow kOut6[] = {
    {.part = P::PlateA, .by = kRight, .delay = 1.f, .sound = true},
    {.part = P::PlateB, .by = kLeft, .delay = 1.7f, .sound = true, .next = 7, .wait = 0.5f},
    {.part = P::Leaf, .by = kLeft, .delay = 1.7f},
    {.part = P::Bread1, .by = kLeft, .delay = 1.7f},
    {.part = P::Bread2, .by = kLeft, .delay = 1.7f},
    {.part = P::Slice1, .by = kLeft, .delay = 1.7f},
    {.part = P::Slice2, .by = kLeft, .delay = 1.7f},
    {.part = P::Slice3, .by = kLeft, .delay = 1.7f},
    {.part = P::Slice4, .by = kLeft, .delay = 1.7f},
};
constexpr CookingScene::SlideRow kOut7[] = {
    {.part = P::Kettle, .by = {-800.f, 0.f}, .delay = 0.5f, .sound = true, .next = 8, .wait = 1.f},
};

// Unlocks after each arrival; the clock after the second slice; the end.
constexpr float kUnlock[] = {0.f, 0.7f, 0.7f, 0.2f, 0.2f, 0.2f, 0.2f, 0.9f, 0.7f};
constexpr float kClockAfterBread = 1.5f;
constexpr float kEndAfter = 1.2f;
// Used for both the next hint and the unlock after a drop that leaves the stage unfinished, so the
// two come together.
constexpr float kBetweenPicks = 0.5f;

void play(const char* file) {
    eng::Audio::instance().playEffect(file);
}

}  // namespace

std::unique_ptr<eng::Scene> FoodView1::createScene() {
    return makeScreenScene<FoodView1>();
}

bool FoodView1::init() {
    // The carries are left empty because this recipe has several stages and overrides pick,
    // onTouchMoved and onTouchEnded itself. On false the slots must not be touched, hence the
    // return before the loop.
    if (!initKitchen(
            {&Hand_Food1_View, &coin_Food1_View, kLayout, PartCount, kHints, kMarkers, {}})) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        // The outlines pulse between opacity 100 and 120 from the start, though hidden; pick shows
        // one and sliceDropped stops its pulse.
        slot(i)->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(0.2f, 100), eng::FadeTo::create(0.2f, 120))));
    }
    return true;
}

void FoodView1::describeState(std::vector<std::pair<std::string, int>>& out) const {
    ActivityView::describeState(out);
    // In these states an odd breadState means carried: 0 untoasted, 2 in the toaster, 4 on plate
    // A, 6 on plate B. Slices and kettle go 0 waiting, 1 carried, 2 placed. leafState goes on to 3
    // when the top toast may be picked and 4 when it is on.
    out.emplace_back("breadState1", breadState[1]);
    out.emplace_back("breadState2", breadState[2]);
    for (int i = 1; i <= 4; ++i) out.emplace_back("sliceState" + std::to_string(i), sliceState[i]);
    out.emplace_back("leafState", leafState);
    out.emplace_back("kettleState", kettleState);
    out.emplace_back("toastPhase", toastPhase);
}

// --- steps ---

void FoodView1::ToolCome(int n) {
    switch (n) {
        case 1:
            // Played here because the toaster rows have no sound of their own; the plate's row
            // brings the second one.
            play("Entry_SFX_1.mp3");
            slide(kCome1);
            break;
        case 2:
            slide(kCome2);
            break;
        case 3:
            slide(kCome3);
            break;
        case 4:
            slide(kCome4);
            break;
        case 5:
            slide(kCome5);
            break;
        case 6:
            // Opens the top toast stage in pick and, being nonzero, keeps pickBread shut.
            leafState = 3;
            slide(kCome6);
            for (int i = 1; i <= 2; ++i) {
                // Just one toast still has this mark, since the other was changed to kOnPlateB. It
                // rides in with plate A, so its move must equal the plate's in kCome6.
                if (bread(i)->getOpacity() != kOnPlateA) continue;
                steps::slideBy(bread(i), kLeft);
                bread(i)->setTag(kTopWaits);
            }
            break;
        case 7:
            slide(kCome7);
            break;
        case 8:
            slide(kCome8);
            scheduleOnce(&CookingScene::ViewCmplt, kEndAfter);
            break;
        default:
            return;
    }
    // The default case has returned, so n is 1 to 8 here and stays inside the nine entries of
    // kUnlock.
    scheduleOnce(&ActivityView::touchmanage, kUnlock[n]);
}

void FoodView1::ToolOut(int n) {
    switch (n) {
        case 1:
            slide(kOut1);
            break;
        case 2:
            // The glows have no rows in kOut2 and would hang in the air once the toaster slides
            // away, so they go dark first.
            particles(Glow1)->setVisible(false);
            particles(Glow2)->setVisible(false);
            slide(kOut2);
            break;
        case 3:
            slide(kOut3);
            for (int i = 1; i <= 2; ++i) {
                // The toast left on plate A goes off with it; the delay of 1 s and the distance
                // repeat those of kOut3.
                if (bread(i)->getOpacity() == kOnPlateA) {
                    steps::slideBy(bread(i), kRight, {.delay = 1.f});
                }
            }
            break;
        case 4:
            slide(kOut4);
            break;
        case 5:
            slide(kOut5);
            break;
        case 6:
            slide(kOut6);
            break;
        case 7:
            slide(kOut7);
            break;
        default:
            break;
    }
}

void FoodView1::cooked() {
    // The glows run from the start but are hidden, so showing them is enough.
    particles(Glow1)->setVisible(true);
    particles(Glow2)->setVisible(true);
    for (int i = 1; i <= 2; ++i) bread(i)->setTexture("VTQ_FV_1_Tost-Bread.png");
    // Up 10 and down 10 cancel out, so the toast doesn't drift however long it waits.
    auto bob = [] {
        return eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(0.5f, {0.f, 10.f}), eng::MoveBy::create(0.5f, {0.f, -10.f})));
    };
    bread(1)->runAction(bob());
    eng::Sprite* second = bread(2);
    // Half of the one-second cycle later, so one toast rises while the other sinks.
    steps::runAfter(second, 0.5f, [second, bob] { second->runAction(bob()); });
}

void FoodView1::OneWayHand(int n) {
    if (n == 4) {
        // From a tomato slice still on plate C (the bare plate's middle holds none), else from
        // the plate, where the leaf lies.
        for (int i = 1; i <= 4; ++i) {
            // The first slice still at state 0 is shown, so the hint moves on as slices are
            // placed. With none left the loop falls through to the table's row 4 for the leaf.
            if (sliceState[i] != 0) continue;
            hand_->OneWayMove(slice(i)->getPosition(), item(PlateB)->getPosition(), 0, 0.f, 1.f,
                              -1);
            return;
        }
    }
    if (n != 2) {
        CookingScene::OneWayHand(n);
        return;
    }
    // A toast set on plate A has changed from kWaiting to kOnPlateA, so the hint turns to slice 2
    // once slice 1 is out. The position is read live because the toast may be bobbing.
    eng::Sprite* b = bread(1)->getOpacity() == kWaiting ? bread(1) : bread(2);
    hand_->OneWayMove(b->getPosition() + eng::Vec2{0.f, 30.f}, kHint1From, 0, 0.f, 1.f, -1);
}

void FoodView1::ArrowHand(int n) {
    if (n != 1) {
        CookingScene::ArrowHand(n);
        return;
    }
    for (int i = 1; i <= 2; ++i) {
        // At a pick just one slice is free: slice 2 at first, then slice 1, which breadDropped
        // frees after slice 2 has gone in. The arrow found is therefore the one for the carried
        // slice.
        if (bread(i)->getOpacity() != kFree) continue;
        const MarkerRow& m = kToasterMarkers[i - 1];
        hand_->Arrow2Indi(m.at.at, m.delay, 1.f, -1, m.index);
        return;
    }
}

// --- picking ---

void FoodView1::pick() {
    // The leafState test matters in step 6. The remaining toast still has breadState 4 and the
    // kOnPlateA mark, so pickBread would take it for plate B again instead of letting it become
    // the top.
    if (leafState == 0 && pickBread()) return;
    // Slices, leaf and kettle have no stage test; until their step they wait off screen, slice 1
    // for example at x 708.5 + 500 = 1208.5, where no touch finds them.
    for (int i = 1; i <= 4; ++i) {
        if (sliceState[i] != 0 || !steps::hit(slice(i), touchPoint)) continue;
        take(slice(i));
        pickedIndex = i;
        sliceState[i] = 1;
        // The outline goes by the number placed so far, not by the slice: the first slice picked
        // is offered slot 0, whichever one it is.
        slot(placedCount)->setVisible(true);
        // Saved before onTouchMoved raises the slice to kSliceCarried, so that a let-go slice can
        // get its own depth back.
        savedZOrder = slice(i)->getLocalZOrder();
        return;
    }
    if (leafState == 0 && touched(Leaf)) {
        take(item(Leaf));
        leafState = 1;
        return;
    }
    if (leafState == 3) {
        for (int i = 1; i <= 2; ++i) {
            if (bread(i)->getTag() != kTopWaits || !steps::hit(bread(i), touchPoint)) continue;
            take(bread(i));
            bread(i)->setTag(kTopCarried);
            ArrowHand(3);
            return;
        }
    }
    if (kettleState == 0 && touched(Kettle)) {
        take(item(Kettle));
        kettleState = 1;
        ArrowHand(4);
    }
}

// Takes a slice when phase, state, touch and opacity mark all fit one rule, then moves its state
// on by one to the odd, carried value. Since the opacity is part of the test, fading a slice
// elsewhere would make it impossible to pick.
bool FoodView1::pickBread() {
    struct Rule {
        int phase;  // -1: any
        int state;
        uint8_t mark;
        int marker;  // ArrowHand
        bool stopsBobbing;
    };
    // Into the toaster, out of it, onto plate B: each over both slices before the next.
    constexpr Rule kRules[] = {
        {-1, 0, kFree, 1, false}, {1, 2, kWaiting, 2, true}, {2, 4, kOnPlateA, 3, false}};
    for (const Rule& r : kRules) {
        for (int i = 1; i <= 2; ++i) {
            eng::Sprite* b = bread(i);
            if ((r.phase >= 0 && toastPhase != r.phase) || breadState[i] != r.state ||
                !steps::hit(b, touchPoint) || b->getOpacity() != r.mark) {
                continue;
            }
            // A running bob would pull against the position set by the finger. It stops before
            // take, and a toast that is let go does not start bobbing again.
            if (r.stopsBobbing) b->stopAllActions();
            take(b);
            pickedIndex = i;
            breadState[i] = r.state + 1;
            // Bread on its way into the toaster keeps its depth while carried, so there is nothing
            // to save for state 0.
            if (r.state != 0) savedZOrder = b->getLocalZOrder();
            ArrowHand(r.marker);
            return true;
        }
    }
    return false;
}

// --- carrying and the drops ---

void FoodView1::onTouchMoved(const eng::Touch&) {
    // One item is carried at a time, so the first one found in a carried state is moved and the
    // rest are skipped. With nothing carried, the move has no effect.
    for (int i = 1; i <= 2; ++i) {
        eng::Sprite* b = bread(i);
        const int s = breadState[i];
        if (s == 1) {
            b->setPosition(touchPoint);
            // The marker number is the slice's own, matching the index in kToasterMarkers, so each
            // slice fits just its own place.
            if (onMarker(b, i)) breadDropped(i);
            return;
        }
        if (s == 3 || s == 5) {
            b->setPosition(touchPoint);
            if (b->getLocalZOrder() != kToastCarried) b->setLocalZOrder(kToastCarried);
            if (onMarker(b)) s == 3 ? toastOnPlateA(i) : toastOnPlateB(i);
            return;
        }
        if (b->getTag() == kTopCarried) {
            b->setPosition(touchPoint);
            if (b->getLocalZOrder() != kTopCarriedDepth) b->setLocalZOrder(kTopCarriedDepth);
            const eng::Rect plate = item(PlateB)->getBoundingBox();
            // A 2 by 2 spot at plate B's upper right corner, worked out from the live bounding
            // box.
            const eng::Rect corner{plate.getMaxX(), plate.getMaxY(), kTopTargetSide,
                                   kTopTargetSide};
            if (steps::reaches(b, corner)) topToastDropped(i);
            return;
        }
    }
    for (int i = 1; i <= 4; ++i) {
        if (sliceState[i] != 1) continue;
        eng::Sprite* s = slice(i);
        s->setPosition(touchPoint);
        if (s->getLocalZOrder() != kSliceCarried) s->setLocalZOrder(kSliceCarried);
        // The same slot that pick showed, as placedCount changes only at a drop.
        eng::Sprite* target = slot(placedCount);
        if (target->isVisible() && steps::meets(s, target)) sliceDropped(i);
        return;
    }
    if (leafState == 1) {
        eng::Sprite* leaf = item(Leaf);
        leaf->setPosition(touchPoint);
        if (!steps::reaches(leaf, kLeafTarget)) return;
        accept();
        leafState = 2;
        const eng::Vec2 onPlate = item(PlateB)->getPosition() + eng::Vec2{0.f, kLeafAbove};
        settle(leaf, {onPlate, onPlate});
        ToolOut(5);
        return;
    }
    if (kettleState == 1) {
        item(Kettle)->setPosition(touchPoint);
        // The hit box follows the spout, as the kettle's own position stays at the finger, well
        // away from the cup when it pours.
        hitBox->setPosition(touchPoint + kSpoutOffset);
        const eng::Vec2 cup = item(CupFront)->getPosition();
        const eng::Rect target{cup.x, cup.y + kCupTargetAbove, kCupTargetSide, kCupTargetSide};
        if (steps::reaches(hitBox, target)) kettleDropped();
    }
}

void FoodView1::breadDropped(int i) {
    eng::Sprite* b = bread(i);
    accept();
    breadState[i] = 2;
    ++placedCount;
    b->setOpacity(kWaiting);
    const InToaster& place = kInToaster[i - 1];
    // Uses the layer's live depth, so the slice stays just behind its toaster part.
    b->setLocalZOrder(item(static_cast<Part>(place.layer))->getLocalZOrder() - 1);
    settle(b, {place.at, place.at});
    hand_->HideArrow2(i);
    // With slice 2 in, slice 1 is freed only after the pause; until then its kWaiting mark keeps
    // pickBread from taking it.
    if (placedCount == 1) {
        steps::runAfter(b, kBetweenPicks, [this] {
            OneWayHand(1);
            bread(1)->setOpacity(kFree);
        });
        scheduleOnce(&ActivityView::touchmanage, kBetweenPicks);
        return;
    }
    // Both slices are in. The count is cleared for the toast stage, and phase 1 lets pickBread
    // take slices out again. No unlock is scheduled on this path; a later ToolCome does that.
    placedCount = 0;
    toastPhase = 1;
    ToolOut(1);
    steps::runAfter(hitBox, kClockAfterBread, [this] { ClockCome(); });
}

void FoodView1::toastOnPlateA(int i) {
    eng::Sprite* b = bread(i);
    accept();
    breadState[i] = 4;
    ++placedCount;
    b->setOpacity(kOnPlateA);
    // Counted already, so the first toast lies at depth 1 and the second at 2, on top of it,
    // whatever their numbers.
    b->setLocalZOrder(placedCount);
    settle(b, {kOnPlateAHome[i - 1], kOnPlateAHome[i - 1]});
    hand_->HideArrow2(1);
    if (placedCount == 1) {
        steps::runAfter(b, kBetweenPicks, [this] { OneWayHand(2); });
        scheduleOnce(&ActivityView::touchmanage, kBetweenPicks);
        return;
    }
    placedCount = 0;
    // Phase 2 allows toast to be taken from plate A; before both are out, pickBread refuses it.
    toastPhase = 2;
    ToolOut(2);
}

void FoodView1::toastOnPlateB(int i) {
    eng::Sprite* b = bread(i);
    accept();
    breadState[i] = 6;
    b->setOpacity(kOnPlateB);
    // Depth 1 puts this toast above the plate and below the tomato slices at 4 to 7 and the leaf
    // at 8. One toast is enough to go on; the other keeps kOnPlateA and leaves with its plate.
    b->setLocalZOrder(1);
    const eng::Vec2 onPlate = item(PlateB)->getPosition();
    settle(b, {onPlate, onPlate});
    hand_->HideArrow2(1);
    placedCount = 0;
    ToolOut(3);
}

void FoodView1::sliceDropped(int i) {
    eng::Sprite* s = slice(i);
    // Fetched before placedCount goes up, otherwise the slice would settle on the next slot, or
    // past the last one after the fourth.
    eng::Sprite* target = slot(placedCount);
    accept();
    sliceState[i] = 2;
    target->stopAllActions();
    target->setVisible(false);
    // Gives 4, 5, 6 and 7 in the order of placing, all under the leaf's 8.
    s->setLocalZOrder(placedCount + 4);
    settle(s, {target->getPosition(), target->getPosition()});
    s->runAction(eng::ScaleTo::create(0.5f, kSlotScale));
    ++placedCount;
    if (placedCount == 4) {
        // The kettle stage doesn't count, so this is the last use of placedCount.
        placedCount = 0;
        ToolOut(4);
        return;
    }
    steps::runAfter(s, kBetweenPicks, [this] { OneWayHand(4); });
    scheduleOnce(&ActivityView::touchmanage, kBetweenPicks);
}

void FoodView1::topToastDropped(int i) {
    eng::Sprite* b = bread(i);
    accept();
    b->setTag(kTopDone);
    // Leaves the value 3 that pick asks for, so the finished sandwich cannot be taken apart.
    leafState = 4;
    b->setLocalZOrder(kTopDoneDepth);
    hand_->HideArrow2(1);
    hand_->HideArrow2(2);
    const eng::Vec2 onTop = item(PlateB)->getPosition() + eng::Vec2{0.f, kTopAbove};
    settle(b, {onTop, onTop});
    ToolOut(6);
}

void FoodView1::kettleDropped() {
    accept();
    kettleState = 2;
    hand_->HideArrow2(1);
    eng::Sprite* kettle = item(Kettle);
    // The kettle goes to a pouring spot and tilts there rather than jumping in place, so settle
    // isn't used and the praise is called on its own below.
    kettle->setPosition(kKettlePours);
    kettle->runAction(eng::RotateTo::create(0.5f, 50.f));
    // One below the cup's front, 3 - 1 = 2, so the kettle is behind the front and above the cup's
    // back at 0.
    kettle->setLocalZOrder(item(CupFront)->getLocalZOrder() - 1);
    eng::ParticleSystem* stream = particles(TeaStream);
    stream->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this, stream] {
                                  // The id is kept in a member because a later callback of this
                                  // sequence needs it to stop the sound.
                                  teaSoundId = eng::Audio::instance().playEffect("Tea Pour.mp3");
                                  stream->resetSystem();
                              }),
                              eng::DelayTime::create(3.f), eng::CallFunc::create([this, stream] {
                                  eng::Audio::instance().stopEffect(teaSoundId);
                                  stream->stopSystem();
                              }),
                              eng::CallFunc::create([this] { ToolOut(7); })));
    // The tea fills from 0.8 s to 0.8 + 2.7 = 3.5 s, just when the stream stops at 0.5 + 3 = 3.5
    // s. ToolOut(7) follows at that moment.
    item(Tea)->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.8f), eng::FadeTo::create(2.7f, 255)));
    praise(item(Tea)->getPosition(), 4.f);
}

// --- letting go ---

void FoodView1::sendBackAt(eng::Sprite* it, int hint, int z) {
    // The depth is restored in the callback, once the item is home, so it stays on top on its way
    // back. It is passed by value, so a later pick that changes savedZOrder does no harm.
    sendBack(it, [this, it, hint, z] {
        OneWayHand(hint);
        it->setLocalZOrder(z);
    });
}

void FoodView1::onTouchEnded(const eng::Touch&) {
    // An accepted drop has already moved the state off its carried value, so lifting the finger
    // afterwards finds nothing to send back. For an item still carried, the state steps back to
    // the one it was picked from.
    for (int i = 1; i <= 2; ++i) {
        eng::Sprite* b = bread(i);
        switch (breadState[i]) {
            case 1:
                breadState[i] = 0;
                // The toaster arrow was shown under the slice's own number, so that number hides
                // it.
                hand_->HideArrow2(i);
                sendBack(b, 1);
                return;
            case 3:
                breadState[i] = 2;
                hand_->HideArrow2(1);
                hand_->HideArrow2(2);
                sendBackAt(b, 2, savedZOrder);
                return;
            case 5:
                breadState[i] = 4;
                hand_->HideArrow2(1);
                sendBackAt(b, 3, savedZOrder);
                return;
            default:
                break;
        }
        if (b->getTag() == kTopCarried) {
            b->setTag(kTopWaits);
            hand_->HideArrow2(1);
            hand_->HideArrow2(2);
            sendBack(b, 5);
            return;
        }
    }
    for (int i = 1; i <= 4; ++i) {
        if (sliceState[i] != 1) continue;
        sliceState[i] = 0;
        // Just one outline can be showing, but all are hidden without working out which. Its pulse
        // goes on, ready for the next pick.
        for (int k = 0; k < 4; ++k) slot(k)->setVisible(false);
        sendBackAt(slice(i), 4, savedZOrder);
        return;
    }
    if (leafState == 1) {
        leafState = 0;
        // The leaf's depth was not changed while carried, so the plain sendBack will do.
        sendBack(item(Leaf), 4);
        return;
    }
    if (kettleState == 1) {
        kettleState = 0;
        hand_->HideArrow2(1);
        sendBack(item(Kettle), 6);
    }
}
