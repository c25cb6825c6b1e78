#include "qvplatform/Immortal.h"
#include "KernelObject.h"

#include "winbase.h"

#include <mutex>
#include <unordered_map>

namespace QvWin32 {

namespace {
struct Table {
    std::mutex lock;
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
    uintptr_t next = 0x100;
};
Table& table() {
    static QvPlatform::Immortal<Table> t;
    return t.get();
}
} // namespace

void failInvalidHandle() {
    SetLastError(ERROR_INVALID_HANDLE);
}

HANDLE HandleTable::insert(std::shared_ptr<KernelObject> object) {
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.lock);
    uintptr_t key = t.next;
    t.next += 4;
    t.objects.emplace(key, std::move(object));
    return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<KernelObject> HandleTable::find(HANDLE handle) {
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.lock);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

std::shared_ptr<KernelObject> HandleTable::remove(HANDLE handle) {
    Table& t = table();
    std::shared_ptr<KernelObject> object;
    {
        std::lock_guard<std::mutex> lock(t.lock);
        auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
        if (it == t.objects.end())
            return nullptr;
        object = std::move(it->second);
        t.objects.erase(it);
    }
    return object; // released by the caller, outside the table's lock
}

} // namespace QvWin32

extern "C" BOOL CloseHandle(HANDLE handle) {
    if (!QvWin32::HandleTable::remove(handle)) {
        QvWin32::failInvalidHandle();
        return FALSE;
    }
    return TRUE;
}
