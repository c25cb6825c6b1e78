#include "core/Base.h"

#include "core/Memory.h"

#include <new>

namespace Qvist {

void* Base::operator new(size_t size) {
    void* p = QvistMalloc(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* Base::operator new[](size_t size) {
    return operator new(size);
}
void Base::operator delete(void* p) noexcept {
    QvistFree(p);
}
void Base::operator delete[](void* p) noexcept {
    QvistFree(p);
}

} // namespace Qvist
