/*
 * Builds the pool scene from a table of rows, plays its animations from lists of timed cues and
 * lets the finger drag items to their places. One stage number joins the parts: a touch is matched
 * against the tap and drag steps waiting at that stage, a pick-up and a drop each raise it by one,
 * and the cues started by the drop can set the stage at which the next step waits. The nodes must
 * be built before a cue or a touch uses them. The drag steps share toolHome and dropTarget, which
 * hold the values of one drag at a time.
 */
#include "game/pool/Swimming_Pool.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "game/pool/PoolSteps.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneShapes.h"
#include "game/services/SceneSteps.h"
#include "game/services/coin_panal.h"

using namespace pool;

namespace {

using steps::hit;
using steps::play;

// --- layout (design coordinates) ---
constexpr int kHintDepth = 20;
constexpr int kOverlayDepth = 51;
constexpr eng::Vec2 kLevelButtonPlace{47.774467f, 716.4005f};
constexpr eng::Vec2 kMoreGamesPlace{47.774467f, 616.4005f};

// Guests and FitBanner make no node: they mark the points in the table at which buildLayout calls
// showGuests and viewScale.
enum class Kind : uint8_t { Sprite, Numbered, Particles, Bar, Layer, Guests, FitBanner };

// One node of the layout, or a numbered run of them (one place for all, or one place each).
struct Row {
    Kind kind = Kind::Sprite;
    eng::Sprite* P::*one = nullptr;
    // Slots first to first + count - 1 receive the pointers; the slot number is also the number
    // put into the picture name.
    P::Group P::*many = nullptr;
    eng::Node* P::*node = nullptr;
    eng::ProgressBar* P::*bar = nullptr;
    const char* picture = nullptr;  // a file, or a pattern with %d for numbered runs
    eng::Vec2 place{};
    // When not empty, these win over place and must hold at least count points. The first point
    // belongs to the run's first number, whatever that number is.
    std::span<const eng::Vec2> places{};
    int first = 1, count = 1;
    // The parent's row must stand earlier in the table, because its pointer is read while this row
    // is built.
    eng::Node* P::*parent = nullptr;  // the layer when null
    float sx = 1.f, sy = 1.f;
    eng::Vec2 anchor{0.5f, 0.5f};
    float rotation = 0.f;
    int z = 0;
    bool hidden = false;
    uint8_t opacity = 255;
    bool bob = false;

    // The modifiers return a changed copy, so they can be chained on a constexpr row.
    constexpr Row at(int order) const {
        return with([&](Row& r) { r.z = order; });
    }
    constexpr Row hiddenAtStart() const {
        return with([](Row& r) { r.hidden = true; });
    }
    constexpr Row scaled(float s) const { return scaled(s, s); }
    constexpr Row scaled(float x, float y) const {
        return with([&](Row& r) { r.sx = x, r.sy = y; });
    }
    constexpr Row anchored(eng::Vec2 a) const {
        return with([&](Row& r) { r.anchor = a; });
    }
    constexpr Row turned(float deg) const {
        return with([&](Row& r) { r.rotation = deg; });
    }
    constexpr Row faded(uint8_t o) const {
        return with([&](Row& r) { r.opacity = o; });
    }
    constexpr Row in(eng::Node* P::*p) const {
        return with([&](Row& r) { r.parent = p; });
    }
    // Starts the run at number k. The patch boxes use it to give number 1 a scale of 4 and numbers
    // 2 to 4 a scale of 2.
    constexpr Row from(int k) const {
        return with([&](Row& r) { r.first = k; });
    }
    constexpr Row bobbing() const {
        return with([](Row& r) { r.bob = true; });
    }

    template <class F>
    constexpr Row with(F f) const {
        Row r = *this;
        f(r);
        return r;
    }
};

constexpr Row sprite(eng::Sprite* P::*m, const char* picture, eng::Vec2 place) {
    return {.kind = Kind::Sprite, .one = m, .picture = picture, .place = place};
}
constexpr Row numbered(P::Group P::*m, const char* pattern, int count, eng::Vec2 place) {
    return {.kind = Kind::Numbered, .many = m, .picture = pattern, .place = place, .count = count};
}
// The length of the list sets count, so an added place also needs a picture with the next number
// and a slot in the group.
constexpr Row numbered(P::Group P::*m, const char* pattern, std::span<const eng::Vec2> places) {
    return {.kind = Kind::Numbered,
            .many = m,
            .picture = pattern,
            .places = places,
            .count = static_cast<int>(places.size())};
}
constexpr Row particles(eng::Node* P::*m, const char* file, eng::Vec2 place) {
    return {.kind = Kind::Particles, .node = m, .picture = file, .place = place};
}
constexpr Row bar(eng::ProgressBar* P::*m, const char* picture, eng::Vec2 place) {
    return {.kind = Kind::Bar, .bar = m, .picture = picture, .place = place};
}
constexpr Row layer(eng::Node* P::*m) {
    return {.kind = Kind::Layer, .node = m};
}
constexpr Row marker(Kind k) {
    return {.kind = k};
}

constexpr eng::Vec2 kGuestPlace{599.4367f, 588.0004f};
constexpr eng::Vec2 kSecondGuestPlace{793.2396f, 541.2004f};
// The opening moves the bin parts by 600, so they stop at x = 293.86, where binLidOpen is built.
// Changing only one of these numbers would part the open lid from the bin.
constexpr eng::Vec2 kBinParked{-306.14093f, 578.4004f};
// Left of the screen. A slide of 500 brings an item to x = 203.72; umbrella 1, with its 530, stops
// at 233.72.
constexpr eng::Vec2 kItemsParked{-296.2818f, 588.0004f};
constexpr eng::Vec2 kBoxesHome{298.36612f, 631.20044f};
constexpr eng::Vec2 kToolsOffRight{1336.5071f, 219.60025f};
// Both halves of the net use this place with the same scale and anchor, so they line up as one
// picture around the layer of caught leaves.
constexpr eng::Vec2 kNetParked{1396.9016f, 194.40019f};

constexpr eng::Vec2 kPatchPlaces[4] = {{451.6056f, 176.4002f},
                                       {88.33786f, 52.800156f},
                                       {786.9297f, 315.60028f},
                                       {683.26764f, 39.600174f}};
constexpr eng::Vec2 kUmbrellaPlaces[2] = {{835.60583f, 660.0004f}, {833.8029f, 663.6004f}};
// Read by two rows, so that each trash item and its water picture lie on the same spot.
constexpr eng::Vec2 kTrashPlaces[9] = {
    {484.05634f, 90.00019f},  {344.33798f, 284.4003f}, {504.78873f, 322.80026f},
    {665.2395f, 206.4002f},   {668.84515f, 308.4003f}, {804.0564f, 100.80018f},
    {171.26747f, 128.40018f}, {867.1551f, 262.80026f}, {446.19714f, 212.4002f}};
// The leaves are built here at opacity 0, and describeState counts one as caught once its opacity
// reaches 250.
constexpr eng::Vec2 kCaughtPlaces[6] = {{798.648f, 96.0002f},    {822.986f, 121.200226f},
                                        {796.8453f, 98.400154f}, {800.45074f, 134.40019f},
                                        {789.634f, 122.40018f},  {813.07056f, 136.80019f}};
constexpr eng::Vec2 kChairCrackPlaces[2] = {{554.3662f, 217.20027f}, {685.97186f, 344.4003f}};
// Each point is the matching entry of kLeafPlaces with y raised by 20, for example 273.6 to 293.6,
// so the two lists have to change together.
constexpr eng::Vec2 kLeafHandPlaces[6] = {{205.521f, 293.60025f},  {406.5352f, 359.6003f},
                                          {310.9858f, 196.4002f},  {577.80286f, 286.40027f},
                                          {581.4085f, 106.40017f}, {101.85899f, 234.80023f}};

constexpr eng::Vec2 kCentre{512.f, 384.f};

// clang-format off
constexpr Row kLayout[] = {
    sprite(&P::background, "bgqelb.png", kCentre),
    sprite(&P::poolCrack, "crack_use_normal_viewqelb.png", {457.01407f, 374.40033f}),
    sprite(&P::poolBase, "cdqelb.png", {79.32376f, 363.60028f}),
    sprite(&P::poolWater, "waterqelb.png", {79.32376f, 363.60028f}),
    numbered(&P::greenPatch, "green_dirt_use_%dqelb.png", kPatchPlaces),
    sprite(&P::drainCover, "coverqelb.png", {320.9013f, 93.60018f}),
    sprite(&P::dirtyWater, "dirty_waterqelb.png", {328.1126f, 86.40017f}).anchored({0.32f, 0.22f}),
    bar(&P::refillWater, "Final_waterqelb.png", {512.f, 194.40019f}),
    sprite(&P::waterRipple, "water_ani_use_1qelb.png", {512.f, 194.40019f}).hiddenAtStart(),
    particles(&P::drainParticle, "Water_Pop.plist", {323.60556f, 88.80016f}).hiddenAtStart(),
    numbered(&P::defaultUmbrella, "defult_um_%dqelb.png", kUmbrellaPlaces),
    sprite(&P::poolChair, "my_chairqelb.png", {744.5635f, 580.8004f}),
    sprite(&P::chairPanel, "chair_panelqelb.png", {885.1833f, 506.40036f}),
    numbered(&P::guestPicture, "Ch_%dqelb.png", 8, kGuestPlace).hiddenAtStart(),
    numbered(&P::guestBlink, "Ch_%d_blinkqelb.png", 8, kGuestPlace).hiddenAtStart(),
    marker(Kind::Guests),
    sprite(&P::thoughtBubble, "thinking_pop_commonqelb.png", {564.2817f, 703.2005f}).hiddenAtStart().at(5),
    sprite(&P::bubbleUmbrella2, "um_panel_2qelb.png", {571.49304f, 708.0004f}).scaled(0.f).at(5),
    sprite(&P::bubbleUmbrella1, "um_panel_1qelb.png", {569.6901f, 709.20044f}).scaled(0.f).at(5),
    sprite(&P::bubbleOrange, "Orange_juice_panelqelb.png", {566.0846f, 709.20044f}).scaled(0.f).at(5),
    sprite(&P::bubbleLemon, "Lemon_juice_panelqelb.png", {566.98596f, 709.20044f}).scaled(0.f).at(5),
    numbered(&P::bubbleRing, "tube_ring_panel_%dqelb.png", 3, {564.2817f, 710.40045f}).scaled(0.f).at(5),
    sprite(&P::bubbleCoconut, "coconut_drink_Panelqelb.png", {564.2817f, 710.40045f}).scaled(0.f).at(5),
    sprite(&P::bubbleIceBox, "Ice_box_panelqelb.png", {564.2817f, 710.40045f}).scaled(0.f).at(5),
    marker(Kind::FitBanner),
    sprite(&P::binLidOpen, "openqelb.png", {293.85907f, 578.4004f}).hiddenAtStart(),
    sprite(&P::binBottom, "dustbin_bottomqelb.png", kBinParked),
    numbered(&P::trashItem, "Garbage_obj_use_%dqelb.png", kTrashPlaces),
    numbered(&P::trashWater, "Garbage_obj_use_%d_waterqelb.png", kTrashPlaces).at(4),
    sprite(&P::binTop, "topqelb.png", kBinParked),
    sprite(&P::binLidClosed, "closeqelb.png", kBinParked).at(6),
    numbered(&P::leaf, "Leaf_use_%dqelb.png", kLeafPlaces),
    sprite(&P::netBottom, "Leaf_catcher_bottomqelb.png", kNetParked).scaled(0.6f).anchored({0.6f, 0.8f}),
    layer(&P::netLayer),
    numbered(&P::caughtLeaf, "Leaf_use_%dqelb.png", kCaughtPlaces).in(&P::netLayer).faded(0),
    sprite(&P::netTop, "Leaf_catcher_Topqelb.png", kNetParked).scaled(0.6f).anchored({0.6f, 0.8f}),
    sprite(&P::popupBackdrop, "trans_bgqelb.png", kCentre).hiddenAtStart().at(10),
    layer(&P::tilePopup).scaled(0.f).at(10),
    sprite(&P::tilePopupPanel, "pool_pop_panelqelb.png", kCentre).in(&P::tilePopup),
    sprite(&P::popupTile, "Tiles_new_useqelb.png", {417.35208f, 415.20032f}).in(&P::tilePopup),
    sprite(&P::popupCrack, "crackqelb.png", {417.35208f, 415.20032f}).in(&P::tilePopup),
    particles(&P::chiselSparks, "Raduro_Particle.plist", {421.85913f, 412.80032f}).hiddenAtStart().at(10),
    sprite(&P::tileGlue, "glue_useqelb.png", {417.35208f, 415.20032f}).faded(0).at(10),
    layer(&P::chairPopup).scaled(0.f).at(10),
    sprite(&P::chairPopupPanel, "chair_pop_panelqelb.png", kCentre).in(&P::chairPopup),
    numbered(&P::chairCrack, "chair_crack_use_%dqelb.png", kChairCrackPlaces).in(&P::chairPopup),
    numbered(&P::leafHand, "Hand_Indication.png", kLeafHandPlaces).scaled(0.5f).turned(90.f).hiddenAtStart().at(10).bobbing(),
    sprite(&P::brush, "Brush_useqelb.png", {1446.4791f, 212.4002f}).anchored({0.7f, 0.85f}).at(12),
    sprite(&P::chisel, "tiles_crack_tool_useqelb.png", kToolsOffRight).anchored({0.8f, 0.8f}).at(12),
    sprite(&P::glueStick, "glue_stick_useqelb.png", kToolsOffRight).turned(45.f).anchored({0.8f, 0.5f}).at(12),
    sprite(&P::newTile, "Tiles_new_useqelb.png", kToolsOffRight).at(12),
    sprite(&P::waterShadow, "water-shadowqelb.png", {836.50714f, 369.60025f}).hiddenAtStart().at(12),
    sprite(&P::hose, "water_hose_pipeqelb.png", {1414.9298f, 181.20026f}).anchored({0.1f, 0.2f}).at(12),
    numbered(&P::waterStream, "animation_use_%dqelb.png", 2, {525.5211f, 244.80017f}).hiddenAtStart().at(12),
    sprite(&P::sprayBottle, "Spray_bottle_useqelb.png", {1295.9438f, 208.80023f}).at(12),
    particles(&P::sprayMist, "Spray_12.plist", {421.85913f, 412.80032f}).hiddenAtStart().at(12),
    sprite(&P::orangeDrink, "Orange_juice_panelqelb.png", kItemsParked).at(12),
    sprite(&P::lemonDrink, "Lemon_juice_panelqelb.png", kItemsParked).at(12),
    sprite(&P::umbrella2, "um_use_2qelb.png", kItemsParked).at(12),
    sprite(&P::umbrella1, "um_use_1qelb.png", kItemsParked).at(12),
    numbered(&P::tubeRing, "Tube_ring_use_%dqelb.png", 3, kItemsParked).at(12),
    sprite(&P::coconutDrink, "coconut_drink_useqelb.png", kItemsParked).at(12),
    sprite(&P::iceBox, "Ice_box_useqelb.png", kItemsParked).at(12),
    sprite(&P::toolHitBox, "Gen_efaultqelb.png", {3321.8027f, 87.6002f}).hiddenAtStart().at(30),
    sprite(&P::dropTarget, "Gen_efaultqelb.png", {321.80276f, 87.6002f}).hiddenAtStart().at(30),
    sprite(&P::brushHitBox, "Gen_efaultqelb.png", kBoxesHome).hiddenAtStart().at(30),
    numbered(&P::patchHitBox, "Gen_efaultqelb.png", std::span(kPatchBoxPlaces).first(1)).scaled(4.f).hiddenAtStart(),
    numbered(&P::patchHitBox, "Gen_efaultqelb.png", std::span(kPatchBoxPlaces).subspan(1)).from(2).scaled(2.f).hiddenAtStart(),
    sprite(&P::netHitBox, "Gen_efaultqelb.png", kBoxesHome).scaled(3.f, 1.f).hiddenAtStart().at(30),
    sprite(&P::binHitBox, "Gen_efaultqelb.png", kBoxesHome).scaled(2.f).hiddenAtStart().at(30),
    sprite(&P::progressFrame, "Progress_Bar_Up_Part.png", {-462.f, 364.f}).at(20),
    bar(&P::progressFill, "Progress_Bar_Down_Part.png", {38.f, 364.f}).at(20),
    sprite(&P::pointerHand, "Hand_Indication.png", {2227.1548f, 319.2003f}).hiddenAtStart().at(100),
};
// clang-format on

// The opening: the dustbin slides in and the hand bobs over it.
constexpr Cue kOpening[] = {
    moveBy(0, S(&P::binBottom), 1, {600.f, 0.f}, Ease::Out),
    moveBy(0, S(&P::binTop), 1, {600.f, 0.f}, Ease::Out),
    moveBy(0, S(&P::binLidClosed), 1, {600.f, 0.f}, Ease::Out),
    call(0.01f, &P::ToolBack_Sound),
    pointerTapAt(1, {260.16895f, 676.8004f}),
};

// The guests are still pictures: the lead, and the partner or mother picture by CoupleVar.
struct GuestRow {
    // The key of the row: kind is compared with whichlevelSelect and lead with charcterSelction.
    int kind, lead;
    int leadPicture;
    int second[4];  // by CoupleVar 0..3 (0: none); a lead 2 row has one partner for every value
};
constexpr GuestRow kGuests[] = {
    {1, 1, 3, {}},           {1, 2, 6, {}},           {1, 3, 1, {}},
    {1, 4, 2, {}},           {1, 5, 7, {}},           {1, 6, 8, {}},
    {2, 1, 3, {0, 6, 1, 2}}, {2, 2, 7, {8, 8, 8, 8}}, {3, 1, 3, {0, 1, 2, 0}},
    {3, 2, 7, {8, 8, 8, 8}},
};
// The blink picture stays hidden for 3 s and then shows for 0.5 s, a cycle of 3.5 s.
constexpr float kBlinkEvery = 3.f;
constexpr float kBlinkFor = 0.5f;

// The praise voice of rendomsound, by the low three bits of a draw.
constexpr const char* kPraise[8] = {"amezing123.mp3",   "awesome123.mp3",   "fantastic123.mp3",
                                    "wonderful123.mp3", "fantastic123.mp3", "great123.mp3",
                                    "perfect123.mp3",   "well_done123.mp3"};

// The drink draw: the drawn drink slides in after 1 s while its icon grows.
constexpr Cue kDrinkDraw[] = {
    moveBy(1, kTool, 1, {500.f, 0.f}, Ease::Out),
    grow(0, kIcon),
};

// Swaps the two stream pictures every 0.5 s. The last cue needs to hide only picture 2, as picture
// 1 went at 2.5 s, so both are off at 3 s.
constexpr Cue kWaterShowHide[] = {
    show(0, G(&P::waterStream, 1)),    hide(0, G(&P::waterStream, 2)),
    hide(0.5f, G(&P::waterStream, 1)), show(0.5f, G(&P::waterStream, 2)),
    show(1, G(&P::waterStream, 1)),    hide(1, G(&P::waterStream, 2)),
    hide(1.5f, G(&P::waterStream, 1)), show(1.5f, G(&P::waterStream, 2)),
    show(2, G(&P::waterStream, 1)),    hide(2, G(&P::waterStream, 2)),
    hide(2.5f, G(&P::waterStream, 1)), show(2.5f, G(&P::waterStream, 2)),
    hide(3, G(&P::waterStream, 2)),
};

// Puts the number into the pattern: Ch_%dqelb.png with 3 gives Ch_3qelb.png. A pattern without %d,
// such as the hit box picture, comes back the same for every k. A name longer than 95 characters
// would be cut.
std::string numberedName(const char* pattern, int k) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, k);
    return name;
}

// Takes over the action and hands back either a wrapper with the chosen back easing or, for
// Ease::None, the action itself.
std::unique_ptr<eng::FiniteTimeAction> eased(std::unique_ptr<eng::ActionInterval> a, Ease e) {
    switch (e) {
        case Ease::In:
            return eng::easeBackIn(std::move(a));
        case Ease::Out:
            return eng::easeBackOut(std::move(a));
        case Ease::InOut:
            return eng::easeBackInOut(std::move(a));
        case Ease::None:
            break;
    }
    return a;
}

}  // namespace

// If create gives no layer, the caller still gets a scene, only an empty one.
std::unique_ptr<eng::Scene> Swimming_Pool::createScene() {
    auto scene = eng::Scene::create();
    if (auto layer = create()) scene->addChild(std::move(layer));
    return scene;
}

Swimming_Pool::~Swimming_Pool() = default;

// A failure of the base layer, the hint layer or the overlay ends the setup before any node of the
// layout exists. buildLayout must come before the opening timeline, whose cues use the bin
// pointers at once. Touches are accepted last, when the handlers can rely on hand_ and the nodes.
bool Swimming_Pool::init() {
    if (!eng::Layer::init()) return false;
    if (!addHintLayer(Hand_Swimming_Pool, kHintDepth)) return false;
    if (!addOverlay(Coin_Swimming_Pool, kOverlayDepth, kLevelButtonPlace, kMoreGamesPlace)) {
        return false;
    }
    eng::Audio::instance().preloadEffect("cheer.mp3");
    eng::Audio::instance().preloadEffect("Claping.mp3");
    buildLayout();
    runTimeline(kOpening);
    listenForTouches(false);
    return true;
}

// Goes through the table once: a row makes count nodes, stores their raw pointers in the members
// it names, applies its look and hands each node to its parent. The order of rows matters, as a
// parent comes before its children and the guest pictures before the marker that shows them.
void Swimming_Pool::buildLayout() {
    for (const Row& row : kLayout) {
        if (row.kind == Kind::Guests) {
            showGuests();
            continue;
        }
        // viewScale runs in the middle of the build, so the rows below this marker have no node
        // yet when it is called.
        if (row.kind == Kind::FitBanner) {
            viewScale(this);
            continue;
        }
        eng::Node* parent = row.parent ? this->*row.parent : this;
        for (int k = row.first; k < row.first + row.count; ++k) {
            std::unique_ptr<eng::Node> made;
            eng::Node* node = nullptr;
            switch (row.kind) {
                case Kind::Sprite:
                case Kind::Numbered: {
                    auto s = eng::Sprite::create(row.kind == Kind::Numbered
                                                     ? numberedName(row.picture, k)
                                                     : std::string(row.picture));
                    eng::Sprite* raw = s.get();
                    if (row.one) this->*row.one = raw;
                    // Numbers start at 1 and slot 0 stays empty, so the nine trash items need a
                    // group of at least ten slots.
                    if (row.many) (this->*row.many)[static_cast<size_t>(k)] = raw;
                    made = std::move(s);
                    break;
                }
                case Kind::Particles: {
                    auto p = eng::ParticleSystem::create(row.picture);
                    this->*row.node = p.get();
                    made = std::move(p);
                    break;
                }
                case Kind::Bar: {
                    auto b = eng::ProgressBar::create(eng::Sprite::create(row.picture));
                    b->setType(eng::ProgressBar::Type::Bar);
                    // A midpoint on the bottom edge and a change rate of 0 across and 1 up make
                    // the bar fill upwards at full width.
                    b->setMidpoint({0.5f, 0.f});
                    b->setBarChangeRate({0.f, 1.f});
                    b->setPercentage(0.f);
                    this->*row.bar = b.get();
                    made = std::move(b);
                    break;
                }
                case Kind::Layer: {
                    auto l = eng::Layer::create();
                    this->*row.node = l.get();
                    made = std::move(l);
                    break;
                }
                case Kind::Guests:
                case Kind::FitBanner:
                    break;
            }
            node = made.get();
            // Counts from 0 within the run: when a run starts at 2, number 2 takes places[0].
            const size_t i = static_cast<size_t>(k - row.first);
            // A layer keeps its own position and anchor; the row's default anchor of 0.5, 0.5
            // would otherwise replace the one it was created with.
            if (row.kind != Kind::Layer) {
                node->setPosition(row.places.empty() ? row.place : row.places[i]);
                node->setAnchorPoint(row.anchor);
            }
            // A scale of 0 keeps the wish icons and popups unseen until they are scaled up.
            node->setScale(row.sx, row.sy);
            node->setRotation(row.rotation);
            node->setVisible(!row.hidden);
            node->setOpacity(row.opacity);
            // The two halves cancel out, so the node bobs by 20 without drifting, however long it
            // runs.
            if (row.bob) {
                node->runAction(eng::RepeatForever::create(
                    eng::Sequence::create(eng::MoveBy::create(0.5f, {0.f, 20.f}),
                                          eng::MoveBy::create(0.5f, {0.f, -20.f}))));
            }
            // Ownership passes to the parent here; the raw pointers in the members stay good only
            // while the node remains in the tree.
            parent->addChild(std::move(made), row.z);
        }
    }
}

// With whichlevelSelect 3, charcterSelction 1 and CoupleVar 2, the lead is picture 3 and picture 2
// joins at the second place. When no row matches, nobody is shown.
void Swimming_Pool::showGuests() {
    for (const GuestRow& g : kGuests) {
        if (g.kind != whichlevelSelect || g.lead != charcterSelction) continue;
        showGuest(g.leadPicture, false);
        // A CoupleVar outside 0 to 3 falls back to the first entry instead of reading past the
        // array.
        const int second = CoupleVar >= 0 && CoupleVar <= 3 ? g.second[CoupleVar] : g.second[0];
        if (second != 0) showGuest(second, true);
        return;
    }
}

// picture must be 1 to 8, the slots that buildLayout fills. The blink picture lies over the still
// one and runs an endless cycle of its own, so the two have to move together.
void Swimming_Pool::showGuest(int picture, bool moved) {
    eng::Sprite* still = guestPicture[static_cast<size_t>(picture)];
    eng::Sprite* blink = guestBlink[static_cast<size_t>(picture)];
    if (moved) {
        still->setPosition(kSecondGuestPlace);
        blink->setPosition(kSecondGuestPlace);
    }
    still->setVisible(true);
    blink->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(kBlinkEvery), eng::Show::create(),
                              eng::DelayTime::create(kBlinkFor), eng::Hide::create())));
}

// --- the timeline runner ---

void Swimming_Pool::runTimeline(std::span<const Cue> timeline, eng::Node* tool,
                                const Params* params) {
    // Walks the cues once and returns without waiting; what is due later is left behind as an
    // action on a node or a call on the layer. Without params, this empty set makes the step's own
    // icons name nothing, its points the origin and its next stage 0.
    const Params none{};
    const Params& pr = params ? *params : none;
    // Both places are copied now, so a later cue still uses this drag's home after another pick-up
    // has overwritten toolHome, and moving the tool does not shift Here.
    const eng::Vec2 home = toolHome;
    const eng::Vec2 here = tool ? tool->getPosition() : eng::Vec2{};
    auto point = [&](const At& a) {
        switch (a.pt) {
            case Pt::Fixed:
                return a.p;
            case Pt::Home:
                return home;
            case Pt::Here:
                return here;
            case Pt::Land:
                return pr.land;
            case Pt::Splash:
                return pr.splash;
            case Pt::Burst:
                return pr.burst;
            case Pt::NextDrop:
                return pr.nextDrop;
            case Pt::NextHint:
                return pr.nextHint;
        }
        return a.p;
    };
    // Every node a reference names (a whole group for number 0).
    auto each = [&](const Ref& r, auto&& fn) {
        // Icon, Next and NextIcon are replaced by the reference the step supplies. This goes one
        // level deep: a supplied reference that is itself Tool or Icon reaches the default case
        // below and names nothing.
        const Ref* ref = &r;
        switch (r.kind) {
            case Ref::Kind::Tool:
                if (tool) fn(tool);
                return;
            case Ref::Kind::Icon:
                ref = &pr.icon;
                break;
            case Ref::Kind::Next:
                ref = &pr.next;
                break;
            case Ref::Kind::NextIcon:
                ref = &pr.nextIcon;
                break;
            default:
                break;
        }
        switch (ref->kind) {
            case Ref::Kind::One:
                fn(this->*ref->one);
                return;
            case Ref::Kind::Node:
                fn(this->*ref->node);
                return;
            case Ref::Kind::Bar:
                fn(this->*ref->bar);
                return;
            case Ref::Kind::Many: {
                const Group& g = this->*ref->many;
                // A number from 1 up names a single slot, which has to be filled, as only the
                // whole-group loop checks for null.
                if (ref->index != 0) {
                    fn(g[static_cast<size_t>(ref->index)]);
                    return;
                }
                for (eng::Sprite* s : g) {
                    if (s) fn(s);
                }
                return;
            }
            default:
                return;
        }
    };
    for (const Cue& c : timeline) {
        const eng::Vec2 p = point(c.at);
        const eng::Vec2 q = point(c.to);
        // Timed actions run on their node after a delay of t.
        auto timed = [&](auto make) {
            // make is called anew for each node, because an action has a single owner and cannot
            // be shared by a group.
            each(c.ref, [&](eng::Node* n) {
                std::unique_ptr<eng::FiniteTimeAction> a = make();
                if (c.t > 0.f) {
                    n->runAction(eng::Sequence::create(eng::DelayTime::create(c.t), std::move(a)));
                } else {
                    n->runAction(std::move(a));
                }
            });
        };
        // Instant changes of a node: now at t = 0, else as the last step of a delay.
        auto instant = [&](auto change) {
            // The delayed change is an action of the node itself, so the captured pointer is not
            // used after the node has gone.
            each(c.ref, [&](eng::Node* n) {
                if (c.t > 0.f) {
                    n->runAction(
                        eng::Sequence::create(eng::DelayTime::create(c.t),
                                              eng::CallFunc::create([n, change] { change(n); })));
                } else {
                    change(n);
                }
            });
        };
        // Calls on the scene: now at t = 0, else a delay and a call-back on the layer.
        auto later = [&](auto fn) {
            // The function is passed on by value, but anything it captured by reference must
            // outlive the delay.
            if (c.t > 0.f) {
                steps::runAfter(this, c.t, fn);
            } else {
                fn();
            }
        };
        switch (c.op) {
            case Op::MoveBy:
                if (c.ease == Ease::Out) {
                    each(c.ref, [&](eng::Node* n) {
                        steps::slideBy(n, p, {.delay = c.t, .time = c.dur});
                    });
                } else {
                    timed([&] { return eased(eng::MoveBy::create(c.dur, p), c.ease); });
                }
                break;
            case Op::MoveTo:
                timed([&] { return eased(eng::MoveTo::create(c.dur, p), c.ease); });
                break;
            case Op::JumpTo:
                timed([&] { return eng::JumpTo::create(c.dur, p, c.x, c.n); });
                break;
            case Op::JumpInPlace:
                timed([&] { return steps::jumpInPlace(c.dur, c.x, c.n); });
                break;
            case Op::ScaleTo:
                timed([&] { return eased(eng::ScaleTo::create(c.dur, c.x), c.ease); });
                break;
            case Op::RotateBy:
                timed([&] { return eng::RotateBy::create(c.dur, c.x); });
                break;
            case Op::FadeTo:
                timed([&] { return eng::FadeTo::create(c.dur, static_cast<uint8_t>(c.n)); });
                break;
            case Op::Progress:
                timed([&] { return eng::ProgressTo::create(c.dur, c.x); });
                break;
            case Op::Show:
                instant([](eng::Node* n) { n->setVisible(true); });
                break;
            case Op::Hide:
                instant([](eng::Node* n) { n->setVisible(false); });
                break;
            case Op::Put:
                instant([p](eng::Node* n) { n->setPosition(p); });
                break;
            case Op::Z:
                instant([order = c.n](eng::Node* n) { n->setLocalZOrder(order); });
                break;
            case Op::Frames: {
                std::vector<std::string> pictures;
                // The names are built up front and copied into the lambda, since this list ends
                // with the case while the change may come later.
                for (int k = 1; k <= c.n; ++k) pictures.push_back(numberedName(c.file, k));
                const float perFrame = c.dur;
                instant([pictures, perFrame](eng::Node* n) {
                    n->runAction(
                        eng::RepeatForever::create(eng::Animate::create(pictures, perFrame)));
                });
                break;
            }
            case Op::Sound:
                later([file = c.file] { play(file); });
                break;
            case Op::Call:
                scheduleOnce(c.call, c.t);
                break;
            case Op::Repeat:
                // Here dur is the interval, n the number of repeats and t the wait before the
                // first call.
                schedule(c.call, c.dur, static_cast<unsigned>(c.n), c.t);
                break;
            case Op::Stage: {
                // A negative n takes the stage from params, so one timeline can serve all rings:
                // ring 1 goes on to 47, ring 2 to 50, ring 3 to 56. It is read now because params
                // may be the local empty set.
                const int value = c.n < 0 ? pr.nextStage : c.n;
                later([this, value] { stage = value; });
                break;
            }
            case Op::Particle:
                // The cue is captured by reference and may be read after runTimeline has returned,
                // so the timeline tables need static storage.
                later([this, p, &c] { hand_->Particle(p, c.x, c.dur, c.file); });
                break;
            case Op::Hint:
                // The hint's own delay counts from the moment the cue is due: after a drink, a cue
                // at 0 with delay 6.5 shows the hand 6.5 s after the drop.
                later([this, p, q, delay = c.dur] { hand_->OneWayMove(p, q, 0, delay, 1.f, -1); });
                break;
            case Op::HideHand:
                later([this] { hand_->HideHand(); });
                break;
            case Op::Arrow: {
                // A negative n takes the marker number from params, so several steps can share one
                // timeline.
                const int marker = c.n < 0 ? pr.index : c.n;
                later([this, p, marker, delay = c.dur] {
                    hand_->Arrow2Indi(p, delay, 1.f, -1, marker);
                });
                break;
            }
            case Op::HideArrow: {
                const int marker = c.n < 0 ? pr.index : c.n;
                later([this, marker] { hand_->HideArrow2(marker); });
                break;
            }
            case Op::Target:
                // There is one drop box for all steps. It has to move before the next drag stage
                // opens, or the next item would be tested against the old place.
                later([this, p, s = c.x] {
                    dropTarget->setPosition(p);
                    dropTarget->setScale(s);
                });
                break;
            case Op::Effect:
                // effectParticle remembers the latest effect only; replacing the pointer does not
                // take the earlier one out of the scene.
                later([this, p, &c] { effectParticle = addEffect(c.file, p, c.x, c.n); });
                break;
            case Op::Pointer:
                // The caller stores the hand's points now and shows it later.
                if (c.n == 1) {
                    // Written during the walk and not at t, so two pointer cues of the same mode
                    // in one timeline would both show the points of the last.
                    pointerFrom = p;
                    pointerTo = q;
                } else {
                    pointerTap = p;
                }
                steps::runAfter(this, c.t, [this, mode = c.n] { GenRightPointer_Method(mode); });
                break;
            case Op::End:
                later([this] { EndView(0.f); });
                break;
        }
    }
}

// --- touches ---

namespace {
// Calls fn for the rows of all three parts and does not stop at a match. Callers therefore test
// the live stage for each row, which a pick or a drop may just have changed.
template <class Fn>
void eachDrag(Fn fn) {
    for (auto steps : {cleaningDrags(), repairDrags(), serviceDrags()}) {
        for (const DragStep& s : steps) fn(s);
    }
}
}  // namespace

// Finds the single node of a reference. None gives null, which lets stepMove and stepRelease pass
// over a missing companion. Number 0 of a group means slot 0 here, not the whole group as in a
// timeline.
eng::Node* Swimming_Pool::resolve(const Ref& r) const {
    switch (r.kind) {
        case Ref::Kind::One:
            return this->*r.one;
        case Ref::Kind::Many:
            return (this->*r.many)[static_cast<size_t>(r.index)];
        case Ref::Kind::Node:
            return this->*r.node;
        case Ref::Kind::Bar:
            return this->*r.bar;
        default:
            return nullptr;
    }
}

// Taps are tried first, then the trash at stage 1, then the drags. stage is read again for each
// row, so a tap that changes it at once affects the rows tried after it.
bool Swimming_Pool::onTouchBegan(const eng::Touch&) {
    for (auto taps : {cleaningTaps(), repairTaps()}) {
        for (const TapStep& t : taps) {
            if (stage != t.wait || !hit(resolve(t.target), touchPoint)) continue;
            // No tool or params are given, so a stage cue in a tap timeline has to name its
            // number; the default -1 would set stage 0.
            runTimeline(t.timeline);
            // The hook runs as soon as the timeline has been started, not when it has finished.
            if (t.then) (this->*t.then)();
        }
    }
    if (stage == 1) trashPick();
    eachDrag([this](const DragStep& s) {
        // stepPick raises stage, so another row with the same wait no longer matches during this
        // touch, and overlapping items give way to the one listed first.
        if (stage == s.wait && hit(resolve(s.tool), touchPoint)) stepPick(s);
    });
    // Claims the touch, so that its moves and its end are delivered here.
    return true;
}

// The three checks come last, so they see the positions and the stage that this move has produced.
void Swimming_Pool::onTouchMoved(const eng::Touch&) {
    trashMove();
    eachDrag([this](const DragStep& s) {
        // At stage 36 all three drink rows match by stage, and only the one with opacity 254
        // follows the finger. Steps with mark 0 go by stage alone.
        if (stage == s.wait + 1 && (s.mark == 0 || resolve(s.tool)->getOpacity() == s.mark)) {
            stepMove(s);
        }
    });
    leavesCelebrate();
    patchesWornAway();
    brushingDone();
}

void Swimming_Pool::onTouchEnded(const eng::Touch&) {
    trashRelease();
    eachDrag([this](const DragStep& s) {
        // A drop has already set wait + 2, so lifting the finger afterwards does not send the item
        // home.
        if (stage == s.wait + 1 && (s.mark == 0 || resolve(s.tool)->getOpacity() == s.mark)) {
            stepRelease(s);
        }
    });
}

// --- the drag rhythm: wait N, pick N + 1, drop N + 2, snap back to N ---

void Swimming_Pool::stepPick(const DragStep& s) {
    eng::Node* tool = resolve(s.tool);
    stage = s.wait + 1;
    if (s.away == Away::Pointer) {
        pointerAway();
    } else {
        hand_->HideHand();
    }
    play(s.tapSound);
    // Read before the first move changes it. stepRelease and cues with Pt::Home send the tool back
    // to this point, until the next pick-up overwrites it.
    toolHome = tool->getPosition();
    if (s.mark != 0) tool->setOpacity(s.mark);
    if (s.loop) startToolLoop(s.loop);
    // Runs last, when stage, toolHome and the mark are already set.
    if (s.onPick) (this->*s.onPick)();
}

void Swimming_Pool::stepMove(const DragStep& s) {
    // The tool's anchor point goes to the finger, and the companion and the hit sprite come along
    // before the drop is tested. A drop moves the stage to wait + 2, which keeps further moves
    // from reaching this step, and the success timeline takes over.
    eng::Node* tool = resolve(s.tool);
    tool->setPosition(touchPoint);
    if (eng::Node* c = resolve(s.companion)) c->setPosition(touchPoint);
    if (s.hit) (this->*s.hit)->setPosition(touchPoint + s.offset);
    if (s.onMove) (this->*s.onMove)();
    // A Drop::Hook step fits neither line, so dropped stays false and the step's own hook has to
    // end it.
    const bool dropped = (s.drop == Drop::Tool && steps::meets(tool, dropTarget)) ||
                         (s.drop == Drop::Hit && steps::meets(this->*s.hit, dropTarget));
    if (!dropped) return;
    // Set before the timeline starts, since the value of a stage cue at t = 0 would otherwise be
    // overwritten.
    stage = s.wait + 2;
    play("open_the_popup.mp3");
    runTimeline(s.success, tool, s.params);
}

void Swimming_Pool::stepRelease(const DragStep& s) {
    stage = s.wait;
    play("general_tools_back_to_place.mp3");
    // The companion is sent to the tool's home as well, as toolHome is the only place kept.
    for (eng::Node* n : {resolve(s.tool), resolve(s.companion)}) {
        if (!n) continue;
        n->setVisible(true);
        n->runAction(eng::easeBackInOut(eng::MoveTo::create(0.5f, toolHome)));
    }
    if (s.loop) stopToolLoop();
    // The delay of 0.5 s equals the trip home, so the hint starts when the item is back.
    if (s.hint) hand_->OneWayMove(s.hintFrom, s.hintTo, 0, 0.5f, 1.f, -1);
    if (s.onRelease) (this->*s.onRelease)();
}

// --- the scene's own hint hand ---

void Swimming_Pool::GenRightPointer_Method(int mode) {
    // A hint asked for earlier may still run on the hand: only the latest one shows.
    pointerHand->stopAllActions();
    // Drags from pointerFrom to pointerTo in 2 s, returns unseen in 0.5 s and shows again, a cycle
    // of 2.5 s.
    if (mode == 1) {
        pointerHand->setRotation(0.f);
        pointerHand->setPosition(pointerFrom);
        pointerHand->setVisible(true);
        pointerHand->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveTo::create(2.f, pointerTo), eng::Hide::create(),
                                  eng::MoveTo::create(0.5f, pointerFrom), eng::Show::create())));
    } else if (mode == 2) {
        pointerHand->setRotation(90.f);
        pointerHand->setPosition(pointerTap);
        pointerHand->setVisible(true);
        // The jump is 30 high and lands on its own place, so each round of 1 s begins where the
        // last one ended.
        pointerHand->runAction(
            eng::RepeatForever::create(eng::JumpTo::create(1.f, pointerTap, 30.f, 1)));
    }
}

// Hiding alone is not enough: the endless drag of mode 1 contains a Show, which would bring the
// hand back.
void Swimming_Pool::pointerAway() {
    pointerHand->stopAllActions();
    pointerHand->setVisible(false);
}

// --- scheduled callbacks ---

eng::ParticleSystem* Swimming_Pool::addEffect(const char* file, eng::Vec2 at, float scale, int z) {
    auto system = eng::ParticleSystem::create(file);
    system->setPosition(at);
    system->setScale(scale);
    return addChild(std::move(system), z);
}

// The float is there because scheduled callbacks and Cue::call require it; it is not read.
void Swimming_Pool::ToolBack_Sound(float) {
    play("Pachhu_gayu.mp3");
}
void Swimming_Pool::ToolCome_Sound(float) {
    play("tool_aayu.mp3");
}
void Swimming_Pool::Touchwood_Sound(float) {
    play("button_touch_Wood.mp3");
}
void Swimming_Pool::ThrowTrash_Sound(float) {
    play("throw.mp3");
}
void Swimming_Pool::Dustbin_Sound(float) {
    play("metaldrop.mp3");
}

// The mask gives 0 to 7, the range of kPraise; a draw of 12 gives 4. The file that stands at both
// 2 and 4 comes up twice as often as the others.
void Swimming_Pool::rendomsound(float) {
    play(kPraise[eng::arc4random() & 7u]);
}

void Swimming_Pool::rendomdrink(float) {
    // The drinks and the icons below must keep the same order, as one number indexes both.
    static constexpr eng::Sprite* P::*kDrinks[3] = {&P::orangeDrink, &P::lemonDrink,
                                                    &P::coconutDrink};
    static constexpr Params kIcons[3] = {{.icon = S(&P::bubbleOrange)},
                                         {.icon = S(&P::bubbleLemon)},
                                         {.icon = S(&P::bubbleCoconut)}};
    // A draw of 7 gives 1, the lemon drink. The number is kept so that describeState can report
    // it.
    drawnDrink = static_cast<int>(eng::arc4random() % 3u);
    const size_t r = static_cast<size_t>(drawnDrink);
    // Stage 35 opens the drag steps of all three drinks, yet only the drawn one is moved in from
    // the left edge.
    runTimeline(kDrinkDraw, this->*kDrinks[r], &kIcons[r]);
}

void Swimming_Pool::DustParticle_Method(float) {
    // Placed 30 less than the brush on both axes, at the brush's position at the time of the call.
    dustParticle =
        addEffect("Dust_Particle.plist", brush->getPosition() - eng::Vec2{30.f, 30.f}, 0.7f, 11);
}

void Swimming_Pool::WaterShowHide(float) {
    runTimeline(kWaterShowHide);
}

// A scheduled callback is handed nothing but a float, so each trash number needs a member of its
// own to pass it on.
void Swimming_Pool::Trash_Particle1(float) {
    trashReminder(1);
}
void Swimming_Pool::Trash_Particle2(float) {
    trashReminder(2);
}
void Swimming_Pool::Trash_Particle3(float) {
    trashReminder(3);
}
void Swimming_Pool::Trash_Particle4(float) {
    trashReminder(4);
}
void Swimming_Pool::Trash_Particle5(float) {
    trashReminder(5);
}
void Swimming_Pool::Trash_Particle6(float) {
    trashReminder(6);
}
void Swimming_Pool::Trash_Particle7(float) {
    trashReminder(7);
}
void Swimming_Pool::Trash_Particle8(float) {
    trashReminder(8);
}
void Swimming_Pool::Trash_Particle9(float) {
    trashReminder(9);
}

// k is 1 to 9. The effect marks where the item is at the time of the call; a z of 5000 puts it
// above the rows of the layout, the highest of which is 100.
void Swimming_Pool::trashReminder(int k) {
    effectParticle = addEffect("indication_particle.plist",
                               trashItem[static_cast<size_t>(k)]->getPosition(), 0.5f, 5000);
}

// Gives the items back 0, the z they were built with.
void Swimming_Pool::TrashZorder_Decrease(float) {
    for (int k = 1; k <= 9; ++k) trashItem[static_cast<size_t>(k)]->setLocalZOrder(0);
}

// The spot is close to x = 293.86, where the opening leaves the bin. The praise follows 0.25 s
// after the particle sound.
void Swimming_Pool::Dustbin_Particle(float) {
    effectParticle = addEffect("dustbin_particle1029.plist", {300.16895f, 645.60046f}, 0.5f, 5000);
    play("particles_sound.mp3");
    scheduleOnce(&Swimming_Pool::rendomsound, 0.25f);
}

void Swimming_Pool::Etc_Method(float) {
    // The call may come after play has moved on, so it acts at stage 7 alone and otherwise does
    // nothing.
    if (stage != 7) return;
    effectParticle = addEffect("Gen_Par.plist", {512.9014f, 194.40019f}, 1.f, 10);
    play("particles_sound.mp3");
    scheduleOnce(&Swimming_Pool::rendomsound, 0.25f);
    scheduleOnce(&Swimming_Pool::ToolCome_Sound, 0.01f);
}

// --- the driver's view ---

void Swimming_Pool::describeState(std::vector<std::pair<std::string, int>>& out) const {
    // Only reads the scene. An item counts as thrown from trashState 2, a leaf as caught from
    // opacity 250 and a crack as sprayed from chairCrackState 1. The leaf's opacity is the record
    // of the catch, so fading caught leaves for another purpose would change the count.
    int thrown = 0, caught = 0, sprayed = 0;
    for (int k = 1; k <= 9; ++k) thrown += trashState[static_cast<size_t>(k)] >= 2 ? 1 : 0;
    for (int k = 1; k <= 6; ++k)
        caught += caughtLeaf[static_cast<size_t>(k)]->getOpacity() >= 250 ? 1 : 0;
    for (int i = 1; i <= 2; ++i) sprayed += chairCrackState[static_cast<size_t>(i)] >= 1 ? 1 : 0;
    out.emplace_back("stage", stage);
    out.emplace_back("thrown", thrown);
    out.emplace_back("caught", caught);
    out.emplace_back("sprayed", sprayed);
    out.emplace_back("drink", drawnDrink);
}
