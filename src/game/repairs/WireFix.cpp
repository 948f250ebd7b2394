/*
 * Joins three cut cables by dragging from one end of a cable to its other end. Each end is a
 * hidden sprite whose opacity stores its state (kFree, kHeld or kJoined) rather than a look. A
 * touch marks one end held and sets touchLock; moves then carry an unseen probe and the spark
 * until the probe meets the partner end, and join swaps the broken pieces for the whole cable.
 * Joining and releasing both schedule touch_manage to unlock, and the last join pops the screen.
 */
#include "game/repairs/WireFix.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneSteps.h"

namespace {

using steps::addSprite;
using steps::hit;
using steps::meets;
using steps::play;

// --- layout (design coordinates) ---
constexpr int kHintDepth = 10;
constexpr int kOverlayDepth = 10;
constexpr eng::Vec2 kLevelButtonPlace{886.f, 708.f};
constexpr eng::Vec2 kMoreGamesPlace{972.f, 708.f};
constexpr eng::Vec2 kMiddle{512.f, 384.f};
constexpr eng::Vec2 kSparkPlace{255.f, 410.f};
constexpr eng::Vec2 kProbePlace{1500.f, 384.f};

struct Cable {
    int ends[2];  // counted from 0
    eng::Vec2 whole;
    int pieces[2];  // counted from 0
};
// The ends of cable c must stay 2c and 2c + 1, because cableOf and partnerOf compute the pairing
// instead of reading it here. The pieces follow no such pattern: cable 0 hides pieces 2 and 5,
// whose pictures are Cable_Broken_3.png and Cable_Broken_6.png.
constexpr Cable kCableTable[WireFix::kCables] = {
    {{0, 1}, {527.323914f, 296.400299f}, {2, 5}},
    {{2, 3}, {521.915466f, 379.200287f}, {0, 3}},
    {{4, 5}, {527.323914f, 444.000336f}, {1, 4}},
};
// The order carries the pairing: places 0 and 1, 2 and 3, 4 and 5 are the two ends of one cable.
constexpr eng::Vec2 kEndPlaces[WireFix::kEnds] = {
    {471.436615f, 202.800217f}, {589.521118f, 393.600342f}, {447.999969f, 446.40036f},
    {574.197205f, 318.000305f}, {440.788696f, 344.400299f}, {598.535278f, 550.800354f},
};
constexpr eng::Vec2 kPiecePlaces[WireFix::kEnds] = {
    {302.873169f, 490.800354f}, {291.154846f, 370.800293f}, {310.985809f, 189.60022f},
    {720.225464f, 276.000275f}, {750.873352f, 523.200378f}, {747.2677f, 406.800323f},
};

// --- timings (seconds) ---
constexpr float kUnlockAfterJoin = 0.1f;
constexpr float kUnlockAfterRelease = 0.5f;
constexpr float kPopAfterLastJoin = 2.f;

constexpr int cableOf(int end) {
    return end / 2;
}
// Flipping the lowest bit swaps the two of a pair: 4 gives 5 and 5 gives 4.
constexpr int partnerOf(int end) {
    return end ^ 1;
}

std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n) + ".png";
}

}  // namespace

std::unique_ptr<eng::Scene> WireFix::createScene() {
    return makeScreenScene<WireFix>();
}

bool WireFix::init() {
    if (!eng::Layer::init()) return false;
    addHintLayer(Hand_Wire_view, kHintDepth);
    addOverlay(coin_Wire_view, kOverlayDepth, kLevelButtonPlace, kMoreGamesPlace);

    addSprite(this, "Liftbg.png", kMiddle, 0);
    addSprite(this, "Transparent_Bg.png", kMiddle, 0);
    addSprite(this, "WJpopup.png", kMiddle, 0);
    for (int c = 0; c < kCables; ++c) {
        newCables[c] = addSprite(this, numbered("Cable_New_", c + 1), kCableTable[c].whole, 0);
        newCables[c]->setVisible(false);
    }
    for (int p = 0; p < kEnds; ++p) {
        brokenPieces[p] = addSprite(this, numbered("Cable_Broken_", p + 1), kPiecePlaces[p], 0);
    }
    addSprite(this, "WJpopup-up-part.png", kMiddle, 0);
    for (int k = 0; k < kEnds; ++k) {
        cableEnds[k] = addSprite(this, "CloseNormal.png", kEndPlaces[k], 0);
        // The ends serve as touch boxes and stay hidden, which leaves their opacity free to hold
        // the state.
        cableEnds[k]->setVisible(false);
        cableEnds[k]->setOpacity(kFree);
    }
    auto effect = eng::ParticleSystem::create("ElectricEffect.plist");
    effect->setDuration(-1.f);
    effect->setPosition(kSparkPlace);
    effect->setVisible(false);
    spark = addChild(std::move(effect));
    probe = addSprite(this, "CloseNormal.png", kProbePlace, 0);
    probe->setVisible(false);

    viewScale(this);
    listenForTouches(true);
    return true;
}

// A finished screen reports kAllJoined, since the full count is replaced in the same move that
// reaches it.
void WireFix::describeState(std::vector<std::pair<std::string, int>>& out) const {
    ActivityView::describeState(out);
    out.emplace_back("joinCount", joinCount);
}

void WireFix::touch_manage(float) {
    touchLock = 0;
}

// A tap takes the first free end under the finger, and only that one.
bool WireFix::onTouchBegan(const eng::Touch&) {
    if (touchLock != 0) return true;
    for (eng::Sprite* end : cableEnds) {
        if (end->getOpacity() != kFree || !hit(end, touchPoint)) continue;
        play("Button_Drop_Sound.mp3");
        startToolLoop("electric.mp3");
        spark->setPosition(end->getPosition());
        spark->setVisible(true);
        end->setOpacity(kHeld);
        // Stays set for the whole drag, so a second touch cannot hold another end; join or
        // onTouchEnded schedules the unlock.
        touchLock = 1;
        break;
    }
    return true;
}

void WireFix::onTouchMoved(const eng::Touch&) {
    for (int k = 0; k < kEnds; ++k) {
        if (cableEnds[k]->getOpacity() != kHeld) continue;
        probe->setPosition(touchPoint);
        spark->setPosition(probe->getPosition());
        eng::Audio::instance().resumeEffect(toolSoundId);
        // join marks both ends kJoined, so the rest of this loop finds nothing held and the cable
        // is counted once.
        if (meets(probe, cableEnds[partnerOf(k)])) join(cableOf(k));
    }
    if (joinCount == kCables) {
        // The last join has just scheduled an unlock 0.1 s ahead; left pending, it would clear the
        // lock set on the next line before the screen pops.
        unschedule(&WireFix::touch_manage);
        touchLock = 1;
        // Later moves of the same drag reach this check again; taking the count off kCables keeps
        // them from scheduling the pop anew.
        joinCount = kAllJoined;
        scheduleOnce([](float) { eng::Director::instance().popScene(); }, kPopAfterLastJoin,
                     "WireFix.pop");
    }
}

void WireFix::join(int cable) {
    const Cable& c = kCableTable[cable];
    ++joinCount;
    play("cable_repair.mp3");
    stopToolLoop();
    newCables[cable]->setVisible(true);
    spark->setVisible(false);
    spark->setPosition(kParked);
    for (int end : c.ends) cableEnds[end]->setOpacity(kJoined);
    for (int piece : c.pieces) brokenPieces[piece]->setVisible(false);
    scheduleOnce(&WireFix::touch_manage, kUnlockAfterJoin);
}

void WireFix::onTouchEnded(const eng::Touch&) {
    for (eng::Sprite* end : cableEnds) {
        // After a join no end is held, so the release changes nothing and the unlock that join
        // scheduled stands.
        if (end->getOpacity() != kHeld) continue;
        stopToolLoop();
        spark->setVisible(false);
        spark->setPosition(kParked);
        probe->setPosition(kParked);
        end->setOpacity(kFree);
        // The end is free at once, but the lock keeps any end from being taken for another half
        // second.
        scheduleOnce(&WireFix::touch_manage, kUnlockAfterRelease);
    }
}
