/*
 * Replaces the global operator new and delete with ones built on malloc and free that add one to
 * an atomic count; the array form forwards to the plain one, so it counts once.
 */
#include "tests/model/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

namespace kerumina::test {
long AllocationCount() { return allocations.load(); }
}  // namespace kerumina::test

void* operator new(std::size_t size) {
    allocations.fetch_add(1);
    // malloc(0) may return null, which would look like a failed allocation here.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
#if defined(__cpp_exceptions)
    throw std::bad_alloc();
#else
    std::abort();  // the wasm build has no exceptions
#endif
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
