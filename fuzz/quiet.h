// Shared by the fuzz targets: the engine's log stays off standard error, so that the fuzzer's
// own output is readable.
#pragma once

#include "engine/log.h"

namespace fuzz {

inline void quiet() {
    static const bool done = [] {
        eng::setLogToStderr(false);
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
