// The breakfast pictures' sizes keep every gesture on its own target: each item's own point lies
// in its box and in nothing else its step tests, an item at home stays clear of its target, a
// drag from home onto the target's point is accepted, and everything tapped is on screen.
#include "breakfast_support.h"

namespace breakfast_test {
namespace {

class TargetsTest : public BreakfastTest {
  protected:
    void SetUp() override {
        BreakfastTest::SetUp();
        bareEngine();
    }
    static eng::Rect box(const char* picture, eng::Vec2 at, eng::Vec2 anchor = {0.5f, 0.5f},
                         float scale = 1.f) {
        auto s = eng::Sprite::create(picture);
        s->setAnchorPoint(anchor);
        s->setScale(scale);
        s->setPosition(at);
        return s->getBoundingBox();
    }
    // An arrow marker's box is the drop zone of every drag here.
    static eng::Rect marker(eng::Vec2 at) { return box("Arrow_indication.png", at, {0.5f, 0.1f}); }
    static bool onScreen(eng::Vec2 p) {
        return p.x >= 0.f && p.x <= 1024.f && p.y >= 0.f && p.y <= 768.f;
    }
    // A drag item: its home, its box there, and the box it must reach.
    struct Drag {
        const char* what;
        eng::Rect home;
        eng::Vec2 pickAt;
        eng::Rect target;
        eng::Rect atTarget;  // its box with the finger on the target's point
    };
    static void expectDrag(const Drag& d) {
        EXPECT_TRUE(d.home.containsPoint(d.pickAt)) << d.what;
        EXPECT_TRUE(onScreen(d.pickAt)) << d.what;
        EXPECT_FALSE(d.home.intersectsRect(d.target)) << d.what << ": drops at the pick";
        EXPECT_TRUE(d.atTarget.intersectsRect(d.target)) << d.what;
    }
};

TEST_F(TargetsTest, FriedEggScene) {
    const eng::Vec2 panAnchor{0.9f, 0.2f};
    const eng::Vec2 egg{800.4508f, 267.60028f}, eggMarker{305.5774f, 458.40033f};
    const eng::Vec2 pan{493.07043f, 205.20027f}, plate{803.1551f, 244.80023f};
    const eng::Vec2 bread1{278.53513f, 244.80023f}, bread2{256.9013f, 274.80026f};
    const eng::Vec2 spot1{908.6198f, 258.00024f};
    const eng::Vec2 glass{341.6337f, 271.20026f}, spout{759.88745f, 345.6003f};
    const eng::Vec2 underSpout{749.07056f, 298.80026f}, button{838.31f, 408.00034f};
    const Drag drags[] = {
        {"egg", box("VTQ_FV_2_Egg.png", egg), egg, marker(eggMarker),
         box("VTQ_FV_2_Egg.png", eggMarker)},
        {"pan",
         box("VTQ_FV_2_Fry-pan.png", pan, panAnchor),
         {420.f, 230.f},
         marker(plate),
         box("VTQ_FV_2_Fry-pan.png", plate, panAnchor)},
        {"bread 2", box("VTQ_FV_2_Bread.png", bread2), bread2, marker(spot1),
         box("VTQ_FV_2_Bread.png", spot1)},
        {"bread 1", box("VTQ_FV_2_Bread.png", bread1), bread1, marker(spot1),
         box("VTQ_FV_2_Bread.png", spot1)},
        {"glass", box("VTQ_FV_2_Glass_Up-part.png", glass), glass, marker(spout),
         box("VTQ_FV_2_Glass_Up-part.png", spout)},
        {"full glass", box("VTQ_FV_2_Glass_Up-part.png", underSpout), underSpout, marker(glass),
         box("VTQ_FV_2_Glass_Up-part.png", glass)},
    };
    for (const Drag& d : drags) expectDrag(d);
    // The pan holds the egg's place in it; each slice's centre is in its own box only.
    const eng::Rect panBox = box("VTQ_FV_2_Fry-pan.png", pan, panAnchor);
    EXPECT_TRUE(panBox.containsPoint({318.19708f, 394.80032f}));
    EXPECT_FALSE(box("VTQ_FV_2_Bread.png", bread1).containsPoint(bread2));
    EXPECT_FALSE(box("VTQ_FV_2_Bread.png", bread2).containsPoint(bread1));
    // The button is a 60x60 box on screen; the glass under the spout does not reach it.
    const eng::Rect buttonBox = box("CloseNormal.png", button, {0.5f, 0.5f}, 1.5f);
    EXPECT_FLOAT_EQ(buttonBox.size.width, 60.f);
    EXPECT_TRUE(onScreen(button));
    EXPECT_FALSE(box("VTQ_FV_2_Glass_Up-part.png", underSpout).containsPoint(button));
}

}  // namespace
}  // namespace breakfast_test
