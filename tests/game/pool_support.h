// Set-up shared by the pool tests: the shell's headless fixture, the pool on top of a room, finger
// moves, pinned draws, and the gestures that play the pool's steps one after another.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/pool/Swimming_Pool.h"
#include "game/room/RoomCleaningView.h"
#include "game/services/Hand_Indication.h"
#include "shell_support.h"

namespace pool_test {

// Plays the pool through real touches. The gestures read sprite positions at the moment they are
// called and then wait slightly longer than the step's timeline, so the next gesture finds the
// pool ready. Each expects the pool to be in its own waiting stage; advanceTo picks the right one
// by stage.
class PoolTest : public shell_test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The source reads `draws` at each call, so a test can queue values midway. With the queue
        // empty it gives 0, which keeps unpinned draws repeatable.
        eng::setArc4randomSource([this] {
            // The `u` matters: both returns must have the same type for the lambda's return type
            // to be deduced.
            if (draws.empty()) return 0u;
            const uint32_t v = draws.front();
            draws.pop_front();
            return v;
        });
    }

    // The pool pushed over the room, as the fifth wish opens it.
    void openPool(int kind = 1, int lead = 1, int couple = 0) {
        // The globals are set before the scenes are made, so that the pool is built for this
        // party. The room goes underneath because the pool pops back to it at the end.
        whichlevelSelect = kind;
        charcterSelction = lead;
        CoupleVar = couple;
        bareEngine();
        run(&RoomCleaningView::createScene);
        frames(1);
        d.pushScene(&Swimming_Pool::createScene);
        frames(1);
    }
    // Looked up at each call, so it gives the new pool after a reset. A pointer kept from before
    // the reset must not be used.
    Swimming_Pool* pool() const { return layer<Swimming_Pool>(); }
    eng::Vec2 at(const eng::Node* n) const { return n->getPosition(); }

    void move(eng::Vec2 p, int id = 0) {
        // Tests speak in scene coordinates and the input takes screen ones. The frame after each
        // move lets the scene act on it before the next one comes.
        const eng::Vec2 px = d.convertToUI(p);
        d.input().touchMoved(id, px.x, px.y);
        frames(1);
    }
    void press(eng::Vec2 p) {
        down(p);
        frames(1);
    }
    void lift(eng::Vec2 p) {
        up(p);
        frames(1);
    }
    // Finger down at from, one move to to, up there.
    void drag(eng::Vec2 from, eng::Vec2 to) {
        press(from);
        move(to);
        lift(to);
    }

    // Effects played since the last clear, in order.
    std::vector<std::string> sounds() const { return played(); }

  public:
    // --- the pool's steps, each waiting out the time until the next one takes a touch ---
    void openBin() {
        tap(at(pool()->binHitBox));
        seconds(1.2);
    }
    void throwGarbage() {
        // The nine items are counted from 1, and each is dragged from where it lies now.
        for (size_t k = 1; k <= 9; ++k) drag(at(pool()->trashItem[k]), at(pool()->binTop));
        seconds(3.2);
    }
    void catchLeaves() {
        press(at(pool()->netBottom));
        // One press sweeps over all six leaves. The finger passes 100 right of each leaf to bring
        // the net itself over it.
        for (size_t k = 1; k <= 6; ++k) move(kLeaf(k) + eng::Vec2{100.f, 0.f});
        lift(kLeaf(6));
        seconds(2.2);
    }
    static eng::Vec2 kLeaf(size_t k);
    void drain() {
        tap(at(pool()->drainCover));
        seconds(3.2);
    }
    // Scrubs where patch i (1..4) lies with n moves of the brush held on it.
    void scrub(size_t patch, int n) {
        constexpr eng::Vec2 boxes[4] = {{483.1549f, 242.40022f},
                                        {68.506874f, 36.000187f},
                                        {795.9438f, 325.2003f},
                                        {710.31f, 32.400124f}};
        const eng::Vec2 box = boxes[patch - 1];
        for (int m = 0; m < n; ++m) {
            // The finger alternates between 100 and 101 right of the patch, so each move is a real
            // change of position while the brush stays on the patch.
            move(box + eng::Vec2{100.f + static_cast<float>(m % 2), 70.f});
        }
    }
    void brushPool() {
        // All four patches are scrubbed in one hold. The counts must be enough to finish each
        // patch, or the stage will not reach 11.
        press(at(pool()->brush));
        scrub(1, 62);
        scrub(2, 62);
        scrub(3, 62);
        scrub(4, 52);
        lift({500.f, 500.f});
        seconds(3.2);
    }
    void coverBack() {
        drag(at(pool()->drainCover), at(pool()->dropTarget));
        seconds(1.2);
    }
    // Takes the pool from stage 0 to stage 14, where the cracked tile waits.
    void clean() {
        openBin();
        throwGarbage();
        catchLeaves();
        drain();
        brushPool();
        coverBack();
    }
    void repairTile() {
        openTile();
        chiselTile();
        glueTile();
        layTile();
    }
    void refill() {
        drag(at(pool()->hose), at(pool()->dropTarget) + eng::Vec2{70.f, 20.f});
        seconds(5.2);
    }
    void openChair() {
        tap(at(pool()->dropTarget));
        seconds(2.2);
    }
    // Does not wait, so callers can look at the stage right after the spray. They must let the
    // time pass before the next gesture.
    void sprayCrack(size_t i) {
        drag(at(pool()->sprayBottle), at(pool()->chairCrack[i]) + eng::Vec2{70.f, 30.f});
    }
    void repair() {
        repairTile();
        refill();
        openChair();
        sprayBoth();
    }
    // Drags the waiting item of the current wish to the drop point and waits for the next wish.
    void serve(eng::Sprite* item, double wait) {
        drag(at(item), at(pool()->dropTarget));
        seconds(wait);
    }
    // Starts at stage 32. It returns right after the ice box is dropped, without a wait, so that
    // the caller can time the way back to the room.
    void serveGuests() {
        serveUmbrella2();
        serveDrink();
        serveUmbrella1();
        for (int k = 1; k <= 3; ++k) serveRing();
        drag(at(pool()->iceBox), at(pool()->dropTarget));
    }

    // Plays the steps before `waitStage` (a stage that waits for a gesture).
    void advanceTo(int waitStage) {
        struct Step {
            int from;
            void (PoolTest::*play)();
        };
        // Listed in order of play, not by number: 2800 comes between 25 and 28, so stages cannot
        // be compared by size.
        static constexpr Step kSteps[] = {
            {0, &PoolTest::openBin},     {1, &PoolTest::throwGarbage},
            {3, &PoolTest::catchLeaves}, {6, &PoolTest::drain},
            {8, &PoolTest::brushPool},   {11, &PoolTest::coverBack},
            {14, &PoolTest::openTile},   {16, &PoolTest::chiselTile},
            {19, &PoolTest::glueTile},   {22, &PoolTest::layTile},
            {25, &PoolTest::refill},     {2800, &PoolTest::openChair},
            {28, &PoolTest::sprayBoth},  {32, &PoolTest::serveUmbrella2},
            {35, &PoolTest::serveDrink}, {38, &PoolTest::serveUmbrella1},
            {44, &PoolTest::serveRing},  {47, &PoolTest::serveRing},
            {50, &PoolTest::serveRing},
        };
        for (const Step& s : kSteps) {
            if (pool()->stage == waitStage) return;
            if (pool()->stage == s.from) (this->*s.play)();
        }
        ASSERT_EQ(pool()->stage, waitStage);
    }
    void openTile() {
        tap(at(pool()->poolCrack));
        seconds(2.2);
    }
    void chiselTile() {
        drag(at(pool()->chisel), at(pool()->dropTarget));
        seconds(7.2);
    }
    void glueTile() {
        drag(at(pool()->glueStick), at(pool()->dropTarget));
        seconds(7.2);
    }
    void layTile() {
        drag(at(pool()->newTile), at(pool()->dropTarget));
        seconds(3.7);
    }
    void sprayBoth() {
        sprayCrack(1);
        // The first spray returns to stage 28 in about 4 s; the second also closes the chair and
        // needs about twice as long.
        seconds(4.2);
        sprayCrack(2);
        seconds(8.2);
    }
    void serveUmbrella2() { serve(pool()->umbrella2, 2.2); }
    void serveDrink() {
        // In the order of the draw's numbers. Valid only after the first umbrella is served, as
        // `drawnDrink` is -1 before that.
        eng::Sprite* drinks[3] = {pool()->orangeDrink, pool()->lemonDrink, pool()->coconutDrink};
        serve(drinks[pool()->drawnDrink], 6.7);
    }
    void serveUmbrella1() { serve(pool()->umbrella1, 2.2); }
    void serveRing() {
        // Turns the waiting stage into the ring's number: 44 gives 1, 47 gives 2 and 50 gives 3.
        const size_t k = static_cast<size_t>((pool()->stage - 41) / 3);
        serve(pool()->tubeRing[k], 2.2);
    }

    // Taken from the front, one per draw. A value queued too early goes to whichever draw comes
    // first.
    std::deque<uint32_t> draws;
};

// Leaves are numbered from 1 to 6; any other `k` would index outside the array.
inline eng::Vec2 PoolTest::kLeaf(size_t k) {
    constexpr eng::Vec2 leaves[6] = {{205.521f, 273.60025f}, {406.5352f, 339.6003f},
                                     {310.9858f, 176.4002f}, {577.80286f, 266.40027f},
                                     {581.4085f, 86.40017f}, {101.85899f, 214.80023f}};
    return leaves[k - 1];
}

}  // namespace pool_test
