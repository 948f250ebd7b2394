/*
 * Runs a kitchen screen on which batter becomes a pancake, gets syrup, and is served with a glass
 * of juice. CookingScene works from the tables and calls dropped for each finished carry, which
 * starts one of four animations. The three pours call ToolOut at the end of the tool's own
 * sequence, while the flip calls it at once and relies on delays in the slide tables. ToolOut
 * clears the used items and calls ToolCome for the next step, except after step 1, where the clock
 * comes in between. Sprites and particle streams run side by side, so their times have to be
 * changed together.
 */
#include "game/breakfast/FoodView3.h"

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneShapes.h"
#include "game/services/SceneSteps.h"

namespace {

using P = FoodView3::Part;
using Row = CookingScene::Row;
// Shift and slide cancel out: the bowl is laid out at 798.65 + 500 = 1298.65, and kLeft in kCome1
// brings it to 798.65.
constexpr eng::Vec2 kRight{500.f, 0.f};
constexpr eng::Vec2 kLeft{-500.f, 0.f};
constexpr eng::Vec2 kGlassHome{341.6337f, 271.20026f};
// Applies to the back and front of the glass. The juice is laid out at kGlassHome from the start,
// invisible at opacity 0, and the glass slides in around it.
constexpr eng::Vec2 kGlassShift{-900.f, 0.f};

// clang-format off
constexpr CookingScene::Layout kLayout[] = {
    {.part = P::Background, .picture = "VTQ_FV_1_bg.png", .home = {512.f, 384.f}},
    {.part = P::Stove, .picture = "VTQ_FV_3__Stove-.png", .home = {306.47882f, 244.80023f}},
    {.part = P::Pan, .picture = "VTQ_FV_3_Fry-pan.png", .home = {493.07043f, 205.20027f}, .anchor = {0.9f, 0.2f}},
    {.part = P::Batter, .picture = "VTQ_FV_3_Pancake_01.png", .home = {155.94351f, 151.20026f}, .opacity = 0, .parent = P::Pan},
    {.part = P::Plate, .picture = "VTQ_FV_2_Plate.png", .home = {803.155f, 244.80023f}, .shift = kRight},
    {.part = P::Pancake, .picture = "VTQ_FV_3_pan-cake.png", .home = {603.94366f, 354.0003f}, .z = 6, .visible = false},
    {.part = P::Bowl, .picture = "VTQ_FV_3_01Bowl.png", .home = {798.64795f, 254.40022f}, .shift = kRight},
    {.kind = Row::Particles, .part = P::BatterStream, .picture = "Bowl_Liquid_Pour.plist", .home = {383.99997f, 416.40033f}},
    {.part = P::Bottle, .picture = "VTQ_FV_3__Chocolate-Syrup.png", .home = {283.94357f, 284.4003f}, .shift = kLeft, .z = 6},
    {.part = P::Topping, .picture = "VTQ_FV_3_chocolate-.png", .home = {805.85925f, 271.20026f}, .z = 6, .scale = 0.f},
    {.kind = Row::Particles, .part = P::SyrupStream, .picture = "Syruf_Pour.plist", .home = {768.9015f, 370.8003f}, .z = 6},
    {.part = P::Jug, .picture = "VTQ_FV_3_Jug_01.png", .home = {805.85925f, 300.0003f}, .shift = kRight, .z = 2},
    {.kind = Row::Particles, .part = P::JuiceStream, .picture = "Jug_Pour.plist", .home = {372.28162f, 380.40033f}, .z = 2},
    {.part = P::GlassBack, .picture = "VTQ_FV_3_Glass_01.png", .home = kGlassHome, .shift = kGlassShift},
    {.part = P::Juice, .picture = "VTQ_FV_3_Glass_2.png", .home = kGlassHome, .opacity = 0},
    {.part = P::GlassFront, .picture = "VTQ_FV_3_Glass_3.png", .home = kGlassHome, .shift = kGlassShift},
    {.kind = Row::Clock, .part = P::Clock},
    {.kind = Row::HitBox, .part = P::HitBox, .picture = "CloseNormal.png", .home = {838.31f, 408.00034f}},
};
// clang-format on

constexpr CookingScene::HintRow kHints[] = {
    {{-1, {754.47894f, 254.40022f}}, {-1, {252.39424f, 363.4003f}}},
    {{-1, {319.99994f, 238.80023f}}, {P::Plate}},
    {{P::Bottle}, {P::Pancake}},
    {{-1, {801.4226f, 449.20032f}}, {P::GlassFront}},
};
// Counted from 1. Both the pan and the bottle are brought to the plate, hence the two equal rows;
// the last marker sits 60 above the glass, where the jug pours.
constexpr CookingScene::MarkerRow kMarkers[] = {
    {{-1, {305.5774f, 458.40033f}}},
    {{P::Plate}},
    {{P::Plate}},
    {{P::GlassFront, {0.f, 60.f}}},
};
// Every stage here is a carry, so marker and hint numbers run in step. The pan needs no companion
// for the batter, which is its child and moves with it.
constexpr CookingScene::Carry kCarries[] = {
    {0, P::Bowl, 1, 1},
    {2, P::Pan, 2, 2, 5},
    {4, P::Bottle, 3, 3},
    {6, P::Jug, 4, 4},
};

constexpr CookingScene::SlideRow kCome1[] = {
    {.part = P::Bowl, .by = kLeft, .delay = 0.5f, .hint = 1},
};
constexpr CookingScene::SlideRow kCome3[] = {
    {.part = P::Bottle, .by = kRight, .delay = 2.2f, .sound = true, .hint = 3},
};
// The juice has no row because it already waits at the place where the glass stops.
constexpr CookingScene::SlideRow kCome4[] = {
    {.part = P::Jug, .by = kLeft, .delay = 1.2f, .sound = true},
    {.part = P::GlassBack, .by = {900.f, 0.f}, .delay = 1.7f, .sound = true},
    {.part = P::GlassFront, .by = {900.f, 0.f}, .delay = 1.7f, .hint = 4},
};
// Together with kOut3 this serves the plate 200 left of where it stood: 803.155 + 500 - 700 =
// 603.155. Pancake and topping must keep the plate's distance and delay to stay on it.
constexpr CookingScene::SlideRow kCome5[] = {
    {.part = P::Plate, .by = {-700.f, 0.f}, .delay = 1.7f, .sound = true},
    {.part = P::Pancake, .by = {-700.f, 0.f}, .delay = 1.7f},
    {.part = P::Topping, .by = {-700.f, 0.f}, .delay = 1.7f},
};
// Starts just when the pan gets home, at 1.0 + 0.5 = 1.5 s in flip. A slower return would overlap
// this relative slide and leave the pan in the wrong place.
constexpr CookingScene::SlideRow kOut2[] = {
    {.part = P::Stove, .by = {-700.f, 0.f}, .delay = 1.5f, .sound = true},
    {.part = P::Pan, .by = {-700.f, 0.f}, .delay = 1.5f},
};
// The bottle leaves without delay, since ToolOut(3) runs only after it is upright and home again.
constexpr CookingScene::SlideRow kOut3[] = {
    {.part = P::Bottle, .by = kLeft},
    {.part = P::Plate, .by = kRight, .delay = 0.5f, .sound = true},
    {.part = P::Pancake, .by = kRight, .delay = 0.5f},
    {.part = P::Topping, .by = kRight, .delay = 0.5f},
};
constexpr CookingScene::SlideRow kOut4[] = {
    {.part = P::Jug, .by = kRight, .delay = 1.f, .sound = true},
};

// Each is 0.2 s later than the last delay of its arrival, which are 0.5, 0.7, 2.2 and 1.7 s. A
// changed delay in a slide needs the same change here.
constexpr float kUnlock1 = 0.7f, kUnlock2 = 0.9f, kUnlock3 = 2.4f, kUnlock4 = 1.9f;
constexpr float kClockAfterBowl = 0.5f;
constexpr float kEndAfter = 2.3f;
constexpr float kPlateBackX = 803.1551f;

// The pours: where each tool tilts, for how long, and the bursts.
constexpr eng::Vec2 kBowlPours{436.28165f, 512.4004f};
constexpr eng::Vec2 kBatterBurst{306.47882f, 321.60028f};
constexpr eng::Vec2 kPanDrop{698.33813f, 154.8002f};
constexpr eng::Vec2 kPancakeOnPlate{807.66205f, 260.40027f};
constexpr eng::Vec2 kPlateBurst{746.36633f, 268.80026f};
constexpr eng::Vec2 kBottlePours{633.6902f, 416.40033f};
constexpr eng::Vec2 kJugPours{569.6901f, 410.40033f};
constexpr float kSyrupWait = 0.5f, kSyrupGrow = 0.3f;
// Higher than the z of 2 that the layout gives the jug and its stream, so the juice falls behind
// the front of the glass.
constexpr int kGlassFrontRaised = 10;

void play(const char* file) {
    eng::Audio::instance().playEffect(file);
}

// Turning back upright while going home, both in 0.5 s.
std::unique_ptr<eng::Spawn> backUpright(eng::Vec2 home, bool backIn) {
    // Held as the base type so that the eased move can replace the plain one; easing takes
    // ownership of the move it wraps.
    std::unique_ptr<eng::ActionInterval> move = eng::MoveTo::create(0.5f, home);
    // Easing back in makes the tool draw back a little before it sets off. The turn itself is not
    // eased.
    if (backIn) move = eng::easeBackIn(std::move(move));
    return eng::Spawn::create(eng::RotateTo::create(0.5f, 0.f), std::move(move));
}

}  // namespace

std::unique_ptr<eng::Scene> FoodView3::createScene() {
    return makeScreenScene<FoodView3>();
}

bool FoodView3::init() {
    // The rows of kLayout follow the Part enum one for one, so an item added to one must be added
    // to the other at the same position.
    return initKitchen(
        {&Hand_Food3_View, &coin_Food3_View, kLayout, PartCount, kHints, kMarkers, kCarries});
}

// --- steps ---

void FoodView3::ToolCome(int n) {
    switch (n) {
        case 1:
            play("Entry_SFX_1.mp3");
            slide(kCome1);
            scheduleOnce(&ActivityView::touchmanage, kUnlock1);
            break;
        case 2: {
            eng::Sprite* plate = item(Plate);
            // The plate comes in here for the first time, from its shifted place. The hint for the
            // pan points at the plate and therefore waits until it has arrived.
            steps::slideTo(plate, {kPlateBackX, plate->getPositionY()},
                           {.delay = 0.7f, .sound = true, .then = [this] { OneWayHand(2); }});
            scheduleOnce(&ActivityView::touchmanage, kUnlock2);
            break;
        }
        case 3:
            slide(kCome3);
            scheduleOnce(&ActivityView::touchmanage, kUnlock3);
            break;
        case 4:
            // Stage 6 is the jug's row in kCarries, and it has to be set before touchmanage opens
            // touches.
            stage = 6;
            slide(kCome4);
            scheduleOnce(&ActivityView::touchmanage, kUnlock4);
            break;
        case 5:
            slide(kCome5);
            scheduleOnce(&CookingScene::ViewCmplt, kEndAfter);
            break;
        default:
            break;
    }
}

void FoodView3::ToolOut(int n) {
    switch (n) {
        case 1:
            play("Entry_SFX_1.mp3");
            // The clock is chained to the bowl's departure instead of a ToolCome, with
            // kClockAfterBowl as the hold. The slide is relative and counts on pourBatter having
            // brought the bowl home.
            steps::slideBy(item(Bowl), kRight,
                           {.then = [this] { ClockCome(); }, .hold = kClockAfterBowl});
            break;
        case 2:
            slide(kOut2);
            ToolCome(3);
            break;
        case 3:
            play("Entry_SFX_1.mp3");
            slide(kOut3);
            ToolCome(4);
            break;
        case 4:
            slide(kOut4);
            ToolCome(5);
            break;
        default:
            break;
    }
}

// The batter stays the same child of the pan and only changes its picture; the separate Pancake
// sprite takes over in flip.
void FoodView3::cooked() {
    item(Batter)->setTexture("VTQ_FV_3_pancake_02.png");
}

void FoodView3::dropped(int waitStage) {
    switch (waitStage) {
        case 0:
            pourBatter();
            break;
        case 2:
            flip();
            break;
        case 4:
            pourSyrup();
            break;
        case 6:
            pourJuice();
            break;
        default:
            break;
    }
}

void FoodView3::pourBatter() {
    eng::Sprite* bowl = item(Bowl);
    bowl->setPosition(kBowlPours);
    // Tilts until 0.5 s, holds until 3.2 s, is home at 3.7 s and calls ToolOut at 4.0 s. The step
    // cannot go on earlier, as the bowl would be sliding away while still turning.
    bowl->runAction(eng::Sequence::create(eng::RotateBy::create(0.5f, -60.f),
                                          eng::DelayTime::create(2.7f), backUpright(toolHome, true),
                                          eng::DelayTime::create(0.3f),
                                          eng::CallFunc::create([this] { ToolOut(1); })));
    eng::ParticleSystem* stream = particles(BatterStream);
    // Runs from 0.5 s, when the bowl is fully tilted, to 2.9 s. That leaves 0.3 s before the bowl
    // turns back, and its picture changes as the stream stops.
    stream->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([stream] {
                                  play("making_coconut_oil_pouring.mp3");
                                  stream->resetSystem();
                              }),
                              eng::DelayTime::create(2.4f), eng::CallFunc::create([stream, bowl] {
                                  stream->stopSystem();
                                  bowl->setTexture("VTQ_FV_3_02Bowl.png");
                              })));
    // Starts 0.3 s after the stream, giving the batter time to fall, and is fully visible at 0.8 +
    // 2.1 = 2.9 s, when the stream stops.
    item(Batter)->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.8f), eng::FadeTo::create(2.1f, 255)));
    praise(kBatterBurst, 3.4f);
}

void FoodView3::flip() {
    eng::Sprite* pan = item(Pan);
    settle(pan, {kPanDrop, kPlateBurst, 1.5f});
    // The pan stays for 1 s, until the pancake has reached the plate at 0.5 + 0.5 = 1.0 s, and
    // then takes half a second to go home.
    steps::slideTo(pan, toolHome, {.delay = 1.f, .time = 0.5f, .eased = false});
    eng::Sprite* batter = item(Batter);
    // The batter belongs to the pan and would go home with it, so at 0.5 s it is hidden and the
    // free Pancake sprite appears. That sprite starts from its layout home, which has to lie over
    // the pan at kPanDrop.
    item(Pancake)->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([batter] {
                                  play("glass-slide.mp3");
                                  batter->setVisible(false);
                              }),
                              eng::Show::create(), eng::MoveTo::create(0.5f, kPancakeOnPlate)));
    // Called at once, not after the flip: the 1.5 s delay in kOut2 is what keeps the stove and pan
    // in place meanwhile.
    ToolOut(2);
}

void FoodView3::pourSyrup() {
    eng::Sprite* bottle = item(Bottle);
    bottle->setPosition(kBottlePours);
    // The bottle is tilted from 0.5 to 3.3 s, just longer than the four pours, which end at 3.2 s.
    // It is home at 3.8 s, and ToolOut(3) follows at 4.1 s.
    bottle->runAction(eng::Sequence::create(
        eng::RotateTo::create(0.5f, 110.f),
        eng::CallFunc::create([] { play("making_coconut_oil_pouringss.mp3"); }),
        eng::DelayTime::create(2.8f), backUpright(toolHome, false), eng::DelayTime::create(0.3f),
        eng::CallFunc::create([this] { ToolOut(3); })));
    // Four pours one after another, each after its wait: the topping grows a quarter each time.
    eng::ParticleSystem* stream = particles(SyrupStream);
    // The list owns its actions and is moved into the sequence, since unique pointers cannot be
    // copied.
    std::vector<std::unique_ptr<eng::FiniteTimeAction>> pours;
    for (int k = 1; k <= 4; ++k) {
        pours.push_back(eng::DelayTime::create(kSyrupWait));
        // The stream is restarted for each pour, so each one gives a fresh squirt with its own
        // sound.
        pours.push_back(eng::CallFunc::create([stream] {
            play("KX_snd_liquidsuck.mp3");
            stream->resetSystem();
        }));
        // Scales are absolute, not added up: 0.25, 0.5, 0.75, then 1, from the layout's scale of
        // 0. With 0.5 s of waiting and 0.3 s of growing, the second pour grows from 1.3 to 1.6 s.
        pours.push_back(eng::ScaleTo::create(kSyrupGrow, 0.25f * static_cast<float>(k)));
    }
    eng::Sprite* topping = item(Topping);
    topping->runAction(eng::Sequence::create(std::move(pours)));
    praise(topping->getPosition(), 3.3f);
}

void FoodView3::pourJuice() {
    eng::Sprite* front = item(GlassFront);
    // Has to happen before the stream starts, and it stays raised afterwards.
    front->setLocalZOrder(kGlassFrontRaised);
    eng::Sprite* jug = item(Jug);
    jug->setPosition(kJugPours);
    eng::ParticleSystem* stream = particles(JuiceStream);
    // Pours from 0.5 to 3.5 s, turns back from 3.8 s, is home at 4.3 s and calls ToolOut(4) at 4.6
    // s. The 0.3 s after stopSystem lets the last drops fall before the jug moves.
    jug->runAction(eng::Sequence::create(
        eng::RotateTo::create(0.5f, -60.f), eng::CallFunc::create([stream] {
            play("juice-pouring.mp3");
            stream->resetSystem();
        }),
        eng::DelayTime::create(3.f), eng::CallFunc::create([stream] { stream->stopSystem(); }),
        eng::DelayTime::create(0.3f), backUpright(toolHome, false), eng::DelayTime::create(0.3f),
        eng::CallFunc::create([this] { ToolOut(4); })));
    // The juice becomes visible from 0.8 to 3.5 s, so the glass is full exactly when the stream
    // stops. A longer pour needs a longer fade.
    item(Juice)->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.8f), eng::FadeTo::create(2.7f, 255)));
    praise(front->getPosition(), 3.8f);
}
