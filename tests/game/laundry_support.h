// Set-up shared by the laundry and ironing tests: the shell's headless fixture, finger moves, and
// the gestures of a whole laundry and a whole ironing, each waiting out the lock that follows it.
#pragma once

#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "game/laundry/IronView.h"
#include "game/laundry/LaundryView.h"
#include "game/services/Hand_Indication.h"
#include "game/services/coin_panal.h"
#include "shell_support.h"

namespace laundry_test {

// Where the screen shows the belt: a cloth between these x is wholly on screen.
constexpr float kOnScreenLeft = 100.f;
constexpr float kOnScreenRight = 924.f;
// The bottle is held 20 above the finger.
constexpr eng::Vec2 kBottleAboveFinger{0.f, 20.f};

class LaundryTest : public shell_test::ShellTest {
  protected:
    LaundryView* laundry() { return layer<LaundryView>(); }
    IronView* ironing() { return layer<IronView>(); }
    // Where a node shows on the screen.
    eng::Vec2 at(const eng::Node* n) const {
        return n->getParent()->convertToWorldSpace(n->getPosition());
    }
    eng::Vec2 marker(Hand_Indication* hand, int i = 1) const { return at(hand->Arrow2[i]); }

    void move(eng::Vec2 p, int id = 0) {
        const eng::Vec2 px = d.convertToUI(p);
        d.input().touchMoved(id, px.x, px.y);
    }
    // Takes the item, carries it onto marker 1 (which its pick shows) and lets go there.
    void dropOnMarker(const eng::Node* item, eng::Vec2 held = {}) {
        down(at(item));
        frames(1);
        const eng::Vec2 target = marker(layer<ActivityView>()->hand_) - held;
        move(target);
        frames(1);
        up(target);
        frames(1);
    }

    // --- the laundry, stage by stage ---
    void openMachines() {
        seconds(0.5);
        tap(at(laundry()->colourGateClosed));
        seconds(0.5);
        tap(at(laundry()->whiteDoorClosed));
        seconds(0.7);
    }
    // Picks any wholly shown cloth still on the belt, lowest number first; 0 when none shows.
    int clothOnScreen() {
        LaundryView* l = laundry();
        for (int i = 1; i <= 8; ++i) {
            const eng::Sprite* c = l->conveyorCloth[i];
            const float x = at(c).x;
            if (c->getTag() == 0 && x > kOnScreenLeft && x < kOnScreenRight) return i;
        }
        return 0;
    }
    void loadCloth(int i) { dropOnMarker(laundry()->conveyorCloth[i]); }
    // Loads all eight as they come; ends when the first door can be closed.
    void loadAll() {
        while (laundry()->stage == 2) {
            const int i = clothOnScreen();
            if (i == 0 || laundry()->touchLock != 0) {
                frames(1);
                continue;
            }
            loadCloth(i);
            seconds(0.5);
        }
        seconds(1.2);
    }
    void pourBottle() {
        dropOnMarker(laundry()->powderBottle, kBottleAboveFinger);
        seconds(3.1);
    }
    // Ends when the colour bottle can be taken.
    void closeDoorsAndOpenColourBox() {
        LaundryView* l = laundry();
        tap(at(l->colourGateOpen));
        seconds(0.5);
        tap(at(l->whiteDoorOpen));
        seconds(0.5);
        tap(at(l->colourBoxOpen));
        seconds(1.0);
    }
    void closeDoorsAndPour() {
        LaundryView* l = laundry();
        closeDoorsAndOpenColourBox();
        pourBottle();
        tap(at(l->colourBoxOpen));
        seconds(0.7);
        tap(at(l->whiteBoxOpen));
        seconds(1.2);
        pourBottle();
        tap(at(l->whiteBoxOpen));
        seconds(0.7);
    }
    void wash() {
        LaundryView* l = laundry();
        tap(at(l->machineButton));
        seconds(0.5);
        tap(at(l->machineButton));
        seconds(5.0);
        tap(at(l->machineButton));
        seconds(0.5);
        tap(at(l->machineButton));
        seconds(0.5);
        tap(at(l->colourGateClosed));
        seconds(0.5);
        tap(at(l->whiteDoorClosed));
        seconds(1.2);
    }
    // Puts clean cloth i into its bucket.
    void unloadCloth(int i) { dropOnMarker(laundry()->washCloth[i]); }
    void unloadAll() {
        for (int i = 1; i <= 8; ++i) {
            unloadCloth(i);
            seconds(0.5);
        }
    }
    // From the start to the eighth cloth in its bucket.
    void playLaundry() {
        openMachines();
        loadAll();
        closeDoorsAndPour();
        wash();
        unloadAll();
    }

    // --- the ironing ---
    // Takes the iron and rubs it over the cloth for the given number of moves, one a frame.
    void takeIron() {
        down(at(ironing()->iron));
        frames(1);
    }
    void rub(int moves) {
        const eng::Vec2 onCloth = at(ironing()->cloth[ironing()->clothNo]);
        for (int k = 0; k < moves; ++k) {
            move(onCloth + eng::Vec2{k % 2 == 0 ? -10.f : 10.f, 0.f});
            frames(1);
        }
    }
    void ironCloth() {
        takeIron();
        rub(227);
        up(at(ironing()->cloth[ironing()->clothNo]));
        seconds(1.1);
    }
    // Taps the fold spot until the cloth is folded; returns the taps it took.
    int foldCloth() {
        IronView* v = ironing();
        int taps = 0;
        do {
            tap(at(v->foldTarget));
            ++taps;
            seconds(0.5);
        } while (v->foldCount != 0 && taps < 4);
        return taps;
    }
    // Irons and folds every cloth from the first; ends at the last fold tap.
    void playIroning() {
        seconds(1.4);
        for (int i = 1; i <= 8; ++i) {
            ironCloth();
            foldCloth();
            if (i < 8) seconds(3.0);
        }
    }
};

}  // namespace laundry_test
