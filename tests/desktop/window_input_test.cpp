// Window events turned into the engine's input, and the pacing of the fixed step.
#include <gtest/gtest.h>

#include <vector>

#include "engine/desktop/window.h"

namespace {

using eng::InputQueue;
using eng::desktop::InputBridge;
using eng::desktop::Pacer;
using Kind = InputQueue::Kind;

// The type tells which member of the event union is meant, so it has to go with the fields filled
// in. The position is in window points, before any scaling by the bridge.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

// The two numbers matter for a size change, where they are the new width and height; the other
// window events used here leave them at 0.
SDL_Event windowEvent(Uint8 what, int d1 = 0, int d2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = d1;
    e.window.data2 = d2;
    return e;
}

struct BridgeTest : ::testing::Test {
    InputQueue queue;
    // Raised only by the bridge's callbacks, so a test can tell one call from two. They are
    // declared before the bridge, as the queue is, because members are set up in that order.
    int backgrounds = 0, foregrounds = 0, closes = 0;
    // Launched at 1024 x 768 pixels, the window now half that size.
    InputBridge bridge{
        queue,
        {1024.f, 768.f},
        {512.f, 384.f},
        {[this] { ++backgrounds; }, [this] { ++foregrounds; }, [this] { ++closes; }}};

    // Takes out what has gathered since the last call, so a second drain in the same test sees
    // only newer events.
    std::vector<InputQueue::Event> drain() {
        std::vector<InputQueue::Event> out;
        queue.drain(out);
        return out;
    }
};

TEST_F(BridgeTest, LeftButtonIsTouchZeroInLaunchPixels) {
    bridge.handle(motion(10, 10));  // no button held: nothing
    bridge.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    bridge.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    bridge.handle(motion(110, 60));
    // Letting go of the right button in the middle of a drag must not end the left button's touch.
    bridge.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 110, 60));
    bridge.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 70));
    bridge.handle(motion(130, 80));  // released: nothing
    const auto ev = drain();
    // Seven events went in and three come out: the right button's press and release and the two
    // motions without a held button are dropped.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, Kind::Began);
    EXPECT_EQ(ev[1].kind, Kind::Moved);
    EXPECT_EQ(ev[2].kind, Kind::Ended);
    for (const auto& e : ev) EXPECT_EQ(e.id, 0);
    // The launch size is twice the window's, so the press at (100, 50) becomes (200, 100) and the
    // release at (120, 70) becomes (240, 140).
    EXPECT_FLOAT_EQ(ev[0].x, 200.f);
    EXPECT_FLOAT_EQ(ev[0].y, 100.f);
    EXPECT_FLOAT_EQ(ev[2].x, 240.f);
    EXPECT_FLOAT_EQ(ev[2].y, 140.f);

    // After a resize to the launch size, window points are frame pixels again.
    bridge.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768));
    bridge.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    const auto after = drain();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_FLOAT_EQ(after[0].x, 100.f);
}

TEST_F(BridgeTest, EscapeAndBackspaceAreTheBackKeyOnRelease) {
    bridge.handle(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    bridge.handle(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    bridge.handle(keyEvent(SDL_KEYUP, SDLK_BACKSPACE));
    bridge.handle(keyEvent(SDL_KEYUP, SDLK_a));
    const auto ev = drain();
    // Only the two releases count: the press of Escape gives nothing, or one keystroke would go
    // back twice, and the letter is not passed on.
    ASSERT_EQ(ev.size(), 2u);
    for (const auto& e : ev) {
        EXPECT_EQ(e.kind, Kind::KeyReleased);
        EXPECT_EQ(e.id, eng::kKeyBack);
    }
}

TEST_F(BridgeTest, MinimiseAndRestoreAreBackgroundAndForegroundOnce) {
    bridge.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    bridge.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));  // from maximised: not a return
    EXPECT_EQ(foregrounds, 0);
    bridge.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // A repeated minimise must not tell the game a second time that it has gone to the background.
    bridge.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(backgrounds, 1);
    // The held touch is cancelled; input while away is dropped.
    bridge.handle(motion(20, 20));
    bridge.handle(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    auto ev = drain();
    // The press and its cancellation; the motion and the Escape release sent while minimised are
    // not kept for later.
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].kind, Kind::Cancelled);
    bridge.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    // The second restore finds the bridge already in the foreground, so the count stays at 1.
    bridge.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(foregrounds, 1);
    EXPECT_FALSE(bridge.inBackground());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    bridge.handle(quit);
    EXPECT_EQ(closes, 1);
}

TEST_F(BridgeTest, WithoutPlayerInputOnlyClosingCounts) {
    bridge.setPlayerInput(false);
    bridge.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    bridge.handle(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    bridge.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    bridge.handle(quit);
    EXPECT_TRUE(drain().empty());
    // Minimising does not reach the game either in this mode; only the request to close gets
    // through.
    EXPECT_EQ(backgrounds, 0);
    EXPECT_EQ(closes, 1);
}

TEST(PacerTest, OwesStepsAtTheFixedRateAndAFewAtMostAfterAStall) {
    constexpr double step = 1.0 / 60.0;
    Pacer p(step, 4);
    p.restart(10.0);
    // The first call after restart owes one step at once, so the game does not wait a whole step
    // for its first update.
    EXPECT_EQ(p.due(10.0), 1);
    EXPECT_EQ(p.due(10.0 + 0.5 * step), 0);
    // The times lie slightly past a whole step, so that rounding cannot put them just before it.
    EXPECT_EQ(p.due(10.0 + 1.01 * step), 1);
    // A frame two steps late owes both; the phase is kept.
    EXPECT_EQ(p.due(10.0 + 3.01 * step), 2);
    EXPECT_EQ(p.due(10.0 + 3.5 * step), 0);
    // Over one second of calls ten times a step: 60 steps.
    const double t0 = 10.0 + 3.5 * step;
    // Starting half a step after the third, one second passes the steps 4 to 63, which is 60. The
    // tolerance of 1 allows for rounding where a call falls right on a step.
    int steps = 0;
    for (int i = 1; i <= 600; ++i) steps += p.due(t0 + i / 600.0);
    EXPECT_NEAR(steps, 60, 1);
    // A stall of two seconds runs only a few steps and starts afresh.
    const double late = 20.0;
    // The last call was at about 11.06, so more than 500 steps have gone by. The limit of 4 given
    // to the constructor is paid and the rest is dropped.
    EXPECT_EQ(p.due(late), 4);
    // The next step is counted from the late call itself: half a step later nothing is owed, and
    // just over one step later a single step is.
    EXPECT_EQ(p.due(late + 0.5 * step), 0);
    EXPECT_EQ(p.due(late + 1.01 * step), 1);
}

}  // namespace
