// The camp fire: the party it shows, the raking count, the fire ring, the lighting, the pegs, the
// marshmallows and feeding, the failed drags, and the end into the package selection.
#include <algorithm>

#include "campfire_support.h"
#include "engine/particles.h"
#include "game/campfire/CampFireLayout.h"
#include "game/room/RoomCleaningView.h"
#include "game/shell/Loading_AD.h"

namespace campfire_test {
namespace {

// Drives the camp fire screen by simulated touches and stepped time, then reads back its stage,
// locks, sprites and recorded sounds. A typical test opens a party of a given kind, lets playUntil
// bring the screen to a waiting stage, makes one gesture and waits out the timeline that follows.
// The stage number is the thread through it: a failed drag falls back to the waiting stage, while
// a first successful drop reads two higher, as in 3 to 5, 20 to 22 or 31 to 33. Tests that open
// the screen more than once reset the director in between, so a view pointer from an earlier round
// must not be kept.
TEST_F(CampFireTest, ThePartyShowsItsOwnGuestsAndMouths) {
    struct Guest {
        const char* stem;
        float scale;
        eng::Vec2 start;
        int z;
    };
    struct Case {
        int kind, lead, coupleVar;
        Guest guests[3];  // lead (stem null: none), partner or girl, boy
        eng::Vec2 mouth1, mouth2;
    };
    // These start points lie to the right of the 1024 unit wide design area, so guests begin off
    // screen and walk in.
    const eng::Vec2 low{1239.9437f, 148.40022f}, high{1180.4507f, 691.2004f};
    const eng::Vec2 boyTwo{1239.9437f, 166.40027f};
    // An empty guest entry has a null stem and demands that the view's slot stays null. Kind 1
    // fills slot 1, kind 2 slots 1 and 2, and kind 3 slots 2 and 3, so a family has no lead. A
    // single's second mouth is expected at the origin. For a couple with lead 1, coupleVar picks
    // the partner: 2 gives the woman, 0 the girl.
    const Case cases[] = {
        {1, 1, 0, {{"boy", 0.3f, low, 5}, {}, {}}, {530.f, 516.f}, {}},
        {1, 2, 0, {{"girl", 1.f, low, 5}, {}, {}}, {539.f, 468.f}, {}},
        {1, 3, 0, {{"women", 0.3f, high, 5}, {}, {}}, {532.f, 546.f}, {}},
        {1, 6, 0, {{"old_woman", 0.3f, high, 5}, {}, {}}, {529.f, 553.f}, {}},
        {2,
         1,
         2,
         {{"boy", 0.3f, low, 5}, {"women", 0.3f, high, 4}, {}},
         {530.f, 517.f},
         {739.f, 402.f}},
        {2,
         1,
         0,
         {{"boy", 0.3f, low, 5}, {"girl", 0.8f, low, 4}, {}},
         {530.f, 517.f},
         {739.f, 402.f}},
        {2,
         2,
         0,
         {{"old_man", 0.3f, low, 5}, {"old_woman", 0.3f, high, 4}, {}},
         {521.f, 517.f},
         {727.f, 553.f}},
        {3,
         1,
         1,
         {{}, {"girl", 0.8f, low, 5}, {"boy_2", 0.8f, boyTwo, 5}},
         {640.f, 403.f},
         {742.f, 404.f}},
        {3,
         2,
         0,
         {{}, {"girl", 0.8f, low, 5}, {"boy_2", 0.8f, boyTwo, 5}},
         {640.f, 403.f},
         {742.f, 404.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.lead << "/" << c.coupleVar);
        d.reset();
        CampFireView* v = open(c.kind, c.lead, c.coupleVar);
        // The lead is checked before the two create calls below, because it has to exist as soon
        // as the screen opens.
        if (c.guests[0].stem) {
            ASSERT_NE(v->guest[1], nullptr);
            EXPECT_EQ(v->guest[1]->getAnimation(), "walk");  // walking on the spot until called
        } else {
            EXPECT_EQ(v->guest[1], nullptr);
        }
        // Both creators run for each kind of party, without playing up to the third peg. The null
        // checks that follow therefore also prove that a single's party gains nobody from either
        // call.
        v->CoupleCreate();
        v->FamilyCreate();
        for (int g = 1; g <= 3; ++g) {
            // The view numbers its guests from 1, the case table from 0.
            const Guest& want = c.guests[g - 1];
            if (!want.stem) {
                EXPECT_EQ(v->guest[g], nullptr) << g;
                continue;
            }
            ASSERT_NE(v->guest[g], nullptr) << g;
            EXPECT_EQ(v->guest[g]->characterName(), want.stem) << g;
            EXPECT_FLOAT_EQ(v->guest[g]->getScale(), want.scale) << g;
            EXPECT_EQ(v->guest[g]->getPosition(), want.start) << g;
            EXPECT_EQ(v->guest[g]->getLocalZOrder(), want.z) << g;
        }
        EXPECT_EQ(v->mouthBox[1]->getPosition(), c.mouth1);
        EXPECT_EQ(v->mouthBox[2]->getPosition(), c.mouth2);
        EXPECT_EQ(CoupleVar, c.coupleVar);  // read, never drawn
    }
}

// The rake's way starts where the rake comes to rest in the panel, and the rake and the hammer
// are drawn over the points they work at.
TEST_F(CampFireTest, TheRakesWayStartsOnTheRakeAndToolsAreDrawnWhereTheyWork) {
    CampFireView* v = open();
    // The hand's position must be read straight after opening. Once the panel has slid in, 1.1 s
    // later, the tool has to rest on that same point.
    const eng::Vec2 start = at(v->hand_->Hand);
    seconds(1.1);
    EXPECT_EQ(start, at(v->panelTool[1]));
    EXPECT_TRUE(shell_test::drawnBox(v->panelTool[1]).containsPoint(start));

    struct Tool {
        const char* picture;
        eng::Vec2 anchor;
        eng::Vec2 works;  // from the finger
    };
    const Tool tools[] = {
        {"CFrake_use.png", {0.5f, 0.5f}, {-60.f, -110.f}},
        {"CF2_tent_0000_hamer.png", {0.3f, 0.1f}, {95.f, 30.f}},
    };
    // The finger may be anywhere, since the offsets alone matter. The rake must cover (440, 290)
    // and the hammer (595, 430).
    const eng::Vec2 finger{500.f, 400.f};
    for (const Tool& t : tools) {
        auto s = eng::Sprite::create(t.picture);
        // The anchor decides which part of the picture lies under the finger, so it has to be set
        // before the drawn box is measured.
        s->setAnchorPoint(t.anchor);
        s->setPosition(finger);
        EXPECT_TRUE(shell_test::drawnBox(s.get()).containsPoint(finger + t.works)) << t.picture;
    }
}

TEST_F(CampFireTest, RakingEndsOnThe245thEffectiveMoveOverAnyNumberOfPicks) {
    CampFireView* v = open();
    // The rake is taken while the panel still slides in.
    seconds(0.3);
    rake(100);
    EXPECT_EQ(v->stage, 0);
    // The ground gains one step of opacity per effective move, and letting go early keeps what was
    // reached: 100 moves leave 100, and the next pick goes on from there.
    EXPECT_EQ(v->ground->getOpacity(), 100);
    EXPECT_EQ(played().back(), "return_tool.mp3");
    seconds(1.0);

    // Moves whose tip is off the ground change nothing and wake no rake sound.
    down(at(v->panelTool[1]));
    frames(1);
    // Clearing after the pick-up leaves just the sounds of the off-ground move to be searched for
    // a resume.
    clearRecords();
    move({900.f, 700.f});
    frames(1);
    EXPECT_EQ(v->ground->getOpacity(), 100);
    for (const auto& call : eng::Audio::instance().calls()) EXPECT_NE(call.op, "resume");
    for (int i = 0; i < 144; ++i) {
        // The finger shifts by one unit on each second move so that successive moves differ. The
        // last pass, i = 143, ends on the shifted point, so the plain move after the loop is a new
        // position too.
        move(rakeFinger() + eng::Vec2{static_cast<float>(i % 2), 0.f});
        frames(1);
    }
    EXPECT_EQ(v->stage, 1);
    // 100 moves from the first pick and 144 from this one make 244 with the rake still in use.
    // Move 245 finishes the step, and the opacity jumps to 255 instead of reading 245.
    EXPECT_EQ(v->ground->getOpacity(), 244);
    move(rakeFinger());
    frames(1);
    EXPECT_EQ(v->stage, 2);
    EXPECT_EQ(v->ground->getOpacity(), 255);
    // Lifting the finger after the work is done must not count as a failed drag, which would take
    // the stage back to 0.
    up(rakeFinger());
    frames(1);
    EXPECT_EQ(v->stage, 2);
    seconds(0.6);
    EXPECT_EQ(v->panelTool[2]->getOpacity(), campfire::kItsTurn);
    EXPECT_EQ(v->panelTool[1]->getOpacity(), campfire::kNotItsTurn);
    EXPECT_EQ(v->touchLock, 0);
}

TEST_F(CampFireTest, ARingStoneFitsOnlyItsOwnPlaceAndOneTapPicksTheLowestNumber) {
    CampFireView* v = open();
    playUntil(3);
    // Stones 2 and 3 overlap where stone 3 stands: the tap takes 2. Over places 5 and 6 but not
    // its own it does not fit.
    dragPath(at(v->ringStone[3]), {{600.f, 38.f}});
    EXPECT_EQ(v->pickedRingStone, 2);
    EXPECT_EQ(v->stage, 3);
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(v->stoneSlot[k]->isVisible()) << k;
    // Stone 3 lay under the finger as well, but it was never picked and must look untouched.
    EXPECT_EQ(v->ringStone[3]->getOpacity(), 255);
    // The stone flies home with touches locked, so the next drag has to wait this out.
    seconds(0.7);
    EXPECT_EQ(v->ringStone[2]->getOpacity(), 255);
    dragPath(at(v->ringStone[1]), {at(v->stoneSlot[1])});
    EXPECT_EQ(v->stage, 5);
    EXPECT_FALSE(v->ringStone[1]->isVisible());
    EXPECT_TRUE(v->stoneSlot[1]->isVisible());
    EXPECT_EQ(v->groupCount, 1);
}

TEST_F(CampFireTest, TheSecondFireStoneLightsTheFireOnItsTimeline) {
    CampFireView* v = open();
    playUntil(9);
    // Stone 2 goes first here, so the fire does not depend on the stones being placed in the order
    // of their numbers.
    dragTo(v->fireStone[2], at(v->ground));
    seconds(0.7);
    clearRecords();
    dragTo(v->fireStone[1], at(v->ground));  // the drop's frame is the second of three
    EXPECT_EQ(v->stage, 12);
    EXPECT_EQ(playedCount("fire_rubbing_with_sparks1.mp3"), 5);
    EXPECT_TRUE(v->sparkParticle->isVisible());
    // The waits add up from the drop, plus the frame of the lift: nothing burns at 1.9 s, the
    // particles show by 2.0 s, the fire sprite is full by 3.05 s, touches are still locked at 4.0
    // s and free by 4.15 s. Changing one wait shifts the checks after it.
    seconds(1.9);
    EXPECT_EQ(v->fireSprite->getOpacity(), 0);
    EXPECT_FALSE(v->fireParticle->isVisible());
    seconds(0.1);
    EXPECT_TRUE(v->fireParticle->isVisible());
    seconds(1.05);
    EXPECT_EQ(v->fireSprite->getOpacity(), 255);
    EXPECT_EQ(playedCount("fire_burning.mp3"), 1);
    // The view keeps the handle of the burning loop in toolSoundId. The test of the day's end
    // relies on this to find the same loop after the screen has gone.
    EXPECT_EQ(eng::Audio::instance().effectFile(v->toolSoundId), "fire_burning.mp3");
    EXPECT_FALSE(v->fireStone[1]->isVisible());
    EXPECT_EQ(v->panelTool[3]->getOpacity(), campfire::kItsTurn);
    EXPECT_EQ(v->panelTool[2]->getOpacity(), campfire::kNotItsTurn);
    seconds(0.95);
    EXPECT_EQ(v->touchLock, 1);
    seconds(0.15);
    EXPECT_EQ(v->touchLock, 0);
}

TEST_F(CampFireTest, PegsGoInAnyOrderOnceEachAndTheGuestsComeAfterTheThird) {
    CampFireView* v = open(2, 1, 3);
    playUntil(14);
    ASSERT_EQ(v->stage, 14);
    hammerPeg(3);
    // An opacity of 254 looks the same as full to the eye but tells the test that this peg has
    // been hit.
    EXPECT_EQ(v->tentPeg[3]->getOpacity(), 254);
    EXPECT_TRUE(v->hammer->isFlippedX());
    // Peg 3 again: it is not hit twice.
    dragTo(v->panelTool[4], at(v->tentPeg[3]) - eng::Vec2{95.f, 30.f});
    EXPECT_EQ(v->groupCount, 1);
    EXPECT_EQ(v->stage, 14);
    // The missed hammer is on its way home and touches are locked until it arrives.
    seconds(0.7);
    hammerPeg(1);
    // Two pegs are not enough to call the partner.
    EXPECT_EQ(v->guest[2], nullptr);
    const float leadStart = v->guest[1]->getPositionX();
    // The hammer strikes 95 right of and 30 above the finger, so the finger aims that much left of
    // and below the peg.
    dragTo(v->panelTool[4], at(v->tentPeg[2]) - eng::Vec2{95.f, 30.f});
    EXPECT_EQ(v->stage, 17);
    EXPECT_EQ(v->tentPeg[2]->pictureName(), "CF2_0000_1.png");
    seconds(1.3);
    EXPECT_EQ(v->tentPeg[2]->pictureName(), "CF2_0000_3.png");
    ASSERT_NE(v->guest[2], nullptr);  // the partner, 1 s after the third peg
    EXPECT_EQ(v->guest[2]->characterName(), "women_2");
    seconds(2.5);
    // The lead's walk covers 700 units to the left. The tolerance absorbs rounding from the many
    // small steps.
    EXPECT_NEAR(v->guest[1]->getPositionX(), leadStart - 700.f, 0.01f);
    EXPECT_EQ(v->guest[1]->getAnimation(), "normal");
}

TEST_F(CampFireTest, AMarshmallowDroppedDuringItsMarkersDelayGoesOnTheStick) {
    CampFireView* v = open();
    playUntil(20);
    down(at(v->marshmallow[2]));
    frames(1);
    move(onStick(2));  // the marker is not shown yet, its box is there
    frames(1);
    EXPECT_FALSE(v->hand_->Arrow2[2]->isVisible());
    // The move itself places the marshmallow, before the finger is lifted. The lift below must
    // then leave the stage alone and not send it home.
    EXPECT_EQ(v->stage, 22);
    EXPECT_EQ(v->marshmallow[2]->getOpacity(), 253);
    up(onStick(2));
    frames(1);
    EXPECT_EQ(v->stage, 22);
}

TEST_F(CampFireTest, OnlyTheMouthsOfGuestsWhoCameTakeAMarshmallowAndEachIsEatenOnce) {
    {
        SCOPED_TRACE("a single's empty corner");
        CampFireView* v = open(1, 1);
        playUntil(25);
        // A single's second mouth box stays at the origin, so this drag crosses a box that belongs
        // to nobody.
        dragPath(at(v->marshmallow[1]), {{0.f, 0.f}});
        EXPECT_EQ(v->stage, 25);
        EXPECT_EQ(v->groupCount, 0);
        EXPECT_EQ(v->marshmallow[1]->getOpacity(), 253);
    }
    {
        SCOPED_TRACE("a family's two mouths under one marshmallow");
        d.reset();
        CampFireView* v = open(3, 1, 1);
        playUntil(25);
        // The mouths are moved to 10 units apart so that one marshmallow overlaps both at once,
        // which their normal places prevent.
        v->mouthBox[2]->setPosition(v->mouthBox[1]->getPosition() + eng::Vec2{10.f, 0.f});
        clearRecords();
        dragPath(at(v->marshmallow[1]), {at(v->mouthBox[1]), at(v->mouthBox[2])});
        // The path visits both mouths, yet one marshmallow counts once and is heard once.
        EXPECT_EQ(v->groupCount, 1);
        EXPECT_EQ(v->stage, 27);
        EXPECT_EQ(playedCount("maker_eating_cake.mp3"), 1);
    }
}

TEST_F(CampFireTest, AFailedDragSendsItsItemHomeAndStepsBack) {
    struct Case {
        int stage;  // the waiting stage whose item is taken and let go away from its target
        // Each case sets either single or group and leaves the other null; number matters for a
        // group alone.
        eng::Sprite* CampFireView::*single;
        CampFireView::Group CampFireView::*group;
        int number;
        // The item must regain the look it had while waiting, which is not 255 throughout: a
        // marshmallow already on the stick rests at 253.
        int opacity;  // after the release
        bool hidden;
    };
    using V = CampFireView;
    const Case cases[] = {
        {0, nullptr, &V::panelTool, 1, 255, false},  // the rake: tool 1 shows again
        {3, nullptr, &V::ringStone, 1, 255, false},
        {6, nullptr, &V::smallStone, 1, 255, false},
        {9, nullptr, &V::fireStone, 1, 255, false},
        {12, nullptr, &V::panelTool, 3, 255, false},
        {14, nullptr, &V::panelTool, 4, 150, false},  // the hammer: tool 4 shows again
        {20, nullptr, &V::marshmallow, 1, 255, false},
        {23, &V::marshmallowStick, nullptr, 0, 255, false},
        {25, nullptr, &V::marshmallow, 1, 253, false},
        {31, &V::guitarString, nullptr, 0, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        d.reset();
        CampFireView* v = open(2, 1, 1);
        seconds(1.1);  // the panel is in
        playUntil(c.stage);
        ASSERT_EQ(v->stage, c.stage);
        eng::Sprite* item = c.single ? v->*c.single : (v->*c.group)[c.number];
        // Home is taken before the drag and after the panel has settled, since the item must come
        // back to exactly this point.
        const eng::Vec2 home = item->getPosition();
        clearRecords();
        // Forty units up is a real drag that still ends short of the target.
        dragPath(at(item), {at(item) + eng::Vec2{0.f, 40.f}});
        EXPECT_EQ(v->stage, c.stage);
        EXPECT_EQ(played().back(), "return_tool.mp3");
        // Touches stay locked while the item flies back, so it cannot be caught halfway.
        EXPECT_EQ(v->touchLock, 1);
        seconds(0.7);
        EXPECT_EQ(v->touchLock, 0);
        EXPECT_EQ(item->getPosition(), home);
        EXPECT_EQ(item->getOpacity(), c.opacity);
        EXPECT_EQ(item->isVisible(), !c.hidden);
        // The rake and the hammer have separate sprites for use, which must be hidden again once
        // the panel picture is back.
        EXPECT_FALSE(v->rakeInUse->isVisible());
        EXPECT_FALSE(v->hammer->isVisible());
    }
}

TEST_F(CampFireTest, TheMendedStringEndsTheDayInThePackageSelectionWithTheFireStillBurning) {
    CampFireView* v = open(1, 4);
    playUntil(31);
    ASSERT_EQ(v->stage, 31);
    // The handle is copied now because the view no longer exists once Level_Screen is showing.
    const unsigned fireLoop = v->toolSoundId;
    clearRecords();
    mendString();  // the drop on the first move, one frame before the finger is lifted
    EXPECT_EQ(v->stage, 33);
    seconds(1.3);
    EXPECT_EQ(v->guitarPicture->pictureName(), "CFguitar_repair.png");
    seconds(2.0);  // 3.3 s
    EXPECT_EQ(playedCount("cheer.mp3"), 1);
    EXPECT_EQ(playedCount("Claping.mp3"), 1);
    EXPECT_EQ(v->touchLock, 1);
    // This makes 6.2 s since the mended string with the camp fire still up; the change of screen
    // falls within the next 0.2 s. The two tests at the end wait the same 6.4 s in one go.
    seconds(2.9);
    EXPECT_EQ(screen(), "CampFireView");
    seconds(0.2);
    EXPECT_EQ(screen(), "Level_Screen");
    EXPECT_EQ(eng::Audio::instance().effectFile(fireLoop), "fire_burning.mp3");
    EXPECT_EQ(eng::Audio::instance().effectState(fireLoop), eng::Audio::State::Playing);
}

TEST_F(CampFireTest, RestingItemsClearTheirTargetsAndTheGuitarsPointsAreCoveredOnlyByADrag) {
    CampFireView* v = open(3, 1, 1);
    seconds(1.5);
    // A drop takes effect on the move in which the boxes meet. An item whose resting box already
    // touched its target could be placed with hardly any drag.
    const eng::Rect ground = v->ground->getBoundingBox();
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(v->smallStone[i]->getBoundingBox().intersectsRect(ground)) << i;
    for (int i = 1; i <= 2; ++i)
        EXPECT_FALSE(v->fireStone[i]->getBoundingBox().intersectsRect(ground)) << i;
    EXPECT_FALSE(v->panelTool[3]->getBoundingBox().intersectsRect(v->tent->getBoundingBox()));
    // The hammer's tip from tool 4's place once it is on screen misses peg 1.
    const eng::Vec2 toolFour = v->panelTool[4]->getPosition() + eng::Vec2{300.f, 0.f};
    v->toolTipBox->setPosition(toolFour + eng::Vec2{95.f, 30.f});
    EXPECT_FALSE(v->toolTipBox->getBoundingBox().intersectsRect(v->tentPeg[1]->getBoundingBox()));
    // The stick on screen is out of the fire; the string at rest covers neither point.
    v->marshmallowStick->setPosition(164.f, 162.f);
    EXPECT_FALSE(
        v->marshmallowStick->getBoundingBox().intersectsRect(v->fireSprite->getBoundingBox()));
    v->guitarString->setPosition(764.f, 234.f);
    for (eng::Vec2 p : {eng::Vec2{294.f, 260.f}, eng::Vec2{255.f, 303.f}}) {
        EXPECT_FALSE(v->guitarString->getBoundingBox().containsPoint(p));
    }
    // A family's mouths stand apart: one marshmallow meets one.
    v->FamilyCreate();
    v->marshmallow[1]->setPosition(v->mouthBox[1]->getPosition());
    EXPECT_FALSE(
        v->marshmallow[1]->getBoundingBox().intersectsRect(v->mouthBox[2]->getBoundingBox()));
}

TEST_F(CampFireTest, AsTheTenthWishTheRoomStaysPausedBelowTheNextDay) {
    bareEngine();
    party(1, 1);
    // The room runs first and the camp fire is pushed on top, which gives a stack of two scenes.
    run(&RoomCleaningView::createScene);
    frames(1);
    d.pushScene(&CampFireView::createScene);
    frames(1);
    ASSERT_EQ(screen(), "CampFireView");
    playUntil(31);
    mendString();
    seconds(6.4);
    EXPECT_EQ(screen(), "Level_Screen");
    // The package selection took the camp fire's place, and the room is still underneath.
    EXPECT_EQ(d.sceneDepth(), 2u);
}

TEST_F(CampFireTest, AsChapterSixItFollowsTheLoadingScreenAndLeadsToTheNextDay) {
    bareEngine();
    party(3, 2);
    // The chapter number has to be set before the loading screen runs, as that screen leads on to
    // the camp fire.
    LEVELNO = 6;
    run(&Loading_AD::createScene);
    // The wait is capped at 1800 frames, 30 s at 60 frames a second. If the camp fire never comes,
    // the loop ends and the assertion below fails instead of hanging.
    for (int i = 0; i < 60 * 30 && screen() != "CampFireView"; ++i) frames(1);
    ASSERT_EQ(screen(), "CampFireView");
    frames(1);
    playUntil(31);
    mendString();
    seconds(6.4);
    EXPECT_EQ(screen(), "Level_Screen");
    // Nothing was left paused underneath, so the stack holds the package selection alone.
    EXPECT_EQ(d.sceneDepth(), 1u);
}

}  // namespace
}  // namespace campfire_test
