#pragma once
#include <cstddef>
#include <new>

namespace Qvist {

// Objects that are never created on the heap, copied or destroyed by their users.
class NonDeleteable {
protected:
    NonDeleteable() = default;

private:
    NonDeleteable(const NonDeleteable&) {}
    ~NonDeleteable() {}
    static void* operator new(size_t) { throw std::bad_alloc(); }
    static void* operator new[](size_t) { throw std::bad_alloc(); }
    static void operator delete(void*) {}
    static void operator delete[](void*) {}
};

} // namespace Qvist
