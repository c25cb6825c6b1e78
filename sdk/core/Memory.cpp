#include "core/Memory.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

extern "C" void* QvistMalloc(size_t size) {
    return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
}

extern "C" void* QvistRealloc(void* block, size_t size) {
    if (!block)
        return QvistMalloc(size);
    HANDLE heap = GetProcessHeap();
    if (HeapSize(heap, 0, block) >= size)
        return block; // a block never shrinks
    return HeapReAlloc(heap, HEAP_ZERO_MEMORY, block, size);
}

extern "C" void QvistFree(void* block) {
    if (block)
        HeapFree(GetProcessHeap(), 0, block);
}

extern "C" void* allocate_impl(size_t size) {
    return QvistMalloc(size);
}
extern "C" void deallocate_impl(void* block) {
    QvistFree(block);
}

extern "C" char* QvistStrdup(const char* text) {
    size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(QvistMalloc(n));
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

// Wide strings hold 16-bit code units, one per element; the terminator is one unit.
extern "C" wchar_t* QvistWStrdup(const wchar_t* text) {
    size_t n = std::wcslen(text) + 1;
    auto* copy = static_cast<wchar_t*>(QvistMalloc(n * sizeof(wchar_t)));
    if (copy)
        std::memcpy(copy, text, n * sizeof(wchar_t));
    return copy;
}
