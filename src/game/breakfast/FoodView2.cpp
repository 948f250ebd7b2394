/*
 * Runs a kitchen screen on which an egg is fried and plated with two slices of bread, then a glass
 * is filled with coffee. The tables hand the layout, hints, markers and carries to CookingScene,
 * while the overrides supply what happens at each stage. When a step is finished, dropped calls
 * ToolOut, which sends the used items away and, from step 2 on, calls ToolCome for the next ones;
 * after step 1 the clock comes in between. Touches stay locked during these animations, so each
 * path has to unlock them again, through touchmanage or by clearing touchLock, before the next
 * carry.
 */
#include "game/breakfast/FoodView2.h"

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneShapes.h"
#include "game/services/SceneSteps.h"

namespace {

using P = FoodView2::Part;
using Row = CookingScene::Row;
// A layout shift parks an item away from its home and the opposite slide brings it back: EggPlate
// starts at 803.155 + 500 = 1303.155, and kLeft in kCome1 returns it to 803.155. Change both
// together.
constexpr eng::Vec2 kRight{500.f, 0.f};
constexpr eng::Vec2 kLeft{-500.f, 0.f};
// Undone by the 900 slides in kCome4, which move only the back and front of the glass. The coffee
// between them keeps this shift until the glass is dropped under the spout.
constexpr eng::Vec2 kGlassShift{-900.f, 0.f};

// The egg and its shell share this point, so the shell appears exactly over the egg before it
// falls away.
constexpr eng::Vec2 kEggInPan{318.19708f, 394.80032f};
constexpr eng::Vec2 kGlassHome{341.6337f, 271.20026f};
// Taken by the first slice carried, which is Bread2; Bread1 follows and lands on kBreadSpot2.
constexpr eng::Vec2 kBreadSpot1{908.6198f, 258.00024f};
constexpr eng::Vec2 kBreadSpot2{887.8875f, 284.4003f};
// The tap hint's fingertip, just inside the corner of the machine's button box (838.31, 408) +-30
// nearest the machine's spout.
constexpr eng::Vec2 kOnTheButton{814.31f, 432.00034f};

// clang-format off
constexpr CookingScene::Layout kLayout[] = {
    {.part = P::Background, .picture = "VTQ_FV_1_bg.png", .home = {512.f, 384.f}},
    {.part = P::Stove, .picture = "VTQ_FV_2_Stove.png", .home = {306.47882f, 244.80023f}},
    {.part = P::Pan, .picture = "VTQ_FV_2_Fry-pan.png", .home = {493.07043f, 205.20027f}, .anchor = {0.9f, 0.2f}},
    {.part = P::EggPlate, .picture = "VTQ_FV_2_Plate.png", .home = {803.155f, 244.80023f}, .shift = kRight},
    {.part = P::RawEgg, .picture = "VTQ_FV_2_Egg.png", .home = {800.4508f, 267.60028f}, .shift = kRight},
    {.part = P::CookingEgg, .picture = "VTQ_FV_2_Egg_1.png", .home = kEggInPan, .visible = false},
    {.part = P::EggShell, .picture = "VTQ_FV_2_Egg_7.png", .home = kEggInPan, .visible = false},
    {.part = P::BreadPlate, .picture = "VTQ_FV_2_Plate.png", .home = {276.7323f, 246.00026f}, .shift = kLeft},
    {.part = P::Bread1, .picture = "VTQ_FV_2_Bread.png", .home = {278.53513f, 244.80023f}, .shift = kLeft},
    {.part = P::Bread2, .picture = "VTQ_FV_2_Bread.png", .home = {256.9013f, 274.80026f}, .shift = kLeft},
    {.part = P::CoffeeMachine, .picture = "VTQ_FV_2_Machine-.png", .home = {804.9579f, 376.8003f}, .shift = kRight},
    {.part = P::GlassBack, .picture = "VTQ_FV_2_Glass_Back-part.png", .home = kGlassHome, .shift = kGlassShift},
    {.part = P::GlassCoffee, .picture = "VTQ_FV_2_Glass_Middel-part.png", .home = kGlassHome, .shift = kGlassShift, .opacity = 0},
    {.kind = Row::Particles, .part = P::CoffeeStream, .picture = "Coffee2.plist", .home = {760.7889f, 422.40033f}},
    {.part = P::GlassFront, .picture = "VTQ_FV_2_Glass_Up-part.png", .home = kGlassHome, .shift = kGlassShift},
    {.kind = Row::Clock, .part = P::Clock},
    {.kind = Row::HitBox, .part = P::HitBox, .picture = "CloseNormal.png", .home = {838.31f, 408.00034f}},
};
// clang-format on

constexpr CookingScene::HintRow kHints[] = {
    {{-1, {754.47894f, 254.40022f}}, {-1, {252.39424f, 363.4003f}}},
    {{-1, {319.99994f, 238.80023f}}, {P::EggPlate}},
    {{P::Bread1}, {-1, kBreadSpot1}},
    {{P::GlassFront}, {-1, {750.87335f, 313.20026f}}},
    {{-1, kOnTheButton}, {}, true, 90},
    {{P::GlassFront}, {-1, kGlassHome}},
};

// Rows count from 1, as in kHints. In a carry the marker row comes before the hint row, and the
// two numbers part at the end: the tap on the button takes hint 5 but needs no marker, so the
// glass going home uses marker 5 with hint 6.
constexpr CookingScene::MarkerRow kMarkers[] = {
    {{-1, {305.5774f, 458.40033f}}}, {{P::EggPlate}},    {{-1, kBreadSpot1}},
    {{-1, {759.88745f, 345.6003f}}}, {{-1, kGlassHome}},
};

// What each stage picks and carries; the stage after a carry is its drop.
constexpr CookingScene::Carry kCarries[] = {
    {0, P::RawEgg, 1, 1},
    {2, P::Pan, 2, 2, 5, {{{P::CookingEgg, {-175.f, 200.f}}}}},
    {4, P::Bread2, 3, 3, 6},
    {6, P::Bread1, 3, 3, 7},
    {8, P::GlassFront, 4, 4, -1, {{{P::GlassBack}}}},
    {11, P::GlassFront, 5, 6, -1, {{{P::GlassBack}, {P::GlassCoffee}}}},
};

// Arrivals and departures of the steps.
constexpr CookingScene::SlideRow kCome1[] = {
    {.part = P::EggPlate, .by = kLeft, .delay = 0.5f},
    {.part = P::RawEgg, .by = kLeft, .delay = 0.5f, .hint = 1},
};
// The delay counts from ToolOut(2), which calls ToolCome(3) at once, so the bread sets off 0.4 s
// after the stove starts to leave at 2.2 s.
constexpr CookingScene::SlideRow kCome3[] = {
    {.part = P::BreadPlate, .by = kRight, .delay = 2.6f, .hint = 3},
    {.part = P::Bread1, .by = kRight, .delay = 2.6f},
    {.part = P::Bread2, .by = kRight, .delay = 2.6f},
};
constexpr CookingScene::SlideRow kCome4[] = {
    {.part = P::CoffeeMachine, .by = kLeft, .delay = 2.2f, .sound = true},
    {.part = P::GlassBack, .by = {900.f, 0.f}, .delay = 2.7f, .sound = true},
    {.part = P::GlassFront, .by = {900.f, 0.f}, .delay = 2.7f, .hint = 4},
};
// The plate was sent 500 to the right by kOut3, so 700 to the left serves it 200 left of its old
// place: 803.155 + 500 - 700 = 603.155. The glass already stands at 341.63, to the left of it.
constexpr CookingScene::SlideRow kCome5[] = {
    {.part = P::EggPlate, .by = {-700.f, 0.f}, .delay = 1.7f, .sound = true},
    {.part = P::CookingEgg, .by = {-700.f, 0.f}, .delay = 1.7f},
    {.part = P::Bread1, .by = {-700.f, 0.f}, .delay = 1.7f},
    {.part = P::Bread2, .by = {-700.f, 0.f}, .delay = 1.7f},
};
constexpr CookingScene::SlideRow kOut1[] = {
    {.part = P::EggPlate, .by = kRight, .delay = 3.f, .sound = true},
};
// The slides are relative, so the pan must be home before they start. Its own way back in dropped
// ends at 1.0 + 0.5 = 1.5 s, well before 2.2 s.
constexpr CookingScene::SlideRow kOut2[] = {
    {.part = P::Stove, .by = {-700.f, 0.f}, .delay = 2.2f, .sound = true},
    {.part = P::Pan, .by = {-700.f, 0.f}, .delay = 2.2f},
};
// The egg and the slices are sprites of their own, not children of the plate. They need the same
// distance and delay as the plate here and in kCome5, or the meal comes apart.
constexpr CookingScene::SlideRow kOut3[] = {
    {.part = P::BreadPlate, .by = kLeft, .delay = 1.f, .sound = true},
    {.part = P::EggPlate, .by = kRight, .delay = 1.5f, .sound = true},
    {.part = P::CookingEgg, .by = kRight, .delay = 1.5f},
    {.part = P::Bread1, .by = kRight, .delay = 1.5f},
    {.part = P::Bread2, .by = kRight, .delay = 1.5f},
};
constexpr CookingScene::SlideRow kOut4[] = {
    {.part = P::CoffeeMachine, .by = kRight, .delay = 1.f, .sound = true},
};

// Unlocks after each arrival, the clock's start after the egg drop, the end.
constexpr float kUnlock1 = 0.7f, kUnlock2 = 0.9f, kUnlock3 = 2.8f, kUnlock4 = 2.9f;
// The shell is gone after 1.7 + 0.3 + 1.0 = 3.0 s, which is also when kOut1 starts to move the
// plate; the clock follows 0.7 s later.
constexpr float kClockAfterEgg = 3.7f;
// Counted from ToolCome(5), whose slides start at 1.7 s, so it must grow if they are delayed
// further.
constexpr float kEndAfter = 2.3f;
constexpr float kPlateBackX = 803.1551f;

// The drops: snap points and the praise bursts.
constexpr eng::Vec2 kEggDrop{315.49286f, 488.40033f};
constexpr eng::Vec2 kEggBurst{306.47882f, 310.80026f};
constexpr eng::Vec2 kPanDrop{698.33813f, 154.8002f};
constexpr eng::Vec2 kFriedEggDrop{523.33813f, 358.33813f};
constexpr eng::Vec2 kOnThePlate{768.9015f, 352.8003f};
constexpr eng::Vec2 kPlateBurst{746.36633f, 268.80026f};
constexpr eng::Vec2 kUnderTheSpout{749.07056f, 298.80026f};
// The same point as kGlassHome, where the last hint and marker send the player.
constexpr eng::Vec2 kGlassPoured{341.6337f, 271.20026f};

void play(const char* file) {
    eng::Audio::instance().playEffect(file);
}

}  // namespace

std::unique_ptr<eng::Scene> FoodView2::createScene() {
    return makeScreenScene<FoodView2>();
}

bool FoodView2::init() {
    // kLayout has one row for each Part, in the order of the enum, with PartCount as their number.
    // A new item needs its enum value and its row at the same position.
    return initKitchen(
        {&Hand_Food2_View, &coin_Food2_View, kLayout, PartCount, kHints, kMarkers, kCarries});
}

// --- steps ---

void FoodView2::ToolCome(int n) {
    switch (n) {
        case 1:
            play("Entry_SFX_1.mp3");
            slide(kCome1);
            scheduleOnce(&ActivityView::touchmanage, kUnlock1);
            break;
        case 2: {
            eng::Sprite* plate = item(EggPlate);
            // The target is absolute, so the plate ends at its home x whatever kOut1 left it at,
            // and only y is read from the sprite. The hint waits for the arrival because it points
            // at the plate itself.
            steps::slideTo(plate, {kPlateBackX, plate->getPositionY()},
                           {.delay = 0.7f, .sound = true, .then = [this] { OneWayHand(2); }});
            scheduleOnce(&ActivityView::touchmanage, kUnlock2);
            break;
        }
        case 3:
            play("Entry_SFX_1.mp3");
            slide(kCome3);
            scheduleOnce(&ActivityView::touchmanage, kUnlock3);
            break;
        case 4:
            // The glass has its row in kCarries under stage 8, so the stage has to be 8 before
            // touches open again.
            stage = 8;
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

void FoodView2::ToolOut(int n) {
    switch (n) {
        case 1:
            slide(kOut1);
            break;
        case 2:
            slide(kOut2);
            // Called without waiting: the delays in the two tables, not the calls, put the
            // departure before the arrival. The same holds for steps 3 and 4.
            ToolCome(3);
            break;
        case 3:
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

// Only the picture changes. The fried egg stays the CookingEgg sprite, so the carry with the pan
// and the later slides need no second item.
void FoodView2::cooked() {
    item(CookingEgg)->setTexture("VTQ_FV_2_Egg_6.png");
}

void FoodView2::dropped(int waitStage) {
    switch (waitStage) {
        case 0: {
            eng::Sprite* egg = item(RawEgg);
            egg->setPosition(kEggDrop);
            // The raw egg hops and vanishes while the frying egg, started in parallel, shows
            // itself after 0.5 s and runs through the cracking pictures.
            egg->runAction(eng::Sequence::create(steps::jumpInPlace(), eng::Hide::create()));
            item(CookingEgg)
                ->runAction(eng::Sequence::create(
                    eng::DelayTime::create(0.5f), eng::Show::create(),
                    eng::CallFunc::create([] { play("egg_crack 2.mp3"); }),
                    eng::Animate::create(
                        {"VTQ_FV_2_Egg_1.png", "VTQ_FV_2_Egg_2.png", "VTQ_FV_2_Egg_3.png",
                         "VTQ_FV_2_Egg_4.png", "VTQ_FV_2_Egg_5.png"},
                        0.3f)));
            // Shows at 1.7 s, rests for 0.3 s, then drops straight down to y = -200, below the
            // bottom edge.
            eng::Sprite* shell = item(EggShell);
            shell->runAction(eng::Sequence::create(
                eng::DelayTime::create(1.7f), eng::Show::create(), eng::DelayTime::create(0.3f),
                eng::easeBackOut(eng::MoveTo::create(1.f, {shell->getPositionX(), -200.f}))));
            praise(kEggBurst, 2.5f);
            ToolOut(1);
            steps::runAfter(clockLayer, kClockAfterEgg, [this] { ClockCome(); });
            break;
        }
        case 2: {
            eng::Sprite* pan = item(Pan);
            settle(pan, {kPanDrop, kPlateBurst, 1.5f});
            // The pan waits until the egg has left it: the egg's leap starts at 0.5 s and takes
            // 0.5 s, so it lands just as the pan sets off at 1.0 s.
            steps::slideTo(pan, toolHome, {.delay = 1.f, .time = 0.5f, .eased = false});
            eng::Sprite* egg = item(CookingEgg);
            // Matches the carry offset in x: the pan's drop at 698.34 less 175 gives 523.34, so
            // the egg does not jump sideways when the pan snaps into place.
            egg->setPosition(kFriedEggDrop);
            egg->runAction(steps::jumpInPlace());
            egg->runAction(
                eng::Sequence::create(eng::DelayTime::create(0.5f),
                                      eng::CallFunc::create([] { play("glass-slide.mp3"); }),
                                      eng::JumpTo::create(0.5f, kOnThePlate, 100.f, 1)));
            ToolOut(2);
            break;
        }
        case 4:
            settle(item(Bread2), {kBreadSpot1, kBreadSpot1});
            // No ToolCome follows this drop, so the hint for the second slice and the unlock have
            // to come from here.
            steps::runAfter(item(Bread2), 0.8f, [this] {
                OneWayHand(3);
                touchLock = 0;
            });
            break;
        case 6:
            settle(item(Bread1), {kBreadSpot2, kBreadSpot1});
            ToolOut(3);
            break;
        case 8:
            // The coffee did not slide in or travel with the empty glass. It is placed now, still
            // at opacity 0, so that tapStep can fade it in between the back and front of the
            // glass.
            item(GlassCoffee)->setPosition(kUnderTheSpout);
            settle(item(GlassFront), {kUnderTheSpout, kUnderTheSpout});
            item(GlassBack)->setPosition(kUnderTheSpout);
            item(GlassBack)->runAction(steps::jumpInPlace());
            // The next action is a tap on the button, again without a ToolCome, so touches are
            // opened here once the glass has settled.
            steps::runAfter(item(GlassBack), 0.7f, [this] {
                OneWayHand(5);
                touchLock = 0;
            });
            break;
        case 11:
            // The glass is three sprites; all of them snap to the same point and hop together, or
            // the coffee would show outside the glass.
            for (Part p : {GlassBack, GlassCoffee}) {
                item(p)->setPosition(kGlassPoured);
                item(p)->runAction(steps::jumpInPlace());
            }
            item(GlassFront)->setPosition(kGlassPoured);
            item(GlassFront)->runAction(steps::jumpInPlace());
            ToolOut(4);
            praise(kGlassPoured, 0.5f);
            break;
        default:
            break;
    }
}

// --- touches ---

void FoodView2::pick() {
    // The base pick has to run first, because the tests below look for the carrying stage, one
    // past the waiting stage: row 4 of kCarries carries Bread2 at stage 5, row 6 carries Bread1 at
    // stage 7.
    CookingScene::pick();
    if (stage == 5) pickedBread = 2;
    if (stage == 7) pickedBread = 1;
}

void FoodView2::tapStep() {
    if (stage != 10 || !steps::hit(hitBox, touchPoint)) return;
    eng::Audio& audio = eng::Audio::instance();
    coffeeSoundId = audio.playEffect("coffee_pouring.mp3");
    play("tapbutton.mp3");
    // Moving on at once makes the test at the top reject a second tap, and the lock keeps the
    // glass from being taken while it fills.
    stage = 11;
    touchLock = 1;
    hand_->HideHand();
    particles(CoffeeStream)->resetSystem();
    // Copied so that the callback stops this very sound, even if the member has changed by then.
    const unsigned pouring = coffeeSoundId;
    // The coffee is full and the sound stops at 0.3 + 2.7 = 3.0 s; the glass can be carried from
    // 3.3 s.
    item(GlassCoffee)
        ->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.3f), eng::FadeTo::create(2.7f, 255),
            eng::CallFunc::create([pouring] { eng::Audio::instance().stopEffect(pouring); }),
            eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
                touchLock = 0;
                OneWayHand(6);
            })));
    // The box that caught the tap on the button now moves to the place where the glass has to be
    // brought back.
    hitBox->setPosition(kGlassHome);
    praise(item(GlassFront)->getPosition(), 3.f);
}
