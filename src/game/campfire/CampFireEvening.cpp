// The camp fire once it burns: the tent and its pegs, the guests, the marshmallows roasted and
// fed, the water bottle, the guitar's new string and the end of the day.
#include <utility>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/arrival/GuestParty.h"
#include "game/campfire/CampFireLayout.h"
#include "game/campfire/CampFireView.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneSteps.h"
#include "game/shell/Level_Screen.h"

using namespace campfire;
using steps::hit;
using steps::meets;
using steps::play;

namespace {

// --- the guests: a family brings only its children ---
constexpr eng::Vec2 kStartLow{1239.9437f, 148.40022f};
constexpr eng::Vec2 kStartHigh{1180.4507f, 691.2004f};
// Used twice, in the cast and in the walk of guestsArrive(). A lead starting at x 1239.94 stops
// 700 further left, near 540, beside the points of kSingleMouth; another distance needs new
// mouths.
constexpr float kLeadWalk = 700.f;
// clang-format off
constexpr GuestCast kCast{
    .singleLead = {
        {.stem = "boy",       .scale = 0.3f, .start = kStartLow,  .delay = 0.5f, .distance = kLeadWalk, .z = 5},
        {.stem = "girl",      .scale = 1.f,  .start = kStartLow,  .delay = 0.5f, .distance = kLeadWalk, .z = 5},
        {.stem = "women",     .scale = 0.3f, .start = kStartHigh, .delay = 0.5f, .distance = kLeadWalk, .z = 5},
        {.stem = "women_2",   .scale = 0.3f, .start = kStartLow,  .delay = 0.5f, .distance = kLeadWalk, .z = 5},
        {.stem = "old_man",   .scale = 0.3f, .start = kStartLow,  .delay = 0.5f, .distance = kLeadWalk, .z = 5},
        {.stem = "old_woman", .scale = 0.3f, .start = kStartHigh, .delay = 0.5f, .distance = kLeadWalk, .z = 5},
    },
    .partyLead = {
        {.stem = "boy",       .scale = 0.3f, .start = kStartLow,  .delay = 0.5f, .distance = kLeadWalk, .z = 5},
        {.stem = "old_man",   .scale = 0.3f, .start = kStartLow,  .delay = 0.5f, .distance = kLeadWalk, .z = 5},
    },
    .partner = {
        {.stem = "girl",      .scale = 0.8f, .start = kStartLow,  .delay = 0.5f, .distance = 500.f, .z = 4},
        {.stem = "women",     .scale = 0.3f, .start = kStartHigh, .delay = 0.5f, .distance = 500.f, .z = 4},
        {.stem = "women_2",   .scale = 0.3f, .start = kStartLow,  .delay = 0.5f, .distance = 500.f, .z = 4},
    },
    .partnerOfLead2 =
        {.stem = "old_woman", .scale = 0.3f, .start = kStartHigh, .delay = 0.5f, .distance = 500.f, .z = 4},
    .daughter =
        {.stem = "girl",      .scale = 0.8f, .start = kStartLow,  .delay = 0.f,  .distance = 600.f, .z = 5},
    .daughterOfLead2 = {},
    .son =
        {.stem = "boy_2",     .scale = 0.8f, .start = {1239.9437f, 166.40027f}, .delay = 0.5f, .distance = 500.f, .z = 5},
    .mother = {},
    .motherOfLead2 = {},
    .walkSeconds = 3.f,
};
// clang-format on

// Mouths the marshmallows are fed to, by party (element 0 unused).
constexpr eng::Vec2 kSingleMouth[7] = {{},
                                       {530.f, 516.f},
                                       {539.f, 468.f},
                                       {532.f, 546.f},
                                       {526.f, 520.f},
                                       {523.f, 512.f},
                                       {529.f, 553.f}};
// The first index is the party from 1, the second the guest from 0: party 2 has the lead's mouth
// at {521, 517} and the partner's at {727, 553}.
constexpr eng::Vec2 kCoupleMouths[3][2] = {
    {}, {{530.f, 517.f}, {739.f, 402.f}}, {{521.f, 517.f}, {727.f, 553.f}}};
constexpr eng::Vec2 kFamilyMouths[2] = {{640.f, 403.f}, {742.f, 404.f}};
constexpr float kCompanionsAfter = 1.f;

// --- the tent and the pegs ---
constexpr float kTentJumpSeconds = 0.5f;
constexpr float kTentJumpHeight = 100.f;
constexpr int kPegs = 3;
constexpr eng::Vec2 kHammerTip{95.f, 30.f};  // from the finger
constexpr float kSwingSeconds = 0.3f;
constexpr float kPegFrameSeconds = 0.6f;
constexpr float kHammerBackAfter = 1.2f;
constexpr float kToolBackAfter = 1.7f;
// The blows on one peg. The four turns are absolute angles of kSwingSeconds each, so the two
// strokes end at 0.6 and 1.2 s; the anchor is the point the hammer turns about.
struct Swing {
    eng::Vec2 anchor;
    bool flipped;
    eng::Vec2 at;
    float turns[4];
};
// Indexed by peg, with row 0 unused. The third peg is struck from the other side: the hammer is
// flipped, its anchor lies at 0.9 instead of 0.3, and the turns have the opposite sign.
constexpr Swing kSwings[4] = {{},
                              {{0.3f, 0.1f}, false, {158.f, 445.f}, {-30.f, 0.f, -30.f, 20.f}},
                              {{0.3f, 0.1f}, false, {465.f, 342.f}, {-30.f, 0.f, -30.f, 20.f}},
                              {{0.9f, 0.1f}, true, {938.f, 439.f}, {30.f, 0.f, 30.f, -10.f}}};

// --- the marshmallows ---
constexpr eng::Vec2 kBagOnScreen{886.f, 217.f};
constexpr eng::Vec2 kStickOnScreen{164.f, 162.f};
constexpr eng::Vec2 kStickInFire{598.f, 171.f};
// Where the two pieces lie while the stick is at kStickInFire. They are placed on their own, so
// moving the stick means moving these as well.
constexpr eng::Vec2 kRoasted[3] = {{}, {566.f, 187.f}, {512.f, 210.f}};
constexpr float kFeedSeconds = 1.f;

// --- water, guitar, string, end ---
constexpr eng::Vec2 kBottleOnScreen{944.f, 164.f};
constexpr eng::Vec2 kStringOnScreen{764.f, 234.f};
constexpr eng::Vec2 kStringPoints[2] = {{294.f, 260.f}, {255.f, 303.f}};
constexpr eng::Vec2 kStringOnGuitar{241.f, 228.f};
constexpr eng::Vec2 kStringStretched{663.f, 470.f};
constexpr float kEndToPackages = 3.f;

std::unique_ptr<eng::ActionInterval> slideTo(float seconds, eng::Vec2 to) {
    return eng::easeBackInOut(eng::MoveTo::create(seconds, to));
}

}  // namespace

// --- the guests ---

void CampFireView::addGuests() {
    // Both boxes are made for every package and stay invisible: they only serve as areas for
    // meets(). addChild takes over the sprite, and mouthBox keeps a plain pointer to it.
    auto box = [this](int i) {
        auto sprite = eng::Sprite::create("CloseNormal.png");
        sprite->setVisible(false);
        mouthBox[i] = addChild(std::move(sprite), 0);
    };
    box(1);
    box(2);
    // A family has no lead, so guest[1] gets nothing here and guestsArrive() has to check it. The
    // children and the places of their mouths come in FamilyCreate().
    if (whichlevelSelect == kSinglePackage || whichlevelSelect == kCouplePackage) {
        guest[1] = createGuest(*this, leadPlacement(kCast, whichlevelSelect, charcterSelction));
    }
    // charcterSelction indexes the mouth tables directly, so its range is checked first: 1 to 6
    // for a single, 1 or 2 for a couple.
    if (whichlevelSelect == kSinglePackage && charcterSelction >= 1 && charcterSelction <= 6) {
        mouthBox[1]->setPosition(kSingleMouth[charcterSelction]);
    } else if (whichlevelSelect == kCouplePackage &&
               (charcterSelction == 1 || charcterSelction == 2)) {
        mouthBox[1]->setPosition(kCoupleMouths[charcterSelction][0]);
        mouthBox[2]->setPosition(kCoupleMouths[charcterSelction][1]);
    }
}

// The lead was built in addGuests() and only starts to walk now. The others are built 1 s later,
// so the last of them stands at 1 + 0.5 + 3 = 4.5 s, before the next hint, which hammerMove() sets
// for 5.5 s.
void CampFireView::guestsArrive() {
    if (guest[1] != nullptr) walkIn(*guest[1], 0.5f, kLeadWalk, kCast.walkSeconds);
    if (whichlevelSelect == kCouplePackage) after(kCompanionsAfter, [this] { CoupleCreate(); });
    if (whichlevelSelect == kFamilyPackage) after(kCompanionsAfter, [this] { FamilyCreate(); });
}

void CampFireView::CoupleCreate() {
    if (whichlevelSelect != kCouplePackage) return;
    guest[2] =
        addGuest(*this, partnerPlacement(kCast, charcterSelction, CoupleVar), kCast.walkSeconds);
}

void CampFireView::FamilyCreate() {
    if (whichlevelSelect != kFamilyPackage) return;
    guest[2] = addGuest(*this, &kCast.daughter, kCast.walkSeconds);
    guest[3] = addGuest(*this, &kCast.son, kCast.walkSeconds);
    mouthBox[1]->setPosition(kFamilyMouths[0]);
    mouthBox[2]->setPosition(kFamilyMouths[1]);
}

// Only the mouths of guests who came count: a single has one.
int CampFireView::mouthBoxesInUse() const {
    return whichlevelSelect == kCouplePackage || whichlevelSelect == kFamilyPackage ? 2 : 1;
}

// --- stages 12 to 16: the tent and its pegs ---

void CampFireView::tapTent(int) {
    hand_->HideHand();
    play("button_touch.mp3");
    toolHome = panelTool[3]->getPosition();
}

void CampFireView::tentMove() {
    eng::Sprite* tool = panelTool[3];
    if (!meets(tool, tent)) return;
    // The panel's tent lands after 0.5 s and hides as the standing tent appears, so the 0.5 below
    // goes with kTentJumpSeconds. Praise and ToolOut(1) follow at 1.0 s, the pegs at 1.5 s and
    // ToolCome(3) at 2.0 s, while the stage changes at once.
    tool->runAction(eng::Sequence::create(
        eng::JumpTo::create(kTentJumpSeconds, tent->getPosition(), kTentJumpHeight, 1),
        eng::Hide::create()));
    after(0.5f, [this] { tent->setVisible(true); });
    after(1.0f, [this] {
        play("tool_complete.mp3");
        newBurst("complete_star_running_particle.plist", tent->getPosition());
        hand_->Appriciation();
    });
    after(1.5f, [this] {
        for (int i = 1; i <= kPegs; ++i) tentPeg[i]->setVisible(true);
    });
    after(1.0f, [this] { ToolOut(1); });
    after(2.0f, [this] { ToolCome(3); });
    stage = 14;
}

void CampFireView::tapHammer(int) {
    hand_->HideHand();
    ArrowHand(3);
    play("button_touch.mp3");
    toolHome = panelTool[4]->getPosition();
    // The anchor and the flip stay as the last swing left them.
    hammer->setPosition(toolHome);
    // The last stroke left the hammer at 20 or -10 degrees, and its way back ended with it hidden.
    hammer->setRotation(0.f);
    hammer->setVisible(true);
    panelTool[4]->setVisible(false);
}

// The tip, 95 right and 30 up from the finger, must touch a peg whose opacity is still 255.
// Lowering that to 254 cannot be seen but marks the peg as struck, so further moves do not count
// it twice. With two pegs in reach the lower number wins.
void CampFireView::hammerMove() {
    toolTipBox->setPosition(touchPoint + kHammerTip);
    int hitPeg = 0;
    for (int i = 1; i <= kPegs && hitPeg == 0; ++i) {
        if (tentPeg[i]->getOpacity() == 255 && meets(tentPeg[i], toolTipBox)) hitPeg = i;
    }
    if (hitPeg == 0) return;

    eng::Sprite* peg = tentPeg[hitPeg];
    hand_->HideAllArrow2(3);
    peg->setOpacity(254);
    ++groupCount;
    // kPegFrameSeconds is two turns of 0.3 s, so sound, peg picture and hammer stroke meet at 0.6
    // and 1.2 s. Changing one time means changing the others.
    after(kPegFrameSeconds, [] { play("hammersound.mp3"); });
    after(2 * kPegFrameSeconds, [] { play("hammersound.mp3"); });

    const Swing& swing = kSwings[hitPeg];
    hammer->setAnchorPoint(swing.anchor);
    hammer->setFlippedX(swing.flipped);
    hammer->setPosition(swing.at);
    hammer->runAction(eng::Sequence::create(eng::RotateTo::create(kSwingSeconds, swing.turns[0]),
                                            eng::RotateTo::create(kSwingSeconds, swing.turns[1]),
                                            eng::RotateTo::create(kSwingSeconds, swing.turns[2]),
                                            eng::RotateTo::create(kSwingSeconds, swing.turns[3])));
    peg->runAction(eng::Sequence::create(
        eng::DelayTime::create(kPegFrameSeconds),
        eng::CallFunc::create([peg] { peg->setTexture("CF2_0000_2.png"); }),
        eng::DelayTime::create(kPegFrameSeconds), eng::CallFunc::create([this, peg] {
            peg->setTexture("CF2_0000_3.png");
            play("tool_complete.mp3");
            newBurst("okicon.plist", peg->getPosition());
            hand_->Appriciation();
        })));
    // A second action beside the swing, held back by 1.2 s, the length of the four turns. With a
    // shorter wait the hammer would slide off while still striking.
    hammer->runAction(eng::Sequence::create(eng::DelayTime::create(kHammerBackAfter),
                                            slideTo(kReturnSeconds, toolHome),
                                            eng::Hide::create()));
    eng::Sprite* tool = panelTool[4];
    after(kToolBackAfter, [tool] { tool->setVisible(true); });

    // The stage rests at 16 for 1.7 s and goes back to 14 for the next peg. Touches open at 1.8 s,
    // after that, so the next touch finds stage 14.
    if (groupCount < kPegs) {
        stage = 16;
        after(kToolBackAfter, [this] { stage = 14; });
        unlockAfter(1.8f);
        return;
    }
    // The marshmallow steps count with the same groupCount, so it has to start again from 0.
    groupCount = 0;
    stage = 17;
    guestsArrive();
    after(5.5f, [this] { tapHint(panelTool[5]->getPosition() + kTapHintShift); });
    unlockAfter(5.8f);
}

// --- stages 17 to 24: the marshmallows on the stick, into the fire ---

void CampFireView::tapBag(int) {
    hand_->HideHand();
    play("panel_come.mp3");
    marshmallowBag->runAction(slideTo(1.f, kBagOnScreen));
    after(0.7f, [this] { tapHint(panelTool[6]->getPosition() + kTapHintShift); });
    unlockAfter(1.1f);
}

void CampFireView::tapStick(int) {
    hand_->HideHand();
    play("panel_come.mp3");
    ToolOut(2);
    marshmallowStick->runAction(
        eng::Sequence::create(eng::DelayTime::create(1.f), slideTo(1.f, kStickOnScreen)));
    // The bag's position is read when the timer fires, not at the tap, so the marker goes where
    // the bag stands by then.
    after(1.7f, [this] { marker(marshmallowBag->getPosition() + eng::Vec2{0.f, 20.f}, 1); });
    unlockAfter(1.1f);
}

void CampFireView::openBag(int) {
    hand_->HideAllArrow2(1);
    play("button_touch.mp3");
    marshmallowBag->setTexture("CFbag_open.png");
    marshmallow[1]->setVisible(true);
    marshmallow[2]->setVisible(true);
    after(0.7f, [this] { OneWayHand(10); });
    unlockAfter(1.1f);
}

void CampFireView::pickMarshmallow(int i) {
    play("button_touch.mp3");
    hand_->HideHand();
    pickedMarshmallow = i;
    // The opacity is the piece's state, in steps too small to see: 254 in the hand, 253 on the
    // stick or roasted, 252 taken for feeding. Fading these sprites would upset the test in
    // marshmallowMove().
    marshmallow[i]->setOpacity(254);
    ArrowHand(5);
    toolHome = marshmallow[i]->getPosition();
}

// One number picks the piece, its arrow and its place on the stick, so each piece has a single
// goal. Once placed, its opacity is 253 and further moves of the same drag return at the first
// test.
void CampFireView::marshmallowMove() {
    const int i = pickedMarshmallow;
    eng::Sprite* piece = marshmallow[i];
    if (piece->getOpacity() != 254 || !meets(piece, hand_->Arrow2[i])) return;
    hand_->HideAllArrow2(2);
    ++groupCount;
    piece->setOpacity(253);
    piece->runAction(eng::JumpTo::create(kJumpSeconds, kOnStick[i], kJumpHeight, 1));
    play("tool_complete.mp3");
    newBurst("okicon.plist", kOnStick[i]);
    hand_->Appriciation();
    if (groupCount < 2) {
        OneWayHand(10);
        stage = 22;
        after(0.5f, [this] { stage = 20; });
    } else {
        groupCount = 0;
        stage = 23;
        // From here the stick's picture stands for both pieces, so that one sprite can be dragged
        // to the fire. stickMove() brings them back as sprites of their own.
        marshmallow[1]->setVisible(false);
        marshmallow[2]->setVisible(false);
        marshmallowStick->setTexture("CFmarshmallow_stick_use_1.png");
        after(0.4f,
              [this] { dragHint(marshmallowStick->getPosition(), fireSprite->getPosition()); });
    }
    unlockAfter(kReleaseUnlock);
}

void CampFireView::pickStick(int) {
    play("button_touch.mp3");
    hand_->HideHand();
    toolHome = marshmallowStick->getPosition();
}

void CampFireView::stickMove() {
    if (!meets(marshmallowStick, fireSprite)) return;
    marshmallowStick->runAction(eng::JumpTo::create(kJumpSeconds, kStickInFire, kJumpHeight, 1));
    // The pieces must be in place at 1.0 s, before touches open at 1.1 s, because the next pick
    // takes toolHome from their positions.
    after(1.f, [this] {
        marshmallowStick->setTexture("CFmarshmallow_stick_use_0.png");
        for (int i = 1; i <= 2; ++i) {
            marshmallow[i]->setPosition(kRoasted[i]);
            marshmallow[i]->setOpacity(253);
            marshmallow[i]->setVisible(true);
        }
    });
    after(0.8f, [this] { OneWayHand(12); });
    stage = 25;
    unlockAfter(1.1f);
}

// --- stages 25 to 27: feeding ---

void CampFireView::pickRoasted(int i) {
    play("button_touch.mp3");
    hand_->HideHand();
    pickedMarshmallow = i;
    marshmallow[i]->setOpacity(252);
    toolHome = marshmallow[i]->getPosition();
}

// Looks only at the boxes of guests who came and takes the first one touched. Nothing records who
// has eaten, so both pieces may go to the same mouth, as they must with a single guest. The eaten
// piece is shrunk to nothing, not removed.
void CampFireView::feedMove() {
    eng::Sprite* piece = marshmallow[pickedMarshmallow];
    eng::Sprite* mouth = nullptr;
    for (int b = 1; b <= mouthBoxesInUse() && mouth == nullptr; ++b) {
        if (meets(piece, mouthBox[b])) mouth = mouthBox[b];
    }
    if (mouth == nullptr) return;
    ++groupCount;
    play("maker_eating_cake.mp3");
    piece->runAction(
        eng::Spawn::create(eng::JumpTo::create(kFeedSeconds, mouth->getPosition(), kJumpHeight, 1),
                           eng::ScaleTo::create(kFeedSeconds, 0.f)));
    if (groupCount < 2) {
        stage = 27;
        after(0.5f, [this] { stage = 25; });
        unlockAfter(kReleaseUnlock);
        return;
    }
    groupCount = 0;
    stage = 28;
    // Back beside the fire, a short rest and away take 0.5 + 0.2 + 0.5 = 1.2 s, and ToolCome(4)
    // waits just that long.
    marshmallowStick->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, kStickOnScreen),
                                                      eng::DelayTime::create(0.2f),
                                                      eng::MoveTo::create(0.5f, kStickAway)));
    after(1.2f, [this] { ToolCome(4); });
}

// --- stages 28 to 33: water, guitar, string ---

void CampFireView::tapWater(int) {
    play("button_touch.mp3");
    hand_->HideHand();
    ToolOut(3);
    waterBottle->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f), slideTo(1.f, kBottleOnScreen)));
    after(1.3f, [this] { tapHint(waterBottle->getPosition() + kTapHintShift); });
    unlockAfter(1.6f);
}

void CampFireView::openBottle(int) {
    play("button_touch.mp3");
    hand_->HideHand();
    after(0.8f, [this] { tapHint(smallGuitar->getPosition() + kTapHintShift); });
    waterBottle->setTexture("CFwater_bottel_open.png");
    unlockAfter(1.1f);
}

void CampFireView::openGuitar(int) {
    hand_->HideHand();
    guitarPopup->runAction(eng::easeBackOut(eng::ScaleTo::create(0.5f, 1.f)));
    play("popup_open.mp3");
    after(0.5f, [] { play("panel_come.mp3"); });
    // Waits until the popup is open at 0.5 s and arrives at 1.5 s. Touches open at 1.6 s, so
    // pickString() stores the string's resting place in toolHome and not a point on the way.
    guitarString->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f), slideTo(1.f, kStringOnScreen)));
    unlockAfter(1.6f);
    after(1.3f, [this] { OneWayHand(16); });
}

void CampFireView::pickString(int) {
    hand_->HideHand();
    play("button_touch.mp3");
    toolHome = guitarString->getPosition();
}

void CampFireView::stringMove() {
    if (!hit(guitarString, kStringPoints[0]) && !hit(guitarString, kStringPoints[1])) return;
    // The string jumps onto the guitar, is drawn out for 1 s and returns to where it was picked
    // up. The guitar's picture changes at 1.2 s, before the stretch has ended, and ToolOut(4)
    // follows at 2.3 s.
    guitarString->runAction(eng::Sequence::create(
        eng::JumpTo::create(kJumpSeconds, kStringOnGuitar, kJumpHeight, 1),
        eng::DelayTime::create(0.2f), eng::MoveTo::create(1.f, kStringStretched),
        slideTo(kReturnSeconds, toolHome)));
    after(0.4f, [] { play("Rubber_Squez.mp3"); });
    after(1.2f, [this] { guitarPicture->setTexture("CFguitar_repair.png"); });
    after(2.3f, [this] { ToolOut(4); });
    stage = 33;
}

// --- the end ---

void CampFireView::stringGoesAndEnds() {
    guitarString->runAction(slideTo(0.5f, kStringAway));
    after(0.5f, [] { play("popup_close.mp3"); });
    guitarPopup->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                                 eng::easeBackIn(eng::ScaleTo::create(0.5f, 0.f))));
    // The string leaves in 0.5 s and the popup closes from 0.5 to 1.0 s, so the end starts once
    // the popup is gone.
    scheduleOnce(&CampFireView::View_End_Method, 1.f);
}

void CampFireView::View_End_Method(float) {
    auto burst = eng::ParticleSystem::create("View_End.plist");
    burst->setPosition(384.f, 512.f);
    burst->setScale(1.f);
    burst->setVisible(true);
    // The burst is set up before this line because addChild takes it over; endParticle keeps only
    // a plain pointer. The high z draws it over the scene.
    endParticle = addChild(std::move(burst), 5000);
    play("particles_sound.mp3");
    play("cheer.mp3");
    play("Claping.mp3");
    // The callback captures nothing of the view, which goes away with the scene being replaced.
    // The director gets the function that makes the next scene, not a finished one.
    scheduleOnce([](float) { eng::Director::instance().replaceScene(&Level_Screen::createScene); },
                 kEndToPackages, "CampFireView.end");
}
