// Set-up shared by the fixture-cleaning tests: finger gestures in design coordinates, a rub that
// counts its effective moves, each screen played whole by touches, and the screen pushed over a
// running room.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/fixtures/AcReparing_View.h"
#include "game/fixtures/Aquarium_view.h"
#include "game/fixtures/Bathtub_view.h"
#include "game/fixtures/Wash_Basin_view.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/ActivityView.h"
#include "game/services/Hand_Indication.h"
#include "shell_support.h"

namespace fixtures_test {

// The gestures on top of any headless test fixture (the shell's, the room's).
template <class Base>
class FixtureGestures : public Base {
  protected:
    void move(eng::Vec2 p, int id = 0) {
        const eng::Vec2 px = this->d.convertToUI(p);
        this->d.input().touchMoved(id, px.x, px.y);
    }
    void press(eng::Vec2 p) {
        this->down(p);
        this->frames(1);
    }
    void moveTo(eng::Vec2 p) {
        move(p);
        this->frames(1);
    }
    void release(eng::Vec2 p) {
        this->up(p);
        this->frames(1);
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

    // --- each screen played whole from its first frame; each ends with the last gesture made,
    // the closing celebration still to come ---
    // The four pours, each bottle taken again once it is back.
    void pourAll(PouringView* screen) {
        this->seconds(1.0);
        for (eng::Sprite* spot : screen->soapSpots) {
            if (spot->getOpacity() != 255) continue;
            press(screen->standingBottle->getPosition());
            moveTo(spot->getPosition());
            release(spot->getPosition());
            this->seconds(3.0);
        }
        this->seconds(3.0);
    }
    void playWashBasin(Wash_Basin_view* s) {
        pourAll(s);
        press(s->sponge->getPosition());
        rubUntilDone(s, 5, {0.f, 20.f}, s->dirt);
        release({512.f, 300.f});
    }
    void playBathtub(Bathtub_view* s) {
        pourAll(s);
        press(s->brush->getPosition());
        rubUntilDone(s, 5, {0.f, 20.f}, s->dirt);
        release({512.f, 300.f});
        this->seconds(4.0);
        press(s->mop->getPosition());
        rubUntilDone(s, 8, {-10.f, -220.f}, s->stains);
        release({512.f, 300.f});
    }
    void playAirConditioner(AcReparing_View* s) {
        this->seconds(1.0);
        drag(s->restingRemote->getPosition(), s->remoteDropZone->getPosition());
        this->seconds(1.1);
        this->tap(s->looseRemote->getPosition());
        this->seconds(1.1);
        drag(s->looseRemote->getPosition(), s->restingRemote->getPosition());
        this->seconds(2.0);
        press(s->blower->getPosition());
        rubUntilDone(s, 9, {130.f, 80.f}, std::span(s->dust).first(5));
        release({512.f, 300.f});
        this->seconds(4.0);
        press(s->hanky->getPosition());
        rubUntilDone(s, 12, {0.f, 100.f}, std::span(s->dust).last(5));
        release({512.f, 300.f});
    }
    void playAquarium(Aquarium_view* s) {
        this->seconds(1.0);
        press(s->hanky->getPosition());
        rubUntilDone(s, 2, {0.f, 20.f}, s->glassSpots);
        release({512.f, 300.f});
        this->seconds(3.1);
        this->tap(s->lid->getPosition());
        this->seconds(2.0);
        press(s->net->getPosition());
        // Each flake under the net's box, as near as the tank lets the net go.
        for (eng::Sprite* f : s->flakes) {
            const eng::Vec2 n = f->getPosition() + eng::Vec2{70.f, 110.f};
            if (f->getOpacity() == 255) {
                moveTo({std::clamp(n.x, 483.f, 800.f), std::clamp(n.y, 506.f, 639.f)});
            }
        }
        release({512.f, 300.f});
        this->seconds(3.1);
        this->tap(s->lid->getPosition());
    }
};

class FixtureTest : public FixtureGestures<shell_test::ShellTest> {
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
};

}  // namespace fixtures_test
