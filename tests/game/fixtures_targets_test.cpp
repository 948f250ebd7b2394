// The picture sizes keep every target of the fixture screens within reach: each tool and lid can
// be tapped where it rests, each spot can be poured, and each patch of dirt can be reached by its
// tool's hit box from a finger on the screen.
#include <optional>
#include <string>

#include "fixtures_support.h"
#include "game/fixtures/AcReparing_View.h"
#include "game/fixtures/Aquarium_view.h"
#include "game/fixtures/Bathtub_view.h"
#include "game/fixtures/Wash_Basin_view.h"

namespace fixtures_test {
namespace {

constexpr eng::Rect kScreen{0.f, 0.f, 1024.f, 768.f};
constexpr float kHitSide = 40.f * 1.5f;

class FixtureTargetsTest : public FixtureTest {
  protected:
    // What a player sees of the node's picture at its resting place: at most 200 each way, its
    // middle on screen, inside the box a tap on it counts in. A tool that works at an offset
    // from the finger is drawn over that point.
    void expectTappable(const eng::Node* node, eng::Vec2 rest,
                        std::optional<eng::Vec2> works = std::nullopt) {
        const std::string& name = node->pictureName();
        auto probe = eng::Sprite::create(name);
        probe->setPosition(rest);
        const eng::Rect box = probe->getBoundingBox();
        const eng::Rect drawn = shell_test::drawnBox(probe.get());
        EXPECT_LE(drawn.size.width, 200.f) << name;
        EXPECT_LE(drawn.size.height, 200.f) << name;
        EXPECT_TRUE(kScreen.containsPoint({drawn.getMidX(), drawn.getMidY()})) << name;
        EXPECT_TRUE(box.containsPoint({drawn.getMinX(), drawn.getMinY()}) &&
                    box.containsPoint({drawn.getMaxX(), drawn.getMaxY()}))
            << name;
        if (works) {
            EXPECT_TRUE(drawn.containsPoint(rest + *works)) << name;
        }
    }
    // A finger on screen puts the hit box (at offset) on the target, which is at most 120 each way.
    void expectReachable(const eng::Sprite* target, eng::Vec2 offset) {
        const eng::Rect t = target->getBoundingBox();
        EXPECT_LE(t.size.width, 120.f) << target->pictureName();
        EXPECT_LE(t.size.height, 120.f) << target->pictureName();
        const eng::Vec2 finger = target->getPosition() - offset;
        EXPECT_TRUE(kScreen.containsPoint(finger)) << target->pictureName();
        const eng::Rect hit{finger.x + offset.x - kHitSide / 2, finger.y + offset.y - kHitSide / 2,
                            kHitSide, kHitSide};
        EXPECT_TRUE(hit.intersectsRect(t)) << target->pictureName();
    }
    // The pouring bottle over each spot pours it, and at each pour pose meets no other spot.
    void expectPours(PouringView* screen, const std::array<eng::Vec2, 4>& poses) {
        for (size_t i = 0; i < 4; ++i) {
            const eng::Sprite* spot = screen->soapSpots[i];
            const eng::Size s = spot->getBoundingBox().size;
            EXPECT_GE(std::min(s.width, s.height), 20.f);
            EXPECT_LE(std::max(s.width, s.height), 40.f);
            screen->pouringBottle->setPosition(spot->getPosition());
            EXPECT_TRUE(steps_meet(screen->pouringBottle, spot)) << i;
            screen->pouringBottle->setPosition(poses[i]);
            for (size_t j = 0; j < 4; ++j) {
                if (j == i) continue;
                EXPECT_FALSE(steps_meet(screen->pouringBottle, screen->soapSpots[j]))
                    << "pose " << i + 1 << " meets spot " << j + 1;
            }
        }
    }
    static bool steps_meet(const eng::Node* a, const eng::Node* b) {
        return a->getBoundingBox().intersectsRect(b->getBoundingBox());
    }
};

TEST_F(FixtureTargetsTest, WashBasin) {
    auto* s = open<Wash_Basin_view>();
    expectTappable(s->standingBottle, {911.f, 187.f});
    expectTappable(s->sponge, {880.f, 139.f}, eng::Vec2{0.f, 20.f});
    expectPours(s, {{{667.f, 364.f}, {381.f, 526.f}, {655.f, 658.f}, {899.f, 487.f}}});
    for (eng::Sprite* d : s->dirt) expectReachable(d, {0.f, 20.f});
}

TEST_F(FixtureTargetsTest, Bathtub) {
    auto* s = open<Bathtub_view>();
    expectTappable(s->standingBottle, {924.f, 162.f});
    expectTappable(s->brush, {881.f, 76.f}, eng::Vec2{0.f, 20.f});
    expectTappable(s->mop, {959.f, 295.f}, eng::Vec2{-10.f, -220.f});
    // The frame shown when the mop is let go is the next pick-up's box: both frames one size.
    auto other = eng::Sprite::create("mop_in_bath_tub_2bathzuto.png");
    EXPECT_EQ(other->getContentSize(), s->mop->getContentSize());
    s->pouringBottle->setRotation(0.f);
    expectPours(s, {{{420.f, 226.f}, {352.f, 534.f}, {1014.f, 253.f}, {790.f, 280.f}}});
    for (eng::Sprite* d : s->dirt) expectReachable(d, {0.f, 20.f});
    for (eng::Sprite* w : s->stains) expectReachable(w, {-10.f, -220.f});
}

TEST_F(FixtureTargetsTest, AirConditioner) {
    auto* s = open<AcReparing_View>();
    expectTappable(s->restingRemote, {878.f, 187.f});
    expectTappable(s->looseRemote, {548.f, 196.f});
    expectTappable(s->blower, {526.f, 134.f}, eng::Vec2{130.f, 80.f});
    expectTappable(s->hanky, {507.f, 123.f}, eng::Vec2{0.f, 100.f});
    // The remote, carried, can reach the drop zone and the stand, and lies clear of both between.
    s->looseRemote->setPosition(s->remoteDropZone->getPosition());
    EXPECT_TRUE(steps_meet(s->looseRemote, s->remoteDropZone));
    s->looseRemote->setPosition({548.f, 196.f});
    EXPECT_FALSE(steps_meet(s->looseRemote, s->restingRemote));
    s->looseRemote->setPosition({878.f, 187.f});
    EXPECT_FALSE(steps_meet(s->looseRemote, s->remoteDropZone));
    for (size_t i = 0; i < 5; ++i) expectReachable(s->dust[i], {130.f, 80.f});
    for (size_t i = 5; i < 10; ++i) expectReachable(s->dust[i], {0.f, 100.f});
}

TEST_F(FixtureTargetsTest, Aquarium) {
    auto* s = open<Aquarium_view>();
    expectTappable(s->hanky, {911.f, 139.f}, eng::Vec2{0.f, 20.f});
    expectTappable(s->lid, {542.f, 666.f});
    expectTappable(s->net, {782.f, 606.f});
    for (eng::Sprite* g : s->glassSpots) expectReachable(g, {0.f, 20.f});
    for (eng::Sprite* f : s->flakes) {
        const eng::Size fs = f->getContentSize();
        EXPECT_GE(std::min(fs.width, fs.height), 20.f);
        EXPECT_LE(std::max(fs.width, fs.height), 40.f);
    }
}

}  // namespace
}  // namespace fixtures_test
