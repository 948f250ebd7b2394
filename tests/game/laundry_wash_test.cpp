// The laundry's second half: the doors and boxes, the powders, the wash, the unloading into the
// buckets and the replace with the ironing.
#include <functional>
#include <string>
#include <vector>

#include "laundry_support.h"

namespace laundry_test {
namespace {

constexpr eng::Vec2 kBottleParked{1420.3383f, 163.20026f};
// Written as a move from the parked place, x = 1420.34 - 500 = 920.34, because the tests compare
// with EXPECT_EQ and a float rounded near 1420 may differ in its last digits from a literal
// 920.3383f.
constexpr eng::Vec2 kBottleWaits = kBottleParked + eng::Vec2{-500.f, 0.f};
constexpr eng::Vec2 kColourPile{270.42245f, 447.60037f};
constexpr eng::Vec2 kWhitePile{691.5917f, 446.40036f};
constexpr eng::Vec2 kRedBucket{265.014f, 171.60022f};
constexpr eng::Vec2 kGreenBucket{704.9015f, 171.60022f};
// The unloading hint starts about 36 above the pile, not on the pile's own point.
constexpr eng::Vec2 kRedHintFrom{262.30975f, 483.6004f};
constexpr eng::Vec2 kGreenHintFrom{698.5917f, 483.6004f};

// The laundry can't be entered halfway, so the helpers play it from the start up to the stage a
// test needs. Times are read from the fixture's clock, which moves on with the frames the test
// runs.
class LaundryWashTest : public LaundryTest {
  protected:
    // The laundry over an empty scene with its eight clothes loaded: the first door can be closed.
    void loaded() {
        bareEngine();
        run([] { return eng::Scene::create(); });
        frames(1);
        d.pushScene(&LaundryView::createScene);
        frames(1);
        openMachines();
        loadAll();
        // A failed ASSERT in a helper leaves the helper but not the test that called it, so later
        // failures may just follow from the first one.
        ASSERT_EQ(laundry()->stage, 3);
        ASSERT_EQ(laundry()->touchLock, 0);
    }
    // Loaded, then doors, powders and wash done: the clean clothes can be taken.
    void washed() {
        loaded();
        closeDoorsAndPour();
        wash();
        ASSERT_EQ(laundry()->stage, 19);
        ASSERT_EQ(laundry()->touchLock, 0);
    }
    // Runs until the lock is released; returns the seconds it took.
    double untilUnlocked(double limit = 10.0) {
        // Steps frame by frame, so the result can be up to a frame late. The callers therefore
        // allow 1.5 / 60 = 0.025 seconds. If the lock never opens, the loop ends at the limit and
        // the returned time fails the caller's check.
        const double start = now();
        while (laundry()->touchLock != 0 && now() < start + limit) frames(1);
        return now() - start;
    }
    eng::Vec2 hand() { return at(laundry()->hand_->Hand); }
};

TEST_F(LaundryWashTest, EachTapOfTheSecondHalfUnlocksOnTimeWithTheNextHint) {
    loaded();
    LaundryView* l = laundry();
    const eng::Vec2 far = Hand_Indication::kFarPoint;
    struct Step {
        int stage;
        std::function<eng::Vec2()> target;
        bool tapSound;
        double unlock;   // seconds from the tap
        eng::Vec2 hint;  // where the hand stands then (a drag hint: its start)
    };
    // Takes a pointer to a member and gives a function that reads the sprite's place at the moment
    // of the tap. The place can't be stored in the table, because the button moves between the
    // machines while the steps run.
    auto of = [this](eng::Sprite* LaundryView::*s) {
        return [this, s] { return at(laundry()->*s); };
    };
    // From stage 13 the button starts the colour machine, then the white one, whose tap locks for
    // the 5.0 seconds of the wash. After that it stops the white machine first and the colour
    // machine second, so the hint stays at the white button across stage 14.
    const Step steps[] = {
        {3, of(&LaundryView::colourGateOpen), true, 0.5, {933.8593f, 452.40036f}},
        {4, of(&LaundryView::whiteDoorOpen), true, 0.5, {125.94351f, 552.2004f}},
        {5, of(&LaundryView::colourBoxOpen), true, 0.9, kBottleWaits},
        {8, of(&LaundryView::colourBoxOpen), true, 0.7, {558.61975f, 549.8005f}},
        {9, of(&LaundryView::whiteBoxOpen), true, 1.1, kBottleWaits},
        {12, of(&LaundryView::whiteBoxOpen), true, 0.7, {301.40836f, 590.40045f}},
        {13, of(&LaundryView::machineButton), false, 0.5, {729.5775f, 590.40045f}},
        {14, of(&LaundryView::machineButton), false, 5.0, {729.5775f, 590.40045f}},
        {15, of(&LaundryView::machineButton), true, 0.5, {301.40836f, 590.40045f}},
        {16, of(&LaundryView::machineButton), true, 0.5, {320.56332f, 435.60034f}},
        {17, of(&LaundryView::colourGateClosed), true, 0.5, {560.3381f, 439.20035f}},
        {18, of(&LaundryView::whiteDoorClosed), true, 1.2, kRedHintFrom},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.stage);
        // The pours are drags and have no row. One pour takes stage 6 to 8 or stage 10 to 12, and
        // pourBottle waits 3.1 seconds, just past the 3.0 for which the pour holds the lock.
        if (l->stage == 6 || l->stage == 10) pourBottle();
        ASSERT_EQ(l->stage, s.stage);
        // The count runs on over the whole test, so each step compares with the value just before
        // its tap.
        const int taps = playedCount("tapbutton.mp3");
        tap(s.target());
        EXPECT_EQ(l->stage, s.stage + 1);
        EXPECT_EQ(playedCount("tapbutton.mp3"), taps + (s.tapSound ? 1 : 0));
        // The old hint goes away with the tap, and the next one appears when the lock opens.
        EXPECT_EQ(hand(), far);
        EXPECT_NEAR(untilUnlocked(), s.unlock, 1.5 / 60.0);
        EXPECT_EQ(hand(), s.hint);
    }
    // Hints 6 and 8 lift the hand above the bottle for good.
    EXPECT_EQ(l->hand_->Hand->getGlobalZOrder(), 4.f);
    EXPECT_EQ(l->colourGateClosed->getGlobalZOrder(), 1.f);
    EXPECT_EQ(l->whiteDoorClosed->getGlobalZOrder(), 1.f);
}

TEST_F(LaundryWashTest, BottleDroppedShortGoesStraightBackAndAPourOnTheMarkerRunsItsChain) {
    loaded();
    LaundryView* l = laundry();
    closeDoorsAndOpenColourBox();
    ASSERT_EQ(l->stage, 6);
    EXPECT_EQ(at(l->powderBottle), kBottleWaits);

    down(at(l->powderBottle));
    frames(1);
    EXPECT_EQ(l->stage, 7);
    EXPECT_EQ(marker(l->hand_), (eng::Vec2{155.94351f, 618.0004f}));
    // Far from the marker at (155.9, 618.0), so letting go here is a miss.
    move({500.f, 300.f});
    frames(1);
    EXPECT_EQ(at(l->powderBottle), (eng::Vec2{500.f, 320.f}));
    up({500.f, 300.f});
    const double released = now();
    frames(1);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    // The pick had raised the stage to 7. The miss puts it back to 6, without which the bottle
    // could not be taken again.
    EXPECT_EQ(l->stage, 6);
    EXPECT_EQ(marker(l->hand_), Hand_Indication::kFarPoint);
    // The way back lasts 0.5 seconds, or 30 frames. The frame run after the release starts the
    // move, and 15 more bring it halfway, to about (710.2, 241.6). The bottle covers 14 in x per
    // frame, so a tolerance of 1 would show a single frame's shift.
    frames(15);
    const eng::Vec2 half = at(l->powderBottle);
    EXPECT_NEAR(half.x, (500.f + kBottleWaits.x) / 2.f, 1.f);
    EXPECT_NEAR(half.y, (320.f + kBottleWaits.y) / 2.f, 1.f);
    untilUnlocked();
    EXPECT_NEAR(now() - released, 0.5, 1.5 / 60.0);
    EXPECT_EQ(at(l->powderBottle), kBottleWaits);
    EXPECT_EQ(hand(), kBottleWaits);

    clearRecords();
    down(at(l->powderBottle));
    frames(1);
    // The finger goes 20 below the marker so that the bottle's own point lands on it.
    move(marker(l->hand_) - kBottleAboveFinger);
    frames(1);
    const double dropped = now();
    // The pour begins while the finger is still down: reaching the marker is enough.
    EXPECT_EQ(l->stage, 8);
    EXPECT_EQ(played(), (std::vector<std::string>{"tapbutton.mp3", "bubble_pop.mp3"}));
    EXPECT_EQ(at(l->powderBottle), (eng::Vec2{255.09846f, 682.8004f}));
    up(marker(l->hand_) - kBottleAboveFinger);  // the drop has been taken: nothing
    seconds(0.3);
    EXPECT_EQ(l->powderBottle->getRotation(), -80.f);
    EXPECT_EQ(eng::Audio::instance().effectFile(l->washSoundId), "washing_powder.mp3");
    EXPECT_EQ(eng::Audio::instance().effectState(l->washSoundId), eng::Audio::State::Playing);
    EXPECT_TRUE(l->powderParticle->isActive());
    // Counted from the drop, the bottle is tilted and pouring at 0.3 seconds, sound and powder
    // have ended by 2.3, it is back at its waiting place by 2.5, and it is parked off screen when
    // the lock opens at 3.0.
    seconds(2.0);
    EXPECT_EQ(eng::Audio::instance().effectState(l->washSoundId), eng::Audio::State::None);
    EXPECT_FALSE(l->powderParticle->isActive());
    seconds(0.2);
    EXPECT_EQ(at(l->powderBottle), kBottleWaits);
    EXPECT_EQ(l->powderBottle->getRotation(), 0.f);
    EXPECT_EQ(playedCount("tool_complete.mp3"), 1);  // the box's burst, as the bottle is home
    // The bottle is back but has yet to leave the screen, and until then no tap may count.
    EXPECT_EQ(l->touchLock, 1);
    untilUnlocked();
    EXPECT_NEAR(now() - dropped, 3.0, 1.5 / 60.0);
    EXPECT_EQ(at(l->powderBottle), kBottleParked);
    EXPECT_EQ(hand(), (eng::Vec2{125.94351f, 552.2004f}));

    // The white bottle is the same sprite with the other picture, waiting at the same place.
    tap(at(l->colourBoxOpen));
    // These waits outlast the locks of the two taps, 0.7 seconds for closing the colour box and
    // 1.1 for opening the white one.
    seconds(0.7);
    tap(at(l->whiteBoxOpen));
    EXPECT_EQ(l->powderBottle->pictureName(), "VTQ_Laundry_W_Powder_White_bottle.png");
    EXPECT_EQ(at(l->powderParticle), (eng::Vec2{600.3381f, 702.0005f}));
    seconds(1.2);
    EXPECT_EQ(at(l->powderBottle), kBottleWaits);
    down(at(l->powderBottle));
    frames(1);
    EXPECT_EQ(marker(l->hand_), (eng::Vec2{583.2113f, 616.8004f}));
}

TEST_F(LaundryWashTest, NoTapIsTakenDuringTheWashAndTheMachinesStopInTurn) {
    loaded();
    closeDoorsAndPour();
    LaundryView* l = laundry();
    tap(at(l->machineButton));
    EXPECT_EQ(eng::Audio::instance().effectFile(l->washSoundId), "washing-machine-3.mp3");
    // The id is kept because the view uses the same field for the powder's sound and the wash
    // sound; the checks below must follow this one sound.
    const unsigned washSound = l->washSoundId;
    seconds(0.5);
    tap(at(l->machineButton));
    const double started = now();
    ASSERT_EQ(l->stage, 15);
    // Nine rounds of half a second come to 4.5 seconds, still inside the wash of 5.0. The taps go
    // to the button and to a door, and neither may move the stage.
    for (int k = 0; k < 9; ++k) {
        seconds(0.5);
        tap(at(l->machineButton));
        tap(at(l->colourGateClosed));
        EXPECT_EQ(l->stage, 15);
    }
    EXPECT_EQ(l->touchLock, 1);
    // The clean pictures come with the end of the wash, not gradually during it.
    EXPECT_EQ(l->washCloth[1]->pictureName(), "VTQ_Laundry_Dirty_Cloth_use_1.png");
    untilUnlocked();
    EXPECT_NEAR(now() - started, 5.0, 1.5 / 60.0);
    EXPECT_EQ(eng::Audio::instance().effectState(washSound), eng::Audio::State::None);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(l->washCloth[i]->pictureName(),
                  "VTQ_Laundry_Clean_Cloth_use_N" + std::to_string(i) + ".png");
    }
    // Both keep turning until stopped; the white one stops first.
    EXPECT_GT(l->colourFan->getNumberOfRunningActions(), 0);
    EXPECT_GT(l->whiteMachine->getNumberOfRunningActions(), 0);
    tap(at(l->machineButton));
    // The even cloths turn with the white machine. Stopping must also set the angle back to 0, or
    // they would stay tilted in the pile.
    for (eng::Sprite* s : {l->whiteFan, l->washCloth[2], l->washCloth[8]}) {
        EXPECT_EQ(s->getNumberOfRunningActions(), 0);
        EXPECT_EQ(s->getRotation(), 0.f);
    }
    // Only the unlock's delay, started after the stop, runs on the stopped machine.
    EXPECT_EQ(l->whiteMachine->getNumberOfRunningActions(), 1);
    EXPECT_EQ(l->whiteMachine->getRotation(), 0.f);
    EXPECT_GT(l->colourFan->getNumberOfRunningActions(), 0);
    EXPECT_GT(l->washCloth[1]->getNumberOfRunningActions(), 0);
    // The unlock waits on the stopped machine: it is started after the stop.
    EXPECT_NEAR(untilUnlocked(), 0.5, 1.5 / 60.0);
    tap(at(l->machineButton));
    EXPECT_EQ(l->stage, 17);
    for (eng::Sprite* s : {l->colourFan, l->washCloth[1], l->washCloth[7]}) {
        EXPECT_EQ(s->getRotation(), 0.f);
    }
    // The wash sound had ended with the wash; it is stopped once more.
    int stops = 0;
    // The first stop comes at the end of the wash, the second when the colour machine is stopped.
    // Matching the id leaves out the stops of other sounds.
    for (const auto& c : eng::Audio::instance().calls()) {
        stops += c.op == "stop" && c.id == washSound ? 1 : 0;
    }
    EXPECT_EQ(stops, 2);
    EXPECT_NEAR(untilUnlocked(), 0.5, 1.5 / 60.0);
    EXPECT_EQ(l->colourMachine->getRotation(), 0.f);
}

TEST_F(LaundryWashTest, TapThatStopsTheColourMachineAlsoOpensItsDoorWhenBothLieThere) {
    loaded();
    closeDoorsAndPour();
    LaundryView* l = laundry();
    // Starts both machines: 0.5 seconds frees the button for the second tap, and 5.0 lets the wash
    // finish.
    for (int k = 0; k < 2; ++k) {
        tap(at(l->machineButton));
        seconds(k == 0 ? 0.5 : 5.0);
    }
    tap(at(l->machineButton));
    seconds(0.5);
    ASSERT_EQ(l->stage, 16);
    const eng::Vec2 door = at(l->colourGateClosed);
    // Forces an overlap that the scene's own layout does not have, to show how one touch is
    // handled: it stops the machine, which makes the stage 17, and then meets the door test for
    // stage 17 and moves on to 18.
    l->machineButton->setPosition(door);
    tap(door);
    EXPECT_EQ(l->stage, 18);
    EXPECT_TRUE(l->colourGateOpen->isVisible());
    EXPECT_FALSE(l->colourGateClosed->isVisible());
}

TEST_F(LaundryWashTest, UnloadingTakesTheLowestNumberedCleanClothAndAFailedDropRestoresItsPlace) {
    washed();
    LaundryView* l = laundry();
    // The odd pile: the one drawn on top was loaded last.
    int top = 1;
    for (int i = 3; i <= 7; i += 2) {
        if (l->washCloth[i]->getLocalZOrder() > l->washCloth[top]->getLocalZOrder()) top = i;
    }
    // Makes sure the case is a real one: if cloth 1 lay on top, picking by number and picking the
    // topmost cloth would give the same result.
    EXPECT_NE(top, 1);
    const int savedZ = l->washCloth[1]->getLocalZOrder();

    down(kColourPile);
    frames(1);
    EXPECT_EQ(l->pickedCloth, 1);
    // The tag tells where a clean cloth is: 0 in its pile, 1 in the hand, 2 in its bucket. A pick
    // passes over cloths tagged 2.
    EXPECT_EQ(l->washCloth[1]->getTag(), 1);
    EXPECT_EQ(marker(l->hand_), (eng::Vec2{265.014f, 201.60022f}));
    move({500.f, 300.f});
    frames(1);
    // A carried cloth is drawn above the others. Its old order is kept during the drag and must
    // come back after a miss, or the pile would be drawn in a different order.
    EXPECT_EQ(l->washCloth[1]->getLocalZOrder(), 14);
    up({500.f, 300.f});
    frames(1);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    EXPECT_EQ(l->washCloth[1]->getTag(), 0);
    EXPECT_NEAR(untilUnlocked(), 0.5, 1.5 / 60.0);
    EXPECT_EQ(at(l->washCloth[1]), kColourPile);
    EXPECT_EQ(l->washCloth[1]->getLocalZOrder(), savedZ);
    EXPECT_EQ(hand(), kRedHintFrom);

    unloadCloth(1);
    EXPECT_EQ(l->washCloth[1]->getTag(), 2);
    EXPECT_EQ(at(l->washCloth[1]), kRedBucket);
    EXPECT_EQ(l->washCloth[1]->getLocalZOrder(), 2);  // between the bucket's two parts
    EXPECT_EQ(l->redBucketCount, 1);
    // The counter that served the loading starts again for the unloading, so the first cloth in a
    // bucket makes it 1.
    EXPECT_EQ(l->loadedCount, 1);
    EXPECT_NEAR(untilUnlocked(), 0.5, 1.5 / 60.0);
    down(kColourPile);
    frames(1);
    // Cloth 1 is in its bucket and cloth 2 lies in the other pile, so 3 is the lowest number left
    // here.
    EXPECT_EQ(l->pickedCloth, 3);
}

TEST_F(LaundryWashTest, HintTenPointsAtTheGreenBucketOnceFourAreInTheRed) {
    washed();
    LaundryView* l = laundry();
    struct Drop {
        int cloth;
        int red;
        eng::Vec2 hintFrom;
    };
    // Cloth 2 goes first to show that an even cloth leaves the red count at 0. The odd ones follow
    // in rising order, as a touch on their pile would give them, and the fourth, cloth 7, turns
    // the hint to the green pile. Cloth 4 then leaves the count at 4.
    const Drop drops[] = {{2, 0, kRedHintFrom}, {1, 1, kRedHintFrom},   {3, 2, kRedHintFrom},
                          {5, 3, kRedHintFrom}, {7, 4, kGreenHintFrom}, {4, 4, kGreenHintFrom}};
    for (const Drop& drop : drops) {
        SCOPED_TRACE(drop.cloth);
        unloadCloth(drop.cloth);
        EXPECT_EQ(at(l->washCloth[drop.cloth]), drop.cloth % 2 == 1 ? kRedBucket : kGreenBucket);
        EXPECT_EQ(l->redBucketCount, drop.red);
        // The lock lasts 0.5 seconds after a drop, so the next hint has just begun to move. That
        // is why the place is checked to within 10 and not exactly.
        seconds(0.5);
        // The hand has just set off from the hint's start.
        EXPECT_NEAR(hand().x, drop.hintFrom.x, 10.f);
        EXPECT_NEAR(hand().y, drop.hintFrom.y, 10.f);
    }
}

TEST_F(LaundryWashTest, IroningReplacesTheLaundryTwoSecondsAfterTheEighthDrop) {
    washed();
    LaundryView* l = laundry();
    for (int i = 1; i <= 7; ++i) {
        unloadCloth(i);
        seconds(0.5);
    }
    // Clears what the earlier steps recorded, so that the sound and the scene change found below
    // belong to the last drop.
    clearRecords();
    unloadCloth(8);
    const double dropped = now();
    EXPECT_EQ(l->stage, 20);
    // The eighth cloth sets the counter back to 0, so the finished unloading shows in the stage
    // and not in the count.
    EXPECT_EQ(l->loadedCount, 0);
    while (playedCount("Entry_SFX_1.mp3") == 0 && now() < dropped + 5.0) frames(1);
    EXPECT_NEAR(now() - dropped, 1.2, 1.5 / 60.0);
    // This is 1.6 seconds after the drop, between the sound at 1.2 and the new scene at 2.0. The
    // red bucket has moved 700 to the left by then: 265.014 - 700 = -434.986.
    seconds(0.4);
    // The clothes leave inside their buckets.
    EXPECT_EQ(at(l->redBucketBottom), (eng::Vec2{-434.986f, 171.60022f}));
    EXPECT_EQ(at(l->washCloth[1]), at(l->redBucketBottom));
    EXPECT_EQ(at(l->washCloth[2]), at(l->greenBucketBottom));
    EXPECT_EQ(l->touchLock, 0);  // ToolOut(3) released it; no step waits for a tap any more
    while (screen() == "LaundryView" && now() < dropped + 5.0) frames(1);
    EXPECT_NEAR(now() - dropped, 2.0, 1.5 / 60.0);
    EXPECT_EQ(screen(), "IronView");
    // A replace changes the top scene alone. The scene below stays, so the ironing can later pop
    // back to it.
    EXPECT_EQ(d.sceneDepth(), 2u);
    EXPECT_EQ(changes, (std::vector<std::string>{"replace IronView 2"}));
}

}  // namespace
}  // namespace laundry_test
