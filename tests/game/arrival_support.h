// Set-up shared by the guest-arrival tests: the shell's headless fixture, draws pinned by their
// range, finger moves, and the gestures of a whole check-in.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render_texture.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/arrival/LiftMovementView.h"
#include "game/arrival/LiftView.h"
#include "game/arrival/ReceptionView.h"
#include "shell_support.h"

namespace arrival_test {

inline constexpr eng::Rect kScreen{0.f, 0.f, 1024.f, 768.f};

// A box that lies whole on the screen (and is not empty).
inline bool onScreen(const eng::Rect& r) {
    return !r.isEmpty() && r.getMinX() >= kScreen.getMinX() && r.getMaxX() <= kScreen.getMaxX() &&
           r.getMinY() >= kScreen.getMinY() && r.getMaxY() <= kScreen.getMaxY();
}
inline eng::Rect box(const eng::Node* n) {
    return n->getBoundingBox();
}

// An arrow marker hops up to 10 units above its place.
inline void expectBobbingAt(const eng::Node* marker, eng::Vec2 place) {
    EXPECT_FLOAT_EQ(marker->getPositionX(), place.x);
    EXPECT_GE(marker->getPositionY(), place.y);
    EXPECT_LE(marker->getPositionY(), place.y + 10.f);
}

class ArrivalTest : public shell_test::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        eng::setRandomIntSource([this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            std::deque<int>& queue = answers[{lo, hi}];
            if (queue.empty()) return lo;
            const int v = queue.front();
            queue.pop_front();
            return v;
        });
    }

    // The next draw over [lo, hi] answers value; unpinned draws answer lo.
    void pin(int lo, int hi, int value) { answers[{lo, hi}].push_back(value); }

    void party(int kind, int lead) {
        whichlevelSelect = kind;
        charcterSelction = lead;
    }

    void move(eng::Vec2 p, int id = 0) {
        const eng::Vec2 px = d.convertToUI(p);
        d.input().touchMoved(id, px.x, px.y);
    }
    // Finger down at from, one move to to, finger up there, a frame for each.
    void drag(eng::Vec2 from, eng::Vec2 to, int id = 0) {
        down(from, id);
        frames(1);
        move(to, id);
        frames(1);
        up(to, id);
        frames(1);
    }

    // --- the reception's gestures, each waiting out the lock that follows it ---
    ReceptionView* reception() { return layer<ReceptionView>(); }
    // Where a node shows on the screen (the banner fit may have squeezed the screen's layer).
    eng::Vec2 at(const eng::Node* n) const {
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }

    // Loads every chosen piece, lowest number first; ends when the passport can be taken.
    void loadLuggage() {
        for (int k = 1; k <= 4; ++k) {
            ReceptionView* r = reception();
            if (r->luggagePieces[k]->getOpacity() != 254) continue;
            drag(at(r->luggagePieces[k]), at(r->hitBox));
            seconds(0.5);
        }
        seconds(1.5);
    }
    void scanPassport() {
        drag(at(reception()->guestPassport), at(reception()->scannerPassport));
        seconds(1.1);
    }
    void openPopup() {
        tap(at(reception()->lcdPanel));
        seconds(1.0);
    }
    void chooseRoom(bool doubleBed, bool vip) {
        ReceptionView* r = reception();
        tap(at(doubleBed ? r->doubleBedButton : r->singleBedButton));
        seconds(3.4);
        tap(at(vip ? r->vipButton : r->deluxeButton));
        seconds(3.4);
    }
    void signAndFinish() {
        ReceptionView* r = reception();
        const eng::Vec2 board = at(r->signBoard);
        down(board + eng::Vec2{-60.f, -30.f});
        frames(1);
        move(board + eng::Vec2{60.f, -30.f});
        frames(1);
        up(board + eng::Vec2{60.f, -30.f});
        frames(1);
        tap(at(r->doneButton));
        seconds(1.5);
    }
    void returnPassport() {
        tap(at(reception()->scanner));
        seconds(0.5);
        drag(at(reception()->scannerPassport), at(reception()->hitBox));
        seconds(1.6);
    }
    void printAndHandOverKey() {
        tap(at(reception()->printerFront));
        seconds(1.5);
        drag(at(reception()->roomKey), at(reception()->hitBox));
    }
    void upToTheSignature(bool doubleBed = false, bool vip = false) {
        seconds(3.8);
        loadLuggage();
        scanPassport();
        openPopup();
        chooseRoom(doubleBed, vip);
    }
    void checkIn(bool doubleBed = false, bool vip = false) {
        upToTheSignature(doubleBed, vip);
        signAndFinish();
        returnPassport();
        printAndHandOverKey();
    }

    std::map<std::pair<int, int>, std::deque<int>> answers;
    std::vector<std::pair<int, int>> asked;
};

}  // namespace arrival_test
