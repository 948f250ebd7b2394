// The guest party: who walks in, in which scene, with which companion draws.
#include <algorithm>
#include <vector>

#include "arrival_support.h"
#include "game/arrival/GuestParty.h"

namespace arrival_test {
namespace {

enum class Scene { Reception, Doors, Ride };

struct Actors {
    eng::SkeletonActor *lead, *partner, *son, *mother;
};

std::string name(const eng::SkeletonActor* a) {
    return a ? a->characterName() : "-";
}

class ArrivalPartyTest : public ArrivalTest {
  protected:
    // Runs the scene past its companions' set-up.
    Actors show(Scene scene) {
        switch (scene) {
            case Scene::Reception: {
                run(&ReceptionView::createScene);
                seconds(1.05);
                auto* v = layer<ReceptionView>();
                return {v->leadActor, v->partnerActor, v->sonActor, v->motherActor};
            }
            case Scene::Doors: {
                run(&LiftView::createScene);
                seconds(1.05);
                auto* v = layer<LiftView>();
                return {v->leadActor, v->partnerActor, v->sonActor, v->motherActor};
            }
            case Scene::Ride: {
                run(&LiftMovementView::createScene);
                seconds(1.05);
                auto* v = layer<LiftMovementView>();
                return {v->leadActor, v->partnerActor, v->sonActor, v->motherActor};
            }
        }
        return {};
    }
};

// Lead, partner (or daughter), son, mother: the character each scene shows for each party.
TEST_F(ArrivalPartyTest, EachPartyAndLeadInEachScene) {
    struct Case {
        int kind, lead;
        int draw;  // the companion draw, pinned; a couple's doors and ride read CoupleVar = draw
        Scene scene;
        const char *leadName, *partner, *son, *mother;
    };
    const Case cases[] = {
        {1, 1, 0, Scene::Reception, "boy", "-", "-", "-"},
        {1, 2, 0, Scene::Reception, "girl_2", "-", "-", "-"},
        {1, 3, 0, Scene::Reception, "women", "-", "-", "-"},
        {1, 4, 0, Scene::Reception, "women_2", "-", "-", "-"},
        {1, 5, 0, Scene::Reception, "old_man", "-", "-", "-"},
        {1, 6, 0, Scene::Reception, "old_woman", "-", "-", "-"},
        {1, 2, 0, Scene::Doors, "girl", "-", "-", "-"},
        {1, 3, 0, Scene::Doors, "women", "-", "-", "-"},
        {1, 6, 0, Scene::Doors, "old_woman", "-", "-", "-"},
        {1, 2, 0, Scene::Ride, "girl", "-", "-", "-"},
        {1, 5, 0, Scene::Ride, "old_man", "-", "-", "-"},
        {2, 1, 1, Scene::Reception, "boy", "girl_2", "-", "-"},
        {2, 1, 2, Scene::Reception, "boy", "women", "-", "-"},
        {2, 1, 3, Scene::Reception, "boy", "women_2", "-", "-"},
        {2, 2, 0, Scene::Reception, "old_man", "old_woman", "-", "-"},
        {2, 1, 1, Scene::Doors, "boy", "girl", "-", "-"},
        {2, 1, 3, Scene::Doors, "boy", "women_2", "-", "-"},
        {2, 2, 0, Scene::Doors, "old_man", "old_woman", "-", "-"},
        {2, 1, 1, Scene::Ride, "boy", "girl", "-", "-"},
        {2, 1, 2, Scene::Ride, "boy", "women", "-", "-"},
        {2, 2, 0, Scene::Ride, "old_man", "old_woman", "-", "-"},
        {3, 1, 1, Scene::Reception, "boy", "girl", "boy_2", "women"},
        {3, 1, 2, Scene::Reception, "boy", "girl", "boy_2", "women_2"},
        {3, 2, 0, Scene::Reception, "old_man", "girl", "boy_2", "old_woman"},
        {3, 1, 1, Scene::Doors, "boy", "girl", "boy_2", "women"},
        {3, 1, 2, Scene::Doors, "boy", "girl", "boy_2", "women_2"},
        {3, 2, 0, Scene::Doors, "old_man", "girl", "boy_2", "old_woman"},
        {3, 1, 2, Scene::Ride, "boy", "girl", "boy_2", "women_2"},
        {3, 2, 0, Scene::Ride, "old_man", "girl", "boy_2", "old_woman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " lead " << c.lead << " draw "
                                        << c.draw << " scene " << static_cast<int>(c.scene));
        d.reset();
        answers.clear();
        asked.clear();
        bareEngine();
        party(c.kind, c.lead);
        CoupleVar = c.kind == 2 && c.scene != Scene::Reception ? c.draw : 0;
        pin(1, 3, c.draw);
        pin(1, 2, c.draw);
        const Actors a = show(c.scene);
        EXPECT_EQ(name(a.lead), c.leadName);
        EXPECT_EQ(name(a.partner), c.partner);
        EXPECT_EQ(name(a.son), c.son);
        EXPECT_EQ(name(a.mother), c.mother);
        // Only a lead-1 party draws, and it keeps what it drew.
        const bool draws =
            c.lead == 1 && (c.kind == 3 || (c.kind == 2 && c.scene == Scene::Reception));
        EXPECT_EQ(CoupleVar, draws || c.kind == 2 ? c.draw : 0);
        int companionDraws = 0;
        for (const auto& range : asked) {
            companionDraws +=
                range == std::pair<int, int>{1, 3} || range == std::pair<int, int>{1, 2};
        }
        EXPECT_EQ(companionDraws, draws ? 1 : 0);
        if (c.kind == 2 && c.scene == Scene::Reception && draws) {
            EXPECT_NE(std::find(asked.begin(), asked.end(), std::pair<int, int>{1, 3}),
                      asked.end());
        }
    }
}

// The figures' sizes on the scene: grown-ups about 1.6 times as tall as the children, a grown-up
// about 300 units at the reception, everyone large enough to see and on the floor with the lead.
TEST_F(ArrivalPartyTest, GrownUpsStandTallerThanTheChildrenAndAllOnOneFloor) {
    struct Case {
        int kind, lead, draw;
    };
    const Case parties[] = {{1, 1, 0}, {1, 3, 0}, {1, 6, 0}, {2, 1, 1}, {2, 1, 2},
                            {2, 2, 0}, {3, 1, 1}, {3, 1, 2}, {3, 2, 0}};
    for (Scene scene : {Scene::Reception, Scene::Doors, Scene::Ride}) {
        for (const Case& c : parties) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " lead " << c.lead << " draw "
                                            << c.draw << " scene " << static_cast<int>(scene));
            d.reset();
            answers.clear();
            asked.clear();
            bareEngine();
            party(c.kind, c.lead);
            CoupleVar = c.kind == 2 && scene != Scene::Reception ? c.draw : 0;
            pin(1, 3, c.draw);
            pin(1, 2, c.draw);
            const Actors a = show(scene);
            ASSERT_NE(a.lead, nullptr);
            // Where each figure's feet and head are on the scene.
            auto box = [](const eng::SkeletonActor* g) {
                const eng::Size s = g->getContentSize();
                return g->nodeToWorldTransform().applyToRect(
                    eng::Rect{0.f, 0.f, s.width, s.height});
            };
            // The family's daughter (the partner's place) and son are the children.
            const bool family = c.kind == 3;
            std::vector<float> grownUps, children;
            for (const eng::SkeletonActor* g : {a.lead, a.partner, a.son, a.mother}) {
                if (!g) continue;
                const eng::Rect b = box(g);
                const bool child = family && (g == a.partner || g == a.son);
                (child ? children : grownUps).push_back(b.size.height);
                EXPECT_GE(b.size.height, 60.f) << g->characterName();
                EXPECT_NEAR(b.getMinY(), box(a.lead).getMinY(), 25.f) << g->characterName();
                EXPECT_LE(b.getMaxY(), 768.f) << g->characterName();
            }
            if (scene == Scene::Reception && c.lead != 2) {
                for (float h : grownUps) EXPECT_NEAR(h, 300.f, 40.f);
            }
            if (!children.empty()) {
                const float ratio = *std::min_element(grownUps.begin(), grownUps.end()) /
                                    *std::max_element(children.begin(), children.end());
                EXPECT_GT(ratio, 1.25f);
                EXPECT_LT(ratio, 2.1f);
            }
        }
    }
}

TEST_F(ArrivalPartyTest, ASingleGetsNoCompanionsAndTheSetUpsReturnAtOnce) {
    bareEngine();
    party(1, 4);
    run(&ReceptionView::createScene);
    auto* v = layer<ReceptionView>();
    const size_t children = v->getChildren().size();
    v->CoupleCreate();
    v->FamilyCreate();
    seconds(2.0);
    EXPECT_EQ(v->getChildren().size(), children);
    EXPECT_EQ(v->partnerActor, nullptr);
    EXPECT_EQ(v->motherActor, nullptr);
    EXPECT_EQ(v->luggageCount, 4);
}

TEST_F(ArrivalPartyTest, ALeadTwoPartyNeverChangesTheVariant) {
    for (int kind : {2, 3}) {
        for (Scene scene : {Scene::Reception, Scene::Doors, Scene::Ride}) {
            d.reset();
            bareEngine();
            party(kind, 2);
            CoupleVar = 3;
            const Actors a = show(scene);
            EXPECT_EQ(CoupleVar, 3);
            EXPECT_EQ(name(kind == 2 ? a.partner : a.mother), "old_woman");
        }
    }
}

TEST_F(ArrivalPartyTest, TheMotherIsDrawnAgainAtTheDoorsAndMayDiffer) {
    bareEngine();
    party(3, 1);
    pin(1, 2, 1);
    Actors a = show(Scene::Reception);
    EXPECT_EQ(name(a.mother), "women");
    EXPECT_EQ(CoupleVar, 1);
    d.reset();
    bareEngine();
    pin(1, 2, 2);
    a = show(Scene::Doors);
    EXPECT_EQ(name(a.mother), "women_2");
    EXPECT_EQ(CoupleVar, 2);
}

// Before any draw since launch a boy-led couple still has a partner at the doors and in the lift.
TEST_F(ArrivalPartyTest, AnUnsetVariantStillGivesTheCoupleAPartner) {
    for (Scene scene : {Scene::Doors, Scene::Ride}) {
        d.reset();
        bareEngine();
        party(2, 1);
        CoupleVar = 0;
        const Actors a = show(scene);
        ASSERT_NE(a.partner, nullptr);
        EXPECT_EQ(a.partner->getAnimation(), "walk");
        EXPECT_EQ(CoupleVar, 0);
    }
}

// A lead outside the roster: no actor for it, and the scene goes on without it.
TEST_F(ArrivalPartyTest, ALeadOutsideTheRosterCreatesNoActorAndTheSceneGoesOn) {
    bareEngine();
    party(2, 3);
    pin(1, 4, 1);
    run(&ReceptionView::createScene);
    auto* v = layer<ReceptionView>();
    EXPECT_EQ(v->leadActor, nullptr);
    seconds(1.05);
    EXPECT_EQ(v->partnerActor, nullptr);
    seconds(2.8);
    EXPECT_EQ(v->touchLock, 0);
    drag(at(v->luggagePieces[1]), at(v->hitBox));
    EXPECT_EQ(v->stage, 2);
}

// The reception's lead: walking at half speed from its start point, 700 units in 3 s after
// 0.5 s, then standing; its companions walk at full speed after their own delays.
TEST_F(ArrivalPartyTest, WalkInFromTheStartPointThenStand) {
    bareEngine();
    party(3, 2);
    run(&ReceptionView::createScene);
    auto* v = layer<ReceptionView>();
    eng::SkeletonActor* lead = v->leadActor;
    EXPECT_EQ(lead->getPosition(), (eng::Vec2{1239.943665f, 248.400223f}));
    EXPECT_FLOAT_EQ(lead->getScale(), 0.22f);
    EXPECT_FLOAT_EQ(lead->getTimeScale(), 0.5f);
    EXPECT_EQ(lead->getLocalZOrder(), 5);
    EXPECT_EQ(lead->getAnimation(), "walk");
    EXPECT_TRUE(lead->isLooping());
    seconds(0.5);
    EXPECT_EQ(lead->getPositionX(), 1239.943665f);
    seconds(3.0);
    EXPECT_NEAR(lead->getPositionX(), 539.943665f, 0.01f);
    EXPECT_EQ(lead->getAnimation(), "normal");
    EXPECT_TRUE(lead->isLooping());

    // Companions: set up at 1 s; the daughter walks at once, the son after 0.5 s, the mother after
    // 1 s, each for 3 s.
    EXPECT_NEAR(v->partnerActor->getPositionX(), 1239.943665f - 500.f, 0.01f);
    EXPECT_FLOAT_EQ(v->partnerActor->getTimeScale(), 1.f);
    seconds(0.5);  // 4 s
    EXPECT_NEAR(v->partnerActor->getPositionX(), 1239.943665f - 600.f, 0.01f);
    EXPECT_EQ(v->partnerActor->getAnimation(), "normal");
    EXPECT_EQ(v->sonActor->getAnimation(), "walk");
    seconds(0.5);  // 4.5 s
    EXPECT_EQ(v->sonActor->getAnimation(), "normal");
    EXPECT_EQ(v->motherActor->getAnimation(), "walk");
    seconds(0.5);
    EXPECT_EQ(v->motherActor->getAnimation(), "normal");
    EXPECT_NEAR(v->motherActor->getPositionX(), 1180.450714f - 380.f, 0.01f);
}

// A guest created without its walk stands at its start walking on the spot until the scene
// walks it in; the daughter's row follows the lead where a scene gives lead 2 its own.
TEST_F(ArrivalPartyTest, AGuestCreatedWithoutItsWalkWaitsAtItsStart) {
    bareEngine();
    run(&ReceptionView::createScene);
    auto* v = layer<ReceptionView>();
    const GuestPlacement row{.stem = "girl_2",
                             .scale = 0.3f,
                             .start = {1239.9437f, 590.f},
                             .delay = 0.f,
                             .distance = 650.f,
                             .z = 5};
    eng::SkeletonActor* actor = createGuest(*v, &row);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->characterName(), "girl_2");
    EXPECT_EQ(actor->getAnimation(), "walk");
    EXPECT_EQ(actor->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(actor->getScale(), 0.3f);
    seconds(4.0);
    EXPECT_EQ(actor->getPosition(), row.start);
    EXPECT_EQ(actor->getNumberOfRunningActions(), 0);
    EXPECT_EQ(createGuest(*v, nullptr), nullptr);

    GuestCast cast{};
    cast.daughter.stem = "girl";
    EXPECT_STREQ(daughterPlacement(cast, 1)->stem, "girl");
    EXPECT_STREQ(daughterPlacement(cast, 2)->stem, "girl");
    cast.daughterOfLead2.stem = "girl_2";
    EXPECT_STREQ(daughterPlacement(cast, 1)->stem, "girl");
    EXPECT_STREQ(daughterPlacement(cast, 2)->stem, "girl_2");
}

}  // namespace
}  // namespace arrival_test
