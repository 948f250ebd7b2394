// The breakfast pictures' sizes keep every gesture on its own target: each item's own point lies
// in its box and in nothing else its step tests, an item at home stays clear of its target, a
// drag from home onto the target's point is accepted, and everything tapped is on screen.
#include "breakfast_support.h"
#include "engine/assets.h"

namespace breakfast_test {
namespace {

class BreakfastTargetsTest : public BreakfastTest {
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

TEST_F(BreakfastTargetsTest, FriedEggScene) {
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
    // The pan holds the egg's place in it. The egg covers the place its hint starts from, on the
    // plate beside it; slice 2, the one to take first, lies over slice 1's middle, where the
    // bread's hint starts.
    const eng::Rect panBox = box("VTQ_FV_2_Fry-pan.png", pan, panAnchor);
    EXPECT_TRUE(panBox.containsPoint({318.19708f, 394.80032f}));
    EXPECT_TRUE(box("VTQ_FV_2_Egg.png", egg).containsPoint({754.47894f, 254.40022f}));
    EXPECT_TRUE(box("VTQ_FV_2_Bread.png", bread2).containsPoint(bread1));
    // The button is a 60x60 box on screen; the glass under the spout does not reach it.
    const eng::Rect buttonBox = box("CloseNormal.png", button, {0.5f, 0.5f}, 1.5f);
    EXPECT_FLOAT_EQ(buttonBox.size.width, 60.f);
    EXPECT_TRUE(onScreen(button));
    EXPECT_FALSE(box("VTQ_FV_2_Glass_Up-part.png", underSpout).containsPoint(button));
}

TEST_F(BreakfastTargetsTest, ToastScene) {
    const eng::Vec2 bread1{759.88745f, 250.40022f}, bread2{788.73254f, 280.80023f};
    const eng::Vec2 inToaster1{265.014f, 313.20026f}, inToaster2{264.11258f, 366.0003f};
    const eng::Vec2 marker1{264.11258f, 382.80032f}, marker2{262.30975f, 446.40036f};
    const eng::Vec2 plateA{764.3944f, 248.40022f}, plateB{260.50696f, 248.40022f};
    const char* bread = "VTQ_FV_1_Bread-.png";
    const char* toast = "VTQ_FV_1_Tost-Bread.png";
    const Drag drags[] = {
        {"bread 2", box(bread, bread2), bread2, marker(marker2), box(bread, marker2)},
        {"bread 1", box(bread, bread1), bread1, marker(marker1), box(bread, marker1)},
        {"toast 1 out", box(toast, inToaster1), inToaster1, marker(plateA), box(toast, plateA)},
        {"toast 2 out", box(toast, inToaster2), inToaster2, marker(plateA), box(toast, plateA)},
    };
    for (const Drag& d : drags) expectDrag(d);
    // The kettle pours by its spout, a box 196 right of and 120 above the finger, which its drawn
    // part covers; with its drawn middle on its marker the spout meets the small target over the
    // cup, and from home it does not.
    const eng::Vec2 kettleHome{339.83096f, 339.6003f}, spout{196.f, 120.f};
    const eng::Rect kettle = box("VTQ_FV_1_Kettle.png", kettleHome);
    const auto painted = eng::Assets::manifestPainted("VTQ_FV_1_Kettle.png");
    ASSERT_TRUE(painted.has_value());
    const eng::Rect drawn{kettle.getMinX() + painted->getMinX(),
                          kettle.getMaxY() - painted->getMaxY(), painted->size.width,
                          painted->size.height};
    EXPECT_TRUE(drawn.containsPoint(kettleHome + spout));
    EXPECT_TRUE(drawn.containsPoint({364.16898f, 282.00027f}));  // where its hint starts
    const eng::Vec2 drawnMiddle{drawn.getMidX() - kettleHome.x, drawn.getMidY() - kettleHome.y};
    const eng::Rect overCup{777.0142f, 372.40027f, 5.f, 5.f};
    const eng::Vec2 marker{697.f, 306.f};
    auto spoutBox = [spout](eng::Vec2 finger) {
        return box("CloseNormal.png", finger + spout, {0.5f, 0.5f}, 1.5f);
    };
    EXPECT_TRUE(spoutBox(marker - drawnMiddle).intersectsRect(overCup));
    EXPECT_FALSE(spoutBox(kettleHome).intersectsRect(overCup));
    // One size for bread and toast; each slice's centre lies in its own box only, on plate A and
    // in the toaster (the toasts bob up to 10 above their place).
    EXPECT_EQ(box(bread, bread1).size, box(toast, bread1).size);
    EXPECT_FALSE(box(bread, bread1).containsPoint(bread2));
    EXPECT_FALSE(box(bread, bread2).containsPoint(bread1));
    EXPECT_FALSE(box(toast, inToaster1 + eng::Vec2{0.f, 10.f}).containsPoint(inToaster2));
    EXPECT_FALSE(box(toast, inToaster2).containsPoint(inToaster1 + eng::Vec2{0.f, 10.f}));
    // The top toast centred on plate B covers the plate's top-right corner.
    const eng::Rect plate = box("VTQ_FV_1_Plate.png", plateB);
    const eng::Rect corner{plate.getMaxX(), plate.getMaxY(), 2.f, 2.f};
    EXPECT_TRUE(box(toast, plateB).intersectsRect(corner));
    EXPECT_FALSE(box(toast, bread1).intersectsRect(corner));
    // The leaf centred 40 above plate B reaches its target, and not from its place on plate C.
    const eng::Rect leafTarget{252.39424f, 288.00027f, 3.f, 3.f};
    EXPECT_TRUE(
        box("VTQ_FV_1_Green-Leaft.png", plateB + eng::Vec2{0.f, 40.f}).intersectsRect(leafTarget));
    EXPECT_FALSE(box("VTQ_FV_1_Green-Leaft.png", plateA).intersectsRect(leafTarget));
    // The tomato slots at 0.85 do not overlap; each slice's home is in its own box only.
    const eng::Vec2 slots[] = {{290.25342f, 316.80026f},
                               {293.85907f, 229.20027f},
                               {228.05623f, 315.60028f},
                               {233.46468f, 236.4002f}};
    const eng::Vec2 slices[] = {{708.5071f, 289.20026f},
                                {834.70435f, 291.60028f},
                                {710.31f, 229.20027f},
                                {811.2677f, 219.60025f}};
    for (int a = 0; a < 4; ++a) {
        EXPECT_TRUE(onScreen(slices[a]));
        EXPECT_FALSE(
            box("VTQ_FV_1_Tomato.png", slices[a])
                .intersectsRect(box("VTQ_FV_1_Tomato.png", slots[0], {0.5f, 0.5f}, 0.85f)));
        for (int b = 0; b < 4; ++b) {
            if (a == b) continue;
            EXPECT_FALSE(
                box("VTQ_FV_1_Tomato.png", slots[a], {0.5f, 0.5f}, 0.85f)
                    .intersectsRect(box("VTQ_FV_1_Tomato.png", slots[b], {0.5f, 0.5f}, 0.85f)))
                << a << b;
            EXPECT_FALSE(box("VTQ_FV_1_Tomato.png", slices[b]).containsPoint(slices[a])) << a << b;
        }
    }
}

TEST_F(BreakfastTargetsTest, PancakeScene) {
    const eng::Vec2 panAnchor{0.9f, 0.2f};
    const eng::Vec2 bowl{798.64795f, 254.40022f}, panMarker{305.5774f, 458.40033f};
    const eng::Vec2 pan{493.07043f, 205.20027f}, plate{803.1551f, 244.80023f};
    const eng::Vec2 bottle{283.94357f, 284.4003f}, jug{805.85925f, 300.0003f};
    const eng::Vec2 glassMarker{341.63373f, 331.20026f};
    const Drag drags[] = {
        {"bowl", box("VTQ_FV_3_01Bowl.png", bowl), bowl, marker(panMarker),
         box("VTQ_FV_3_01Bowl.png", panMarker)},
        {"pan",
         box("VTQ_FV_3_Fry-pan.png", pan, panAnchor),
         {420.f, 230.f},
         marker(plate),
         box("VTQ_FV_3_Fry-pan.png", plate, panAnchor)},
        {"bottle", box("VTQ_FV_3__Chocolate-Syrup.png", bottle), bottle, marker(plate),
         box("VTQ_FV_3__Chocolate-Syrup.png", plate)},
        {"jug", box("VTQ_FV_3_Jug_01.png", jug), jug, marker(glassMarker),
         box("VTQ_FV_3_Jug_01.png", glassMarker)},
    };
    for (const Drag& d : drags) expectDrag(d);
    EXPECT_EQ(box("VTQ_FV_3_01Bowl.png", bowl).size, box("VTQ_FV_3_02Bowl.png", bowl).size);
    // The pan's box holds its batter (a child at (155.9, 151.2) in the pan's own coordinates)
    // and its anchor point.
    const eng::Rect panBox = box("VTQ_FV_3_Fry-pan.png", pan, panAnchor);
    EXPECT_TRUE(panBox.containsPoint(pan));
    EXPECT_TRUE(
        panBox.containsPoint({panBox.getMinX() + 155.94351f, panBox.getMinY() + 151.20026f}));
}

TEST_F(BreakfastTargetsTest, HubBubbles) {
    const eng::Vec2 bottom{0.5f, 0.f};
    const eng::Rect bubble1 = box("RCVL_Think_Popup.png", {493.07043f, 498.00037f}, bottom);
    const eng::Rect bubble2 = box("RCVL_Think_Popup.png", {816.6762f, 516.00037f}, bottom);
    EXPECT_FALSE(bubble1.intersectsRect(bubble2));  // no touch falls in both
    for (const eng::Rect& b : {bubble1, bubble2}) {
        EXPECT_TRUE(onScreen(b.origin)) << b.origin.x;
        EXPECT_TRUE(onScreen({b.getMaxX(), b.getMaxY()})) << b.origin.x;
    }
    // The tap hint pulses inside the bubble it points at.
    EXPECT_TRUE(bubble1.containsPoint({493.07043f, 558.00037f}));
    EXPECT_TRUE(bubble2.containsPoint({816.6762f, 576.00037f}));
    // A bubble of scale 0 has no box to tap.
    EXPECT_TRUE(box("RCVL_Think_Popup.png", {493.07043f, 498.00037f}, bottom, 0.f).isEmpty());
}

}  // namespace
}  // namespace breakfast_test
