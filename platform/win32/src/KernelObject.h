// Kernel objects and the process's handle table. A HANDLE is a key into the table (never
// reused within a process, so a stale handle fails instead of reaching another object).
#pragma once
#include "windef.h"

#include <memory>

namespace QvWin32 {

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

class HandleTable {
public:
    static HANDLE insert(std::shared_ptr<KernelObject> object);
    // The object behind a handle, or null (last error ERROR_INVALID_HANDLE) when there is
    // none of type T.
    static std::shared_ptr<KernelObject> find(HANDLE handle);
    template <class T> static std::shared_ptr<T> get(HANDLE handle);
    static std::shared_ptr<KernelObject> remove(HANDLE handle);
};

void failInvalidHandle();

template <class T> std::shared_ptr<T> HandleTable::get(HANDLE handle) {
    auto object = std::dynamic_pointer_cast<T>(find(handle));
    if (!object)
        failInvalidHandle();
    return object;
}

} // namespace QvWin32
