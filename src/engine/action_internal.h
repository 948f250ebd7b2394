// What the action files share; not part of the engine's interface.
#pragma once

#include "engine/action.h"
#include "engine/director.h"

namespace eng::detail {

// Stop hooks run once, and only for what was started.
inline void stopIfRunning(Action* a) {
    if (a && a->started() && !a->stopped()) a->stop();
}

// A pause asked for by a step ends the frame's update: the steps that would follow in the same
// frame wait for the resume.
inline bool enginePaused() {
    return Director::instance().isPaused();
}

}  // namespace eng::detail
