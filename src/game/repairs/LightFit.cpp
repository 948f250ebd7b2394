/*
 * Plays two drags one after the other, with stage naming the bulb that waits or is held and
 * touchLock checked here only when a touch begins. ToolCome opens each drag: it shows the hint and
 * schedules the unlock. Moves carry the held bulb and end the drag as soon as its box covers the
 * target point, so a release sends back only a bulb whose stage is still a held one. throwAway
 * leads into the second drag through timed calls, and fit ends the screen.
 */
#include "game/repairs/LightFit.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneSteps.h"

namespace {

using steps::addSprite;
using steps::hit;
using steps::play;
using steps::runAfter;

// --- layout (design coordinates) ---
constexpr int kHintDepth = 10;
constexpr int kOverlayDepth = 10;
constexpr eng::Vec2 kLevelButtonPlace{886.f, 708.f};
constexpr eng::Vec2 kMoreGamesPlace{972.f, 708.f};
constexpr eng::Vec2 kMiddle{512.f, 384.f};
constexpr eng::Vec2 kBinPlace{905.f, 109.f};
constexpr eng::Vec2 kBinGone{1405.f, 109.f};
constexpr eng::Vec2 kPopupTopPlace{510.f, 388.f};
constexpr int kPopupTopDepth = 3;
constexpr eng::Vec2 kNewBulbParked{1450.f, 98.f};
constexpr eng::Vec2 kNewBulbPlace{950.f, 98.f};
constexpr eng::Vec2 kSocketHintOffset{-40.f, -40.f};  // from popupTop's place
constexpr eng::Vec2 kThrowStart{954.f, 170.f};
constexpr eng::Vec2 kThrowSink{0.f, -110.f};
constexpr float kThrowHeight = 200.f;
constexpr int kBurstDepth = 10;

// --- timings (seconds) ---
constexpr float kHintAfter = 0.7f;
// Counted from ToolCome, like the 1 s slide, so the unlock comes 0.1 s after the new bulb has
// stopped. Sooner, a drag and the running MoveTo could both be setting its position.
constexpr float kUnlockAfterArrival = 1.1f;
constexpr float kNewBulbSlide = 1.f;
constexpr float kThrow = 0.6f;
constexpr float kBinLeavesAfter = 1.f;
constexpr float kBinLeaves = 0.5f;
// Counted from the throw, like the bin's delay: the bin starts off at 1 s and is gone at 1.5 s,
// half a second before the new bulb heads for nearly the same spot.
constexpr float kNewBulbAfterThrow = 2.f;
constexpr float kBurst = 0.5f;
constexpr float kPopAfterFit = 2.f;

// Taking a bulb up: the old one draws over the panel's top while it is carried.
const ActivityView::PickUp kTakeOldBulb{.depth = kPopupTopDepth + 1, .sound = "button_touch.mp3"};
const ActivityView::PickUp kTakeNewBulb{.sound = "button_touch.mp3"};
const ActivityView::SnapBack kReturn{
    .unlockDelay = 0.6f,
    .hint = {.kind = ActivityView::Hint::Kind::Drag, .rotation = 0, .delay = 0.5f},
    .sound = "return_tool.mp3"};

}  // namespace

std::unique_ptr<eng::Scene> LightFit::createScene() {
    return makeScreenScene<LightFit>();
}

bool LightFit::init() {
    if (!eng::Layer::init()) return false;
    addHintLayer(Hand_Light_view, kHintDepth);
    addOverlay(coin_Light_view, kOverlayDepth, kLevelButtonPlace, kMoreGamesPlace);

    addSprite(this, "Liftbg.png", kMiddle, 0);
    addSprite(this, "Transparent_Bg.png", kMiddle, 0);
    addSprite(this, "LFpopup.png", kMiddle, 0);
    binClosed = addSprite(this, "dustbin_close_1rzuto.png", kBinPlace, 0);
    oldBulb = addSprite(this, "LFLight_01.png", kSocket, 0);
    popupTop = addSprite(this, "LFpopupup-part.png", kPopupTopPlace, kPopupTopDepth);
    binOpenFront = addSprite(this, "dustbin_open_front_partrzuto.png", kBinPlace, 0);
    newBulb = addSprite(this, "LFLight_02.png", kNewBulbParked, 0);
    newBulb->setScale(kNewBulbScale);

    viewScale(this);
    listenForTouches(true);
    ToolCome(1);
    // Holds until the touch_manage that ToolCome(1) has just scheduled fires; ToolCome does not
    // set the lock itself.
    touchLock = 1;
    return true;
}

void LightFit::touch_manage(float) {
    touchLock = 0;
}

eng::Vec2 LightFit::socketHint() const {
    // With popupTop at (510, 388) this gives (470, 348). It only aims the hint; the drop is judged
    // at kSocketPoint.
    return popupTop->getPosition() + kSocketHintOffset;
}

// The hint reads its points when it starts: the new bulb is still sliding in then.
void LightFit::ToolCome(int n) {
    play("panel_come.mp3");
    if (n == 2) {
        newBulb->runAction(eng::easeBackInOut(eng::MoveTo::create(kNewBulbSlide, kNewBulbPlace)));
    }
    runAfter(this, kHintAfter, [this, n] {
        if (n == 1) {
            hand_->OneWayMove(oldBulb->getPosition(), binOpenFront->getPosition(), 0, 0.5f, 1.f,
                              -1);
        } else {
            hand_->OneWayMove(newBulb->getPosition(), socketHint(), 0, 0.5f, 1.f, -1);
        }
    });
    scheduleOnce(&LightFit::touch_manage, kUnlockAfterArrival);
}

void LightFit::ToolOut(int n) {
    play("tool_fly_back.mp3");
    if (n != 1) return;
    // Both bin pictures make the same move, so whichever is showing leaves and the two stay
    // aligned.
    for (eng::Sprite* bin : {binClosed, binOpenFront}) {
        bin->runAction(eng::easeBackInOut(eng::MoveTo::create(kBinLeaves, kBinGone)));
    }
}

void LightFit::sparkle(eng::Vec2 at) {
    auto system = eng::ParticleSystem::create("clean.plist");
    system->setScale(1.f);
    system->setDuration(kBurst);
    system->setPosition(at);
    burst = addChild(std::move(system), kBurstDepth);
}

bool LightFit::onTouchBegan(const eng::Touch&) {
    if (touchLock != 0) return true;
    if (stage == OldBulbWaits && hit(oldBulb, touchPoint)) {
        pickUp(oldBulb, OldBulbHeld, kTakeOldBulb);
        // The bin stays open while the bulb is carried; onTouchEnded closes it again if the bulb
        // is let go short of it.
        binClosed->setVisible(false);
        binOpenFront->setVisible(true);
    } else if (stage == NewBulbWaits && hit(newBulb, touchPoint)) {
        pickUp(newBulb, NewBulbHeld, kTakeNewBulb);
        newBulb->setScale(1.f);
    }
    return true;
}

void LightFit::onTouchMoved(const eng::Touch&) {
    if (stage == OldBulbHeld) {
        oldBulb->setPosition(touchPoint);
        if (hit(oldBulb, kBinPoint)) throwAway();
    } else if (stage == NewBulbHeld) {
        newBulb->setPosition(touchPoint);
        if (hit(newBulb, kSocketPoint)) fit();
    }
}

// Jump, turn, sink and shrink run side by side; the jump's and the sink's moves add up.
void LightFit::throwAway() {
    play("item_dust.mp3");
    // The toss starts from a fixed place wherever the finger is, so it ends at a known one: (954,
    // 170 - 110 = 60).
    oldBulb->setPosition(kThrowStart);
    oldBulb->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::JumpBy::create(kThrow, {0.f, 0.f}, kThrowHeight, 1),
                           eng::RotateBy::create(kThrow, 360.f),
                           eng::MoveBy::create(kThrow, kThrowSink),
                           eng::ScaleTo::create(kThrow, 0.f)),
        eng::Hide::create()));
    hand_->Appriciation();
    sparkle(binOpenFront->getPosition());
    runAfter(this, kBinLeavesAfter, [this] { ToolOut(1); });
    runAfter(this, kNewBulbAfterThrow, [this] { ToolCome(2); });
    // Leaving OldBulbHeld makes the rest of this drag inert. Otherwise further moves would fight
    // the running actions and could throw again, and the release would snap the bulb back. The new
    // bulb is still parked at x 1450, so the stage can name it before it slides in.
    stage = NewBulbWaits;
}

void LightFit::fit() {
    // The point that ends the drag lies 137 left of and 78 below this seat, so the bulb has to be
    // set into place here.
    newBulb->setPosition(kSocket);
    newBulb->setScale(1.f);
    hand_->Appriciation();
    newBulb->setTexture("LFLight_03.png");
    sparkle(newBulb->getPosition());
    // No touch handler acts on Done, so the release that follows cannot send the fitted bulb back
    // while the pop is pending.
    stage = Done;
    scheduleOnce([](float) { eng::Director::instance().popScene(); }, kPopAfterFit, "LightFit.pop");
}

// A bulb let go away from its target goes back, with the hint showing the way again from where
// it was let go.
void LightFit::onTouchEnded(const eng::Touch&) {
    if (stage == NewBulbHeld) {
        // Works on a copy, because kReturn is shared by both bulbs and holds only what they have
        // in common; the ends of the hint depend on the bulb and on where it was let go.
        SnapBack how = kReturn;
        how.hint.from = newBulb->getPosition();
        how.hint.to = socketHint();
        newBulb->setScale(kNewBulbScale);
        snapBack(newBulb, NewBulbWaits, how);
    } else if (stage == OldBulbHeld) {
        SnapBack how = kReturn;
        how.hint.from = oldBulb->getPosition();
        how.hint.to = binOpenFront->getPosition();
        // Depth 2 puts the bulb under the panel's top (3) again, undoing the 4 it was given when
        // taken up.
        how.depth = kPopupTopDepth - 1;
        binClosed->setVisible(true);
        binOpenFront->setVisible(false);
        snapBack(oldBulb, OldBulbWaits, how);
    }
}
