// Random touches on the room in each variant, aimed at its trays, dirt and items as often as at
// random points, through both phase orders: the room never fails and its values stay in range.
#include <random>

#include "room_support.h"

namespace room_test {
namespace {

using RoomStressTest = RoomTest;

TEST_F(RoomStressTest, RandomTouchesNeverBreakTheRoom) {
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE(run);
        d.reset();
        std::mt19937 rng(static_cast<unsigned>(run + 1));
        eng::setArc4randomSource([&rng] { return static_cast<uint32_t>(rng()); });
        RoomCleaningView* r = openRoom(run % 4 + 1, run < 4 ? 1 : 2);
        std::vector<eng::Node*> aims;
        for (eng::Node* n : r->getChildren()) aims.push_back(n);
        std::uniform_real_distribution<float> x(0.f, 1024.f), y(0.f, 768.f);
        bool held = false;
        for (int event = 0; event < 6000; ++event) {
            if (screen() != "RoomCleaningView") {
                if (d.sceneDepth() < 2) break;  // the leave-level popup's yes left the room
                d.popScene();                   // whatever a wish opened
                frames(1);
                continue;
            }
            eng::Vec2 p{x(rng), y(rng)};
            if (rng() % 2 == 0) {
                eng::Node* aim = aims[rng() % aims.size()];
                p = aim->getPosition() +
                    eng::Vec2{float(rng() % 41) - 20.f, float(rng() % 41) - 20.f};
            }
            const unsigned what = rng() % 10;
            if (!held && what < 3) {
                down(p);
                held = true;
            } else if (held && what < 8) {
                move(p);
            } else if (held) {
                up(p);
                held = false;
            }
            frames(static_cast<int>(1 + rng() % 8));
            if (layer<RoomCleaningView>() != r) continue;
            ASSERT_GE(r->stepsBegun, 0);
            ASSERT_LE(r->stepsBegun, 5);
            ASSERT_LE(r->kindsShown, 5);
            ASSERT_LE(r->trashInBin, 5);
            ASSERT_LE(r->itemsChanged, 4);
            ASSERT_GE(r->progressFill->getPercentage(), 0.f);
            ASSERT_LE(r->progressFill->getPercentage(), 100.f);
        }
        if (held) up({0.f, 0.f});
        frames(1);
    }
}

}  // namespace
}  // namespace room_test
