/*
 * Keeps a per-thread tally of heap allocations, raised by the sanitizers' malloc hook or by the
 * replaced operator new.
 */
#include "support/allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local uint64_t count = 0;
}

uint64_t test::AllocationCount() { return count; }

// The sanitizers bring their own allocator, and say when it is used.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) { ++count; }

#else

void* operator new(size_t size) {
    ++count;
    // malloc(0) may return null, which would be taken for exhausted memory.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

#endif
