/*
 * Runs a room where guests walk in and thought bubbles lead on to cooking scenes. init builds
 * everything up front and leaves the order to timers: the lead, the companions, the bubbles and
 * the moment taps open. A tap pushes the scene of the dish icon visible in the bubble and switches
 * update on; update then consumes the FoodViewCmplt flags and, after one return or a family's two,
 * arms ViewCmplt once. touchLock gates the taps. The package and character choices are shared game
 * state that the placement lookups read, so they have to be settled before a guest is added.
 */
#include "game/breakfast/FoodCharacterView.h"

#include <iterator>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/arrival/GuestParty.h"
#include "game/breakfast/FoodView1.h"
#include "game/breakfast/FoodView2.h"
#include "game/breakfast/FoodView3.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneShapes.h"
#include "game/services/SceneSteps.h"
#include "game/services/coin_panal.h"

namespace {

// Guests stand at z 4 and 5, so the hint hand at 20 draws over them and the overlay at 51 over
// both.
constexpr int kHintDepth = 20;
constexpr int kOverlayDepth = 51;
constexpr eng::Vec2 kLevelButton{50.f, 680.f};
constexpr eng::Vec2 kMoreGames{50.f, 580.f};
constexpr eng::Vec2 kNextOnScreen{50.f, 480.f};

struct Picture {
    const char* file;
    eng::Vec2 at;
};
// The deluxe room, in the order of adding.
constexpr Picture kRoom[] = {
    {"bg_deluxrzuto.png", {512.f, 384.f}},
    {"curtain_delux_use_0rzuto.png", {695.f, 410.f}},
    {"bedshit_deluxvip_use_0rzuto.png", {310.f, 249.f}},
    {"pillow_deluxvip_use_0rzuto.png", {185.f, 358.f}},
    {"lamp_delux_use_0rzuto.png", {182.f, 381.f}},
};

// The bubbles grow from their bottom centre; the dish icons stand inside them.
constexpr eng::Vec2 kBubbleAt[] = {{}, {493.07043f, 498.00037f}, {816.6762f, 516.00037f}};
// Bubble 1 starts at 3.5 s and, with 0.3 s of growth, is full at 3.8 s, just when the lead has
// arrived and taps open; bubble 2 grows from 5 to 5.3 s. Entry 0 is a filler, since bubbles count
// from 1.
constexpr float kBubbleDelay[] = {0.f, 3.5f, 5.f};
// Given in the bubble's own coordinates, because the icons are its children and grow with it.
constexpr eng::Vec2 kIconAt{124.39419f, 3.600146f};
constexpr eng::Vec2 kBottomCentre{0.5f, 0.f};
constexpr float kGrowTime = 0.3f;
constexpr float kHintAbove = 60.f;

// Taps are taken once the lead has walked in: 0.5 s, 3 s of walking, 0.3 s.
constexpr float kLeadArrives = 3.8f;
// Comes on top of a companion's own delay and walk: the family's mother arrives at 1 + 1 + 3 = 5
// s, when the second bubble starts to grow.
constexpr float kCompanionsAfter = 1.f;
constexpr float kViewAfter = 0.5f;

constexpr GuestPlacement lead(const char* stem, eng::Vec2 start) {
    return {.stem = stem,
            .scale = 0.3f,
            .start = start,
            .delay = 0.5f,
            .distance = 700.f,
            .z = 5,
            .timeScale = 0.5f};
}
constexpr GuestPlacement partner(const char* stem, eng::Vec2 start) {
    return {.stem = stem, .scale = 0.3f, .start = start, .delay = 0.5f, .distance = 600.f, .z = 4};
}
constexpr GuestPlacement child(const char* stem, eng::Vec2 start, float delay, float distance) {
    return {
        .stem = stem, .scale = 0.9f, .start = start, .delay = delay, .distance = distance, .z = 5};
}
constexpr GuestPlacement mother(const char* stem, eng::Vec2 start, float distance, int z) {
    return {
        .stem = stem, .scale = 0.3f, .start = start, .delay = 1.f, .distance = distance, .z = z};
}

constexpr GuestCast kCast{
    .singleLead = {lead("boy", {1239.9437f, 28.400223f}), lead("girl_2", {1239.9437f, 520.8004f}),
                   lead("women", {1180.4507f, 520.8004f}), lead("women_2", {1239.9437f, 1.200168f}),
                   lead("old_man", {1239.9437f, 1.f}), lead("old_woman", {1180.4507f, 520.8004f})},
    .partyLead = {lead("boy", {1239.9437f, 28.400223f}), lead("old_man", {1239.9437f, 21.f})},
    .familyLead = {lead("boy", {1239.9437f, 4.f}), lead("old_man", {1239.9437f, 4.f})},
    .partner = {partner("girl_2", {1239.9437f, 538.80035f}),
                partner("women", {1239.9437f, 540.00037f}),
                partner("women_2", {1300.f, 21.60016f})},
    .partnerOfLead2 = partner("old_woman", {1240.f, 511.20035f}),
    .daughter = child("girl", {1280.f, 4.f}, 0.f, 600.f),
    .daughterOfLead2 = child("girl", {1260.f, 4.f}, 0.f, 600.f),
    .son = child("boy_2", {1290.f, 4.f}, 0.5f, 500.f),
    .sonOfLead2 = child("boy_2", {1270.f, 4.f}, 0.5f, 500.f),
    .mother = {mother("women", {1239.9437f, 520.8004f}, 400.f, 4),
               mother("women_2", {1300.f, 1.f}, 400.f, 4)},
    .motherOfLead2 = mother("old_woman", {1200.f, 520.8004f}, 380.f, 5),
    .walkSeconds = 3.f,
    .coupleDraw = 0,
    .familyDraws = true,
};

// Dish n's cooking scene.
using Factory = std::unique_ptr<eng::Scene> (*)();
// Indexed by dish number. Entry 0 means no dish and can't be called, so tapBubble tests for it
// before pushing.
constexpr Factory kDishes[] = {nullptr, &FoodView1::createScene, &FoodView2::createScene,
                               &FoodView3::createScene};

}  // namespace

std::unique_ptr<eng::Scene> FoodCharacterView::createScene() {
    return makeScreenScene<FoodCharacterView>();
}

bool FoodCharacterView::init() {
    if (!eng::Layer::init()) return false;
    if (!addHintLayer(Hand_FoodThinking_View, kHintDepth)) return false;
    if (!addOverlay(coin_FoodThinking_View, kOverlayDepth, kLevelButton, kMoreGames)) return false;
    // Closed until the timer below opens it at 3.8 s, so a tap during the lead's walk does
    // nothing.
    touchLock = 1;
    // Pictures and bubbles share z 0, so the order of adding decides the stacking and the bubbles
    // have to come after the room.
    for (const Picture& p : kRoom) steps::addSprite(this, p.file, p.at, 0);
    viewScale(this);
    makeBubbles();

    // The lead walks in; a couple's or a family's lead is drawn again.
    if (whichlevelSelect == kCouplePackage || whichlevelSelect == kFamilyPackage) {
        // Must come before the lead is placed: leadPlacement reads this draw now, and CoupleCreate
        // and FamilyCreate read the same value a second later to match the companions to the lead.
        charcterSelction = eng::randomInt(1, 2);
    }
    leadActor = addGuest(*this, leadPlacement(kCast, whichlevelSelect, charcterSelction),
                         kCast.walkSeconds);
    steps::runAfter(this, kLeadArrives, [this] {
        OneWayHand(1);
        touchLock = 0;
    });
    if (whichlevelSelect == kCouplePackage) {
        steps::runAfter(this, kCompanionsAfter, [this] { CoupleCreate(); });
    } else if (whichlevelSelect == kFamilyPackage) {
        steps::runAfter(this, kCompanionsAfter, [this] { FamilyCreate(); });
    }

    // The dishes: one bubble, a family a second one with a dish of its own.
    dishIcon1[static_cast<size_t>(eng::randomInt(1, 3))]->setVisible(true);
    growBubble(1, kBubbleDelay[1]);
    if (whichlevelSelect == kFamilyPackage) {
        // Drawn apart from the first dish, so both bubbles may show the same one.
        dishIcon2[static_cast<size_t>(eng::randomInt(1, 3))]->setVisible(true);
        growBubble(2, kBubbleDelay[2]);
    }
    listenForTouches(true);
    listenForKeys();
    return true;
}

// Builds both bubbles for every package. Without a family the second stays at scale 0 with no icon
// visible, so it can't start a dish.
void FoodCharacterView::makeBubbles() {
    for (int b = 1; b <= 2; ++b) {
        eng::Sprite* bubble = steps::addSprite(this, "RCVL_Think_Popup.png", kBubbleAt[b], 0);
        bubble->setScale(0.f);
        bubble->setAnchorPoint(kBottomCentre);
        thinkBubble[static_cast<size_t>(b)] = bubble;
        auto& icons = b == 1 ? dishIcon1 : dishIcon2;
        for (int k = 1; k <= 3; ++k) {
            eng::Sprite* icon = steps::addSprite(
                bubble, "RCVL_Think_Food_" + std::to_string(k) + ".png", kIconAt, 0);
            icon->setAnchorPoint(kBottomCentre);
            icon->setVisible(false);
            icons[static_cast<size_t>(k)] = icon;
        }
    }
}

// The steps run in turn, so the sound plays as the bubble begins to grow and not when the wait
// begins.
void FoodCharacterView::growBubble(int b, float delay) {
    thinkBubble[static_cast<size_t>(b)]->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay),
        eng::CallFunc::create([] { eng::Audio::instance().playEffect("Entry_SFX_1.mp3"); }),
        eng::ScaleTo::create(kGrowTime, 1.f)));
}

// --- companions ---

void FoodCharacterView::CoupleCreate() {
    if (whichlevelSelect != kCouplePackage) return;
    partnerActor =
        addGuest(*this, partnerPlacement(kCast, charcterSelction, CoupleVar), kCast.walkSeconds);
}

void FoodCharacterView::FamilyCreate() {
    if (whichlevelSelect != kFamilyPackage) return;
    partnerActor = addGuest(*this, daughterPlacement(kCast, charcterSelction), kCast.walkSeconds);
    childActor = addGuest(*this, sonPlacement(kCast, charcterSelction), kCast.walkSeconds);
    motherActor =
        addGuest(*this, motherPlacement(kCast, charcterSelction, CoupleVar), kCast.walkSeconds);
}

// --- hints and the end ---

void FoodCharacterView::OneWayHand(int hint) {
    if (hint != 1) return;
    for (int b = 1; b <= 2; ++b) {
        eng::Sprite* bubble = thinkBubble[static_cast<size_t>(b)];
        if (!bubble->isVisible()) continue;
        hand_->TapEffect(bubble->getPosition() + eng::Vec2{0.f, kHintAbove}, 0.f, 1.f, -1, 0);
        return;
    }
}

void FoodCharacterView::ViewCmplt(float) {
    steps::celebrate(this);
    coin_->NextButton->setPosition(kNextOnScreen);
}

void FoodCharacterView::describeState(std::vector<std::pair<std::string, int>>& out) const {
    ActivityView::describeState(out);
    out.emplace_back("familyReturns", familyReturns);
}

// --- the cooking scenes' return ---

void FoodCharacterView::update(float) {
    const bool family = whichlevelSelect == kFamilyPackage;
    // A single guest or a couple has one bubble, so the lock set by their tap stays on; a family
    // needs taps again for its second bubble.
    if (family) touchLock = 0;
    bool found = false;
    for (size_t k = 1; k <= 3; ++k) {
        if (FoodViewCmplt[k] == 0) continue;
        // Cleared once counted, because a family may cook the same dish twice and the second
        // return has to count as new. Updates stop here until the next tap schedules them again.
        FoodViewCmplt[k] = 0;
        unscheduleUpdate();
        found = true;
        if (family) ++familyReturns;
    }
    // ViewCmplt is armed once, by the run that sees the last return.
    bool arm = false;
    // After one return the hand points at the bubble left over; after two it goes away and the end
    // can be armed.
    if (family) {
        if (familyReturns == 1) OneWayHand(1);
        if (familyReturns == 2) {
            hand_->HideHand();
            arm = found;
        }
    } else {
        arm = found;
    }
    if (arm && !viewArmed_) {
        viewArmed_ = true;
        scheduleOnce(&FoodCharacterView::ViewCmplt, kViewAfter);
    }
}

// --- the tap ---

bool FoodCharacterView::onTouchBegan(const eng::Touch&) {
    if (touchLock != 0) return true;
    // One touch takes one bubble at most.
    for (int b = 1; b <= 2; ++b) {
        if (tapBubble(b)) break;
    }
    return true;
}

// Returns true only when a scene was pushed. A miss, a bubble without a dish or a refused push
// leaves the bubble, the lock and the hand as they were, so the tap can be repeated.
bool FoodCharacterView::tapBubble(int b) {
    eng::Sprite* bubble = thinkBubble[static_cast<size_t>(b)];
    if (!steps::hit(bubble, touchPoint)) return false;
    const auto& icons = b == 1 ? dishIcon1 : dishIcon2;
    // The visible icon is the only record of the dish drawn in init; 0 means that none was drawn.
    int dish = 0;
    for (int k = 1; k <= 3; ++k) {
        if (icons[static_cast<size_t>(k)]->isVisible()) dish = k;
    }
    // Taken only when its cooking scene is on its way.
    if (dish == 0 || !eng::Director::instance().pushScene(kDishes[dish])) return false;
    eng::Audio::instance().playEffect("tapbutton.mp3");
    touchLock = 1;
    scheduleUpdate();
    // Growth may still be running, as a family's second bubble grows from 5 s while taps open at
    // 3.8 s; left alone, it would scale the bubble up again.
    bubble->stopAllActions();
    bubble->setVisible(false);
    bubble->setScale(0.f);
    hand_->HideHand();
    icons[static_cast<size_t>(dish)]->setVisible(false);
    return true;
}
