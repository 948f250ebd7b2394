// The benchmarks' count of heap allocations: the program's operator new counts while counting
// is on.
#pragma once

#include <atomic>

namespace bench_alloc {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};
}  // namespace bench_alloc
