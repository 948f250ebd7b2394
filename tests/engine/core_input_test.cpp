// Touch and key dispatch: topmost first, swallowing, claims, one touch per listener, paused
// scenes.
#include <string>
#include <utility>
#include <vector>

#include "core_support.h"

namespace core_test {
namespace {

using namespace eng;

// Listeners write to one shared log, so the order of its entries is the order of dispatch. The log
// is compared after a frame has been run.
class InputTest : public CoreTest {
  protected:
    // A listener on node that logs "<name> <phase>" and claims when claim is set.
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        // The closures take the name by value, since they outlive this call, and reach the log
        // through the fixture.
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](const Touch& t) {
            log.push_back(name + " began " + std::to_string(t.getId()));
            return claim;
        };
        l->onTouchMoved = [this, name](const Touch& t) {
            log.push_back(name + " moved " + std::to_string(t.getId()));
        };
        l->onTouchEnded = [this, name](const Touch& t) {
            log.push_back(name + " ended " + std::to_string(t.getId()));
        };
        // The node takes ownership. The returned pointer lets a test change a handler afterwards
        // and is good while the listener stays on its node.
        return node->addTouchListener(std::move(l));
    }
    std::vector<std::string> log;
};

// Swallowing takes effect through a claim: a touch stops at a listener that does both. The popup
// swallows without claiming, so it comes first in every case and blocks none. Its parked position
// does not keep it out either, because dispatch does no hit test and leaves that to the handler.
TEST_F(InputTest, TheNodeDrawnOnTopGetsTheTouchFirst) {
    struct Case {
        const char* what;
        bool screenSwallows, overlayClaims, overlaySwallows;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        // The overlay claims without swallowing: the screen below gets the same touch.
        {"claim, pass on",
         true,
         true,
         false,
         {"popup began 1", "overlay began 1", "screen began 1"}},
        {"claim and swallow", true, true, true, {"popup began 1", "overlay began 1"}},
        // Not claimed: a swallowing listener that does not claim lets the touch through.
        {"no claim", true, false, true, {"popup began 1", "overlay began 1", "screen began 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Node* screen = addNode({1024, 768});
        listen(screen, "screen", true, c.screenSwallows);
        Node* overlay = addNode({1024, 768}, {}, screen, 10);
        listen(overlay, "overlay", c.overlayClaims, c.overlaySwallows);
        // The popup's buttons sit inside the overlay; parked, invisible ones still count.
        Node* popup = addNode({10, 10}, {10000, 10000}, overlay, 200);
        popup->setVisible(false);
        listen(popup, "popup", false, true);
        began(1, {100, 100});
        ended(1, {100, 100});
        frames(1);
        // Claimers log the end as well; those entries are dropped because this test is about who
        // is offered the touch.
        std::vector<std::string> beganOnly;
        for (const auto& s : log) {
            if (s.find("began") != std::string::npos) beganOnly.push_back(s);
        }
        EXPECT_EQ(beganOnly, c.want);
        // Without this the screen of the finished case would still be listening in the next one
        // and add entries of its own.
        screen->removeFromParent();
        frames(1);
    }
}

// Dispatch is the drawing order read backwards. A child with negative z is drawn before its
// parent, so it hears after it; a later sibling is drawn over the whole earlier subtree, so it
// hears first. No listener claims here, so the touch runs through the full order.
TEST_F(InputTest, NegativeZChildrenAndGlobalZDecideTheOrderToo) {
    Node* parent = addNode({10, 10});
    listen(parent, "parent", false, false);
    Node* behind = addNode({10, 10}, {}, parent, -1);
    listen(behind, "behind", false, false);
    Node* front = addNode({10, 10}, {}, parent, 1);
    listen(front, "front", false, false);
    Node* sibling = addNode({10, 10});
    listen(sibling, "sibling", false, false);
    began(1, {1, 1});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"sibling began 1", "front began 1", "parent began 1",
                                             "behind began 1"}));
    log.clear();
    // Global z outranks the place in the tree: the node that came last now comes first, ahead of
    // its parent and the sibling.
    behind->setGlobalZOrder(4.f);  // the hand raised over everything
    began(2, {1, 1});
    frames(1);
    EXPECT_EQ(log.front(), "behind began 2");
}

// The claim made at the start decides who gets the rest of a touch. The other node is offered the
// start, because the screen does not swallow, but it returns false and hears no more.
TEST_F(InputTest, MovesAndEndsGoOnlyToTheClaimersWithTheirPreviousLocation) {
    Node* screen = addNode({1024, 768});
    listen(screen, "screen", true, false);
    Node* other = addNode({10, 10}, {}, screen, -1);
    listen(other, "other", false, false);
    Vec2 previous, current;
    // Swaps the handler on a listener that is already attached. Its entry carries no finger
    // number, unlike those from listen.
    screen->touchListeners().front()->onTouchMoved = [&](const Touch& t) {
        previous = t.getPreviousLocation();
        current = t.getLocation();
        log.push_back("screen moved");
    };
    began(1, {100, 100});
    moved(1, {110, 120});
    moved(1, {130, 125});
    ended(1, {130, 125});
    moved(1, {0, 0});  // after the end: nobody
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"screen began 1", "other began 1", "screen moved",
                                             "screen moved", "screen ended 1"}));
    // These come from the second move: it went from where the first one ended, (110, 120), to
    // (130, 125). The late move to (0, 0) would have overwritten both.
    EXPECT_EQ(previous, (Vec2{110, 120}));
    EXPECT_EQ(current, (Vec2{130, 125}));
}

// While finger 1 is held, finger 2 is not even offered, so its move and its end have no claimer to
// go to. Finger 1 is still followed in between. Once it lifts, the same finger 2 can start afresh
// and is heard.
TEST_F(InputTest, AListenerHoldingATouchIgnoresOtherFingers) {
    Node* screen = addNode({1024, 768});
    listen(screen, "screen", true, true);
    began(1, {100, 100});
    began(2, {500, 500});
    moved(2, {510, 500});
    moved(1, {101, 100});
    ended(2, {510, 500});
    ended(1, {101, 100});
    began(2, {500, 500});  // free again: a new touch reaches it
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"screen began 1", "screen moved 1", "screen ended 1",
                                             "screen began 2"}));
}

// A popup's backdrop swallows and holds finger 0: finger 1 reaches only what is drawn above the
// backdrop's node, never the screen below it. A listener that holds a touch without swallowing
// blocks nothing.
TEST_F(InputTest, ASecondFingerReachesOnlyWhatLiesAboveAHeldSwallowingListener) {
    struct Case {
        const char* what;
        bool backdropSwallows;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"swallowing",
         true,
         {"button began 0", "backdrop began 0", "button began 1", "button ended 1"}},
        {"passing on",
         false,
         {"button began 0", "backdrop began 0", "screen began 0", "button began 1",
          "screen began 1", "button ended 1", "screen ended 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Node* screen = addNode({1024, 768});
        Node* popup = addNode({1024, 768}, {}, screen, 10);
        Node* backdrop = addNode({1024, 768}, {}, popup);
        listen(backdrop, "backdrop", true, c.backdropSwallows);
        Node* button = addNode({100, 100}, {}, popup);
        // The button and the screen claim only finger 1, as if only it landed on them.
        for (auto [node, name] : {std::pair{button, "button"}, std::pair{screen, "screen"}}) {
            listen(node, name, true, false)->onTouchBegan =
                [this, name = std::string(name)](const Touch& t) {
                    log.push_back(name + " began " + std::to_string(t.getId()));
                    return t.getId() == 1;
                };
        }
        began(0, {600, 600});
        frames(1);
        began(1, {10, 10});
        ended(1, {10, 10});
        frames(1);
        EXPECT_EQ(log, c.want);
        // Finger 0 is lifted after the comparison, so the backdrop's end is not part of the
        // expected log. It closes the touch before the nodes are removed.
        ended(0, {600, 600});
        frames(1);
        screen->removeFromParent();
        frames(1);
    }
}

// Two kinds of pause are told apart. A scene covered by another loses touches and keys, while
// pausing the director stops time and leaves input alone, so a paused game can still be answered.
TEST_F(InputTest, APausedSceneHearsNothingAndTheEnginePauseStopsNoInput) {
    Node* screen = addNode({1024, 768});
    listen(screen, "below", true, true);
    int keys = 0;
    auto k = KeyListener::create();
    k->onKeyReleased = [&](int) { ++keys; };
    screen->addKeyListener(std::move(k));
    d.pushScene([] { return Scene::create(); });
    // Lets the push land; until then the old scene would still be the running one and would hear
    // the touch.
    frames(1);
    began(1, {1, 1});
    d.input().keyReleased(kKeyBack);
    frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(keys, 0);

    d.popScene();
    frames(1);
    d.pause();
    began(1, {1, 1});
    d.input().keyReleased(kKeyBack);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"below began 1"}));
    // One and not two: the key released while the scene was covered is lost, not kept for later.
    EXPECT_EQ(keys, 1);
}

// Keys follow the same top-down order as touches, but there is no claim and no swallowing: the
// overlay's handling does not hide the key from the title. A disabled listener is passed over
// without being removed.
TEST_F(InputTest, EveryKeyListenerGetsTheKeyTopmostFirst) {
    std::vector<std::string> got;
    auto keyOn = [&](Node* n, std::string name) {
        auto k = KeyListener::create();
        // The name is a parameter and has to be copied, while the result list outlives the
        // listeners' use of it and is taken by reference.
        k->onKeyReleased = [&got, name](int code) { got.push_back(name + std::to_string(code)); };
        return n->addKeyListener(std::move(k));
    };
    Node* screen = addNode({1024, 768});
    keyOn(screen, "title");
    Node* overlay = addNode({1024, 768}, {}, screen, 10);
    KeyListener* late = keyOn(overlay, "overlay");
    d.input().keyReleased(kKeyBack);
    frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"overlay6", "title6"}));
    got.clear();
    late->setEnabled(false);
    d.input().keyReleased(kKeyBack);
    frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"title6"}));
}

// View coordinates count y down from the top in device pixels, design coordinates count it up from
// the bottom. The corner (1920, 0) therefore becomes x = 1920 * 1024 / 1920 = 1024 and y = (1080 -
// 0) * 768 / 1080 = 768, while the raw point stays readable.
TEST_F(InputTest, TouchesArriveInDesignCoordinatesOfAStretchedScreen) {
    d.getOpenGLView()->setFrameSize({1920, 1080});
    Vec2 at, inView;
    auto l = TouchListener::create();
    l->onTouchBegan = [&](const Touch& t) {
        at = t.getLocation();
        inView = t.getLocationInView();
        return true;
    };
    scene->addTouchListener(std::move(l));
    d.input().touchBegan(1, 1920.f, 0.f);  // top right corner of the device
    frames(1);
    EXPECT_EQ(at, (Vec2{1024, 768}));
    EXPECT_EQ(inView, (Vec2{1920, 0}));
}

}  // namespace
}  // namespace core_test
