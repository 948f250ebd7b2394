// The breakfast hub: the party by kind and lead, the bubbles and their taps, the cooking scenes'
// return through the flag, NEXT, and the two mends (one bubble a touch; a bubble tapped while it
// grows stays down, and a tap counts only when its cooking scene is on its way).
#include "breakfast_support.h"
#include "engine/particles.h"
#include "engine/skeleton.h"
#include "game/breakfast/FoodCharacterView.h"
#include "game/services/GameState.h"
#include "game/services/coin_panal.h"

namespace breakfast_test {
namespace {

constexpr eng::Vec2 kBubble1{493.07043f, 498.00037f};
constexpr eng::Vec2 kBubble2{816.6762f, 516.00037f};
constexpr eng::Vec2 kInside{0.f, 100.f};  // a grown bubble's middle, above its bottom centre
constexpr eng::Vec2 kNext{50.f, 480.f};

// Each test opens the hub with a chosen party and pinned draws, then moves along a clock that
// starts once the hub has had its first frame. Cooking is not played here: cookingSceneEnds raises
// the flag and pops, which is all the hub gets to see of a finished dish.
class HubTest : public BreakfastTest {
  protected:
    // The party and the draws: the lead of a couple or family, the two dishes, a family's mother.
    void open(int kind, int lead, int dish1 = 2, int dish2 = 3, int mother = 1) {
        // Emptied first, so that an answer left over from an earlier opening is not drawn ahead of
        // the ones pinned here.
        answers.clear();
        whichlevelSelect = kind;
        // A single's lead is handed over in charcterSelction. For a couple or family it is left at
        // 0 and comes from the draw pinned below.
        charcterSelction = kind == 1 ? lead : 0;
        // The lead and the mother are both drawn over 1 to 2, so the order of the pins matters.
        // open(3, 1, 1, 1, 2) queues 1 and then 2 for that range: lead 1, mother 2. Pinned the
        // other way round, the two would swap.
        if (kind != 1) pin(1, 2, lead);
        pin(1, 3, dish1);
        pin(1, 3, dish2);
        pin(1, 2, mother);
        bareEngine();
        run(&FoodCharacterView::createScene);
        frames(1);
        start = now();
        hub = layer<FoodCharacterView>();
        ASSERT_NE(hub, nullptr);
        clearRecords();
    }
    // The cooking scene on top ends the way every cooking scene does.
    void cookingSceneEnds() {
        // Popping with the hub on top would remove the hub itself, so a cooking scene has to be
        // there first.
        ASSERT_NE(screen(), "FoodCharacterView");
        FoodViewCmplt[1] = 1;
        d.popScene();
        frames(2);  // the pop lands, then the hub's first frame
    }
    bool cheered() const { return playedCount("cheer.mp3") > 0; }
    FoodCharacterView* hub = nullptr;
};

TEST_F(HubTest, PartyWalksInByKindAndLead) {
    struct Case {
        int kind, lead, coupleVarBefore;
        const char* leadStem;
        eng::Vec2 leadStart;
        const char* partner;  // the partner, or the family's girl
        eng::Vec2 partnerStart;
        const char* son;
        eng::Vec2 sonStart;
        const char* mother;
        eng::Vec2 motherStart;
        int coupleVarAfter;
    };
    // The two boy-led couples differ only in CoupleVar: 2 brings "women", 0 brings "girl_2". The
    // boy-led family turns CoupleVar from 1 to 2 with its mother's draw, while the family led by
    // the old man keeps 1 although the same 2 is pinned.
    const Case cases[] = {
        {1, 1, 0, "boy", {1239.9437f, 28.400223f}, nullptr, {}, nullptr, {}, nullptr, {}, 0},
        {1, 2, 0, "girl_2", {1239.9437f, 520.8004f}, nullptr, {}, nullptr, {}, nullptr, {}, 0},
        {1, 6, 0, "old_woman", {1180.4507f, 520.8004f}, nullptr, {}, nullptr, {}, nullptr, {}, 0},
        {2,
         1,
         2,
         "boy",
         {1239.9437f, 28.400223f},
         "women",
         {1239.9437f, 540.00037f},
         nullptr,
         {},
         nullptr,
         {},
         2},
        {2,
         1,
         0,
         "boy",
         {1239.9437f, 28.400223f},
         "girl_2",
         {1239.9437f, 538.80035f},
         nullptr,
         {},
         nullptr,
         {},
         0},
        {2,
         2,
         3,
         "old_man",
         {1239.9437f, 21.f},
         "old_woman",
         {1240.f, 511.20035f},
         nullptr,
         {},
         nullptr,
         {},
         3},
        {3,
         1,
         1,
         "boy",
         {1239.9437f, 4.f},
         "girl",
         {1280.f, 4.f},
         "boy_2",
         {1290.f, 4.f},
         "women_2",
         {1300.f, 1.f},
         2},
        {3,
         2,
         1,
         "old_man",
         {1239.9437f, 4.f},
         "girl",
         {1260.f, 4.f},
         "boy_2",
         {1270.f, 4.f},
         "old_woman",
         {1200.f, 520.8004f},
         1},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture inside one test. The first TearDown closes the
        // framework's own SetUp, and the framework's final TearDown closes the last SetUp, so the
        // pairs stay balanced.
        TearDown();
        SetUp();
        // Set after SetUp and before the hub is built, because a couple's partner is chosen by the
        // value found here.
        CoupleVar = c.coupleVarBefore;
        open(c.kind, c.lead, 1, 1, 2);
        ASSERT_NE(hub->leadActor, nullptr);
        EXPECT_EQ(hub->leadActor->characterName(), c.leadStem) << c.kind << c.lead;
        EXPECT_EQ(hub->leadActor->getPosition(), c.leadStart) << c.kind << c.lead;
        // For couples and families this shows that the drawn lead was written back over the 0 that
        // open put there.
        EXPECT_EQ(charcterSelction, c.lead);
        EXPECT_EQ(CoupleVar, c.coupleVarBefore);  // a family's is drawn only 1 s later
        while (!hub->partnerActor && since() < 1.5) frames(1);  // the companions come at 1 s
        // A null stem means that the actor must be absent. The wait above ends in the frame the
        // partner appears, so companions are compared at their starting places, before their walk
        // has moved them; for a single it runs on to 1.5 s and proves that nobody came.
        auto check = [&](eng::SkeletonActor* a, const char* stem, eng::Vec2 at) {
            if (!stem) {
                EXPECT_EQ(a, nullptr) << c.kind << c.lead;
                return;
            }
            ASSERT_NE(a, nullptr) << c.kind << c.lead << stem;
            EXPECT_EQ(a->characterName(), stem) << c.kind << c.lead;
            EXPECT_EQ(a->getPosition(), at) << c.kind << c.lead << stem;
        };
        check(hub->partnerActor, c.partner, c.partnerStart);
        check(hub->childActor, c.son, c.sonStart);
        check(hub->motherActor, c.mother, c.motherStart);
        EXPECT_EQ(CoupleVar, c.coupleVarAfter) << c.kind << c.lead;
        seconds(3.0);
        // The walk covers 700 units to the left, for example from 1239.9437 to 539.9437, with the
        // height unchanged.
        EXPECT_EQ(hub->leadActor->getPosition(), (c.leadStart - eng::Vec2{700.f, 0.f}));
        EXPECT_EQ(hub->leadActor->getAnimation(), "normal");
    }
}

TEST_F(HubTest, NoTapBeforeTheLeadHasWalkedInThenTheBubblePushesItsDish) {
    open(1, 3, 3);
    runTo(3.45);
    EXPECT_FLOAT_EQ(hub->thinkBubble[1]->getScale(), 0.f);
    runTo(3.55);
    EXPECT_EQ(playedCount("Entry_SFX_1.mp3"), 1);
    runTo(3.75);
    // The bubble has begun to grow at about 3.5 s, but the lock lasts until about 3.8 s, so a tap
    // at 3.75 is still refused.
    tap(kBubble1 + kInside);
    EXPECT_EQ(screen(), "FoodCharacterView");
    EXPECT_EQ(hub->touchLock, 1);
    runTo(3.82);
    EXPECT_EQ(hub->touchLock, 0);
    // The hint's hand points 60 above the bubble's position: 498.00037 + 60 = 558.00037. For the
    // second bubble the same step gives 576.00037.
    EXPECT_EQ(Hand_FoodThinking_View->Hand->getPosition(), (eng::Vec2{493.07043f, 558.00037f}));
    tap(kBubble2 + kInside);  // a single guest has no second bubble
    EXPECT_EQ(screen(), "FoodCharacterView");
    tap(kBubble1 + kInside);
    EXPECT_EQ(screen(), "FoodView3");
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    // The bubble, its dish and the hint are put away with the tap itself, so they are already gone
    // when the hub is seen again.
    EXPECT_FALSE(hub->thinkBubble[1]->isVisible());
    EXPECT_FALSE(hub->dishIcon1[3]->isVisible());
    EXPECT_EQ(Hand_FoodThinking_View->Hand->getPosition(), Hand_Indication::kFarPoint);
}

TEST_F(HubTest, SingleAndCoupleCheerAndShowNextHalfASecondAfterTheirReturn) {
    for (int kind : {1, 2}) {
        TearDown();
        SetUp();
        open(kind, 1, 1);
        runTo(3.85);
        tap(kBubble1 + kInside);
        ASSERT_EQ(screen(), "FoodView1") << kind;
        seconds(3.0);
        cookingSceneEnds();
        const double back = since();
        // The served bubble takes no second tap after the return, and the hub has already put the
        // flag back to 0.
        tap(kBubble1 + kInside);
        EXPECT_EQ(screen(), "FoodCharacterView");
        EXPECT_EQ(FoodViewCmplt[1], 0);
        runTo(back + 0.45);
        EXPECT_FALSE(cheered());
        runTo(back + 0.53);
        EXPECT_TRUE(cheered()) << kind;
        EXPECT_EQ(coin_FoodThinking_View->NextButton->getPosition(), kNext);
        eng::ParticleSystem* burst = nullptr;
        // The hub is searched for its burst by type, since the test has no field to reach it
        // through.
        for (eng::Node* n : hub->getChildren()) {
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(n)) burst = p;
        }
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->getPosition(), (eng::Vec2{512.f, 1024.f}));
        EXPECT_EQ(burst->file(), "paperparticle.plist");
        EXPECT_EQ(burst->getLocalZOrder(), 22);
        seconds(2.0);
        // Read before the tap, because NEXT raises the number by one on its way to the next scene.
        const int levelNo = LEVELNO;
        tap(kNext);
        seconds(0.45);
        EXPECT_EQ(screen(), "Loading_AD") << kind;
        EXPECT_EQ(LEVELNO, levelNo + 1);
    }
}

TEST_F(HubTest, FamilyOrdersBothDishesInEitherOrder) {
    struct Case {
        int first;
        eng::Vec2 firstAt, secondAt, hintAfterFirst;
    };
    const Case cases[] = {{1, kBubble1, kBubble2, {816.6762f, 576.00037f}},
                          {2, kBubble2, kBubble1, {493.07043f, 558.00037f}}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        open(3, 1, 2, 1);
        // The second bubble starts only 5 s in; by 5.35 both can be tapped, so either order is
        // open.
        runTo(5.35);
        tap(c.firstAt + kInside);
        ASSERT_EQ(screen(), c.first == 1 ? "FoodView2" : "FoodView1");
        cookingSceneEnds();
        frames(1);
        // A family's first return only counts up, frees the lock and moves the hint to the other
        // bubble. The cheer and NEXT wait for the second.
        EXPECT_EQ(hub->familyReturns, 1);
        EXPECT_EQ(hub->touchLock, 0);
        EXPECT_EQ(Hand_FoodThinking_View->Hand->getPosition(), c.hintAfterFirst) << c.first;
        tap(c.secondAt + kInside);
        ASSERT_EQ(screen(), c.first == 1 ? "FoodView1" : "FoodView2");
        cookingSceneEnds();
        const double back = since();
        EXPECT_EQ(hub->familyReturns, 2);
        EXPECT_EQ(Hand_FoodThinking_View->Hand->getPosition(), Hand_Indication::kFarPoint);
        runTo(back + 0.45);
        EXPECT_FALSE(cheered());
        runTo(back + 0.53);
        EXPECT_TRUE(cheered()) << c.first;
        EXPECT_EQ(coin_FoodThinking_View->NextButton->getPosition(), kNext);
    }
}

TEST_F(HubTest, FamilyFirstTapBeforeTheSecondBubbleHasGrown) {
    open(3, 2, 3, 3);  // both bubbles may show the same dish
    runTo(3.85);
    tap(kBubble2 + kInside);  // not grown: no box yet
    EXPECT_EQ(screen(), "FoodCharacterView");
    tap(kBubble1 + kInside);
    ASSERT_EQ(screen(), "FoodView3");
    cookingSceneEnds();
    frames(1);
    // The hint points at where bubble 2 will be; it grows when the rest of its 5 s has run.
    EXPECT_EQ(Hand_FoodThinking_View->Hand->getPosition(), (eng::Vec2{816.6762f, 576.00037f}));
    EXPECT_FLOAT_EQ(hub->thinkBubble[2]->getScale(), 0.f);
    tap(kBubble2 + kInside);
    EXPECT_EQ(screen(), "FoodCharacterView");
    // Bubble 1 came in with the same sound, so the records are cleared to count bubble 2's alone.
    clearRecords();
    const double back = since();
    // What is left of bubble 2's wait is 5.0 - 3.92 = 1.08 s. It must be silent up to back + 0.98
    // and fully grown by back + 1.48.
    runTo(back + (5.0 - 3.92) - 0.1);
    EXPECT_EQ(playedCount("Entry_SFX_1.mp3"), 0);
    runTo(back + (5.0 - 3.92) + 0.4);
    EXPECT_EQ(playedCount("Entry_SFX_1.mp3"), 1);
    EXPECT_FLOAT_EQ(hub->thinkBubble[2]->getScale(), 1.f);
    tap(kBubble2 + kInside);
    EXPECT_EQ(screen(), "FoodView3");
}

TEST_F(HubTest, StaleFlagChangesNothingThePlayerSees) {
    for (int kind : {1, 3}) {
        TearDown();
        SetUp();
        FoodViewCmplt[1] = 1;  // left by a cooking scene the room pushed
        open(kind, 1, 2, 2);
        runTo(5.35);
        tap(kBubble1 + kInside);
        ASSERT_EQ(screen(), "FoodView2");
        EXPECT_EQ(FoodViewCmplt[1], 0);  // consumed in the tap's own frame
        // With a family the counts run one tap ahead. The first tap uses up the old flag, so the
        // first scene's own flag stays up until the second tap, which uses that one. The last
        // scene's flag is then left standing.
        if (kind == 3) {
            cookingSceneEnds();
            frames(1);
            EXPECT_EQ(hub->familyReturns, 1);  // the stale flag counted as the first return
            EXPECT_FALSE(cheered());
            seconds(1.0);
            EXPECT_FALSE(cheered());
            EXPECT_EQ(FoodViewCmplt[1], 1);  // this scene's flag waits for the next tap
            tap(kBubble2 + kInside);
            ASSERT_EQ(screen(), "FoodView2");
        }
        // Two seconds in the cooking scene are far more than the half second before the cheer.
        // That the cheer still comes half a second after the return shows that the hub's wait
        // stands still while it is covered.
        seconds(2.0);
        cookingSceneEnds();
        const double back = since();
        runTo(back + 0.45);
        EXPECT_FALSE(cheered()) << kind;
        runTo(back + 0.53);
        EXPECT_TRUE(cheered()) << kind;
        EXPECT_EQ(FoodViewCmplt[1], 1);  // a fresh flag stays set
    }
}

TEST_F(HubTest, OneTouchInBothBubblesTakesOnlyTheFirst) {
    open(3, 1, 1, 3);
    runTo(5.35);
    hub->thinkBubble[2]->setPosition(kBubble1 + eng::Vec2{50.f, 0.f});  // forced to overlap
    // Bubble 2 now stands 50 to the right of bubble 1, so a tap 25 to the right lies midway,
    // inside both.
    tap(kBubble1 + eng::Vec2{25.f, 100.f});
    ASSERT_EQ(screen(), "FoodView1");
    EXPECT_TRUE(hub->thinkBubble[2]->isVisible());
    EXPECT_FLOAT_EQ(hub->thinkBubble[2]->getScale(), 1.f);
    EXPECT_TRUE(hub->dishIcon2[3]->isVisible());
    // The hub and one cooking scene: the touch has not pushed a second.
    EXPECT_EQ(d.sceneDepth(), 2u);
    cookingSceneEnds();
    frames(1);
    // This is the middle of the moved bubble 2, whose dish is 3. Bubble 1 is hidden by now and
    // must not answer in its place.
    tap(kBubble1 + eng::Vec2{50.f, 100.f});
    ASSERT_EQ(screen(), "FoodView3");
    cookingSceneEnds();
    seconds(0.6);
    EXPECT_TRUE(cheered());
    EXPECT_EQ(coin_FoodThinking_View->NextButton->getPosition(), kNext);
}

TEST_F(HubTest, BubbleTappedWhileItGrowsStaysDownAndNextStillComes) {
    open(3, 1, 1, 2);
    runTo(3.85);
    tap(kBubble1 + kInside);
    cookingSceneEnds();
    runTo(5.12);  // bubble 2 is growing
    const float growing = hub->thinkBubble[2]->getScale();
    ASSERT_GT(growing, 0.f);
    ASSERT_LT(growing, 1.f);
    // A half-grown bubble is short and grows from its bottom centre, so the tap goes 20 above that
    // point; the usual 100 could pass over it.
    tap(kBubble2 + eng::Vec2{0.f, 20.f});
    ASSERT_EQ(screen(), "FoodView2");
    cookingSceneEnds();
    seconds(0.3);
    // The tap has to end the growth as well as hide the bubble. A growth still running would carry
    // the scale up again once the hub resumes.
    EXPECT_FLOAT_EQ(hub->thinkBubble[2]->getScale(), 0.f);
    tap(kBubble2 + eng::Vec2{0.f, 20.f});  // nothing grew back
    EXPECT_EQ(screen(), "FoodCharacterView");
    // Together with the 0.3 s above this passes the half second, so the extra tap in between has
    // not held up the cheer.
    seconds(0.3);
    EXPECT_TRUE(cheered());
    EXPECT_EQ(coin_FoodThinking_View->NextButton->getPosition(), kNext);
}

TEST_F(HubTest, TapWhileAnotherSceneChangeIsPendingIsNotTaken) {
    open(1, 1, 2);
    runTo(3.85);
    // The push is accepted now but carried out in the next frame, so the tap's touch reaches the
    // hub while a scene change is already waiting.
    ASSERT_TRUE(d.pushScene(&makeScreenScene<Below>));  // lands with the next frame
    tap(kBubble1 + kInside);
    EXPECT_EQ(screen(), "Below");
    EXPECT_EQ(playedCount("tapbutton.mp3"), 0);
    d.popScene();
    frames(1);
    // A refused tap must leave no trace: no lock, no hidden bubble and no ViewCmplt scheduled.
    // Otherwise the hub would wait for a dish that was never started, and the tap below could not
    // work.
    EXPECT_EQ(hub->touchLock, 0);
    EXPECT_TRUE(hub->thinkBubble[1]->isVisible());
    EXPECT_FALSE(hub->isScheduled(&FoodCharacterView::ViewCmplt));
    seconds(1.0);
    tap(kBubble1 + kInside);
    ASSERT_EQ(screen(), "FoodView2");
    cookingSceneEnds();
    seconds(0.55);
    EXPECT_TRUE(cheered());
}

}  // namespace
}  // namespace breakfast_test
