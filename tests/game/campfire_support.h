// Set-up shared by the camp-fire tests: the scene on a headless clock with the party pinned, and
// the player's gestures of each step, each waiting out the lock that follows it.
#pragma once

#include <functional>
#include <string>

#include "arrival_support.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/campfire/CampFireLayout.h"
#include "game/campfire/CampFireView.h"
#include "game/services/Hand_Indication.h"

namespace campfire_test {

class CampFireTest : public arrival_test::ArrivalTest {
  protected:
    CampFireView* open(int kind = 1, int lead = 1, int coupleVar = 0) {
        bareEngine();
        party(kind, lead);
        CoupleVar = coupleVar;
        run(&CampFireView::createScene);
        frames(1);
        return fire();
    }
    CampFireView* fire() { return layer<CampFireView>(); }

    // Finger down on from, moves (one a frame) along to, up there.
    void dragPath(eng::Vec2 from, std::initializer_list<eng::Vec2> path) {
        down(from);
        frames(1);
        eng::Vec2 last = from;
        for (eng::Vec2 p : path) {
            move(p);
            frames(1);
            last = p;
        }
        up(last);
        frames(1);
    }
    void dragTo(const eng::Node* item, eng::Vec2 to) { dragPath(at(item), {to}); }

    // The finger where the rake's tip covers the ground's centre.
    eng::Vec2 rakeFinger() const { return at(f()->ground) + eng::Vec2{60.f, 110.f}; }
    // Down on the rake, n effective moves, finger up.
    void rake(int n) {
        down(at(f()->panelTool[1]));
        frames(1);
        for (int i = 0; i < n; ++i) {
            move(rakeFinger() + eng::Vec2{static_cast<float>(i % 2), 0.f});
            frames(1);
        }
        up(rakeFinger());
        frames(1);
    }

    // Each step of the evening from where the scene stands, up to (not into) stage `until`.
    void playUntil(int until) {
        const std::function<void()> steps[] = {
            [&] {
                seconds(1.0);
                rake(245);
                seconds(0.7);
            },  // 0 -> 2
            [&] {
                tap(at(f()->panelTool[2]));
                seconds(1.7);
            },     // 2 -> 3
            [&] {  // 3 -> 6
                for (int k = 1; k <= 6; ++k) {
                    dragTo(f()->ringStone[k], at(f()->stoneSlot[k]));
                    seconds(0.7);
                }
            },
            [&] {  // 6 -> 9
                for (int i = 1; i <= 4; ++i) {
                    dragTo(f()->smallStone[i], at(f()->ground));
                    seconds(0.7);
                }
            },
            [&] {  // 9 -> 12
                dragTo(f()->fireStone[1], at(f()->ground));
                seconds(0.7);
                dragTo(f()->fireStone[2], at(f()->ground));
                seconds(4.2);
            },
            [&] {
                dragTo(f()->panelTool[3], at(f()->tent));
                seconds(3.2);
            },     // 12 -> 14
            [&] {  // 14 -> 17
                for (int i = 1; i <= 3; ++i) hammerPeg(i);
            },
            [&] {
                tap(at(f()->panelTool[5]));
                seconds(1.2);
            },  // 17 -> 18
            [&] {
                tap(at(f()->panelTool[6]));
                seconds(2.1);
            },  // 18 -> 19
            [&] {
                tap(at(f()->marshmallowBag));
                seconds(1.2);
            },     // 19 -> 20
            [&] {  // 20 -> 23
                for (int i = 1; i <= 2; ++i) {
                    dragTo(f()->marshmallow[i], onStick(i));
                    seconds(0.7);
                }
            },
            [&] {
                dragTo(f()->marshmallowStick, at(f()->fireSprite));
                seconds(1.2);
            },     // 23 -> 25
            [&] {  // 25 -> 28
                dragTo(f()->marshmallow[1], at(f()->mouthBox[1]));
                seconds(0.7);
                dragTo(f()->marshmallow[2], at(f()->mouthBox[1]));
                seconds(2.4);
            },
            [&] {
                tap(at(f()->panelTool[7]));
                seconds(1.7);
            },  // 28 -> 29
            [&] {
                tap(at(f()->waterBottle));
                seconds(1.2);
            },  // 29 -> 30
            [&] {
                tap(at(f()->smallGuitar));
                seconds(1.7);
            },  // 30 -> 31
        };
        constexpr int kFrom[] = {0, 2, 3, 6, 9, 12, 14, 17, 18, 19, 20, 23, 25, 28, 29, 30};
        for (size_t s = 0; s < std::size(steps); ++s) {
            if (kFrom[s] < f()->stage) continue;
            if (kFrom[s] >= until) return;
            ASSERT_EQ(f()->stage, kFrom[s]);
            ASSERT_EQ(f()->touchLock, 0) << "stage " << kFrom[s];
            steps[s]();
        }
    }

    // Down on the hammer, the tip over peg i, up.
    void hammerPeg(int i) {
        dragTo(f()->panelTool[4], at(f()->tentPeg[i]) - eng::Vec2{95.f, 30.f});
        seconds(i < 3 ? 1.9 : 5.9);
    }
    // A point in marker i's box, over the marshmallow's place on the stick.
    static eng::Vec2 onStick(int i) { return campfire::kOnStick[i] + eng::Vec2{0.f, 30.f}; }
    void mendString() { dragPath(at(f()->guitarString), {{294.f, 260.f}}); }

    CampFireView* f() const { return layer<CampFireView>(); }
};

}  // namespace campfire_test
