// Nodes: boxes, layers, drawing order, conversion of points, removal after the frame.
#include <string>
#include <vector>

#include "core_support.h"

namespace core_test {
namespace {

using namespace eng;

class NodeTest : public CoreTest {};

// Compares with a small tolerance, because scaling and rotating in floats does not give exact
// edges.
void expectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.getMinX(), want.getMinX(), 1e-3f);
    EXPECT_NEAR(r.getMinY(), want.getMinY(), 1e-3f);
    EXPECT_NEAR(r.size.width, want.size.width, 1e-3f);
    EXPECT_NEAR(r.size.height, want.size.height, 1e-3f);
}

// The anchor is the point of the node that lies on its position, and scale and rotation turn about
// it. With anchor y 0.9 the box starts at 100 - 0.9 * 50 = 55. Scaled by 1.5 and 0.5 it measures
// 150 by 25 and starts at 200 - 75 = 125 and 100 - 12.5 = 87.5. A mirrored node still has a
// positive width, and a quarter turn swaps the sides.
TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        Rect box;
    };
    // A 100 by 50 node at (200, 100).
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
        {"package anchor", {0.5f, 0.9f}, 1, 1, 0, {150, 55, 100, 50}},
        {"corner", {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
        {"scaled", {0.5f, 0.5f}, 2, 2, 0, {100, 50, 200, 100}},
        {"per axis", {0.5f, 0.5f}, 1.5f, 0.5f, 0, {125, 87.5f, 150, 25}},
        {"mirrored", {0.5f, 0.5f}, -1, 1, 0, {150, 75, 100, 50}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
        {"tilted", {0.5f, 0.1f}, 1, 1, 70, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = addNode({100, 50}, {200, 100});
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        n->setVisible(false);                                       // visibility does not count
        n->addChild(Node::create())->setContentSize({1000, 1000});  // nor do children
        // This case is checked by direction and its zero box is not compared. The middle of the
        // top edge is 45 above the anchor, so a clockwise turn of 70 degrees takes it to about
        // (242, 115), right of the position.
        if (std::string(c.what) == "tilted") {
            // Clockwise: the top of the node turns towards +x.
            const Rect r = n->getBoundingBox();
            const Vec2 top = n->nodeToParentTransform().apply({50, 50});
            EXPECT_GT(top.x, 200.f);
            EXPECT_TRUE(r.containsPoint(top));
            continue;
        }
        expectRect(n->getBoundingBox(), c.box);
    }
}

// The box runs from (200, 100) to (300, 150), and both ends belong to it, so boxes that share a
// single corner also meet.
TEST_F(NodeTest, EdgesCountAndAScaleZeroBoxHitsNothing) {
    Node* n = addNode({100, 50}, {200, 100});
    n->setAnchorPoint({0, 0});
    const Rect box = n->getBoundingBox();
    EXPECT_TRUE(box.containsPoint({200, 100}));
    EXPECT_TRUE(box.containsPoint({300, 150}));
    EXPECT_FALSE(box.containsPoint({300.01f, 150}));
    EXPECT_TRUE(box.intersectsRect(Rect{300, 150, 10, 10}));
    EXPECT_FALSE(box.intersectsRect(Rect{300.5f, 150, 10, 10}));

    n->setScale(0.f);
    // Scale 0 shrinks the box to the point (200, 100). As edges count, that point would still be
    // hit; an empty box is therefore ruled out altogether, whichever side of the test it is on.
    const Rect empty = n->getBoundingBox();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.containsPoint({200, 100}));
    EXPECT_FALSE(empty.intersectsRect(Rect{0, 0, 1024, 768}));
    EXPECT_FALSE(box.intersectsRect(empty));
}

// Unlike a plain node, a layer is placed by its lower left corner whatever its anchor is. Moving
// the anchor from the corner to the centre leaves the corner at (10, 20); the anchor matters once
// a scale is set.
TEST_F(NodeTest, ALayerStandsByItsCornerAndScalesAboutItsAnchor) {
    auto l = Layer::create();
    Layer* layer = scene->addChild(std::move(l));
    EXPECT_EQ(layer->getContentSize(), kDesignSize);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (Vec2{0, 0}));
    layer->setAnchorPoint({0.f, 0.f});
    layer->setPosition({10, 20});
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (Vec2{10, 20}));
    layer->setAnchorPoint({0.5f, 0.5f});
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (Vec2{10, 20}));

    // About the screen's centre by default.
    layer->setPosition({0, 0});
    layer->setScale(0.5f);
    // The centre (512, 384) stays put and the corner moves halfway towards it: 512 - 256 = 256 and
    // 384 - 192 = 192.
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (Vec2{256, 192}));
    EXPECT_EQ(layer->convertToWorldSpace({512, 384}), (Vec2{512, 384}));

    // The banner squeeze: anchor on the bottom edge, vertical scale below 1.
    layer->setScale(1.f);
    layer->setAnchorPoint({0.5f, 0.f});
    layer->setScaleY(0.9f);
    EXPECT_EQ(layer->getScaleY(), 0.9f);
    // The bottom edge is fixed, so the top comes down to 768 * 0.9 = 691.2 and points at y 0 do
    // not move.
    const Vec2 top = layer->convertToWorldSpace({512, 768});
    EXPECT_NEAR(top.y, 691.2f, 1e-3f);
    EXPECT_EQ(layer->convertToWorldSpace({100, 0}), (Vec2{100, 0}));
}

// Walks one device point down the tree, undoing each parent's transform in turn. The vertical and
// horizontal stretch differ here, 1080 / 768 against 1920 / 1024, so mixing up the axes would
// show.
TEST_F(NodeTest, ScreenPointsReachANodeThroughEveryParent) {
    d.getOpenGLView()->setFrameSize({1920, 1080});
    EXPECT_EQ(d.getWinSize(), (Size{1024, 768}));
    // The middle of the device screen is the middle of the design space.
    EXPECT_EQ(d.convertToGL({960, 540}), (Vec2{512, 384}));
    EXPECT_EQ(d.convertToUI({512, 384}), (Vec2{960, 540}));

    Layer* layer = scene->addChild(Layer::create());
    layer->setAnchorPoint({0.5f, 0.f});
    layer->setScaleY(0.5f);
    Node* child = addNode({100, 100}, {512, 384}, layer);
    child->setScale(2.f);
    // Device (960, 540) -> design (512, 384) -> layer (512, 768) -> child space.
    const Vec2 inLayer = layer->convertToNodeSpace(d.convertToGL({960, 540}));
    EXPECT_NEAR(inLayer.x, 512.f, 1e-3f);
    EXPECT_NEAR(inLayer.y, 768.f, 1e-3f);
    const Vec2 local = child->convertToNodeSpace(d.convertToGL({960, 540}));
    EXPECT_NEAR(local.x, 50.f, 1e-3f);
    // The point is 768 - 384 = 384 above the child's position in layer space. The child's scale of
    // 2 halves that to 192, and its centre anchor adds 50, giving 242.
    EXPECT_NEAR(local.y, 50.f + 384.f / 2.f, 1e-3f);
}

// Children are read as the node stores them, without sorting here, so the stored order itself must
// be the drawing order. Tags stand in for the nodes.
std::vector<std::string> drawOrder(const Node* parent) {
    std::vector<std::string> out;
    for (const Node* c : parent->getChildren()) out.push_back(std::to_string(c->getTag()));
    return out;
}

// A changed z puts the child behind those already at that value, so raising a node and lowering it
// again does not restore its old place: tag 1 ends up after tag 2. Setting the same z again must
// do nothing, or tag 2 would jump past tag 1.
TEST_F(NodeTest, ChildrenDrawByLocalZThenInTheOrderOfAdding) {
    Node* root = addNode({1, 1});
    Node* a = root->addChild(Node::create(), 0, 1);
    Node* b = root->addChild(Node::create(), 0, 2);
    root->addChild(Node::create(), -1, 3);
    root->addChild(Node::create(), 15, 4);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"3", "1", "2", "4"}));
    // A raised tool goes over everything; put back, it draws after its equals.
    a->setLocalZOrder(15);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"3", "2", "4", "1"}));
    a->setLocalZOrder(0);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"3", "2", "1", "4"}));
    b->setLocalZOrder(0);  // unchanged: keeps its place
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"3", "2", "1", "4"}));
    EXPECT_EQ(root->getChildByTag(4)->getLocalZOrder(), 15);
}

TEST_F(NodeTest, PlainPropertiesReadBackAsSet) {
    Node* n = addNode({10, 10});
    EXPECT_EQ(n->getTag(), -1);
    EXPECT_EQ(n->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end. The assert stops at the first wrong value.
    for (int o = 0; o <= 255; ++o) {
        n->setOpacity(static_cast<uint8_t>(o));
        ASSERT_EQ(n->getOpacity(), o);
    }
    n->setColor({1, 2, 3});
    EXPECT_EQ(n->getColor(), (Color3B{1, 2, 3}));
    n->setFlippedX(true);
    EXPECT_TRUE(n->isFlippedX());
    n->setGlobalZOrder(4.f);
    EXPECT_EQ(n->getGlobalZOrder(), 4.f);
    EXPECT_STREQ(scene->screenClass(), "");
}

// Sets a flag when destroyed, to tell removal from the tree apart from the freeing of the node.
// The flag has to outlive the node.
class Watched : public Node {
  public:
    explicit Watched(bool* gone) : gone_(gone) {}
    ~Watched() override { *gone_ = true; }

  private:
    bool* gone_;
};

// Removal has two stages. The node and its subtree stop running at once, but the memory is kept
// until the frame is over, because the handler that asked for it belongs to the node. The 0.05-s
// delay takes 3 frames, so the node lives through two and is freed at the end of the third.
TEST_F(NodeTest, ARemovedNodeStopsAtOnceAndIsDestroyedAfterTheFrame) {
    bool gone = false;
    Node* n = scene->addChild(std::make_unique<Watched>(&gone));
    Node* child = n->addChild(Node::create());
    int fired = 0;
    // Due in frame 6, three frames after the parent is removed. It belongs to the child, so its
    // cancelling shows that the removal reaches the whole subtree.
    child->scheduleOnce([&](float) { ++fired; }, 0.1f, "k");
    n->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                      n->removeFromParent();
                                      // Still whole for the rest of this handler.
                                      n->setPosition({1, 1});
                                      EXPECT_FALSE(gone);
                                      EXPECT_FALSE(n->isRunning());
                                  })));
    frames(2);
    EXPECT_FALSE(gone);
    frames(1);
    EXPECT_TRUE(gone);
    EXPECT_EQ(d.scheduler().pendingCount(), 0u);
    frames(20);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace core_test
