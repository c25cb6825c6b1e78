// Inner parts of the "winspool.drv" entry points: spooler handles, result buffers laid out as
// the spooler lays them out (fixed records first, their strings and blocks after them), and
// the way a failing call reports.
#pragma once
#include "CallLog.h"
#include "SpoolState.h"
#include "winbase.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace QvSpool {

enum class HandleKind { Printer, Server, XcvMonitor, XcvPort };

struct Handle {
    HandleKind kind = HandleKind::Printer;
    std::wstring printer; // full name of the printer
    std::wstring server;  // "" for the local server, else "\\server"
    std::wstring target;  // monitor or port of an Xcv handle
    uint32_t access = 0;  // rights granted at open
    std::mutex lock;      // guards the document state below
    uint32_t job = 0;     // the open document's job, 0 when none
    bool page = false;
    // The DEVMODE OpenPrinterW was given: the one the handle's documents print with.
    std::optional<std::vector<uint8_t>> devmode;

    // The name the call record shows for calls on this handle.
    const std::wstring& recordName() const;
    bool canAdminister() const;
};

using HandlePtr = std::shared_ptr<Handle>;

HANDLE registerHandle(const HandlePtr& handle);
HandlePtr findHandle(HANDLE h);
HandlePtr unregisterHandle(HANDLE h);
std::wstring recordNameOf(HANDLE h);

// Folds generic rights into the specific ones; no rights asked means the least useful one.
uint32_t desiredRights(uint32_t desired, bool server);

inline std::wstring text(LPCWSTR s) {
    return s ? std::wstring(s) : std::wstring();
}

// Lays out one result buffer: first a measuring pass without a buffer, then the filling pass.
class Packer {
public:
    Packer(LPBYTE buffer, size_t fixedSize) : buffer_(buffer), tail_(fixedSize) {}
    LPWSTR str(const std::wstring& s, bool nullIfEmpty = false);
    LPWSTR multi(const std::vector<std::wstring>& list); // each text and its zero, then one more zero
    LPBYTE blob(const void* data, size_t size);
    size_t size() const { return tail_; }

private:
    void* place(size_t size, size_t align);
    LPBYTE buffer_;
    size_t tail_;
};

// Packs records of type S, one per item, the way the spooler's enumerations answer: FALSE with
// error 122 and the needed size when the buffer is too small.
template <class S, class Item, class Fill>
BOOL packList(const std::vector<Item>& items, Fill fill, LPBYTE buffer, DWORD size, LPDWORD needed,
              LPDWORD count) {
    const size_t fixed = items.size() * sizeof(S);
    Packer measure(nullptr, fixed);
    for (auto& item : items) {
        S scratch{};
        fill(scratch, measure, item);
    }
    if (needed)
        *needed = static_cast<DWORD>(measure.size());
    if (count)
        *count = 0;
    if (measure.size() > 0 && (!buffer || size < measure.size())) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    Packer pack(buffer, fixed);
    S* records = reinterpret_cast<S*>(buffer);
    for (size_t i = 0; i < items.size(); ++i) {
        records[i] = S{};
        fill(records[i], pack, items[i]);
    }
    if (count)
        *count = static_cast<DWORD>(items.size());
    return TRUE;
}

template <class S, class Item, class Fill>
BOOL packOne(const Item& item, Fill fill, LPBYTE buffer, DWORD size, LPDWORD needed) {
    return packList<S>(std::vector<Item>{item}, fill, buffer, size, needed, nullptr);
}

// A BOOL entry point's failure: the error becomes the last error.
inline BOOL failWith(CallScope& call, DWORD error) {
    SetLastError(error);
    return call.result(FALSE);
}

// The open handle behind `h` (a printer handle when `printerOnly`); otherwise notes the
// failure with error 6 and gives null.
HandlePtr openHandle(HANDLE h, CallScope& call, bool printerOnly = true);

// As openHandle, for a BOOL entry point that then honours a failure injected for the call (and
// the name it concerns): that failure is noted as failWith does and the handle given is null.
HandlePtr openHandleForCall(HANDLE h, CallScope& call, bool printerOnly = true,
                            const std::wstring& name = L"");

// Ends the handle's open document, if any: its job is complete (caller holds handle.lock).
// Returns the error of recording that.
DWORD finishDocument(Handle& handle);

// The DEVMODE bytes behind a pointer: dmSize + dmDriverExtra, or nothing when the block is
// not plausible.
std::optional<Bytes> devmodeBytes(const DEVMODEW* devmode);

// A DEVMODE's bytes placed in a result buffer; null for none.
inline LPDEVMODEW packDevmode(Packer& pack, const std::optional<Bytes>& devmode) {
    return devmode ? reinterpret_cast<LPDEVMODEW>(pack.blob(devmode->data(), devmode->size())) : nullptr;
}

} // namespace QvSpool
