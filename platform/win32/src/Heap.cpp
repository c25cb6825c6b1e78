// The process heap: blocks carry their size in a header so HeapSize and zero-filled growth
// behave as on Windows. Failures can be injected for tests.
#include "qvplatform.h"
#include "winbase.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct alignas(16) Header {
    size_t size;
    size_t magic;
};
constexpr size_t kMagic = 0x51564845415021ull;
int processHeapTag;

std::atomic<size_t> failSkip{0};
std::atomic<size_t> failCount{0};

bool injectedFailure() {
    if (failCount.load() == 0)
        return false;
    size_t skip = failSkip.load();
    while (skip > 0) {
        if (failSkip.compare_exchange_weak(skip, skip - 1))
            return false;
    }
    size_t count = failCount.load();
    while (count > 0) {
        if (failCount.compare_exchange_weak(count, count - 1))
            return true;
    }
    return false;
}

Header* headerOf(LPCVOID block) {
    return const_cast<Header*>(static_cast<const Header*>(block) - 1);
}

} // namespace

namespace QvPlatform::Heap {
void failAfter(size_t skip, size_t count) {
    failSkip = skip;
    failCount = count;
}
void reset() {
    failSkip = 0;
    failCount = 0;
}
} // namespace QvPlatform::Heap

extern "C" HANDLE GetProcessHeap(void) {
    return &processHeapTag;
}

extern "C" LPVOID HeapAlloc(HANDLE, DWORD flags, SIZE_T bytes) {
    if (injectedFailure() || bytes > (SIZE_MAX >> 1)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // calloc leaves memory fresh from the system as it comes, already zero.
    auto* h = static_cast<Header*>((flags & HEAP_ZERO_MEMORY) ? std::calloc(1, sizeof(Header) + bytes)
                                                              : std::malloc(sizeof(Header) + bytes));
    if (!h) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    h->size = bytes;
    h->magic = kMagic;
    return h + 1;
}

extern "C" LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T bytes) {
    if (!block) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Header* old = headerOf(block);
    size_t oldSize = old->size;
    if (bytes <= oldSize) {
        old->size = bytes;
        return block;
    }
    if (flags & HEAP_REALLOC_IN_PLACE_ONLY) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (injectedFailure() || bytes > (SIZE_MAX >> 1)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* h = static_cast<Header*>(std::realloc(old, sizeof(Header) + bytes));
    if (!h) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    h->size = bytes;
    if (flags & HEAP_ZERO_MEMORY)
        std::memset(reinterpret_cast<char*>(h + 1) + oldSize, 0, bytes - oldSize);
    return h + 1;
}

extern "C" SIZE_T HeapSize(HANDLE, DWORD, LPCVOID block) {
    if (!block)
        return static_cast<SIZE_T>(-1);
    return headerOf(block)->size;
}

extern "C" BOOL HeapFree(HANDLE, DWORD, LPVOID block) {
    if (!block)
        return TRUE;
    Header* h = headerOf(block);
    h->magic = 0;
    std::free(h);
    return TRUE;
}
