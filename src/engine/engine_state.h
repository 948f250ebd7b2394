// The engine's state lives in a few singletons: the director (scenes, scheduler, input,
// actions), the sound, the assets' memory, the random sources and the trace. One call puts
// them back together, so no value outlives the launch or the test it belongs to.
#pragma once

namespace eng {

enum class Reset {
    // A new launch in the same process: whatever runs ends (scenes, timers, touches, actions,
    // effects and music). What the program set up for the whole run stays: the assets folder
    // and what was reported missing, the random sequence, the trace's sink, the sound output.
    Launch,
    // A fresh engine (tests): the launch's state and also the sound output, the assets'
    // memory (reported files, the manifest, the texture cache; the folder stays), the random
    // sources (hooks gone, seeded as at start-up) and the trace's sink.
    Everything,
};

void resetEngine(Reset what = Reset::Everything);

}  // namespace eng
