// For the tests that hold one frame's cost against another's: the best of a few timed runs, so
// that a busy machine slowing one run does not decide the comparison.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace timing_test {

inline double bestRunSeconds(const std::function<void()>& run, int runs = 5) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

}  // namespace timing_test
