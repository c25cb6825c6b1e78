#include "core/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace Qvist::HugePages {

namespace {
constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
// Smaller blocks are left alone: their faults cost little, and advice over part of the heap's
// mapping splits it.
constexpr size_t kSmallest = size_t(8) << 20;
} // namespace

void advise(void* block, size_t bytes) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(block);
    const uintptr_t start = (at + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (at + bytes) & ~(kLargePage - 1);
    if (block && bytes >= kSmallest && end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace Qvist::HugePages
