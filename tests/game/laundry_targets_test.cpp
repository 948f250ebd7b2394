// The pictures' sizes keep every gesture of the laundry and the ironing sound: each target's own
// point lies in it and in nothing else its stage tests, each tap hint points into its target,
// each item at home clears its drop target and is accepted on the target's point.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "laundry_support.h"

namespace laundry_test {
namespace {

// The visible area in scene coordinates. A tap point or hint outside it would be out of a finger's
// reach.
const eng::Rect kScreen{0.f, 0.f, 1024.f, 768.f};

// The box is in the coordinates of the node's parent, so two boxes can be compared directly only
// where the parents' spaces agree.
eng::Rect box(const eng::Node* n) {
    return n->getBoundingBox();
}
// A child of a machine is tested in the machine's coordinates.
bool holds(const eng::Node* target, eng::Vec2 scenePoint) {
    // The point is brought into the parent's space because the box is given there. Without this
    // step a part of a machine would be compared with a scene point as if the machine stood at the
    // origin.
    const eng::Node* parent = target->getParent();
    return box(target).containsPoint(parent->convertToNodeSpace(scenePoint));
}

// These tests play no gestures. They open a view, put its nodes where a stage would have them, and
// compare boxes and points, so a changed picture size shows up here as a named target rather than
// as a stuck playthrough elsewhere.
class LaundryTargetsTest : public LaundryTest {
  protected:
    // Pushes the view over an empty scene. The single frame after each scene call lets the change
    // take effect before the test looks for the view's layer.
    void open(const std::function<std::unique_ptr<eng::Scene>()>& factory) {
        bareEngine();
        run([] { return eng::Scene::create(); });
        frames(1);
        d.pushScene(factory);
        frames(1);
    }
    // Neither overlay button takes the point (the overlay hears every tap of the scene).
    void expectClearOfOverlay(coin_panal* overlay, eng::Vec2 p) {
        // The point is used as it comes, in scene coordinates, so this relies on the buttons'
        // parent adding no offset of its own.
        EXPECT_FALSE(box(overlay->LevelButton).containsPoint(p));
        EXPECT_FALSE(box(overlay->MoreGamesButton).containsPoint(p));
    }
};

TEST_F(LaundryTargetsTest, EveryPictureOfBothScenesHasItsSize) {
    std::vector<std::string> pictures;
    // A std::function rather than auto, because the lambda calls itself by name. Children are
    // visited even when their parent is not a sprite or has no picture.
    std::function<void(const eng::Node*)> walk = [&](const eng::Node* n) {
        if (!n->pictureName().empty() && n->kindName() == std::string("sprite")) {
            pictures.push_back(n->pictureName());
        }
        for (const eng::Node* c : n->getChildren()) walk(c);
    };
    open(&LaundryView::createScene);
    walk(d.getRunningScene());
    d.reset();
    open(&IronView::createScene);
    walk(d.getRunningScene());
    // Pictures that are swapped in during play are not in the freshly opened scenes, so the walk
    // can't find them. They are added by name: 1 bottle and 8 times 4 cloth pictures, 33 in all.
    pictures.push_back("VTQ_Laundry_W_Powder_White_bottle.png");
    for (int i = 1; i <= 8; ++i) {
        pictures.push_back("VTQ_Laundry_Clean_Cloth_use_N" + std::to_string(i) + ".png");
        for (int use = 2; use <= 4; ++use) {
            pictures.push_back("VTQ_IV_Fold_cloth_" + std::to_string(i) + "_use_" +
                               std::to_string(use) + ".png");
        }
    }
    // Guards against a walk that finds almost nothing: with 33 names added by hand, at least 38
    // must come from the two scenes. A picture used twice counts twice.
    EXPECT_GT(pictures.size(), 70u);
    for (const std::string& p : pictures) {
        EXPECT_TRUE(eng::Assets::manifestSize(p).has_value()) << p;
    }
    // The swaps keep the boxes.
    EXPECT_EQ(eng::Assets::manifestSize("VTQ_Laundry_C_Powder_color_bottle.png"),
              eng::Assets::manifestSize("VTQ_Laundry_W_Powder_White_bottle.png"));
    EXPECT_EQ(eng::Assets::manifestSize("VTQ_Laundry_Dirty_Cloth_use_1.png"),
              eng::Assets::manifestSize("VTQ_Laundry_Clean_Cloth_use_N1.png"));
}

TEST_F(LaundryTargetsTest, EachLaundryTapFallsInItsTargetAloneAndOnScreen) {
    open(&LaundryView::createScene);
    LaundryView* l = laundry();
    const eng::Vec2 colourButton{325.40836f, 614.40045f}, whiteButton{753.5775f, 614.40045f};
    // The bottle is set by hand at its waiting place, since the steps that bring it in are not
    // played here.
    l->powderBottle->setPosition(920.3383f, 163.20026f);  // where it waits to be taken
    // The stage is just a label for failure messages; the view's own stage is not set. The point
    // is a function so that it is read when its row is checked.
    struct Tap {
        int stage;
        std::function<eng::Vec2()> point;
        const eng::Node* target;
        std::vector<const eng::Node*> alsoTested;  // by the same touch
    };
    // Stages 2, 7 and 11 have no row because they are drags: a cloth from the belt at 2, the
    // bottle already in the hand at 7 and 11. Stages 6 and 10 are the touches that pick the bottle
    // up.
    const std::vector<Tap> taps = {
        {0, [&] { return at(l->colourGateClosed); }, l->colourGateClosed, {}},
        {1, [&] { return at(l->whiteDoorClosed); }, l->whiteDoorClosed, {}},
        {3, [&] { return at(l->colourGateOpen); }, l->colourGateOpen, {}},
        {4, [&] { return at(l->whiteDoorOpen); }, l->whiteDoorOpen, {}},
        {5, [&] { return at(l->colourBoxOpen); }, l->colourBoxOpen, {}},
        {6, [&] { return at(l->powderBottle); }, l->powderBottle, {}},
        {8, [&] { return at(l->colourBoxOpen); }, l->colourBoxOpen, {}},
        {9, [&] { return at(l->whiteBoxOpen); }, l->whiteBoxOpen, {}},
        {10, [&] { return at(l->powderBottle); }, l->powderBottle, {}},
        {12, [&] { return at(l->whiteBoxOpen); }, l->whiteBoxOpen, {}},
        {13, [&] { return colourButton; }, l->machineButton, {}},
        {14, [&] { return whiteButton; }, l->machineButton, {}},
        {15, [&] { return whiteButton; }, l->machineButton, {}},
        {16, [&] { return colourButton; }, l->machineButton, {l->colourGateClosed}},
        {17, [&] { return at(l->colourGateClosed); }, l->colourGateClosed, {}},
        {18, [&] { return at(l->whiteDoorClosed); }, l->whiteDoorClosed, {}},
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.stage);
        const eng::Vec2 p = t.point();
        EXPECT_TRUE(kScreen.containsPoint(p));
        expectClearOfOverlay(coin_Laundry_View, p);
        // One button sprite serves both machines, so it is moved to the machine this row means
        // before its box is read.
        if (t.target == l->machineButton) l->machineButton->setPosition(p);
        EXPECT_TRUE(holds(t.target, p));
        // Stage 16 is the row that lists another node: the touch that stops the colour machine
        // goes on to test that machine's door, so a point lying in both would take the stage from
        // 16 to 18 at once.
        for (const eng::Node* other : t.alsoTested) EXPECT_FALSE(holds(other, p));
    }
}

TEST_F(LaundryTargetsTest, LaundryTapHintsPointIntoTheirTargets) {
    open(&LaundryView::createScene);
    LaundryView* l = laundry();
    // Hints 6 and 8 are missing because they show the bottle drags, and 9 is checked below because
    // its target moves.
    const std::pair<int, const eng::Node*> hints[] = {
        {1, l->colourGateClosed}, {2, l->whiteDoorClosed}, {3, l->colourGateOpen},
        {4, l->whiteDoorOpen},    {5, l->colourBoxOpen},   {7, l->whiteBoxOpen},
    };
    for (const auto& [n, target] : hints) {
        SCOPED_TRACE(n);
        l->OneWayHand(n);
        // No frame runs after the hint is set, so this is the hand's starting point, before any
        // movement.
        const eng::Vec2 p = at(l->hand_->Hand);
        EXPECT_TRUE(holds(target, p));
        EXPECT_TRUE(kScreen.containsPoint(p));
    }
    // The button hint points at the button of either machine.
    for (const eng::Vec2 button : {eng::Vec2{325.40836f, 614.40045f}, {753.5775f, 614.40045f}}) {
        SCOPED_TRACE(button.x);
        l->machineButton->setPosition(button);
        // Hint 9 follows the button. For the button at (325.4, 614.4) the hand stands at (301.4,
        // 590.4), 24 to the left and 24 below, and the button's box must still hold that point.
        l->OneWayHand(9);
        EXPECT_TRUE(holds(l->machineButton, at(l->hand_->Hand)));
    }
}

// What a placeholder draws, in the scene's coordinates: its painted part, else all of it.
eng::Rect drawn(const eng::Sprite* s) {
    const eng::Size size = s->getContentSize();
    const eng::Rect part =
        eng::Assets::manifestPainted(s->pictureName()).value_or(eng::Rect{{}, size});
    // The painted part is measured from the picture's top, node space from its bottom, so y is
    // flipped. In a picture 100 high, a part from 10 to 40 runs from 60 to 90 here. Converting
    // both corners takes in position and scale, but the result is a true box only for an
    // unrotated, unmirrored sprite.
    const eng::Vec2 low = s->convertToWorldSpace({part.getMinX(), size.height - part.getMaxY()});
    const eng::Vec2 high = s->convertToWorldSpace({part.getMaxX(), size.height - part.getMinY()});
    return {low, {high.x - low.x, high.y - low.y}};
}

bool covers(const eng::Rect& outer, const eng::Rect& inner) {
    return outer.getMinX() <= inner.getMinX() && outer.getMaxX() >= inner.getMaxX() &&
           outer.getMinY() <= inner.getMinY() && outer.getMaxY() >= inner.getMaxY();
}

// The drawn part has to be the outer one. Then no spot opens the box where the player sees no box,
// although a tap on the outer rim of the drawing may do nothing.
TEST_F(LaundryTargetsTest, ClosedPowderBoxesAreDrawnOverTheBoxesTheirTapsCountIn) {
    open(&LaundryView::createScene);
    LaundryView* l = laundry();
    // Before it opens, a powder box's tap counts in the invisible open box's box.
    EXPECT_TRUE(covers(drawn(l->colourBoxClosed), box(l->colourBoxOpen)));
    EXPECT_TRUE(covers(drawn(l->whiteBoxClosed), box(l->whiteBoxOpen)));
}

TEST_F(LaundryTargetsTest, LaundryItemsClearTheirMarkersAtHomeAndMeetThemOnTheTargetPoint) {
    open(&LaundryView::createScene);
    LaundryView* l = laundry();
    // Fetched once: ArrowHand moves this same sprite from target to target.
    const eng::Sprite* markerSprite = l->hand_->Arrow2[1];
    l->powderBottle->setPosition(920.3383f, 163.20026f);
    l->redBucketBottom->setPosition(265.014f, 171.60022f);
    l->greenBucketBottom->setPosition(704.9015f, 171.60022f);
    struct Drag {
        int target;
        eng::Sprite* item;
        std::vector<eng::Vec2> homes;
    };
    // A cloth on the belt has no fixed home, so targets 1 and 2 are tried near both ends of the
    // visible belt, x = 1000 and x = 100. Odd cloths go with the colour machine and the red
    // bucket, even ones with the white machine and the green bucket.
    const std::vector<Drag> drags = {
        {1, l->washCloth[1], {{1000.f, 112.800186f}, {100.f, 112.800186f}}},
        {2, l->washCloth[2], {{1000.f, 112.800186f}, {100.f, 112.800186f}}},
        {3, l->powderBottle, {{920.3383f, 163.20026f}}},
        {4, l->powderBottle, {{920.3383f, 163.20026f}}},
        {5, l->washCloth[1], {{270.42245f, 447.60037f}}},
        {6, l->washCloth[2], {{691.5917f, 446.40036f}}},
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.target);
        l->ArrowHand(drag.target);
        for (eng::Vec2 home : drag.homes) {
            drag.item->setPosition(home);
            // Meeting the marker's box is what counts as a drop, so an item that touched it at
            // home could be accepted without being carried anywhere.
            EXPECT_FALSE(box(drag.item).intersectsRect(box(markerSprite))) << home.x;
        }
        drag.item->setPosition(at(markerSprite));
        EXPECT_TRUE(box(drag.item).intersectsRect(box(markerSprite)));
    }
    // Clothes waiting at the belt's entry stay off screen.
    EXPECT_GE(box(l->conveyorCloth[8]).getMinX(), 1024.f);
}

TEST_F(LaundryTargetsTest, IronAtHomeClearsShineAndBarAndEveryFoldSpotLiesOnTheCloth) {
    open(&IronView::createScene);
    seconds(1.4);
    IronView* v = ironing();
    const eng::Rect shine = box(v->clothShine[1]);
    EXPECT_TRUE(kScreen.containsPoint(at(v->iron)));
    EXPECT_FALSE(box(v->iron).intersectsRect(shine));
    // The bar is put at its place by hand, as no ironing has started to bring it in.
    v->progressFrame->setPosition(973.52124f, 530.4004f);
    EXPECT_FALSE(box(v->iron).intersectsRect(box(v->progressFrame)));
    expectClearOfOverlay(coin_Iron_View, at(v->iron));
    // Centred on the cloth, the iron rubs it.
    v->iron->setPosition(at(v->cloth[1]));
    EXPECT_TRUE(box(v->iron).intersectsRect(shine));
    for (int cloth = 1; cloth <= 8; ++cloth) {
        // Setting the number directly gives the fold spots of a later cloth without ironing those
        // before it. The trace joins both numbers: 83 means cloth 8, hint 3.
        v->clothNo = cloth;
        for (int hint = 2; hint <= 4; ++hint) {
            SCOPED_TRACE(cloth * 10 + hint);
            v->OneWayHand(hint);
            const eng::Vec2 spot = at(v->foldTarget);
            // The shine box of cloth 1, taken before the loop, stands for the cloth's area for all
            // eight.
            EXPECT_TRUE(shine.containsPoint(spot));
            expectClearOfOverlay(coin_Iron_View, spot);
        }
    }
}

}  // namespace
}  // namespace laundry_test
