// Set-up shared by the room tests: the arrival's headless fixture with the phase order and the
// dirt draws pinned, and the gestures that clean each kind, make the room over and open a wish.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "arrival_support.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "game/room/DummyLevel.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/Hand_Indication.h"

namespace room_test {

enum Kind { Trash, Vacuum, Floor, Bed, Seat, HighDirt, Glass, Frame, Wall };

class RoomTest : public arrival_test::ArrivalTest {
  protected:
    void SetUp() override {
        ArrivalTest::SetUp();
        eng::setArc4randomSource([this] {
            if (draws.empty()) return cycle++ % 9u;
            const uint32_t v = draws.front();
            draws.pop_front();
            return v;
        });
    }

    // The room of bed, its phase order and, for order 1, the five kinds shown and the serving
    // draws (the kinds in the order they are to be served).
    RoomCleaningView* openRoom(int bed, int phase, std::vector<uint32_t> shown = {},
                               std::vector<uint32_t> served = {}) {
        bareEngine();
        Which_bed = bed;
        pin(1, 2, phase);
        draws.assign(shown.begin(), shown.end());
        draws.insert(draws.end(), served.begin(), served.end());
        run(&RoomCleaningView::createScene);
        return room();
    }
    RoomCleaningView* room() const { return layer<RoomCleaningView>(); }
    Hand_Indication* hand() const { return room()->hand_; }

    // Runs frames until done says so, at most limit seconds; false when it never did.
    bool until(const std::function<bool()>& done, double limit = 20.0) {
        for (int f = 0; f < static_cast<int>(limit * 60.0); ++f) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // The served kind's tool takes touches.
    bool served(int n) {
        return until([this, n] { return room()->stepsBegun == n && room()->touchLock == 0; });
    }

    void press(eng::Vec2 p) {
        down(p);
        frames(1);
    }
    void lift(eng::Vec2 p = {512.f, 384.f}) {
        up(p);
        frames(1);
    }
    // One move of the held finger to p (the hit box follows at the tool's offset).
    void moveTo(eng::Vec2 p) {
        move(p);
        frames(1);
    }
    // Moves the finger over the spot where the hit box, offset from it, covers target; each
    // move nudges by one unit so that consecutive moves differ. Stops when stop says so.
    int rub(eng::Vec2 target, eng::Vec2 hitOffset, const std::function<bool()>& stop, int most) {
        int n = 0;
        const eng::Vec2 finger = target - hitOffset;
        while (n < most && !stop()) {
            moveTo(finger + eng::Vec2{0.f, static_cast<float>(n % 2)});
            ++n;
        }
        return n;
    }
    eng::Vec2 hitOffset(eng::Vec2 deluxe, eng::Vec2 vip) const {
        return room()->vip ? vip : deluxe;
    }

    // --- the gesture of each kind, from its serving to its last hand-over ---
    void cleanTrash() {
        RoomCleaningView* r = room();
        for (int i = 1; i <= 5; ++i) {
            press(r->trashItem[i]->getPosition());
            moveTo(r->dustbinFront->getPosition());
            lift(r->dustbinFront->getPosition());
            until([r] { return r->touchLock == 0 || r->trashInBin == 5; }, 2.0);
        }
    }
    void cleanVacuum() {
        RoomCleaningView* r = room();
        press(r->vacuumTray->getPosition());
        for (int i = 1; i <= 11 && r->spotsSucked < 12; ++i) {
            moveTo(r->vacuumSpot[i]->getPosition() - eng::Vec2{0.f, -140.f});
        }
        lift();
    }
    void sweepFloor() {
        RoomCleaningView* r = room();
        press(r->broomTray->getPosition());
        for (int i = 1; i <= 8; ++i) {
            rub(
                r->floorSpot[i]->getPosition(), {-30.f, -100.f}, [r] { return r->stage != 1; },
                104);
        }
        lift();
    }
    void pourPhenyl() {
        RoomCleaningView* r = room();
        for (int i = 1; i <= 3; ++i) {
            until([r] { return r->floorSub == 1 && r->touchLock == 0; }, 6.0);
            press(r->phenylTray->getPosition());
            moveTo(r->puddle[i]->getPosition());
            lift();
        }
    }
    void mopFloor() {
        RoomCleaningView* r = room();
        until([r] { return r->floorSub == 4 && r->touchLock == 0; }, 6.0);
        press(r->mopTray->getPosition());
        for (int i = 1; i <= 8; ++i) {
            rub(
                r->floorSpot[i]->getPosition(), {-30.f, -150.f}, [r] { return r->floorSub != 5; },
                140);
        }
        lift();
    }
    void cleanFloor() {
        sweepFloor();
        pourPhenyl();
        mopFloor();
    }
    void blowBed() {
        RoomCleaningView* r = room();
        press(r->blowerTray->getPosition());
        for (eng::Sprite* piece : {r->bedDirt[1], r->bedDirt[2], r->dirtBall}) {
            moveTo(piece->getPosition() - eng::Vec2{-50.f, 0.f});
        }
        lift();
    }
    void sewSeat() {
        RoomCleaningView* r = room();
        tap(r->tornSeat->getPosition());
        until([r] { return r->seatSub == 1 && r->touchLock == 0; }, 4.0);
        press(r->needle->getPosition());
        moveTo(r->seatCloseUp->getPosition());
        lift();
    }
    void sweepHighDirt() {
        RoomCleaningView* r = room();
        press(r->broomTray->getPosition());
        const eng::Vec2 offset = hitOffset({50.f, 150.f}, {-50.f, 150.f});
        for (int i = 1; i <= 3; ++i) {
            rub(
                r->highDirt[i]->getPosition(), offset, [r] { return r->stage != 1; }, 245);
        }
        lift();
    }
    void cleanGlass() {
        RoomCleaningView* r = room();
        tap(r->windowDirt->getPosition());
        until([r] { return r->glassSub == 1 && r->touchLock == 0; }, 4.0);
        press(r->glassSprayTray->getPosition());
        rub(
            r->glassCloseUp->getPosition(), {50.f, 50.f}, [r] { return r->glassSub != 2; }, 500);
        lift();
        until([r] { return r->glassSub == 3 && r->touchLock == 0; }, 6.0);
        press(r->wiperTray->getPosition());
        rub(
            r->glassCloseUp->getPosition(), {0.f, 50.f}, [r] { return r->glassSub != 4; }, 500);
        lift();
    }
    void sprayFrame() {
        RoomCleaningView* r = room();
        press(r->frameSprayTray->getPosition());
        rub(
            r->crackedFrame->getPosition(), hitOffset({-80.f, 70.f}, {80.f, 70.f}),
            [r] { return r->stage != 1; }, 300);
        lift();
    }
    void paintWall() {
        RoomCleaningView* r = room();
        press(r->paintCan->getPosition());
        rub(
            r->damagedWall->getPosition(), hitOffset({0.f, 10.f}, {80.f, 70.f}),
            [r] { return r->stage != 1; }, 300);
        lift();
    }
    void clean(int kind) {
        switch (kind) {
            case Trash:
                cleanTrash();
                break;
            case Vacuum:
                cleanVacuum();
                break;
            case Floor:
                cleanFloor();
                break;
            case Bed:
                blowBed();
                break;
            case Seat:
                sewSeat();
                break;
            case HighDirt:
                sweepHighDirt();
                break;
            case Glass:
                cleanGlass();
                break;
            case Frame:
                sprayFrame();
                break;
            case Wall:
                paintWall();
                break;
            default:
                break;
        }
    }
    // Serves and cleans the five kinds in order; ends when the makeover begins.
    bool cleanAll(const std::vector<uint32_t>& order) {
        for (size_t n = 0; n < order.size(); ++n) {
            if (!served(static_cast<int>(n) + 1)) return false;
            clean(static_cast<int>(order[n]));
        }
        return until([this] { return room()->makeoverOn; });
    }

    // --- the makeover: thumbnail n for every item ---
    void chooseAll(int n = 1) {
        RoomCleaningView* r = room();
        for (int k = 1; k <= 4; ++k) {
            until([r] { return r->changeTimer->getNumberOfRunningActions() == 0; }, 2.0);
            tap(r->itemTarget[k]->getPosition());
            seconds(0.6);
            tap(r->thumbSlot[k][n]);
        }
    }
    // The bubble has grown.
    bool bubbleReady() {
        RoomCleaningView* r = room();
        return until(
            [r] { return r->wishBubble->getScale() == 1.f && r->wishBubble->getOpacity() == 255; },
            8.0);
    }

    std::deque<uint32_t> draws;
    uint32_t cycle = 0;
};

}  // namespace room_test
