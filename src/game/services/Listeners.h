// Binds a screen's own touch and key handlers to engine listeners registered on the screen.
#pragma once

#include <memory>

#include "engine/input.h"

// The handlers keep a reference to screen, so the listener must not outlive it; registering it on
// that same screen ties the two together. The pointer returned does not own the listener.
template <class Screen>
eng::TouchListener* listenForTouches(Screen& screen, bool swallow) {
    auto touches = eng::TouchListener::create();
    touches->setSwallowTouches(swallow);
    // Only this handler hands an answer back to the listener; the other two return nothing.
    touches->onTouchBegan = [&screen](const eng::Touch& t) { return screen.onTouchBegan(t); };
    touches->onTouchMoved = [&screen](const eng::Touch& t) { screen.onTouchMoved(t); };
    touches->onTouchEnded = [&screen](const eng::Touch& t) { screen.onTouchEnded(t); };
    return screen.addTouchListener(std::move(touches));
}

template <class Screen>
eng::KeyListener* listenForKeys(Screen& screen) {
    auto keys = eng::KeyListener::create();
    keys->onKeyReleased = [&screen](int code) { screen.onKeyReleased(code); };
    return screen.addKeyListener(std::move(keys));
}
