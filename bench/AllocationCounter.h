#pragma once

// Counts every heap allocation of the program it is built into: a benchmark includes it in
// exactly one of its files and reads allocationCount() around the frames it measures.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> gAllocations{0};
}  // namespace bench

// All kept out of line: inlined, the compiler would see malloc and free meet new and delete.
__attribute__((noinline)) void* operator new(std::size_t size) {
    ++bench::gAllocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
