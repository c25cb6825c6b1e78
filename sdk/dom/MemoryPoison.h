// Marks memory no object may use (an object that is gone, a block kept for reuse), and makes
// it usable again: under the address sanitizer any use of marked memory is reported, as for
// memory handed back to the heap; otherwise nothing is done.
#pragma once
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace Qvist::Dom {

inline void poisonMemory(void* p, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(p, size);
#else
    (void)p;
    (void)size;
#endif
}

inline void unpoisonMemory(void* p, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(p, size);
#else
    (void)p;
    (void)size;
#endif
}

} // namespace Qvist::Dom
