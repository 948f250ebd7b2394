// Set-up shared by the fixture-cleaning tests: the screen pushed over a running room, finger
// gestures in design coordinates, and a rub that counts its effective moves.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/ActivityView.h"
#include "game/services/Hand_Indication.h"
#include "shell_support.h"

namespace fixtures_test {

class FixtureTest : public shell_test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        bareEngine();
        run(&RoomCleaningView::createScene);
        frames(1);
    }

    // The screen pushed over the room, after its first frame.
    template <class Screen>
    Screen* open() {
        d.pushScene(&Screen::createScene);
        frames(1);
        return layer<Screen>();
    }

    void move(eng::Vec2 p, int id = 0) {
        const eng::Vec2 px = d.convertToUI(p);
        d.input().touchMoved(id, px.x, px.y);
    }
    void press(eng::Vec2 p) {
        down(p);
        frames(1);
    }
    void moveTo(eng::Vec2 p) {
        move(p);
        frames(1);
    }
    void release(eng::Vec2 p) {
        up(p);
        frames(1);
    }
    // Down at from, one move to to, up there.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        press(from);
        moveTo(to);
        release(to);
    }

    // A held tool rubs: each move puts its hit box (at offset from the finger) on the first dirt
    // still above 10, until the screen leaves held or limit moves were made. Returns the moves.
    int rubUntilDone(ActivityView* screen, int held, eng::Vec2 offset,
                     std::span<eng::Sprite* const> dirt, int limit = 3000) {
        int n = 0;
        while (screen->stage == held && n < limit) {
            eng::Sprite* target = nullptr;
            for (eng::Sprite* s : dirt) {
                if (s->getOpacity() > 10) {
                    target = s;
                    break;
                }
            }
            if (!target) break;
            // Alternate by half a unit so that no two moves are alike.
            const float wiggle = (n % 2) ? 0.5f : 0.f;
            moveTo(target->getPosition() - offset + eng::Vec2{wiggle, 0.f});
            ++n;
        }
        return n;
    }

    bool markerShown(ActivityView* screen, int i, eng::Vec2 at) const {
        const eng::Vec2 m = screen->hand_->Arrow2[static_cast<size_t>(i)]->getPosition();
        return m.x == at.x && m.y >= at.y && m.y <= at.y + 10.f;
    }
    bool markerAway(ActivityView* screen, int i) const {
        return screen->hand_->Arrow2[static_cast<size_t>(i)]->getPosition() ==
               Hand_Indication::kFarPoint;
    }
};

}  // namespace fixtures_test
