/*
 * Keeps the process's open spooler handles in one locked table and lays out the buffers that the
 * entry points return. A HANDLE is the address of its Handle object, but calls work on a shared
 * pointer looked up in the table, so the object outlives its removal while a call still uses it.
 * The opening helpers record their own failures, so callers just return on null. Packer runs
 * without a buffer to measure and then with one to fill, advancing equally in both passes.
 */
#include "ModuleSupport.h"
#include "qvplatform/Immortal.h"

#include <map>

namespace QvSpool {

namespace {
// The open handles of the process, never destroyed.
struct HandleTable {
    // Guards the map only; a handle's document state has its own lock in Handle.
    std::mutex tableLock;
    std::map<HANDLE, HandlePtr> table;
};

HandleTable& handles() {
    static QvPlatform::Immortal<HandleTable> state;
    return state.get();
}
} // namespace

const std::wstring& Handle::recordName() const {
    switch (kind) {
    case HandleKind::Printer:
        return printer;
    case HandleKind::Server:
        return server;
    default:
        return target;
    }
}

bool Handle::canAdminister() const {
    // Monitor and port handles are tested against the server right, like server handles.
    return kind == HandleKind::Printer ? (access & PRINTER_ACCESS_ADMINISTER) != 0
                                       : (access & SERVER_ACCESS_ADMINISTER) != 0;
}

HANDLE registerHandle(const HandlePtr& handle) {
    std::lock_guard<std::mutex> guard(handles().tableLock);
    // The table's shared pointer keeps the object alive, so no other Handle can get this address
    // while it is registered.
    HANDLE h = handle.get();
    handles().table[h] = handle;
    return h;
}

HandlePtr findHandle(HANDLE h) {
    std::lock_guard<std::mutex> guard(handles().tableLock);
    auto it = handles().table.find(h);
    return it == handles().table.end() ? nullptr : it->second;
}

HandlePtr unregisterHandle(HANDLE h) {
    std::lock_guard<std::mutex> guard(handles().tableLock);
    auto it = handles().table.find(h);
    if (it == handles().table.end())
        return nullptr;
    HandlePtr out = it->second;
    handles().table.erase(it);
    return out;
}

std::wstring recordNameOf(HANDLE h) {
    HandlePtr handle = findHandle(h);
    return handle ? handle->recordName() : std::wstring();
}

HandlePtr openHandle(HANDLE h, CallScope& call, bool printerOnly) {
    HandlePtr handle = findHandle(h);
    if (!handle || (printerOnly && handle->kind != HandleKind::Printer)) {
        SetLastError(ERROR_INVALID_HANDLE);
        call.result(FALSE);
        return nullptr;
    }
    return handle;
}

HandlePtr openHandleForCall(HANDLE h, CallScope& call, bool printerOnly, const std::wstring& name) {
    HandlePtr handle = openHandle(h, call, printerOnly);
    if (!handle)
        return nullptr;
    // Asked only once the handle proved valid, so a bad handle reports error 6 even when a failure
    // is injected.
    if (auto e = call.injected(name)) {
        failWith(call, *e);
        return nullptr;
    }
    return handle;
}

uint32_t desiredRights(uint32_t desired, bool server) {
    const uint32_t all = server ? SERVER_ALL_ACCESS : PRINTER_ALL_ACCESS;
    const uint32_t read = server ? SERVER_READ : PRINTER_READ;
    const uint32_t write = server ? SERVER_WRITE : PRINTER_WRITE;
    // The generic bits and SYNCHRONIZE are removed first, then replaced by specific rights.
    // GENERIC_READ on a printer leaves 0 here and becomes PRINTER_READ below; SYNCHRONIZE alone
    // stays 0 and ends as PRINTER_ACCESS_USE.
    uint32_t out = desired & ~(GENERIC_ALL | GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE | SYNCHRONIZE);
    if (desired & GENERIC_ALL)
        out |= all;
    if (desired & (GENERIC_READ | GENERIC_EXECUTE))
        out |= read;
    if (desired & GENERIC_WRITE)
        out |= write;
    if (out == 0)
        out = server ? SERVER_ACCESS_ENUMERATE : PRINTER_ACCESS_USE;
    return out;
}

void* Packer::place(size_t size, size_t align) {
    // Rounds the offset up to the alignment: 13 with alignment 8 becomes 16. The offset moves on
    // even without a buffer, which is how measuring works.
    tail_ = (tail_ + align - 1) / align * align;
    void* at = buffer_ ? buffer_ + tail_ : nullptr;
    tail_ += size;
    return at;
}

LPWSTR Packer::str(const std::wstring& s, bool nullIfEmpty) {
    if (s.empty() && nullIfEmpty)
        return nullptr;
    // The size includes the closing zero, so "abc" takes four WCHARs and an empty text takes one.
    auto* at = static_cast<LPWSTR>(place((s.size() + 1) * sizeof(WCHAR), alignof(WCHAR)));
    if (at) {
        std::memcpy(at, s.data(), s.size() * sizeof(WCHAR));
        at[s.size()] = 0;
    }
    return at;
}

LPWSTR Packer::multi(const std::vector<std::wstring>& list) {
    std::wstring joined;
    for (auto& s : list) {
        joined += s;
        joined += L'\0';
    }
    return str(joined); // str adds the final zero
}

LPBYTE Packer::blob(const void* data, size_t size) {
    auto* at = static_cast<LPBYTE>(place(size, 8));
    if (at && size)
        std::memcpy(at, data, size);
    return at;
}

std::optional<Bytes> devmodeBytes(const DEVMODEW* devmode) {
    // dmSize must at least reach dmFields, so that dmSize and dmDriverExtra, which lie before it,
    // are part of the block. The caller's memory must hold the sum of both, as that many bytes are
    // copied.
    if (!devmode || devmode->dmSize < offsetof(DEVMODEW, dmFields))
        return std::nullopt;
    const auto* p = reinterpret_cast<const uint8_t*>(devmode);
    return Bytes(p, p + devmode->dmSize + devmode->dmDriverExtra);
}

} // namespace QvSpool
