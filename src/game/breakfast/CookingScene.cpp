/*
 * Runs a cooking step from tables: it builds the scene's nodes row by row into a list indexed by
 * part number, and the hint, marker, slide and carry code then finds its nodes through those
 * numbers. Touches drive a stage counter, which moves on by one when an item is picked and by one
 * more when it meets its marker, and falls back when the item is let go early. Recipe code joins
 * in through ToolCome, tapStep, dropped and cooked. The clock is a timed interlude that ends by
 * starting step 2.
 */
#include "game/breakfast/CookingScene.h"

#include <utility>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneShapes.h"
#include "game/services/SceneSteps.h"
#include "game/services/coin_panal.h"

namespace {

constexpr int kHintDepth = 10;
constexpr int kClockDepth = 10;
constexpr int kOverlayDepth = 51;
constexpr float kHitBoxScale = 1.5f;

// The clock, in the order of adding; the hands and the pin stand in the face's coordinates.
constexpr eng::Vec2 kShadeAt{512.f, 384.f};
constexpr eng::Vec2 kFaceAt{512.f, 430.80035f};
constexpr eng::Vec2 kHourHandAt{189.79578f, 201.29999f};
constexpr eng::Vec2 kMinuteHandAt{190.69717f, 195.29999f};
constexpr eng::Vec2 kPinAt{190.69717f, 208.5f};
constexpr float kHourHandStart = -50.f;

// The clock's run: in 0.2 s, the tick 0.3 s later, 4 s of turning, every effect stopped, out
// 0.6 s later.
constexpr float kClockIn = 0.2f;
constexpr float kTickAfter = 0.3f;
constexpr float kTurning = 4.f;
// Equals kClockIn + kTickAfter (0.2 + 0.3 s), so the hands start turning as the tick sound starts;
// change the three together.
constexpr float kHandsWait = 0.5f;
constexpr float kOutAfter = 0.6f;

constexpr float kPopAfter = 0.5f;

void play(const char* file) {
    eng::Audio::instance().playEffect(file);
}

}  // namespace

// The hints, markers and carries are kept as spans, not copied, so the recipe's tables must
// outlive the scene.
bool CookingScene::initKitchen(const Recipe& recipe) {
    if (!eng::Layer::init()) return false;
    if (!addHintLayer(*recipe.hintSlot, kHintDepth)) return false;
    if (!addOverlay(*recipe.overlaySlot, kOverlayDepth, coin_panal::kLevelButtonHome,
                    coin_panal::kMoreGamesHome)) {
        return false;
    }
    // Locked from the start: onTouchBegan ignores touches until a later step sets this back to 0.
    touchLock = 1;
    hints_ = recipe.hints;
    markers_ = recipe.markers;
    carries_ = recipe.carries;
    // Sized before any row is built, because build writes by index; a part without a row stays
    // null.
    parts_.assign(static_cast<size_t>(recipe.parts), nullptr);
    for (const Layout& row : recipe.layout) build(row);
    background = sprite(kBackground);
    viewScale(this);
    // Runs after the layout is built, since the first step may move or show parts.
    ToolCome(1);
    listenForTouches(true);
    listenForKeys();
    return true;
}

void CookingScene::build(const Layout& row) {
    eng::Node* made = nullptr;
    switch (row.kind) {
        case Row::Clock: {
            clockLayer = addChild(eng::Layer::create(), kClockDepth);
            clockLayer->setPosition(kClockParked);
            clockShade = steps::addSprite(clockLayer, "Common_Tranferent.png", kShadeAt, 0);
            clockFace = steps::addSprite(clockLayer, "Clock_1.png", kFaceAt, 0);
            clockHourHand = steps::addSprite(clockFace, "Clock_3.png", kHourHandAt, 0);
            // Anchored at the middle of its lower edge, so the hand turns about that end and not
            // about its centre.
            clockHourHand->setAnchorPoint({0.5f, 0.f});
            clockHourHand->setRotation(kHourHandStart);
            clockMinuteHand = steps::addSprite(clockFace, "Clock_4.png", kMinuteHandAt, 0);
            clockMinuteHand->setAnchorPoint({0.5f, 0.f});
            clockPin = steps::addSprite(clockFace, "Clock_2.png", kPinAt, 0);
            made = clockLayer;
            break;
        }
        case Row::HitBox:
            made = buildHitBox();
            hitBox->setPosition(row.home);
            hitBox->setScale(kHitBoxScale);
            break;
        case Row::Particles: {
            auto system = eng::ParticleSystem::create(row.picture);
            if (row.stopped) system->stopSystem();
            made = addChild(std::move(system), row.z);
            made->setPosition(row.home + row.shift);
            break;
        }
        case Row::Sprite: {
            // A parent has to come earlier in the layout than its children, or its entry is still
            // null here.
            eng::Node* parent = row.parent >= 0 ? parts_[static_cast<size_t>(row.parent)] : this;
            made = steps::addSprite(parent, row.picture, row.home + row.shift, row.z);
            break;
        }
    }
    // Clock and HitBox rows skip these settings, so their anchor, opacity, visible and scale
    // fields have no effect.
    if (row.kind == Row::Sprite || row.kind == Row::Particles) {
        made->setAnchorPoint(row.anchor);
        made->setOpacity(row.opacity);
        made->setVisible(row.visible);
        made->setScale(row.scale);
    }
    if (row.part >= 0) parts_[static_cast<size_t>(row.part)] = made;
}

// --- the clock ---

void CookingScene::ClockCome() {
    play("Entry_SFX_1.mp3");
    // ClockOut comes 0.2 + 0.3 + 4 + 0.6 = 5.1 s after the call. The tick is cut at 4.5 s, just as
    // the hands stop, by stopping every effect, so any other effect playing then is cut too.
    clockLayer->runAction(eng::Sequence::create(
        eng::MoveTo::create(kClockIn, {0.f, 0.f}), eng::DelayTime::create(kTickAfter),
        eng::CallFunc::create([] { play("clocksound.mp3"); }), eng::DelayTime::create(kTurning),
        eng::CallFunc::create([] { eng::Audio::instance().stopAllEffects(); }),
        eng::DelayTime::create(kOutAfter), eng::CallFunc::create([this] { ClockOut(); })));
    // From -50 to 0 degrees, while the minute hand makes one whole turn in the same 4 s.
    clockHourHand->runAction(eng::Sequence::create(eng::DelayTime::create(kHandsWait),
                                                   eng::RotateTo::create(kTurning, 0.f)));
    clockMinuteHand->runAction(eng::Sequence::create(eng::DelayTime::create(kHandsWait),
                                                     eng::RotateBy::create(kTurning, 360.f)));
}

void CookingScene::ClockOut() {
    play("Entry_SFX_1.mp3");
    steps::slideTo(clockLayer, kClockParked);
    // The food changes before step 2 begins, so that step can rely on the cooked look.
    cooked();
    ToolCome(2);
}

void CookingScene::ViewCmplt(float) {
    steps::runAfter(this, kPopAfter, [] {
        FoodViewCmplt[1] = 1;
        eng::Director::instance().popScene();
    });
}

// --- hints and markers ---

eng::Sprite* CookingScene::sprite(int part) const {
    // The cast is unchecked: the part must come from a Sprite row, as particles() needs one from a
    // Particles row.
    return static_cast<eng::Sprite*>(parts_[static_cast<size_t>(part)]);
}

eng::ParticleSystem* CookingScene::particles(int part) const {
    return static_cast<eng::ParticleSystem*>(parts_[static_cast<size_t>(part)]);
}

// Reads the position at the time of the call, so a hint shown after an item has moved starts from
// its new place.
eng::Vec2 CookingScene::where(const Spot& spot) const {
    if (spot.part < 0) return spot.at;
    return parts_[static_cast<size_t>(spot.part)]->getPosition() + spot.at;
}

bool CookingScene::touched(int part) const {
    return steps::hit(parts_[static_cast<size_t>(part)], touchPoint);
}

void CookingScene::OneWayHand(int n) {
    // Numbers outside the table are ignored, which lets 0 stand for no hint.
    if (n < 1 || n > static_cast<int>(hints_.size())) return;
    const HintRow& row = hints_[static_cast<size_t>(n - 1)];
    if (row.tap) {
        hand_->TapEffect(where(row.from), 0.f, 1.f, -1, row.rotation);
    } else {
        hand_->OneWayMove(where(row.from), where(row.to), 0, 0.f, 1.f, -1);
    }
}

void CookingScene::ArrowHand(int n) {
    if (n < 1 || n > static_cast<int>(markers_.size())) return;
    const MarkerRow& row = markers_[static_cast<size_t>(n - 1)];
    hand_->Arrow2Indi(where(row.at), row.delay, 1.f, -1, row.index);
}

// --- gestures ---

void CookingScene::take(eng::Node* item) {
    steps::pickItem(*this, item);
}

bool CookingScene::onMarker(const eng::Node* item, int marker) const {
    return steps::reaches(item, hand_->Arrow2[static_cast<size_t>(marker)]->getBoundingBox());
}

void CookingScene::accept() {
    play("bubble_pop.mp3");
}

void CookingScene::settle(eng::Node* item, const Landing& how) {
    item->setPosition(how.snap);
    if (how.jump) item->runAction(steps::jumpInPlace());
    praise(how.burst, how.burstDelay);
}

void CookingScene::praise(eng::Vec2 at, float delay) {
    hand_->Particle(at, 1.f, delay, "clean.plist");
}

void CookingScene::sendBack(eng::Node* item, int hint) {
    sendBack(item, [this, hint] { OneWayHand(hint); });
}

void CookingScene::sendBack(eng::Node* item, std::function<void()> then) {
    steps::returnItem(*this, item, steps::Back::BackIn, std::move(then));
}

void CookingScene::slide(std::span<const SlideRow> rows) {
    for (const SlideRow& row : rows) {
        steps::Slide how{.delay = row.delay, .sound = row.sound};
        // The number is captured by value, as the callback runs after this loop has moved on.
        if (row.hint > 0) how.then = [this, hint = row.hint] { OneWayHand(hint); };
        // A next step replaces the hint when a row sets both, and wait counts only together with
        // next.
        if (row.next > 0) {
            how.then = [this, next = row.next] { ToolCome(next); };
            how.hold = row.wait;
        }
        steps::slideBy(parts_[static_cast<size_t>(row.part)], row.by, std::move(how));
    }
}

const CookingScene::Carry* CookingScene::carried() const {
    // A carry with waitStage 3 waits at 3, is carried at 4 and is done at 5. Waiting stages must
    // therefore be unique and not adjacent: with a second carry at 4, stage 4 would mean both
    // carrying the first item and waiting for the second.
    for (const Carry& c : carries_) {
        if (stage == c.waitStage + 1) return &c;
    }
    return nullptr;
}

bool CookingScene::onTouchBegan(const eng::Touch&) {
    // The lock guards only the start of a gesture; moves and releases depend on the stage instead.
    if (touchLock == 0) pick();
    return true;
}

void CookingScene::pick() {
    // The first carry that fits both the stage and the touch wins; tapStep gets the touch only
    // when none does.
    for (const Carry& c : carries_) {
        if (stage != c.waitStage || !touched(c.item)) continue;
        stage = c.waitStage + 1;
        take(sprite(c.item));
        ArrowHand(c.arrow);
        for (size_t f = 0; f < c.followers.size(); ++f) {
            // Followers' places are saved at each pick, so a release returns them to where they
            // were then.
            if (c.followers[f].part >= 0) followerHome_[f] = where({c.followers[f].part, {}});
        }
        return;
    }
    tapStep();
}

void CookingScene::onTouchMoved(const eng::Touch&) {
    const Carry* c = carried();
    if (!c) return;
    eng::Node* item = parts_[static_cast<size_t>(c->item)];
    item->setPosition(touchPoint);
    if (c->depth >= 0 && item->getLocalZOrder() != c->depth) item->setLocalZOrder(c->depth);
    for (const Follower& f : c->followers) {
        if (f.part < 0) continue;
        eng::Node* node = parts_[static_cast<size_t>(f.part)];
        node->setPosition(touchPoint + f.offset);
        if (c->depth >= 0 && node->getLocalZOrder() != c->depth) node->setLocalZOrder(c->depth);
    }
    // Tested after the move, against the item's new position; the followers play no part in it.
    if (!onMarker(item)) return;
    accept();
    // Set before dropped() runs, so the recipe's code sees the finished stage and may change it.
    // With no carry at this stage, further moves and the release do nothing, and the item stays
    // where dropped() left it.
    stage = c->waitStage + 2;
    hand_->HideArrow2(1);
    dropped(c->waitStage);
}

void CookingScene::onTouchEnded(const eng::Touch&) {
    const Carry* c = carried();
    if (!c) return;
    // Back to the waiting stage, so the same item can be picked again.
    stage = c->waitStage;
    hand_->HideArrow2(1);
    sendBack(sprite(c->item), c->hint);
    for (size_t f = 0; f < c->followers.size(); ++f) {
        if (c->followers[f].part < 0) continue;
        steps::returnAlong(parts_[static_cast<size_t>(c->followers[f].part)], followerHome_[f],
                           steps::Back::BackIn);
    }
}
