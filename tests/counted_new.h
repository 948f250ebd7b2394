// Counts C++ allocations while switched on, to catch work done anew in every frame or move.
// Included by one file of a test program: it replaces that program's operator new. The address
// sanitizer brings its own operator new, so the count is left to the other builds
// (COUNTS_ALLOCATIONS tells).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace counted_new {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

// Allocations made while f runs.
template <class F>
long during(F&& f) {
    allocations = 0;
    counting = true;
    f();
    counting = false;
    return allocations.load();
}
}  // namespace counted_new

#if !defined(__SANITIZE_ADDRESS__)
#define COUNTS_ALLOCATIONS 1
// The replacement pair hands malloc's memory out and back; GCC cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (counted_new::counting.load(std::memory_order_relaxed))
        counted_new::allocations.fetch_add(1);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif
