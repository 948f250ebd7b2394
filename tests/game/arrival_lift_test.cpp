// The lift doors and the lift ride with its breakdown.
#include "arrival_support.h"
#include "game/repairs/WireFix.h"
#include "game/services/Hand_Indication.h"
#include "game/services/coin_panal.h"

namespace arrival_test {
namespace {

using ArrivalLiftDoorsTest = ArrivalTest;

// The stage gates the door: 0 ignores taps, 1 from 4 s takes one, and 2 after that tap refuses
// further ones, with touchLock back at 1.
TEST_F(ArrivalLiftDoorsTest, TheDoorTakesOneTapFromFourSecondsOn) {
    bareEngine();
    party(1, 1);
    run(&LiftView::createScene);
    LiftView* v = layer<LiftView>();
    const eng::Vec2 door = at(v->liftDoor);
    seconds(3.95);
    tap(door);
    EXPECT_EQ(v->stage, 0);
    EXPECT_EQ(playedCount("liftsound.mp3"), 0);
    seconds(0.05);
    EXPECT_EQ(v->stage, 1);
    EXPECT_EQ(v->touchLock, 0);
    expectBobbingAt(Hand_LiftView_View->Arrow2[1], {290.f, 424.f});

    // A miss must leave the stage at 1, so the door can still be tapped afterwards.
    tap({800.f, 384.f});  // beside the door
    EXPECT_EQ(v->stage, 1);
    tap(door);
    EXPECT_EQ(v->stage, 2);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(playedCount("liftsound.mp3"), 1);
    EXPECT_FALSE(Hand_LiftView_View->Arrow2[1]->isVisible());
    // One repeat comes at once and one a second later, both while the door is still opening. The
    // count has to be read before 8 s after the tap, when the closing plays the same sound a
    // second time.
    tap(door);
    seconds(1.0);
    tap(door);
    EXPECT_EQ(playedCount("liftsound.mp3"), 1);
}

TEST_F(ArrivalLiftDoorsTest, DoorOpensGuestsStepInDoorClosesAndTheRideFollowsAtElevenSeconds) {
    bareEngine();
    party(1, 1);
    run(&LiftView::createScene);
    LiftView* v = layer<LiftView>();
    seconds(4.1);
    tap(at(v->liftDoor));
    const uint64_t tapped = d.frameCount();
    // Runs forward to a time counted from the tap, so rounding does not add up over many waits. At
    // 60 frames a second 0.48 s is frame 29 and 0.5 s is frame 30. It can only go forward, so the
    // times passed to it must ascend.
    auto at_ = [&](double s) {
        frames(static_cast<int>(tapped + std::lround(s * 60) - d.frameCount()));
    };

    // Each of the nine pictures shows for its 0.5 s, the first at the tap, the open one from 4 s.
    const struct {
        double at;
        const char* picture;
    } opening[] = {{0.0, "Door_animation_1liftzuto.png"}, {0.48, "Door_animation_1liftzuto.png"},
                   {0.5, "Door_animation_2liftzuto.png"}, {3.98, "Door_animation_8liftzuto.png"},
                   {4.0, "Door_animation_9liftzuto.png"}, {4.5, "Door_animation_9liftzuto.png"}};
    for (const auto& o : opening) {
        // Picture n shows from (n - 1) * 0.5 s: the eighth from 3.5 s and the ninth from 4 s. The
        // times 0.48 and 3.98 are the last frames before a change.
        at_(o.at);
        EXPECT_EQ(v->liftDoor->getTexture()->name(), o.picture) << o.at << " s";
    }
    at_(5.0);
    // The step into the car is measured from where the lead stands at 5 s, so the test does not
    // depend on where the walk-in ended.
    const eng::Vec2 before = v->leadActor->getPosition();
    EXPECT_EQ(v->leadActor->getAnimation(), "normal");
    at_(7.0);
    EXPECT_FLOAT_EQ(v->leadActor->getScale(), 0.6f);
    EXPECT_NEAR(v->leadActor->getPositionX() - before.x, -280.f, 0.01f);
    EXPECT_NEAR(v->leadActor->getPositionY() - before.y, 170.f, 0.01f);
    EXPECT_EQ(v->leadActor->getAnimation(), "normal");
    EXPECT_EQ(v->liftHall->getLocalZOrder(), 0);
    at_(8.0);
    // The hall moves from 0 to one above the door's 9 in the same moment as the closing starts,
    // which the second lift sound marks.
    EXPECT_EQ(v->liftHall->getLocalZOrder(), 10);
    EXPECT_EQ(v->liftDoor->getLocalZOrder(), 9);
    EXPECT_EQ(playedCount("liftsound.mp3"), 2);
    // Closing from 8 s in 0.3-s pictures: the closed one from 10.4 s, kept.
    at_(10.38);
    // Closing runs the nine pictures backwards, so the closed one comes after eight steps: 8 + 8 *
    // 0.3 = 10.4 s. The second picture holds from 10.1 s until the frame before that.
    EXPECT_EQ(v->liftDoor->getTexture()->name(), "Door_animation_2liftzuto.png");
    at_(10.4);
    EXPECT_EQ(v->liftDoor->getTexture()->name(), "Door_animation_1liftzuto.png");
    // The closed picture's own 0.3 s has run out here, and it must still be showing.
    at_(10.7);
    EXPECT_EQ(v->liftDoor->getTexture()->name(), "Door_animation_1liftzuto.png");
    // This is frame 659 after the tap and the next check is frame 660, so the change of scene is
    // pinned to a single frame.
    at_(10.98);
    EXPECT_EQ(screen(), "LiftView");
    at_(11.0);
    EXPECT_EQ(screen(), "LiftMovementView");
    EXPECT_EQ(changes.back(), "replace LiftMovementView 1");
}

TEST_F(ArrivalLiftDoorsTest, EveryMemberStepsIntoTheCarByItsOwnOffsetAndStandsAtScaleSixTenths) {
    struct Member {
        // A pointer to member lets the table name an actor before any view exists; it is applied
        // to the new view of each case.
        eng::SkeletonActor* LiftView::*actor;
        eng::Vec2 offset;
    };
    struct Case {
        int kind, lead, coupleVar;  // coupleVar: pinned family draw, or the value a couple reads
        std::vector<Member> members;
    };
    // A row lists only the members whose step it checks, not the whole party. The step varies with
    // the character as well as the place: a family's mother goes up 170 with draw 2 but down 40
    // with draw 1.
    const Case cases[] = {
        {1, 3, 0, {{&LiftView::leadActor, {-260.f, -40.f}}}},
        {1, 2, 0, {{&LiftView::leadActor, {-280.f, 170.f}}}},
        {2,
         1,
         2,
         {{&LiftView::leadActor, {-280.f, 170.f}}, {&LiftView::partnerActor, {-280.f, -40.f}}}},
        {2, 1, 3, {{&LiftView::partnerActor, {-280.f, 170.f}}}},
        {2, 2, 1, {{&LiftView::partnerActor, {-280.f, -50.f}}}},
        {3,
         1,
         2,
         {{&LiftView::partnerActor, {-310.f, 170.f}},
          {&LiftView::sonActor, {-340.f, 170.f}},
          {&LiftView::motherActor, {-400.f, 170.f}}}},
        {3, 1, 1, {{&LiftView::motherActor, {-380.f, -40.f}}}},
        {3, 2, 0, {{&LiftView::motherActor, {-380.f, -40.f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " lead " << c.lead);
        d.reset();
        bareEngine();
        party(c.kind, c.lead);
        // A couple reads CoupleVar at the doors, so it has to be set before the scene runs. A
        // family draws its own value, so it starts from 0 and the draw is pinned instead.
        CoupleVar = c.kind == 2 ? c.coupleVar : 0;
        if (c.kind == 3) pin(1, 2, c.coupleVar);
        run(&LiftView::createScene);
        LiftView* v = layer<LiftView>();
        seconds(4.1);
        tap(at(v->liftDoor));
        seconds(5.0);
        std::vector<eng::Vec2> before;
        // Filled in the order of c.members, so index i below means the same guest in both lists.
        // The positions are taken 5 s after the tap and compared at 7 s.
        for (const Member& m : c.members) before.push_back((v->*m.actor)->getPosition());
        seconds(2.0);
        for (size_t i = 0; i < c.members.size(); ++i) {
            eng::SkeletonActor* a = v->*c.members[i].actor;
            EXPECT_FLOAT_EQ(a->getScale(), 0.6f) << a->characterName();
            EXPECT_NEAR(a->getPositionX() - before[i].x, c.members[i].offset.x, 0.01f);
            EXPECT_NEAR(a->getPositionY() - before[i].y, c.members[i].offset.y, 0.01f);
        }
    }
}

class ArrivalLiftRideTest : public ArrivalTest {
  protected:
    LiftMovementView* ride() { return layer<LiftMovementView>(); }
    // Starts a ride for a single guest, who brings no companion draw. The floor is pinned before
    // the scene runs because its number picture is already chosen when run returns. The director
    // is not reset here, so tests that loop do that themselves first.
    LiftMovementView* startRide(int floor = 5) {
        bareEngine();
        party(1, 1);
        pin(2, 10, floor);
        run(&LiftMovementView::createScene);
        return ride();
    }
    eng::Vec2 spot1() { return at(ride()->repairSpot1); }
    eng::Vec2 spot2() { return at(ride()->repairSpot2); }
    // The repair popped from the director, as the repair's own end pops it.
    void finishRepair() {
        d.popScene();
        frames(1);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(screen(), "LiftMovementView");
    }
};

TEST_F(ArrivalLiftRideTest, TheLiftBreaksDownAtEightSecondsAndTheSpotsTakeATapFromNine) {
    LiftMovementView* v = startRide();
    EXPECT_EQ(v->touchLock, 1);
    seconds(7.98);
    EXPECT_EQ(playedCount("liftsoundbroken.mp3"), 0);
    frames(2);
    EXPECT_EQ(playedCount("liftsoundbroken.mp3"), 1);
    seconds(0.5);  // 8.5 s
    tap(spot1());
    // spotsLive counts 0, 1, 2: not yet live, live from 9 s, and used up by the first hit. An
    // early tap must neither advance it nor push a repair.
    EXPECT_EQ(v->spotsLive, 0);
    EXPECT_EQ(d.sceneDepth(), 1u);
    EXPECT_FALSE(Hand_LiftMovementView_View->Arrow2[1]->isVisible());
    seconds(0.5);  // 9 s
    EXPECT_EQ(v->spotsLive, 1);
    EXPECT_TRUE(Hand_LiftMovementView_View->Arrow2[1]->isVisible());
    expectBobbingAt(Hand_LiftMovementView_View->Arrow2[1], {198.f, 150.f});
    expectBobbingAt(Hand_LiftMovementView_View->Arrow2[2], {389.f, 261.f});
    tap({700.f, 500.f});  // in neither spot
    EXPECT_EQ(v->spotsLive, 1);
    EXPECT_EQ(d.sceneDepth(), 1u);

    tap(spot1());
    EXPECT_EQ(v->spotsLive, 2);
    EXPECT_EQ(screen(), "ButtonFixing");
    // The repair is pushed on top of the ride, not put in its place, so the ride's view can still
    // be read through v.
    EXPECT_EQ(d.sceneDepth(), 2u);
    EXPECT_EQ(playedCount("arrow_tap.mp3"), 1);
    EXPECT_FALSE(Hand_LiftMovementView_View->Arrow2[1]->isVisible());
    EXPECT_FALSE(Hand_LiftMovementView_View->Arrow2[2]->isVisible());
    EXPECT_EQ(v->touchLock, 1);  // the spots never looked at it
}

TEST_F(ArrivalLiftRideTest, TheSecondSpotOpensTheLightOrTheWiresByADraw) {
    const std::pair<int, const char*> cases[] = {{1, "LightFit"}, {2, "WireFix"}};
    for (const auto& [draw, repair] : cases) {
        d.reset();
        asked.clear();
        pin(1, 2, draw);
        LiftMovementView* v = startRide();
        seconds(9.1);
        tap(spot2());
        EXPECT_EQ(screen(), repair);
        EXPECT_EQ(v->spotsLive, 2);
        // The floor's draw from 2 to 10 comes first, so finding this range last shows the repair
        // is drawn after it.
        EXPECT_EQ(asked.back(), (std::pair<int, int>{1, 2}));
    }
}

TEST_F(ArrivalLiftRideTest, ATapInBothSpotsCountsForTheFirst) {
    LiftMovementView* v = startRide();
    // With both spots in one place a single tap hits both, which shows which one is tested first.
    v->repairSpot2->setPosition(v->repairSpot1->getPosition());
    seconds(9.1);
    tap(spot1());
    EXPECT_EQ(screen(), "ButtonFixing");
    // Had the second spot also acted, its draw from 1 to 2 would be a second entry.
    EXPECT_TRUE(asked.size() == 1u);  // only the floor was drawn
}

TEST_F(ArrivalLiftRideTest, AfterTheRepairTheLiftRidesToItsFloorAndOpensTheRoom) {
    struct Case {
        int floor;
        float shaftY;
    };
    // The shaft ends at 270 - 260 * floor, so floor 6 gives 270 - 1560 = -1290. Floors 2 and 10
    // are the ends of the drawn range.
    for (const Case& c : {Case{2, -250.f}, Case{10, -2330.f}, Case{6, -1290.f}}) {
        SCOPED_TRACE(c.floor);
        d.reset();
        LiftMovementView* v = startRide(c.floor);
        char picture[32];
        std::snprintf(picture, sizeof picture, "%02dliftnumber.png", c.floor);
        EXPECT_EQ(v->floorNumber->getTexture()->name(), picture);
        // Whichever floor's picture is shown, the number keeps the size of the 01 picture.
        EXPECT_EQ(v->floorNumber->getContentSize(),
                  eng::TextureCache::instance().addImage("01liftnumber.png")->getContentSize());
        EXPECT_EQ(v->floorNumber->getScale(), 0.f);
        seconds(9.1);
        tap(spot1());
        seconds(2.0);  // the ride stands still under the repair
        EXPECT_EQ(v->shaft->getPosition(), (eng::Vec2{512.f, 0.f}));
        finishRepair();
        // finishRepair has already run a frame after the pop, so time zero is slightly late. The
        // checks below therefore keep a frame or two away from each mark.
        const uint64_t popped = d.frameCount();
        auto at_ = [&](double s) {
            frames(static_cast<int>(popped + std::lround(s * 60) - d.frameCount()));
        };
        at_(0.98);
        EXPECT_EQ(v->floorNumber->getScale(), 0.f);
        EXPECT_EQ(v->shaft->getPosition(), (eng::Vec2{512.f, 0.f}));
        at_(1.6);
        EXPECT_EQ(v->floorNumber->getScale(), 1.f);
        // The scroll starts 1 s after the pop and takes a second per floor, and the room follows a
        // second later. For floor 6 that is 7 s and 8 s.
        at_(1.0 + c.floor + 0.02);
        EXPECT_EQ(v->shaft->getPosition(), (eng::Vec2{512.f, c.shaftY}));
        at_(c.floor + 1.97);
        EXPECT_EQ(screen(), "LiftMovementView");
        at_(c.floor + 2.03);
        EXPECT_EQ(screen(), "RoomCleaningView");
        EXPECT_EQ(d.sceneDepth(), 1u);
    }
}

// A repair replaced instead of popped (as its NEXT does) leaves the ride paused below, its 1-s
// delay kept; the ride goes on whenever a later screen pops back into it.
TEST_F(ArrivalLiftRideTest, ARideLeftUnderAReplacedRepairGoesOnWhenAScreenPopsBackIntoIt) {
    LiftMovementView* v = startRide(4);
    seconds(9.1);
    tap(spot1());
    seconds(0.5);
    d.replaceScene(&WireFix::createScene);
    // Long enough for the whole ride to floor 4 (1 + 4 + 1 s), so an unmoved shaft shows that no
    // time passes for the covered ride.
    seconds(6.0);
    EXPECT_EQ(screen(), "WireFix");
    EXPECT_EQ(d.sceneDepth(), 2u);
    EXPECT_EQ(v->floorNumber->getScale(), 0.f);
    EXPECT_EQ(v->shaft->getPosition(), (eng::Vec2{512.f, 0.f}));

    d.popScene();
    frames(1);
    ASSERT_EQ(screen(), "LiftMovementView");
    // The full 1-s delay still has to run after the pop, so the number is hidden just before it
    // ends.
    seconds(0.95);
    EXPECT_EQ(v->floorNumber->getScale(), 0.f);
    seconds(0.6);
    EXPECT_EQ(v->floorNumber->getScale(), 1.f);
    seconds(3.5);  // the scroll of 4 s has ended
    EXPECT_EQ(v->shaft->getPosition(), (eng::Vec2{512.f, -770.f}));
    EXPECT_EQ(screen(), "LiftMovementView");
    seconds(1.0);
    EXPECT_EQ(screen(), "RoomCleaningView");
    EXPECT_EQ(d.sceneDepth(), 1u);
}

TEST_F(ArrivalLiftRideTest, TheGuestsWalkIntoTheCarOverSixSeconds) {
    bareEngine();
    party(3, 1);
    // Left different from the pinned draw on purpose, so that a 2 afterwards can only come from a
    // new draw.
    CoupleVar = 1;
    pin(1, 2, 2);
    run(&LiftMovementView::createScene);
    LiftMovementView* v = ride();
    seconds(1.1);
    EXPECT_EQ(CoupleVar, 2);  // the ride draws the mother again
    ASSERT_NE(v->motherActor, nullptr);
    EXPECT_EQ(v->motherActor->characterName(), "women_2");
    EXPECT_EQ(v->partnerActor->characterName(), "girl");
    EXPECT_EQ(v->sonActor->characterName(), "boy_2");
    seconds(5.3);  // 6.4 s
    EXPECT_EQ(v->leadActor->getAnimation(), "walk");
    seconds(0.2);
    EXPECT_EQ(v->leadActor->getAnimation(), "normal");
    EXPECT_NEAR(v->leadActor->getPositionX(), 1239.943665f - 1030.f, 0.01f);
    seconds(1.5);  // 8 s: the mother arrives last
    EXPECT_EQ(v->motherActor->getAnimation(), "normal");
    // The mother stops 220 units to the right of the lead, who has gone 1030 units from the same
    // x.
    EXPECT_NEAR(v->motherActor->getPositionX(), 1239.943665f - 810.f, 0.01f);
}

using ArrivalLeaveTest = ArrivalTest;

// Each arrival screen's overlay: the level button where the screen puts it, or the back key,
// opens the leave-level popup, and its yes leaves the day for the package selection.
TEST_F(ArrivalLeaveTest, TheOverlayLeavesEachArrivalScreenForThePackageSelection) {
    struct Case {
        std::unique_ptr<eng::Scene> (*factory)();
        eng::Vec2 level, moreGames;
        bool byKey;
    };
    const Case cases[] = {
        {&ReceptionView::createScene, {50.f, 680.f}, {50.f, 580.f}, false},
        {&LiftView::createScene, {65.f, 610.f}, {65.f, 700.f}, false},
        {&LiftMovementView::createScene, {965.f, 610.f}, {965.f, 700.f}, false},
        {&LiftMovementView::createScene, {965.f, 610.f}, {965.f, 700.f}, true},
    };
    // The popup's yes lies at the same point over all three screens.
    constexpr eng::Vec2 kYes{905.999f, 600.f};
    for (const Case& c : cases) {
        d.reset();
        bareEngine();
        party(1, 1);
        run(c.factory);
        const std::string screenName = screen();
        SCOPED_TRACE(screenName + (c.byKey ? " by the back key" : " by the level button"));
        // Read through the shared ActivityView type, so one line serves every screen.
        EXPECT_EQ(layer<ActivityView>()->coin_->MoreGamesButton->getPosition(), c.moreGames);
        seconds(2.0);
        // Drops the change that brought the screen up, so the final comparison of the whole list
        // proves that leaving makes exactly one change.
        clearRecords();
        if (c.byKey) {
            key(eng::kKeyBack);
        } else {
            tap(c.level);
            // The button needs this wait before the popup counts as open; the back key opens it
            // without one.
            seconds(0.4);
        }
        ASSERT_EQ(open_check, 1);
        // The director is paused while the popup is up, yet the tap on yes must still get through.
        EXPECT_TRUE(d.isPaused());
        tap(kYes);
        EXPECT_EQ(screen(), "Level_Screen");
        EXPECT_EQ(changes, std::vector<std::string>({"replace Level_Screen 1"}));
    }
}

}  // namespace
}  // namespace arrival_test
