// The allocation base: objects of the framework live on the one process heap and start
// zero-filled.
#pragma once
#include <cstddef>

namespace Qvist {

class Base {
public:
    static void* operator new(size_t size);
    static void* operator new[](size_t size);
    static void operator delete(void* p) noexcept;
    static void operator delete[](void* p) noexcept;
    // Placement forms stay available for containers and in-place construction.
    static void* operator new(size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}
};

} // namespace Qvist
