// The laundry's scene, hints, touch dispatch, the belt and the loading of the eight clothes. The
// powders, the wash, the unloading and the end are in LaundryWash.cpp.
#include "game/laundry/LaundryView.h"

#include <string>
#include <utility>

#include "engine/action.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneShapes.h"
#include "game/services/SceneSteps.h"

namespace {

using steps::addSprite;
using steps::hit;
using steps::numbered;
using steps::play;
using steps::runAfter;

// --- layout (design coordinates; a machine's parts in the machine's own) ---
constexpr int kHintDepth = 20;
constexpr int kOverlayDepth = 51;
constexpr eng::Vec2 kLevelButtonPlace{50.f, 680.f};
constexpr eng::Vec2 kMoreGamesPlace{50.f, 580.f};
constexpr eng::Vec2 kScreenCentre{512.f, 384.f};
// Bottom middle of the picture, so a machine's place is the middle of its foot and scaling it
// leaves that foot standing still.
constexpr eng::Vec2 kMachineAnchor{0.5f, 0.f};

// A picture and its place, in the coordinates of whichever node it is added to.
struct Part {
    const char* picture;
    eng::Vec2 at;
};
// A machine, its drum, closed door and closed box inside it, and its open box and open door on
// the scene.
struct MachineLayout {
    Part machine, fan, closedDoor, closedBox, openBox, openDoor;
};
// clang-format off
constexpr MachineLayout kColourLayout{
    .machine    = {"VTQ_Laundry_color_machine.png", {286.f, 236.f}},
    .fan        = {"VTQ_Laundry_Fen_ani.png",       {173.97173f, 208.80023f}},
    .closedDoor = {"VTQ_Laundry_close_gate.png",    {185.69f, 207.60023f}},
    .closedBox  = {"VTQ_Laundry_close_box.png",     {69.40829f, 369.60028f}},
    .openBox    = {"VTQ_Laundry_open_box.png",      {155.94351f, 588.0004f}},
    .openDoor   = {"VTQ_Laundry_open_gate.png",     {25.239237f, 447.60037f}},
};
constexpr MachineLayout kWhiteLayout{
    .machine    = {"VTQ_Laundry_W_white_machine_use.png", {713.9156f, 236.4002f}},
    .fan        = {"VTQ_Laundry_W_Fen.png",               {173.97173f, 208.80023f}},
    .closedDoor = {"VTQ_Laundry_W_close_door.png",        {161.35196f, 205.20027f}},
    .closedBox  = {"VTQ_Laundry_W_box_close.png",         {69.40829f, 368.40033f}},
    .openBox    = {"VTQ_Laundry_W_box_open.png",          {583.2113f, 586.8004f}},
    .openDoor   = {"VTQ_Laundry_W_open_door.png",         {933.8593f, 452.40036f}},
};
// clang-format on
constexpr int kOpenBoxDepth = 4;
// Between the loaded clothes, which land at depths 1 to 8, and the cloth in hand at 10: a cloth is
// carried in front of the open door and drops behind it.
constexpr int kOpenDoorDepth = 9;

constexpr eng::Vec2 kBeltEntry{1200.f, 112.800186f};
// Entry and exit both lie beyond the edges of the 1024 wide screen, so the jump back is not seen.
// The ride covers 1400 units in 7 s, 200 units a second.
constexpr float kBeltExitX = -200.f;
constexpr int kWashClothDepth = 10;

constexpr Part kPowderParticle{"powernew.plist", {167.66187f, 702.0005f}};
constexpr int kPowderParticleDepth = 3;
constexpr Part kPowderBottle{"VTQ_Laundry_C_Powder_color_bottle.png", {1420.3383f, 163.20026f}};
constexpr int kBottleDepth = 13;
constexpr float kBottleGlobalZ = 2.f;
// Back part, then front part; each waits 700 units off its side.
constexpr Part kBuckets[4] = {
    {"VTQ_Laundry_Red_bucket_bottom.png", {-434.986f, 171.60022f}},
    {"VTQ_Laundry_Green_bucket_bottom.png", {1404.9015f, 171.60022f}},
    {"VTQ_Laundry_Red_bucket_Top.png", {-434.986f, 171.60022f}},
    {"VTQ_Laundry_Green_bucket_Top.png", {1404.9015f, 171.60022f}},
};
// The front parts draw over the back parts, which stand at depth 0.
constexpr int kBucketTopDepth = 3;
constexpr Part kMachineButton{"CloseNormal.png", {523.f, 563.f}};
constexpr float kMachineButtonScale = 1.5f;

// --- hints and targets ---
constexpr eng::Vec2 kColourDoorHint{320.56332f, 435.60034f};
constexpr eng::Vec2 kWhiteDoorHint{560.3381f, 439.20035f};
constexpr eng::Vec2 kOpenColourDoorHint{60.f, 0.f};  // beside the open colour door's place
constexpr eng::Vec2 kColourBoxHint{125.94351f, 552.2004f};
constexpr eng::Vec2 kWhiteBoxHint{558.61975f, 549.8005f};
// On the button, just inside the corner of its 60 x 60 box nearest the machine's door.
constexpr eng::Vec2 kMachineButtonHint{-24.f, -24.f};
constexpr eng::Vec2 kRedBucketHintFrom{262.30975f, 483.6004f};
constexpr eng::Vec2 kGreenBucketHintFrom{698.5917f, 483.6004f};
constexpr int kDoorHintTurn = 30;
constexpr int kOpenDoorHintTurn = -30;
// Higher than the bottle's 2, or the hand that shows how to drag the bottle would be drawn behind
// it.
constexpr float kHintHandGlobalZ = 4.f;
// The odd clothes among the eight are 1, 3, 5 and 7, so four fill the red bucket.
constexpr int kRedBucketFull = 4;

// These places are more than a hint: the marker put here is also the drop area, because
// dragToMachine tests the cloth against the marker's box.
constexpr eng::Vec2 kColourDoorTarget{264.11258f, 447.60037f};
constexpr eng::Vec2 kWhiteDoorTarget{694.986f, 440.40033f};
constexpr eng::Vec2 kAboveTarget{0.f, 30.f};

// --- the belt and the loading ---
constexpr float kBeltRide = 7.f;
// Ride and wait make a round of 8 s, one stagger for each of the eight clothes: cloth 8 sets out
// at 7 s and cloth 1 again at 8 s, so the gaps stay at 200 units. Changing the ride, the wait, the
// stagger or the number of clothes alone makes the spacing uneven.
constexpr float kBeltWait = 1.f;
constexpr float kBeltStagger = 1.f;
constexpr eng::Vec2 kLoadedColour{270.42245f, 447.60037f};
constexpr eng::Vec2 kLoadedWhite{691.5917f, 446.40036f};
// A whole turn, so the cloth comes to rest at the angle it had when dropped.
constexpr float kTurn = 360.f;
constexpr float kTurnTime = 0.5f;
constexpr float kLandBurstDelay = 0.5f;
constexpr float kDoorBurstDelay = 0.3f;
constexpr float kBeltResume = 0.5f;
constexpr float kShadowHalt = 0.5f;
constexpr float kShadowFall = 0.5f;
constexpr float kShadowFallTo = -300.f;
// The shadows halt for 0.5 s and fall for 0.5 s, so the next hint comes 0.2 s after they are gone.
constexpr float kAfterLastLoad = 1.2f;

// --- timings (seconds) ---
constexpr float kFirstHint = 0.5f;
constexpr float kSecondHint = 0.5f;
constexpr float kBeltStarts = 0.7f;

// Belt cloth tags.
constexpr int kOnBelt = 0;
// The tag on conveyorCloth records where a cloth is: a pick turns 0 into 1, a drop on the marker
// turns 1 into 2, and a release anywhere else turns 1 back into 0.
constexpr int kPicked = 1;
constexpr int kLoaded = 2;

// One belt sprite rides from the entry off the left edge, jumps back and waits, for ever.
void rideBelt(eng::Node* sprite) {
    const float y = sprite->getPositionY();
    sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveTo::create(kBeltRide, {kBeltExitX, y}), eng::Place::create({kBeltEntry.x, y}),
        eng::DelayTime::create(kBeltWait))));
}

}  // namespace

std::unique_ptr<eng::Scene> LaundryView::createScene() {
    return makeScreenScene<LaundryView>();
}

// Each part that can fail is made before the layout, and false is returned at the first failure,
// before any touch or key is listened for.
bool LaundryView::init() {
    if (!eng::Layer::init()) return false;
    if (!addHintLayer(Hand_Laundry_View, kHintDepth)) return false;
    if (!addOverlay(coin_Laundry_View, kOverlayDepth, kLevelButtonPlace, kMoreGamesPlace)) {
        return false;
    }
    buildLayout();

    // Locked before listening starts, so taps in the first half second are swallowed until the
    // first hint shows.
    touchLock = 1;
    stage = 0;
    viewScale(this);
    // The wait runs on a node that buildLayout makes, so this has to come after that call.
    runAfter(machineButton, kFirstHint, [this] {
        OneWayHand(1);
        touchLock = 0;
    });
    listenForTouches(true);
    listenForKeys();
    return true;
}

// Creates the nodes the stages work with and stores them in the members. What is not needed yet is
// either hidden or parked beyond the screen's edge.
void LaundryView::buildLayout() {
    background = addSprite(this, "VTQ_Laundry_bg.png", kScreenCentre, 0);

    // References to the view's own members, so that one loop can build both machines. The braces
    // below fill them by position, and as all six have the same type the compiler cannot notice
    // two that are swapped.
    struct Built {
        eng::Sprite*& machine;
        eng::Sprite*& fan;
        eng::Sprite*& closedDoor;
        eng::Sprite*& closedBox;
        eng::Sprite*& openBox;
        eng::Sprite*& openDoor;
    };
    const std::pair<const MachineLayout&, Built> machines[2] = {
        {kColourLayout,
         {colourMachine, colourFan, colourGateClosed, colourBoxClosed, colourBoxOpen,
          colourGateOpen}},
        {kWhiteLayout,
         {whiteMachine, whiteFan, whiteDoorClosed, whiteBoxClosed, whiteBoxOpen, whiteDoorOpen}},
    };
    // out is const here, yet its fields are references, so the assignments still reach the view's
    // members.
    for (const auto& [row, out] : machines) {
        out.machine = addSprite(this, row.machine.picture, row.machine.at, 0);
        out.machine->setAnchorPoint(kMachineAnchor);
        // Fan, closed door and closed box are children of the machine: they squash along with it,
        // and their places are in its coordinates, which is why taps on them go through
        // hitInMachine.
        out.fan = addSprite(out.machine, row.fan.picture, row.fan.at, 0);
        out.closedDoor = addSprite(out.machine, row.closedDoor.picture, row.closedDoor.at, 0);
        out.closedBox = addSprite(out.machine, row.closedBox.picture, row.closedBox.at, 0);
        out.openBox = addSprite(this, row.openBox.picture, row.openBox.at, kOpenBoxDepth);
        out.openBox->setVisible(false);
        out.openDoor = addSprite(this, row.openDoor.picture, row.openDoor.at, kOpenDoorDepth);
        out.openDoor->setVisible(false);
    }

    // All shadows are added before the first cloth, since both share depth 0 and the order of
    // adding is what sets them apart.
    for (int i = 1; i <= kClothCount; ++i) {
        clothShadow[i] =
            addSprite(this, numbered("VTQ_LaundryShedow_use_%d.png", i), kBeltEntry, 0);
        clothShadow[i]->setTag(kOnBelt);
    }
    for (int i = 1; i <= kClothCount; ++i) {
        conveyorCloth[i] =
            addSprite(this, numbered("VTQ_Laundry_Dirty_Cloth_use_%d.png", i), kBeltEntry, 0);
        conveyorCloth[i]->setTag(kOnBelt);
    }
    for (int i = 1; i <= kClothCount; ++i) {
        // A second sprite for each cloth, with the same picture. It stands in for the belt sprite
        // once the cloth is picked, so it can follow the finger while the belt sprite stays paused
        // in its place.
        washCloth[i] = addSprite(this, numbered("VTQ_Laundry_Dirty_Cloth_use_%d.png", i),
                                 kBeltEntry, kWashClothDepth);
        washCloth[i]->setTag(0);
    }

    auto particle = eng::ParticleSystem::create(kPowderParticle.picture);
    particle->setPosition(kPowderParticle.at);
    // Stopped at once, so no powder falls before it is poured.
    particle->stopSystem();
    // The scene takes ownership with the move; the member is a plain pointer to a node the scene
    // keeps.
    powderParticle = addChild(std::move(particle), kPowderParticleDepth);

    powderBottle = addSprite(this, kPowderBottle.picture, kPowderBottle.at, kBottleDepth);
    powderBottle->setGlobalZOrder(kBottleGlobalZ);

    // Same order as kBuckets: both back parts, then both front parts. The depth test on k below
    // relies on it.
    eng::Sprite** buckets[4] = {&redBucketBottom, &greenBucketBottom, &redBucketTop,
                                &greenBucketTop};
    for (int k = 0; k < 4; ++k) {
        const int depth = k < 2 ? 0 : kBucketTopDepth;
        *buckets[k] = addSprite(this, kBuckets[k].picture, kBuckets[k].at, depth);
        // Numbered from 1 like the clothes: k = 2, the red front part, goes to entry 3, and entry
        // 0 stays empty.
        bucketPictures[k + 1] = kBuckets[k].picture;
    }

    machineButton = addSprite(this, kMachineButton.picture, kMachineButton.at, 0);
    machineButton->setScale(kMachineButtonScale);
    machineButton->setVisible(false);
}

void LaundryView::describeState(std::vector<std::pair<std::string, int>>& out) const {
    ActivityView::describeState(out);
    out.emplace_back("pickedCloth", pickedCloth);
    // Reads 0 before the first load and again after the eighth, when it is reset; the stage tells
    // the two apart.
    out.emplace_back("loadedCount", loadedCount);
    out.emplace_back("redBucketCount", redBucketCount);
}

// Shows hint n for the next thing to do. Places are mostly read from the nodes at the time of the
// call, so a node that has moved is pointed at where it is now. An unknown n changes nothing.
void LaundryView::OneWayHand(int n) {
    auto tapAt = [this](eng::Vec2 p, int turn) { hand_->TapEffect(p, 0.f, 1.f, -1, turn); };
    auto dragFromTo = [this](eng::Vec2 from, eng::Vec2 to) {
        hand_->OneWayMove(from, to, 0, 0.f, 1.f, -1);
    };
    switch (n) {
        case 1:
            tapAt(kColourDoorHint, kDoorHintTurn);
            return;
        case 2:
            tapAt(kWhiteDoorHint, kDoorHintTurn);
            return;
        case 3:
            tapAt(colourGateOpen->getPosition() + kOpenColourDoorHint, kOpenDoorHintTurn);
            return;
        case 4:
            tapAt(whiteDoorOpen->getPosition(), kOpenDoorHintTurn);
            return;
        case 5:
            tapAt(kColourBoxHint, 0);
            return;
        case 6:
            dragFromTo(powderBottle->getPosition(), colourBoxOpen->getPosition());
            hand_->Hand->setGlobalZOrder(kHintHandGlobalZ);
            return;
        case 7:
            tapAt(kWhiteBoxHint, 0);
            return;
        case 8:
            dragFromTo(powderBottle->getPosition(), whiteBoxOpen->getPosition());
            hand_->Hand->setGlobalZOrder(kHintHandGlobalZ);
            return;
        case 9:
            tapAt(machineButton->getPosition() + kMachineButtonHint, 0);
            return;
        case 10:
            // The red bucket is shown for any count but exactly 4: at 3 the hand still drags to
            // the red one, at 4 it turns to the green.
            if (redBucketCount != kRedBucketFull) {
                dragFromTo(kRedBucketHintFrom, redBucketBottom->getPosition());
            } else {
                dragFromTo(kGreenBucketHintFrom, greenBucketBottom->getPosition());
            }
            return;
        default:
            return;
    }
}

// Puts the marker on the drop place for what is being carried: 1 and 2 the machines' doors, 3 and
// 4 the open powder boxes, 5 and 6 the buckets; odd numbers belong to the colour side. Any other n
// returns before the marker is touched.
void LaundryView::ArrowHand(int n) {
    eng::Vec2 p;
    switch (n) {
        case 1:
            p = kColourDoorTarget;
            break;
        case 2:
            p = kWhiteDoorTarget;
            break;
        case 3:
            p = colourBoxOpen->getPosition() + kAboveTarget;
            break;
        case 4:
            p = whiteBoxOpen->getPosition() + kAboveTarget;
            break;
        case 5:
            p = redBucketBottom->getPosition() + kAboveTarget;
            break;
        case 6:
            p = greenBucketBottom->getPosition() + kAboveTarget;
            break;
        default:
            return;
    }
    // The last argument is the marker's number, the same 1 that landCloth hides and that
    // dragToMachine reads as Arrow2[1].
    hand_->Arrow2Indi(p, 0.f, 1.f, -1, 1);
}

// Takes the touch from the view's coordinates to the world's and from there to the machine's,
// where the part's own box is measured. The part must have a parent; a sprite placed directly on
// the scene is tested with hit instead.
bool LaundryView::hitInMachine(const eng::Sprite* part) const {
    const eng::Node* machine = part->getParent();
    const eng::Vec2 p = machine->convertToNodeSpace(convertToWorldSpace(touchPoint));
    return hit(part, p);
}

void LaundryView::burst(float delay) {
    hand_->Particle(touchPoint, 1.f, delay, "clean.plist");
}

void LaundryView::landCloth(eng::Sprite* cloth, eng::Vec2 place, int z) {
    play("bubble_pop.mp3");
    hand_->HideArrow2(1);
    cloth->setPosition(place);
    // Takes the cloth down from the depth it was carried at to its place in the pile, below the
    // open door.
    cloth->setLocalZOrder(z);
    cloth->runAction(eng::RotateBy::create(kTurnTime, kTurn));
    hand_->Particle(place, 1.f, kLandBurstDelay, "clean.plist");
}

// --- the doors (stages 0 and 1) ---

void LaundryView::openColourMachine() {
    if (!hitInMachine(colourGateClosed)) return;
    play("door_open.mp3");
    // The closed door is a child of the machine and the open one a sprite of the scene, so opening
    // swaps which of the two is visible.
    colourGateClosed->setVisible(false);
    colourGateOpen->setVisible(true);
    // The stage moves on at once while the lock holds back the next tap, so the white door cannot
    // be opened before its hint shows 0.5 s later.
    stage = 1;
    touchLock = 1;
    hand_->HideHand();
    burst(kDoorBurstDelay);
    colourMachine->runAction(steps::squash());
    runAfter(colourGateClosed, kSecondHint, [this] {
        OneWayHand(2);
        touchLock = 0;
    });
}

void LaundryView::openWhiteMachine() {
    if (!hitInMachine(whiteDoorClosed)) return;
    play("door_open.mp3");
    whiteDoorClosed->setVisible(false);
    whiteDoorOpen->setVisible(true);
    stage = 2;
    touchLock = 1;
    hand_->HideHand();
    burst(kDoorBurstDelay);
    whiteMachine->runAction(steps::squash());
    // No hint follows this door; ClothMove itself lifts the lock when the belt starts.
    scheduleOnce(&LaundryView::ClothMove, kBeltStarts);
}

// --- the belt ---

void LaundryView::ClothMove(float) {
    touchLock = 0;
    for (loopIndex = 1; loopIndex <= kClothCount; ++loopIndex) {
        eng::Node* belt[2] = {conveyorCloth[loopIndex], clothShadow[loopIndex]};
        for (eng::Node* sprite : belt) {
            if (loopIndex == 1) {
                rideBelt(sprite);
            } else {
                // The wait runs on the sprite itself, so pausing the belt also holds clothes that
                // have not set out yet and the gaps survive: cloth 3 still starts 2 s of belt time
                // after cloth 1. The callback captures the sprite and not loopIndex, a member that
                // has reached 9 by the time it runs.
                runAfter(sprite, kBeltStagger * static_cast<float>(loopIndex - 1),
                         [sprite] { rideBelt(sprite); });
            }
        }
    }
}

void LaundryView::pauseBelt() {
    // Cloth and shadow are paused together, or they would drift apart. Loaded clothes are
    // included, which keeps the whole belt in step.
    for (loopIndex = 1; loopIndex <= kClothCount; ++loopIndex) {
        conveyorCloth[loopIndex]->pauseActions();
        clothShadow[loopIndex]->pauseActions();
    }
}

void LaundryView::resumeBelt() {
    for (loopIndex = 1; loopIndex <= kClothCount; ++loopIndex) {
        conveyorCloth[loopIndex]->resumeActions();
        clothShadow[loopIndex]->resumeActions();
    }
}

// --- loading (stage 2) ---

void LaundryView::pickFromBelt() {
    int picked = 0;
    for (loopIndex = 1; loopIndex <= kClothCount; ++loopIndex) {
        eng::Sprite* cloth = conveyorCloth[loopIndex];
        // No break at the first hit: where clothes overlap the highest number wins, so a touch on
        // both 3 and 4 picks 4.
        if (cloth->getTag() == kOnBelt && hit(cloth, touchPoint)) picked = loopIndex;
    }
    if (picked == 0) return;

    // No hint shows while the belt runs: the hand stays where it is.
    steps::pickItem(*this, conveyorCloth[picked], "tapbutton.mp3", false);
    pickedCloth = picked;
    conveyorCloth[picked]->setTag(kPicked);
    // From here the belt sprite stays where it was picked, which gives a cloth that misses its
    // machine a fixed place to return to.
    pauseBelt();
    // Only the cloth is hidden; its shadow stays on the belt and rides on until the eighth cloth
    // is loaded.
    conveyorCloth[picked]->setVisible(false);
    washCloth[picked]->setPosition(toolHome);
    // Needed for a cloth picked a second time, since returnToBelt hides this sprite.
    washCloth[picked]->setVisible(true);
    ArrowHand(isOdd(picked) ? 1 : 2);
}

void LaundryView::dragToMachine() {
    // Before the first pick pickedCloth is 0, and entry 0 holds no sprite. After a load it keeps
    // its number, so the tag is what stops further moves from dragging the loaded cloth.
    if (pickedCloth < 1 || conveyorCloth[pickedCloth]->getTag() != kPicked) return;
    eng::Sprite* cloth = washCloth[pickedCloth];
    // Moved before the test, so the box compared with the marker is the one at the finger's
    // present place. The cloth lands as soon as it reaches the marker, without waiting for the
    // release.
    cloth->setPosition(touchPoint);
    if (!steps::reaches(cloth, hand_->Arrow2[1]->getBoundingBox())) return;

    // Marked before anything else, so the moves and the release still to come from this touch
    // leave the cloth alone.
    conveyorCloth[pickedCloth]->setTag(kLoaded);
    ++loadedCount;
    // The last loaded lies on top of its pile.
    landCloth(cloth, isOdd(pickedCloth) ? kLoadedColour : kLoadedWhite, loadedCount);

    if (loadedCount < kClothCount) {
        // On the scene: the belt sprites themselves stand paused.
        runAfter(this, kBeltResume, [this] { resumeBelt(); });
        scheduleOnce(&ActivityView::touchmanage, kBeltResume);
        return;
    }
    // Reset only after landCloth has used the count as the depth of the eighth cloth.
    loadedCount = 0;
    stage = 3;
    // A paused sprite would hold its new actions still: resume, halt, then fall.
    for (loopIndex = 1; loopIndex <= kClothCount; ++loopIndex) {
        eng::Sprite* shadow = clothShadow[loopIndex];
        shadow->resumeActions();
        shadow->stopAllActions();
        shadow->runAction(
            eng::Sequence::create(eng::DelayTime::create(kShadowHalt),
                                  eng::easeBackIn(eng::MoveTo::create(
                                      kShadowFall, {shadow->getPositionX(), kShadowFallTo}))));
    }
    // Has to follow the loop: started earlier, this wait would sit on a paused sprite and then be
    // removed by stopAllActions, and the touch lock would not be lifted here.
    runAfter(clothShadow[1], kAfterLastLoad, [this] {
        OneWayHand(3);
        touchLock = 0;
    });
}

void LaundryView::returnToBelt() {
    // A release after a successful drop finds the tag at loaded and ends here, as does one that
    // picked nothing up.
    if (pickedCloth < 1 || conveyorCloth[pickedCloth]->getTag() != kPicked) return;
    eng::Sprite* belt = conveyorCloth[pickedCloth];
    eng::Sprite* cloth = washCloth[pickedCloth];
    belt->setTag(kOnBelt);
    hand_->HideArrow2(1);
    // The belt stood still since the pick, so the cloth goes back to where its belt sprite is.
    steps::returnItem(*this, cloth, steps::Back::Linear, [belt, cloth] {
        cloth->setVisible(false);
        belt->setVisible(true);
    });
    runAfter(this, kBeltResume, [this] { resumeBelt(); });
}

// --- touch dispatch ---

void LaundryView::runStage() {
    // Stages 7 and 11 are absent because a tap does nothing there: the bottle is in hand, and the
    // move and release handlers serve them. Stages 2 and 19 start here and are carried on by those
    // handlers.
    switch (stage) {
        case 0:
            openColourMachine();
            break;
        case 1:
            openWhiteMachine();
            break;
        case 2:
            pickFromBelt();
            break;
        case 3:
            closeColourDoor();
            break;
        case 4:
            closeWhiteDoor();
            break;
        case 5:
            openColourBox();
            break;
        case 6:
            // 7 is the stage in which a move pours, 3 the colour box's number in ArrowHand. The
            // white box uses 11 and 4 in the same way.
            takeBottle(7, 3);
            break;
        case 8:
            closeColourBox();
            break;
        case 9:
            openWhiteBox();
            break;
        case 10:
            takeBottle(11, 4);
            break;
        case 12:
            closeWhiteBox();
            break;
        case 13:
            startColourMachine();
            break;
        case 14:
            startWhiteMachine();
            break;
        case 15:
            stopWhiteMachine();
            break;
        case 16:
            stopColourMachine();
            break;
        case 17:
            reopenColourDoor();
            break;
        case 18:
            reopenWhiteDoor();
            break;
        case 19:
            pickCleanCloth();
            break;
        default:
            break;
    }
}

bool LaundryView::onTouchBegan(const eng::Touch&) {
    // A locked tap is still answered with true, so its moves and release go on to the handlers
    // below, which do not look at the lock. That is why the drag steps check for themselves that
    // something is held.
    if (touchLock != 0) return true;
    // Stages up to 16 get one step a tap: opening the colour door moves 0 to 1, and since the
    // second test starts at 17 the same tap does not go on to the white door.
    if (stage >= 0 && stage <= 16) runStage();
    // Read afresh: the tap that stops the colour machine is also tried on its door.
    if (stage >= 17 && stage <= 19) runStage();
    return true;
}

void LaundryView::onTouchMoved(const eng::Touch&) {
    // The argument, 8 or 12, is the stage that closes the box just filled.
    switch (stage) {
        case 2:
            dragToMachine();
            break;
        case 7:
            pourPowder(8);
            break;
        case 11:
            pourPowder(12);
            break;
        case 19:
            dragToBucket();
            break;
        default:
            break;
    }
}

void LaundryView::onTouchEnded(const eng::Touch&) {
    switch (stage) {
        case 2:
            returnToBelt();
            break;
        case 7:
            // The two sixes differ in meaning: the first is the stage in which the bottle can be
            // taken, the second the OneWayHand hint that drags it to the colour box. For the white
            // box they are 10 and 8.
            returnBottle(6, 6);
            break;
        case 11:
            returnBottle(10, 8);
            break;
        case 19:
            returnToMachine();
            break;
        default:
            break;
    }
}
