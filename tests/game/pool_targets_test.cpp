// The pool's picture sizes: every picture has one, the hinted taps land in their targets and the
// boxes that decide a gesture keep to one target each.
#include <functional>

#include "engine/assets.h"
#include "game/services/coin_panal.h"
#include "pool_support.h"

namespace pool_test {
namespace {

using PoolTargetsTest = PoolTest;

// Measures the rectangle a picture would cover at a point, using a temporary sprite that is never
// added to a scene. No node space is converted here, so the result can only be compared with boxes
// and points given in the same coordinates. The anchor matters: with {0.6, 0.8} the box reaches
// further left and down of the point than right and up.
eng::Rect box(const char* picture, eng::Vec2 at, float sx = 1.f, float sy = 1.f,
              eng::Vec2 anchor = {0.5f, 0.5f}) {
    auto s = eng::Sprite::create(picture);
    s->setAnchorPoint(anchor);
    s->setScale(sx, sy);
    s->setPosition(at);
    return s->getBoundingBox();
}
// The scales multiply the 40 by 40 base that the first test pins, so 3 by 1 gives a box 120 wide
// and 40 high, centred on the point.
eng::Rect hitBox(eng::Vec2 at, float sx = 1.f, float sy = 1.f) {
    return box("Gen_efaultqelb.png", at, sx, sy);
}

// Depth first, the node itself before its children. Hidden nodes are visited too, since visibility
// is not looked at.
void eachNode(const eng::Node* n, const std::function<void(const eng::Node*)>& fn) {
    fn(n);
    for (const eng::Node* c : n->getChildren()) eachNode(c, fn);
}

TEST_F(PoolTargetsTest, EveryPictureOfThePoolHasASize) {
    openPool();
    int pictures = 0;
    eachNode(pool(), [&](const eng::Node* n) {
        // Plain nodes carry no picture to look up, so they are passed over and not counted.
        if (!dynamic_cast<const eng::Sprite*>(n)) return;
        ++pictures;
        EXPECT_TRUE(eng::Assets::manifestSize(n->pictureName()).has_value()) << n->pictureName();
    });
    // Without this floor, a tree with no sprites would pass, as the size check runs only inside
    // the walk.
    EXPECT_GT(pictures, 120);
    // The walk sees just the picture each sprite holds at that moment, so the numbered frames are
    // looked up by name.
    for (int k = 1; k <= 18; ++k) {
        const std::string frame = "water_ani_use_" + std::to_string(k) + "qelb.png";
        EXPECT_TRUE(eng::Assets::manifestSize(frame).has_value()) << frame;
    }
    const auto hit = eng::Assets::manifestSize("Gen_efaultqelb.png");
    // Stops the test here when there is no size, because the next lines dereference the optional.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->width, 40.f);
    EXPECT_EQ(hit->height, 40.f);
}

TEST_F(PoolTargetsTest, HintedTapsLieInWhatTheyPoint) {
    struct Case {
        const char* name;
        eng::Rect target;
        eng::Vec2 tap;
    };
    // Each target repeats the position, scale and anchor used for its picture. For the chair, 4
    // times 40 gives a 160-unit square from about (811.5, 427.6) to (971.5, 587.6), and the tap at
    // (872.4, 542.6) lies inside it.
    const Case cases[] = {
        {"the net",
         box("Leaf_catcher_bottomqelb.png", {896.9016f, 194.40019f}, 0.6f, 0.6f, {0.6f, 0.8f}),
         {774.31f, 140.40018f}},
        {"the drain cover", box("coverqelb.png", {320.9013f, 93.60018f}), {315.49286f, 139.20024f}},
        {"the brush",
         box("Brush_useqelb.png", {946.4791f, 212.4002f}, 1.f, 1.f, {0.7f, 0.85f}),
         {797.7466f, 163.20026f}},
        {"the cover back", box("coverqelb.png", {956.3945f, 447.60037f}), {932.0565f, 438.00034f}},
        {"the cracked tile",
         box("crack_use_normal_viewqelb.png", {457.01407f, 374.40033f}),
         {455.21124f, 421.60034f}},
        {"the chisel",
         box("tiles_crack_tool_useqelb.png", {836.5071f, 219.60025f}, 1.f, 1.f, {0.8f, 0.8f}),
         {680.5634f, 141.6002f}},
        {"the chair", hitBox({891.49316f, 507.60037f}, 4.f, 4.f), {872.39453f, 542.6004f}},
        {"the first umbrella",
         box("um_use_2qelb.png", {233.7182f, 588.0004f}),
         {171.26747f, 573.6004f}},
        {"the second umbrella",
         box("um_use_1qelb.png", {233.7182f, 588.0004f}),
         {199.21115f, 594.0004f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.target.containsPoint(c.tap)) << c.name;
}

// A tool that works through a box at an offset from the finger is drawn over that point, and
// the closed lid is drawn over the box its tap counts in.
TEST_F(PoolTargetsTest, ToolsAreDrawnWhereTheyWork) {
    struct Tool {
        const char* picture;
        eng::Vec2 anchor;
        float scale;
        eng::Vec2 works;  // from the finger
    };
    const Tool tools[] = {
        {"Leaf_catcher_bottomqelb.png", {0.6f, 0.8f}, 0.6f, {-100.f, 0.f}},
        {"Leaf_catcher_Topqelb.png", {0.6f, 0.8f}, 0.6f, {-100.f, 0.f}},
        {"Brush_useqelb.png", {0.7f, 0.85f}, 1.f, {-100.f, -70.f}},
        {"water_hose_pipeqelb.png", {0.1f, 0.2f}, 1.f, {-70.f, -20.f}},
        {"Spray_bottle_useqelb.png", {0.5f, 0.5f}, 1.f, {-70.f, -30.f}},
    };
    // An arbitrary point, since only offsets from it count: the brush, for one, has to be drawn
    // over (400, 330).
    const eng::Vec2 finger{500.f, 400.f};
    for (const Tool& t : tools) {
        auto s = eng::Sprite::create(t.picture);
        s->setAnchorPoint(t.anchor);
        s->setScale(t.scale);
        s->setPosition(finger);
        EXPECT_TRUE(shell_test::drawnBox(s.get()).containsPoint(finger + t.works)) << t.picture;
    }
    auto lid = eng::Sprite::create("closeqelb.png");
    lid->setPosition({293.85907f, 578.4004f});
    const eng::Rect drawn = shell_test::drawnBox(lid.get());
    // An 80-unit square, from about (258.4, 591.2) to (338.4, 671.2).
    const eng::Rect tap = hitBox({298.36612f, 631.20044f}, 2.f, 2.f);
    // Both rectangles are upright, so two opposite corners inside prove that the whole tap box is
    // inside.
    EXPECT_TRUE(drawn.containsPoint({tap.getMinX(), tap.getMinY()}) &&
                drawn.containsPoint({tap.getMaxX(), tap.getMaxY()}));
}

TEST_F(PoolTargetsTest, GestureBoxesKeepToOneTarget) {
    openPool();
    Swimming_Pool* p = pool();
    // The net's box on a leaf: that leaf alone.
    for (size_t k = 1; k <= 6; ++k) {
        // Comparing with j == k checks both sides at once: the net must reach its own leaf and
        // miss the other five. Leaves, patches, cracks and garbage are all counted from 1.
        const eng::Rect net = hitBox(kLeaf(k), 3.f, 1.f);
        for (size_t j = 1; j <= 6; ++j) {
            EXPECT_EQ(net.intersectsRect(p->leaf[j]->getBoundingBox()), j == k) << k << " " << j;
        }
    }
    // The brush's box on a patch: that patch alone.
    for (size_t i = 1; i <= 4; ++i) {
        const eng::Rect brush = hitBox(p->patchHitBox[i]->getPosition());
        for (size_t j = 1; j <= 4; ++j) {
            EXPECT_EQ(brush.intersectsRect(p->patchHitBox[j]->getBoundingBox()), j == i)
                << i << " " << j;
        }
    }
    // The spray's box on a crack: that crack alone.
    for (size_t i = 1; i <= 2; ++i) {
        const eng::Rect spray = hitBox(p->chairCrack[i]->getPosition());
        for (size_t j = 1; j <= 2; ++j) {
            EXPECT_EQ(spray.intersectsRect(p->chairCrack[j]->getBoundingBox()), j == i);
        }
    }
    // The garbage lies apart, clear of the bin's front where it rests.
    const eng::Rect binFront = box("topqelb.png", {293.85907f, 578.4004f});
    // Starting j at k + 1 tests each pair once, 36 pairs for the nine items.
    for (size_t k = 1; k <= 9; ++k) {
        const eng::Rect item = p->trashItem[k]->getBoundingBox();
        EXPECT_FALSE(item.intersectsRect(binFront)) << k;
        for (size_t j = k + 1; j <= 9; ++j) {
            EXPECT_FALSE(item.intersectsRect(p->trashItem[j]->getBoundingBox())) << k << " " << j;
        }
    }
    // The items wait on screen, clear of the more-games button.
    const eng::Rect moreGames = Coin_Swimming_Pool->MoreGamesButton->getBoundingBox();
    const eng::Rect screenBox{0.f, 0.f, 1024.f, 768.f};
    for (const char* item : {"um_use_1qelb.png", "um_use_2qelb.png"}) {
        // The minimum corner stands for the left and bottom edges, the ones checked against the
        // screen.
        const eng::Rect b = box(item, {233.7182f, 588.0004f});
        EXPECT_FALSE(b.intersectsRect(moreGames)) << item;
        EXPECT_TRUE(screenBox.containsPoint({b.getMinX(), b.getMinY()})) << item;
    }
    for (const char* item :
         {"Orange_juice_panelqelb.png", "Lemon_juice_panelqelb.png", "coconut_drink_useqelb.png",
          "Tube_ring_use_1qelb.png", "Tube_ring_use_2qelb.png", "Tube_ring_use_3qelb.png",
          "Ice_box_useqelb.png"}) {
        // These items are centred 30 units further left than the umbrellas, so one wider than
        // about 407 units would cross the left edge.
        const eng::Rect b = box(item, {203.7182f, 588.0004f});
        EXPECT_FALSE(b.intersectsRect(moreGames)) << item;
        EXPECT_TRUE(screenBox.containsPoint({b.getMinX(), b.getMinY()})) << item;
    }
}

}  // namespace
}  // namespace pool_test
