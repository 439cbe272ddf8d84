#pragma once

// Counts every block the C heap hands out (malloc, calloc, realloc to a new block, the aligned
// forms), so also those that Qt's containers take with malloc and operator new never sees. A
// benchmark includes it in exactly one of its files, next to AllocationCounter.h.
//
// While a HeapTrace::Window is open and tracing was asked for, each block also records the
// calls that led to it; report() prints them grouped by call chain, most frequent first. That
// tells which allocations are ours and which Qt makes inside its own drawing.
//
// Sanitizer builds bring their own allocator: there the counts stay 0.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline std::atomic<long> gHeapBlocks{0};

// The calls that led to one block.
struct HeapStack {
    static constexpr int DEPTH = 24;
    int depth = 0;
    void* frames[DEPTH];
};

class HeapTrace {
public:
    static constexpr int CAPACITY = 1 << 16;

    // Recording is on from construction to destruction (if tracing was asked for).
    class Window {
    public:
        explicit Window(bool trace) : mTrace(trace) {
            if (mTrace) {
                sActive.store(true);
            }
        }
        ~Window() {
            if (mTrace) {
                sActive.store(false);
            }
        }
        Window(const Window&) = delete;
        Window& operator=(const Window&) = delete;

    private:
        bool mTrace;
    };

    __attribute__((noinline)) static void record() {
        if (!sActive.load(std::memory_order_relaxed) || sInside) {
            return;
        }
        const int slot = sUsed.fetch_add(1);
        if (slot >= CAPACITY) {
            return;
        }
        sInside = true;  // backtrace may allocate the first time it runs
        HeapStack& stack = sStacks[slot];
        stack.depth = backtrace(stack.frames, HeapStack::DEPTH);
        sInside = false;
    }

    static void clear() { sUsed.store(0); }
    static int recorded() { return std::min(sUsed.load(), CAPACITY); }

    // Prints the recorded blocks per call chain, `perRun` dividing the counts (the number of
    // measured paints), leaving out the first `skip` frames (the allocator's own).
    static void report(const char* title, double perRun, int skip = 2, int shown = 10) {
        std::map<std::vector<void*>, int> chains;
        for (int i = 0; i < recorded(); ++i) {
            const HeapStack& s = sStacks[i];
            const int from = std::min(skip, s.depth);
            chains[std::vector<void*>(s.frames + from, s.frames + s.depth)]++;
        }
        std::vector<std::pair<int, const std::vector<void*>*>> sorted;
        for (const auto& [chain, count] : chains) {
            sorted.emplace_back(count, &chain);
        }
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        std::fprintf(stderr, "== %s: %.1f blocks per paint in %zu call chains\n", title,
                     recorded() / perRun, sorted.size());
        for (const auto& [count, chain] : sorted) {
            std::fprintf(stderr, "-- %.2f per paint\n", count / perRun);
            int printed = 0;
            for (void* frame : *chain) {
                const std::string name = symbol(frame);
                std::fprintf(stderr, "     %s\n", name.c_str());
                if (++printed == shown) {
                    break;
                }
            }
        }
    }

private:
    static std::string symbol(void* frame) {
        Dl_info info{};
        if (!dladdr(frame, &info) || !info.dli_sname) {
            char text[256];
            const auto offset =
                static_cast<const char*>(frame) - static_cast<const char*>(info.dli_fbase);
            std::snprintf(text, sizeof text, "%s+0x%tx", info.dli_fname ? info.dli_fname : "?",
                          offset);
            return text;
        }
        int status = 0;
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : info.dli_sname;
        std::free(demangled);
        const auto offset =
            static_cast<const char*>(frame) - static_cast<const char*>(info.dli_saddr);
        return name + " +" + std::to_string(offset);
    }

    static inline std::atomic<bool> sActive{false};
    static inline thread_local bool sInside = false;
    static inline std::atomic<int> sUsed{0};
    static inline HeapStack sStacks[CAPACITY];
};

}  // namespace bench

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

__attribute__((noinline)) void* malloc(std::size_t size) noexcept {
    ++bench::gHeapBlocks;
    bench::HeapTrace::record();
    return __libc_malloc(size);
}
__attribute__((noinline)) void* calloc(std::size_t count, std::size_t size) noexcept {
    ++bench::gHeapBlocks;
    bench::HeapTrace::record();
    return __libc_calloc(count, size);
}
__attribute__((noinline)) void* realloc(void* p, std::size_t size) noexcept {
    void* moved = __libc_realloc(p, size);
    if (moved != p) {
        ++bench::gHeapBlocks;
        bench::HeapTrace::record();
    }
    return moved;
}
__attribute__((noinline)) void* memalign(std::size_t alignment, std::size_t size) noexcept {
    ++bench::gHeapBlocks;
    bench::HeapTrace::record();
    return __libc_memalign(alignment, size);
}
__attribute__((noinline)) void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return memalign(alignment, size);
}
__attribute__((noinline)) int posix_memalign(void** out, std::size_t alignment,
                                             std::size_t size) noexcept {
    void* p = memalign(alignment, size);
    if (!p) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
__attribute__((noinline)) void free(void* p) noexcept {
    __libc_free(p);
}
}
#endif
