// Plays the button-panel repair on the headless clock, the way a child does: each screw with its
// own pick-up, the old button tapped, the new one dragged in, the screws back.
#pragma once

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/sprite.h"
#include "game/repairs/ButtonFixing.h"

namespace repairs_play {

inline void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::instance().runFrame();
}
inline void seconds(double s) {
    frames(static_cast<int>(s * 60.0 + 0.5));
}
enum class Finger { Down, Move, Up };
// A touch at a point of the screen's design space (the layer may be squeezed by a banner).
inline void touch(Finger f, const ButtonFixing* v, eng::Vec2 p) {
    eng::Director& d = eng::Director::instance();
    const eng::Vec2 px = d.convertToUI(v->convertToWorldSpace(p));
    if (f == Finger::Down) d.input().touchBegan(0, px.x, px.y);
    if (f == Finger::Move) d.input().touchMoved(0, px.x, px.y);
    if (f == Finger::Up) d.input().touchEnded(0, px.x, px.y);
}
// Where the finger holds the screwdriver for its tip to sit on screw k.
inline eng::Vec2 tipOn(const ButtonFixing* v, int k) {
    return v->screwFrames[k][0]->getPosition() - ButtonFixing::kTipOffset;
}
// Takes the resting screwdriver and turns screw k with one move; the finger lets go in the same
// frame, so the turn's times run from the frame this returns after.
inline void turn(const ButtonFixing* v, int k) {
    touch(Finger::Down, v, v->screwdriver->getPosition());
    frames(1);
    touch(Finger::Move, v, tipOn(v, k));
    touch(Finger::Up, v, tipOn(v, k));
    frames(1);
}

// From the start to the stage where the old button waits (3.8 s after the fourth screw).
inline void screwsOut(const ButtonFixing* v) {
    seconds(1.0);
    for (int k = 0; k < ButtonFixing::kScrews; ++k) {
        turn(v, k);
        seconds(k < ButtonFixing::kScrews - 1 ? 2.5 : 3.8);
    }
    ASSERT_EQ(v->stage, ButtonFixing::OldButtonWaits);
}
// The button swap, up to the stage where the screws go back.
inline void swapButtons(const ButtonFixing* v) {
    touch(Finger::Down, v, v->oldButton->getPosition());
    touch(Finger::Up, v, v->oldButton->getPosition());
    frames(1);
    seconds(2.1);
    ASSERT_EQ(v->stage, ButtonFixing::NewButtonWaits);
    touch(Finger::Down, v, v->newButton->getPosition());
    frames(1);
    touch(Finger::Move, v, v->dropZone->getPosition());
    touch(Finger::Up, v, v->dropZone->getPosition());
    frames(1);
    seconds(2.1);
    ASSERT_EQ(v->stage, ButtonFixing::ScrewsInWait);
}
// Three screws back, each waited out; the fourth goes back in the frame this returns after,
// which starts the finale.
inline void screwsIn(const ButtonFixing* v) {
    for (int k = 0; k < ButtonFixing::kScrews; ++k) {
        if (k > 0) seconds(2.6);
        turn(v, k);
    }
}
inline void toTheFinale(const ButtonFixing* v) {
    screwsOut(v);
    swapButtons(v);
    screwsIn(v);
}

}  // namespace repairs_play
