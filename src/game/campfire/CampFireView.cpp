// The camp fire's scene: its layout, the touch dispatch, the tool panel, the numbered hints and
// the failed drags. The steps themselves are in CampFireLighting.cpp and CampFireEvening.cpp.
#include "game/campfire/CampFireView.h"

#include <cstdint>
#include <utility>

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/campfire/CampFireLayout.h"
#include "game/services/BannerFit.h"
#include "game/services/GameState.h"
#include "game/services/Hand_Indication.h"
#include "game/services/SceneFactory.h"
#include "game/services/SceneSteps.h"

using namespace campfire;

namespace {

// --- layout, in the order the scene is built ---
enum class Extra {
    // None makes buildLayout create a sprite from the row. Each other value runs its own piece of
    // code at that point in the order and makes no sprite from the row's picture.
    None,
    MouthBoxesAndLead,
    DustParticle,
    FireAnimation,
    FireParticle,
    SparkParticle,
    ViewScale,
    GuitarPopup
};

// One step of buildLayout. The table names its fields with designated initializers, which must
// follow the order of declaration here, so moving a field means reordering the rows as well.
// Fields a row leaves out keep these defaults: scale 1, full opacity, visible, centred anchor.
struct Row {
    Extra extra = Extra::None;
    const char* picture = nullptr;
    eng::Vec2 at{};
    int z = 0;
    // The member that receives the sprite: single for a plain pointer, group together with index
    // for a numbered one. Both stay null for a picture that no member refers to later, such as
    // CFsitting.png.
    eng::Sprite* CampFireView::*single = nullptr;
    CampFireView::Group CampFireView::*group = nullptr;
    // Must be below 8, the size of Group. Numbering in the table starts at 1, so the default 0
    // belongs to rows without a group.
    int index = 0;
    float scale = 1.f;
    uint8_t opacity = 255;
    bool hidden = false;
    float rotation = 0.f;
    eng::Vec2 anchor{0.5f, 0.5f};
    // Makes guitarPopup the parent instead of the view. Such a row has to come after the
    // Extra::GuitarPopup row, because the pointer is still null before it.
    bool inPopup = false;
};

using V = CampFireView;
// clang-format off
constexpr Row kLayout[] = {
    {.picture = "CFcamp_fire_main_bg.png", .at = {512.f, 384.f}, .z = 0, .single = &V::background},
    {.picture = "CF2_tent_0002_Levels-2.png", .at = kTentPlace, .z = 0, .single = &V::tent, .hidden = true},
    {.picture = "CF2_0000_1.png", .at = {255.99991f, 452.40036f}, .z = 0, .group = &V::tentPeg, .index = 1, .hidden = true},
    {.picture = "CF2_0000_1.png", .at = {562.47894f, 350.4003f}, .z = 0, .group = &V::tentPeg, .index = 2, .hidden = true},
    {.picture = "CF2_0000_1.png", .at = {810.36633f, 447.60037f}, .z = 0, .group = &V::tentPeg, .index = 3, .hidden = true, .rotation = 50.f},
    {.extra = Extra::MouthBoxesAndLead},
    {.picture = "CFsitting.png", .at = {782.f, 270.f}, .z = 0},
    {.picture = "CFsmall_guitar.png", .at = {843.f, 343.f}, .z = 0, .single = &V::smallGuitar},
    {.picture = "CFPanel.png", .at = kPanelAway, .z = 6, .single = &V::toolPanel, .scale = 0.8f},
    {.picture = "CFpanel_tool_1.png", .at = {-222.47906f, 422.40033f}, .z = 6, .group = &V::panelTool, .index = 1, .scale = 0.7f, .opacity = kNotItsTurn},
    {.picture = "CFpanel_tool_2.png", .at = {-226.08469f, 261.60025f}, .z = 6, .group = &V::panelTool, .index = 2, .scale = 0.7f, .opacity = kNotItsTurn},
    {.picture = "CFpanel_tool_3.png", .at = {-225.18327f, 132.00021f}, .z = 6, .group = &V::panelTool, .index = 3, .scale = 0.7f, .opacity = kNotItsTurn},
    {.picture = "CFpanel_tool_4.png", .at = {-218.87341f, 418.80035f}, .z = 6, .group = &V::panelTool, .index = 4, .scale = 0.7f, .opacity = kNotItsTurn},
    {.picture = "CFpanel_tool_5.png", .at = {-224.28186f, 265.20026f}, .z = 6, .group = &V::panelTool, .index = 5, .scale = 0.7f, .opacity = kNotItsTurn},
    {.picture = "CFpanel_tool_6.png", .at = {-226.98605f, 141.6002f}, .z = 6, .group = &V::panelTool, .index = 6, .scale = 0.5f, .opacity = kNotItsTurn},
    {.picture = "CFpanel_tool_7.png", .at = {-225.18327f, 415.20032f}, .z = 6, .group = &V::panelTool, .index = 7, .scale = 0.7f, .opacity = kNotItsTurn},
    {.picture = "CFbase.png", .at = {552.f, 109.f}, .z = 6, .single = &V::ground, .opacity = 0},
    {.picture = "CFstone_0000_3_small.png", .at = {278.53513f, 260.40027f}, .z = 6, .group = &V::smallStone, .index = 3},
    {.picture = "CFstone_0000_4_small.png", .at = {548.95776f, 423.60034f}, .z = 6, .group = &V::smallStone, .index = 4},
    {.picture = "CFrake_round.png", .at = {548.f, 91.f}, .z = 6, .single = &V::rakeRing, .hidden = true},
    {.picture = "CFrake_use.png", .at = {2000.f, 2000.f}, .z = 6, .single = &V::rakeInUse, .hidden = true},
    {.extra = Extra::DustParticle},
    {.picture = "FireStone1.png", .at = {984.3382f, 259.20026f}, .z = kFireStoneDepth, .group = &V::fireStone, .index = 1},
    {.picture = "FireStone2.png", .at = {186.f, 246.f}, .z = kFireStoneDepth, .group = &V::fireStone, .index = 2},
    {.picture = "CFGroup-5-copy1_0000_1.png", .at = {-277.35223f, 192.00024f}, .z = 6, .group = &V::ringStone, .index = 1},
    {.picture = "CFGroup-5-copy1_0000_2.png", .at = {-261.12686f, 156.00023f}, .z = 6, .group = &V::ringStone, .index = 2},
    {.picture = "CFGroup-5-copy1_0000_3.png", .at = {-273.74658f, 159.60022f}, .z = 6, .group = &V::ringStone, .index = 3},
    {.picture = "CFGroup-5-copy1_0000_4.png", .at = {-266.5353f, 115.20024f}, .z = 6, .group = &V::ringStone, .index = 4},
    {.picture = "CFGroup-5-copy1_0000_5.png", .at = {-242.19727f, 156.00023f}, .z = 6, .group = &V::ringStone, .index = 5},
    {.picture = "CFGroup-5-copy1_0000_6.png", .at = {-242.19727f, 177.60023f}, .z = 6, .group = &V::ringStone, .index = 6},
    {.picture = "CF1.png", .at = {547.1549f, 170.40019f}, .z = 6, .group = &V::stoneSlot, .index = 1, .hidden = true},
    {.picture = "CF2.png", .at = {557.0705f, 166.80022f}, .z = 6, .group = &V::stoneSlot, .index = 2, .hidden = true},
    {.picture = "CF3.png", .at = {561.57745f, 158.40019f}, .z = 6, .group = &V::stoneSlot, .index = 3, .hidden = true},
    {.picture = "CF4.png", .at = {548.95776f, 158.40019f}, .z = 6, .group = &V::stoneSlot, .index = 4, .hidden = true},
    {.picture = "CF5.png", .at = {558.8732f, 142.80019f}, .z = 6, .group = &V::stoneSlot, .index = 5, .hidden = true},
    {.picture = "CF6.png", .at = {565.1831f, 150.00023f}, .z = 6, .group = &V::stoneSlot, .index = 6, .hidden = true},
    {.picture = "CFfire_0000_1.png", .at = {548.f, 222.f}, .z = 6, .single = &V::fireSprite, .opacity = 0},
    {.extra = Extra::FireAnimation},
    {.picture = "CFstone_0000_1_small.png", .at = {941.07056f, 337.2003f}, .z = 6, .group = &V::smallStone, .index = 1},
    {.picture = "CFstone_0000_2_small.png", .at = {226.25343f, 46.80015f}, .z = 6, .group = &V::smallStone, .index = 2},
    {.extra = Extra::FireParticle},
    {.extra = Extra::SparkParticle},
    {.picture = "CF2_tent_0000_hamer.png", .at = {548.f, 222.f}, .z = 6, .single = &V::hammer, .hidden = true, .anchor = {0.3f, 0.1f}},
    {.picture = "CFbag_close.png", .at = {1386.f, 217.f}, .z = 6, .single = &V::marshmallowBag},
    {.picture = "CFmarshmallow_stick_use_0.png", .at = kStickAway, .z = 6, .single = &V::marshmallowStick},
    {.picture = "CFmarshmallow_bag_1.png", .at = {867.1551f, 220.80022f}, .z = 6, .group = &V::marshmallow, .index = 1, .hidden = true},
    {.picture = "CFmarshmallow_bag_2.png", .at = {891.49316f, 184.8002f}, .z = 6, .group = &V::marshmallow, .index = 2, .hidden = true},
    {.extra = Extra::ViewScale},
    {.picture = "CloseNormal.png", .at = {523.f, 563.f}, .z = 0, .single = &V::toolTipBox, .hidden = true},
    {.picture = "CFwater_bottel_close.png", .at = {1444.f, 164.f}, .z = 6, .single = &V::waterBottle},
    {.extra = Extra::GuitarPopup},
    {.picture = "CFpopup.png", .at = {512.f, 384.f}, .single = &V::popupPanel, .inPopup = true},
    {.picture = "CFguitar_damage.png", .at = {512.f, 384.f}, .single = &V::guitarPicture, .inPopup = true},
    {.picture = "CFthread.png", .at = kStringAway, .z = 6, .single = &V::guitarString},
};
// clang-format on

// --- what each waiting stage takes: the item (or the first of a group in number order whose
// opacity is the one asked), and the step it starts ---
constexpr int kAny = -1;
// One waiting stage and what a tap can take there. A row sets either single or group; first and
// last matter only for a group, and both ends are included.
struct TapRow {
    int stage = 0;
    eng::Sprite* CampFireView::*single = nullptr;
    CampFireView::Group CampFireView::*group = nullptr;
    int first = 0, last = 0;  // the numbers of the group's items that can be taken
    // Opacity doubles as the state of an item. Marshmallows are taken at 255 at stage 20 and at
    // 253 at stage 25, a difference the eye doesn't see, so changing an opacity just for its looks
    // can leave an item that no tap will take.
    int opacity = kAny;
    // Gets the number of the item taken, or 0 for a single item. It runs after stage and touchLock
    // have changed, so it may set either of them again.
    void (CampFireView::*step)(int) = nullptr;
};
// clang-format off
constexpr TapRow kTaps[] = {
    {.stage = 0, .group = &V::panelTool, .first = 1, .last = 1, .step = &V::tapRake},
    {.stage = 2, .group = &V::panelTool, .first = 2, .last = 2, .step = &V::tapStones},
    {.stage = 3, .group = &V::ringStone, .first = 1, .last = 6, .opacity = 255, .step = &V::pickRingStone},
    {.stage = 6, .group = &V::smallStone, .first = 1, .last = 4, .opacity = 255, .step = &V::pickSmallStone},
    {.stage = 9, .group = &V::fireStone, .first = 1, .last = 2, .opacity = 255, .step = &V::pickFireStone},
    {.stage = 12, .group = &V::panelTool, .first = 3, .last = 3, .step = &V::tapTent},
    {.stage = 14, .group = &V::panelTool, .first = 4, .last = 4, .step = &V::tapHammer},
    {.stage = 17, .group = &V::panelTool, .first = 5, .last = 5, .step = &V::tapBag},
    {.stage = 18, .group = &V::panelTool, .first = 6, .last = 6, .step = &V::tapStick},
    {.stage = 19, .single = &V::marshmallowBag, .step = &V::openBag},
    {.stage = 20, .group = &V::marshmallow, .first = 1, .last = 2, .opacity = 255, .step = &V::pickMarshmallow},
    {.stage = 23, .single = &V::marshmallowStick, .step = &V::pickStick},
    {.stage = 25, .group = &V::marshmallow, .first = 1, .last = 2, .opacity = 253, .step = &V::pickRoasted},
    {.stage = 28, .group = &V::panelTool, .first = 7, .last = 7, .step = &V::tapWater},
    {.stage = 29, .single = &V::waterBottle, .step = &V::openBottle},
    {.stage = 30, .single = &V::smallGuitar, .step = &V::openGuitar},
    {.stage = 31, .single = &V::guitarString, .step = &V::pickString},
};
// clang-format on

// --- the drag stages: what each move does, and what a release before the drop does ---
constexpr int kKeep = -1;
// One drag stage. Its number is the waiting stage plus one: a tap at stage 3 leads to the drag at
// stage 4, and a failed drag goes back to 3. A new row also needs a case in draggedItem, because
// onTouchEnded counts on getting an item.
struct DragRow {
    int stage = 0;
    void (CampFireView::*move)() = nullptr;
    int back = 0;             // the waiting stage a failed drag returns to
    // Where it is set, it equals the opacity that the back stage's TapRow asks for: stage 26
    // restores 253 because stage 25 takes only items at 253. With another value the returned item
    // could not be picked up again.
    int opacity = kKeep;      // the item's opacity after a failed drag
    bool hideAtHome = false;  // the tool in the hand goes back into the panel
    // 0 means that no panel tool is shown again. It is set for the rake and the hammer, where the
    // sprite being dragged is not the one in the panel.
    int toolShown = 0;        // panel tool shown again 0.5 s after the release
    void (CampFireView::*released)() = nullptr;
};
// clang-format off
constexpr DragRow kDrags[] = {
    {.stage = 1, .move = &V::rakeMove, .back = 0, .hideAtHome = true, .toolShown = 1, .released = &V::rakeReleased},
    {.stage = 4, .move = &V::ringStoneMove, .back = 3, .opacity = 255, .released = &V::ringStoneReleased},
    {.stage = 7, .move = &V::smallStoneMove, .back = 6, .opacity = 255, .released = &V::smallStoneReleased},
    {.stage = 10, .move = &V::fireStoneMove, .back = 9, .opacity = 255, .released = &V::fireStoneReleased},
    {.stage = 13, .move = &V::tentMove, .back = 12, .released = &V::tentReleased},
    {.stage = 15, .move = &V::hammerMove, .back = 14, .hideAtHome = true, .toolShown = 4, .released = &V::hammerReleased},
    {.stage = 21, .move = &V::marshmallowMove, .back = 20, .opacity = 255, .released = &V::marshmallowReleased},
    {.stage = 24, .move = &V::stickMove, .back = 23, .released = &V::stickReleased},
    {.stage = 26, .move = &V::feedMove, .back = 25, .opacity = 253, .released = &V::feedReleased},
    {.stage = 32, .move = &V::stringMove, .back = 31, .released = &V::stringReleased},
};
// clang-format on

const DragRow* dragRow(int stage) {
    for (const DragRow& row : kDrags) {
        if (row.stage == stage) return &row;
    }
    // Null tells the touch handlers that nothing is being dragged, either at a waiting stage or
    // because a step has already moved the stage on.
    return nullptr;
}

// --- the tool panel ---
constexpr float kComeSeconds = 1.f;
constexpr float kOutSeconds = 0.5f;
// Added to x when the tools come and taken off when they go: tool 1 is laid out at x -222.48,
// comes to rest at 77.52, close to the panel's 79, and returns to -222.48.
constexpr float kToolShift = 300.f;
// Ring stones travel further than tools, past the panel: stone 1 goes from x -277.35 to 222.65.
constexpr float kRingStoneShift = 500.f;
constexpr float kComeHintAfter = 0.7f;
// Longer than kComeSeconds, so the 1 s slide is over before touches are accepted and no tool is
// picked up on its way.
constexpr float kComeUnlockAfter = 1.1f;
constexpr eng::Vec2 kPanelHome{79.f, 295.f};
constexpr eng::Vec2 kRakeHintEnd{552.f, 49.f};  // 60 below the ground

// The tools each panel group brings: ToolCome(1) and ToolOut(1) tools 1-3, and so on.
constexpr int kPanelTools[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 0, 0}};

}  // namespace

std::unique_ptr<eng::Scene> CampFireView::createScene() {
    return makeScreenScene<CampFireView>();
}

// The layout has to exist before ToolCome(1), which reads the positions of the panel tools and
// slides them in. If the base layer, the hint layer or the overlay fails, init stops with false
// before any row is built.
bool CampFireView::init() {
    if (!eng::Layer::init()) return false;
    if (!addHintLayer(Hand_Camp_View, kHintDepth)) return false;
    if (!addOverlay(coin_Camp_view, kOverlayDepth, kLevelButtonPlace, kMoreGamesPlace)) {
        return false;
    }
    buildLayout();
    listenForTouches(true);
    ToolCome(1);
    return true;
}

// Walks kLayout from top to bottom, and later rows rely on earlier ones: the dust needs rakeInUse,
// the animation needs fireSprite and the popup pictures need guitarPopup. Inside the switch,
// continue goes to the next row, while the break of None leads to the sprite code below.
void CampFireView::buildLayout() {
    for (const Row& row : kLayout) {
        switch (row.extra) {
            case Extra::None:
                break;
            case Extra::MouthBoxesAndLead:
                addGuests();
                continue;
            case Extra::DustParticle: {
                auto dust = eng::ParticleSystem::create("dirtDust_1.plist");
                dust->setPosition(kDustInRake);
                dust->setScale(0.6f);
                dust->setDuration(-1.f);
                dust->setVisible(false);
                // The dust is a child of the rake, so it follows the drag without code of its own,
                // and kDustInRake is in the rake's coordinates rather than the view's.
                dustParticle = rakeInUse->addChild(std::move(dust), -1);
                continue;
            }
            case Extra::FireAnimation:
                fireSprite->runAction(eng::RepeatForever::create(eng::Animate::create(
                    std::vector<std::string>(std::begin(kFireFrames), std::end(kFireFrames)),
                    kFireFrameSeconds)));
                continue;
            case Extra::FireParticle: {
                auto fire = eng::ParticleSystem::create("fire.plist");
                fire->setPosition(kFireParticlePlace);
                fire->setScale(0.7f);
                fire->setDuration(-1.f);
                fire->setVisible(false);
                fireParticle = addChild(std::move(fire), 6);
                continue;
            }
            case Extra::SparkParticle: {
                auto sparks = eng::ParticleSystem::create("SparkHeroDark.plist");
                sparks->setPosition(kSparkPlace);
                sparks->setDuration(-1.f);
                sparks->setVisible(false);
                sparkParticle = addChild(std::move(sparks), 6);
                continue;
            }
            // At this moment the view holds only the children of the rows above. Moving this row
            // changes which of them exist when viewScale gets the view.
            case Extra::ViewScale:
                viewScale(this);
                continue;
            case Extra::GuitarPopup: {
                auto popup = eng::Layer::create();
                // Scale 0 keeps the popup and the pictures put into it out of sight until it is
                // scaled up. The guitar string's row has no inPopup, so the string hangs on the
                // view and doesn't take on this scale.
                popup->setScale(0.f);
                guitarPopup = addChild(std::move(popup), 6);
                continue;
            }
        }
        auto sprite = eng::Sprite::create(row.picture);
        sprite->setPosition(row.at);
        sprite->setScale(row.scale);
        sprite->setOpacity(row.opacity);
        sprite->setVisible(!row.hidden);
        sprite->setRotation(row.rotation);
        sprite->setAnchorPoint(row.anchor);
        eng::Node* parent = row.inPopup ? static_cast<eng::Node*>(guitarPopup) : this;
        // The parent takes ownership and hands back a plain pointer. The members filled below only
        // refer to sprites, so they must not delete them.
        eng::Sprite* raw = parent->addChild(std::move(sprite), row.z);
        if (row.single) this->*row.single = raw;
        if (row.group) (this->*row.group)[row.index] = raw;
        // The row of tool 7 comes after the other six, so panelTool[1] is already set here. All
        // seven start at kNotItsTurn, and this lifts tool 1, the one that stage 0 waits for.
        if (row.group == &V::panelTool && row.index == 7) panelTool[1]->setOpacity(kItsTurn);
    }
    // Has to follow the loop, since toolTipBox is null until its row has run.
    hitBox = toolTipBox;
}

void CampFireView::describeState(std::vector<std::pair<std::string, int>>& out) const {
    ActivityView::describeState(out);
    out.emplace_back("groupCount", groupCount);
    // Reports 0 if the ground has not been built yet.
    out.emplace_back("raked", ground ? ground->getOpacity() : 0);
}

// --- touches ---

bool CampFireView::onTouchBegan(const eng::Touch&) {
    // A locked touch is still claimed by returning true, but it changes neither the stage nor the
    // item.
    if (touchLock != 0) return true;
    for (const TapRow& row : kTaps) {
        if (row.stage != stage) continue;
        // -1 means nothing was hit, 0 stands for a single item and 1 or more is the number within
        // a group.
        int taken = -1;
        if (row.single) {
            if (steps::hit(this->*row.single, touchPoint)) taken = 0;
        } else {
            const Group& items = this->*row.group;
            for (int i = row.first; i <= row.last; ++i) {
                // Items in another state are passed over before the hit test, so one that has been
                // dealt with can't block an available one lying under the same finger.
                if (row.opacity != kAny && items[i]->getOpacity() != row.opacity) continue;
                if (steps::hit(items[i], touchPoint)) {
                    // The search stops at the first hit, so where items overlap the lowest number
                    // wins.
                    taken = i;
                    break;
                }
            }
        }
        // A miss leaves stage and lock as they were, so the player can simply tap again.
        if (taken < 0) return true;
        touchLock = 1;
        // Lock and stage change before the step runs, so whatever the step sets is final. For
        // example, ring stone 5 hit at stage 3 gives stage 4 and then pickRingStone(5).
        stage = row.stage + 1;
        (this->*row.step)(taken);
        return true;
    }
    return true;
}

void CampFireView::onTouchMoved(const eng::Touch&) {
    const DragRow* row = dragRow(stage);
    if (row == nullptr) return;
    // The item goes to the finger first, so the stage's move step finds it at its new place. The
    // row lies in a constant table and stays valid even if that step changes the stage.
    if (eng::Sprite* item = draggedItem()) item->setPosition(touchPoint);
    (this->*row->move)();
}

// Acts only if the stage is still a drag stage, which means the item was let go before its drop.
// Once a step has moved the stage on, the release passes without sound or return.
void CampFireView::onTouchEnded(const eng::Touch&) {
    const DragRow* row = dragRow(stage);
    if (row == nullptr) return;
    steps::play("return_tool.mp3");
    // Fetched before stage is set back below, because draggedItem chooses by the current stage.
    eng::Sprite* item = draggedItem();
    (this->*row->released)();
    if (row->opacity != kKeep) item->setOpacity(static_cast<uint8_t>(row->opacity));
    // The item flies to toolHome, which must therefore hold its resting place before the finger
    // lifts.
    returnHome(item, row->hideAtHome);
    if (row->toolShown != 0) {
        eng::Sprite* tool = panelTool[row->toolShown];
        after(0.5f, [tool] { tool->setVisible(true); });
    }
    stage = row->back;
    // The lock set by onTouchBegan stays on for this delay, so the item can't be taken again the
    // moment it is let go.
    unlockAfter(kReleaseUnlock);
}

// Covers the same ten stages as kDrags. For the stones and marshmallows the picked number must be
// set before the first move; while it is 0 it selects the unused element 0 of the group, which is
// null.
eng::Sprite* CampFireView::draggedItem() const {
    switch (stage) {
        case 1:
            return rakeInUse;
        case 4:
            return ringStone[pickedRingStone];
        case 7:
            return smallStone[pickedSmallStone];
        case 10:
            return fireStone[pickedFireStone];
        case 13:
            return panelTool[3];
        case 15:
            return hammer;
        case 21:
            return marshmallow[pickedMarshmallow];
        case 24:
            return marshmallowStick;
        case 26:
            return marshmallow[pickedMarshmallow];
        case 32:
            return guitarString;
        default:
            return nullptr;
    }
}

// --- the failed drags, beyond the common return ---

void CampFireView::rakeReleased() {
    stopToolLoop();
    // The drag moves rakeInUse, not panelTool[1], so the panel tool's position is still the right
    // start for the hint.
    dragHint(panelTool[1]->getPosition(), kRakeHintEnd);
    dustParticle->setVisible(false);
    rakeRing->setVisible(false);
}

void CampFireView::ringStoneReleased() {
    if (groupCount == 0) OneWayHand(3);
}

void CampFireView::smallStoneReleased() {
    if (groupCount == 0) dragHint(smallStone[1]->getPosition(), ground->getPosition());
    // The pause matters. This runs before onTouchEnded restores the stone's opacity, and
    // ArrowHand(1) marks only stones at 255, so an immediate call could leave out the stone just
    // released.
    after(0.5f, [this] { ArrowHand(1); });
}

void CampFireView::fireStoneReleased() {
    if (groupCount == 0) dragHint(fireStone[1]->getPosition(), ground->getPosition());
    // Waits for the same reason as in smallStoneReleased: ArrowHand(2) also looks for opacity 255.
    after(0.5f, [this] { ArrowHand(2); });
}

void CampFireView::tentReleased() {
    dragHint(panelTool[3]->getPosition(), tent->getPosition());
}

void CampFireView::hammerReleased() {
    if (groupCount == 0)
        dragHint(panelTool[4]->getPosition(), tentPeg[2]->getPosition() + kPegHintShift);
    // Called whatever groupCount is, while the drag hint above appears only as long as it is 0.
    hand_->HideAllArrow2(3);
}

void CampFireView::marshmallowReleased() {
    hand_->HideAllArrow2(2);
    after(0.5f, [this] { OneWayHand(10); });
}

void CampFireView::stickReleased() {
    dragHint(touchPoint, fireSprite->getPosition());
}

void CampFireView::feedReleased() {
    if (groupCount == 0) OneWayHand(12);
}

void CampFireView::stringReleased() {
    OneWayHand(16);
}

// --- the tool panel ---

void CampFireView::ToolCome(int n) {
    // Plays even for an n outside 1 to 4, which then moves nothing.
    steps::play("panel_come.mp3");
    if (n < 1 || n > 4) return;
    auto slide = [](eng::Node* node, eng::Vec2 to) {
        node->runAction(eng::easeBackInOut(eng::MoveTo::create(kComeSeconds, to)));
    };
    auto shift = [&slide](eng::Node* node, float dx) {
        // The target is counted from where the node is now, so a second call during a slide would
        // start from a point on the way and end in the wrong place.
        slide(node, node->getPosition() + eng::Vec2{dx, 0.f});
    };
    if (n == 2) {
        // The ring stones come without the panel. Their hint, OneWayHand(3), uses fixed points and
        // so doesn't depend on how far the slide has got.
        for (int k = 1; k <= 6; ++k) shift(ringStone[k], kRingStoneShift);
        after(kComeHintAfter, [this] { OneWayHand(3); });
        unlockAfter(kComeUnlockAfter);
        return;
    }
    const int group = n == 1 ? 0 : n - 2;  // 1: tools 1-3, 3: tools 4-6, 4: tool 7
    slide(toolPanel, kPanelHome);
    for (int tool : kPanelTools[group]) {
        // A 0 in kPanelTools only fills up the row, as in {7, 0, 0}, and must not be used as an
        // index: panelTool[0] is null.
        if (tool != 0) shift(panelTool[tool], kToolShift);
    }
    if (n == 1) {
        // The rake's way starts where the rake comes to rest, not off screen where it is now.
        if (stage == 0)
            dragHint(panelTool[1]->getPosition() + eng::Vec2{kToolShift, 0.f}, kRakeHintEnd);
    } else if (n == 3) {
        // The position is read inside the callback, 0.7 s into the slide. Read at the time of the
        // call, it would be the off-screen start at x -218.87.
        after(kComeHintAfter, [this] {
            dragHint(panelTool[4]->getPosition(), tentPeg[2]->getPosition() + kPegHintShift);
        });
        unlockAfter(kComeUnlockAfter);
    } else {
        after(kComeHintAfter, [this] { tapHint(panelTool[7]->getPosition() + kTapHintShift); });
        unlockAfter(kComeUnlockAfter);
    }
}

// The numbers differ from those of ToolCome. ToolOut(2) sends away tools 4-6, which ToolCome(3)
// brought, and ToolOut(3) sends away tool 7, which ToolCome(4) brought.
void CampFireView::ToolOut(int n) {
    steps::play("tool_fly_back.mp3");
    // 4 has nothing to do with the panel: it hands over to the end of the guitar step and must
    // leave before kPanelTools is indexed with n - 1.
    if (n == 4) {
        stringGoesAndEnds();
        return;
    }
    if (n < 1 || n > 3) return;
    auto away = [](eng::Node* node, eng::Vec2 to) {
        node->runAction(eng::easeBackInOut(eng::MoveTo::create(kOutSeconds, to)));
    };
    away(toolPanel, kPanelAway);
    for (int tool : kPanelTools[n - 1]) {
        if (tool == 0) continue;
        // Undoes the shift of ToolCome from the present position, so the tools get back to their
        // layout places only if their slide in has finished.
        away(panelTool[tool], panelTool[tool]->getPosition() - eng::Vec2{kToolShift, 0.f});
    }
}

// --- hints ---

void CampFireView::OneWayHand(int n) {
    switch (n) {
        case 3:
            dragHint({240.f, 148.f}, {556.f, 80.f});
            break;
        case 10:
            tapHint({825.f, 165.f});
            break;
        case 12:
            // The end is taken from the mouth box, 40 to the left and 30 down, so the hint follows
            // if the guest's place changes.
            dragHint({512.f, 171.f}, mouthBox[1]->getPosition() + eng::Vec2{-40.f, -30.f});
            break;
        case 16:
            dragHint(guitarString->getPosition(), {272.f, 271.f});
            break;
        default:
            break;
    }
}

// Puts a numbered marker on each item of the chosen kind whose opacity shows that it is still
// waiting. The marker's number is the item's index, so the remaining ones keep their numbers when
// others are done.
void CampFireView::ArrowHand(int n) {
    switch (n) {
        case 1:
            for (int i = 1; i <= 4; ++i) {
                if (smallStone[i]->getOpacity() == 255) marker(smallStone[i]->getPosition(), i);
            }
            break;
        case 2:
            for (int i = 1; i <= 2; ++i) {
                if (fireStone[i]->getOpacity() == 255) marker(fireStone[i]->getPosition(), i);
            }
            break;
        case 3:
            for (int i = 1; i <= 3; ++i) {
                if (tentPeg[i]->getOpacity() == 255) {
                    marker(tentPeg[i]->getPosition() + eng::Vec2{0.f, 20.f}, i);
                }
            }
            break;
        case 5:
            for (int i = 1; i <= 2; ++i) {
                // 254 is a third marshmallow state, between 255 for stage 20 and 253 for stage 25.
                // The marker goes to the fixed kOnStick place, not to the sprite's own position.
                if (marshmallow[i]->getOpacity() == 254) marker(kOnStick[i], i);
            }
            break;
        default:
            break;
    }
}

void CampFireView::dragHint(eng::Vec2 from, eng::Vec2 to) {
    hand_->OneWayMove(from, to, 0, 0.5f, 1.f, -1);
}

void CampFireView::tapHint(eng::Vec2 at) {
    hand_->Blink(at, 0, 0.2f, 0.9f, -1);
}

void CampFireView::marker(eng::Vec2 at, int number) {
    hand_->Arrow2Indi(at, 0.5f, 1.f, -1, number);
}

// --- shared small steps ---

void CampFireView::touch_manage(float) {
    touchLock = 0;
}

// Clears the lock later rather than at once. A path that sets touchLock has to end in such a call,
// or taps stay ignored.
void CampFireView::unlockAfter(float seconds) {
    scheduleOnce(&CampFireView::touch_manage, seconds);
}

void CampFireView::after(float seconds, std::function<void()> fn) {
    steps::runAfter(this, seconds, std::move(fn));
}

void CampFireView::returnHome(eng::Node* item, bool hideThere) {
    auto home = eng::easeBackInOut(eng::MoveTo::create(kReturnSeconds, toolHome));
    if (hideThere) {
        // Hiding comes after the move in the sequence, so the tool is seen flying back before it
        // disappears.
        item->runAction(eng::Sequence::create(std::move(home), eng::Hide::create()));
    } else {
        item->runAction(std::move(home));
    }
}

void CampFireView::newBurst(const char* file, eng::Vec2 at) {
    auto burst = eng::ParticleSystem::create(file);
    burst->setPosition(at);
    burst->setScale(1.f);
    burst->setDuration(kBurstSeconds);
    // Keeps only the newest burst. An earlier one loses this pointer but remains a child of the
    // view.
    burstParticle = addChild(std::move(burst), kBurstDepth);
}
