#include "engine/engine_state.h"

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/trace.h"

namespace eng {

void resetEngine(Reset what) {
    // Scenes first: their exit hooks may still stop sounds.
    Director::instance().reset();
    Audio::instance().reset();
    if (what == Reset::Launch) return;
    Audio::instance().setOutput(nullptr);
    Assets::reload();
    TextureCache::instance().clear();
    resetRandom();
    trace::setSink({});
}

}  // namespace eng
