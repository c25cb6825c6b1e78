// Events: a manual-reset event stays signalled until reset; an auto-reset event lets one
// waiter through and keeps a signal that nobody waited for until the next wait.
#include "Waitable.h"

#include "qvplatform/Threads.h"
#include "synchapi.h"

namespace QvWin32 {
namespace {

class Event : public Waitable {
public:
    Event(bool manual, bool signalled) : manual_(manual), signalled_(signalled) {}
    std::optional<DWORD> tryAcquire(DWORD) override {
        if (!signalled_)
            return std::nullopt;
        if (!manual_)
            signalled_ = false;
        return WAIT_OBJECT_0;
    }
    void undoAcquire(DWORD) override { signalled_ = true; }
    void set(bool on) { signalled_ = on; }

private:
    const bool manual_;
    bool signalled_;
};

BOOL setState(HANDLE handle, bool on) {
    auto event = HandleTable::get<Event>(handle);
    if (!event)
        return FALSE;
    WaitState& ws = waitState();
    {
        std::lock_guard<std::mutex> lock(ws.lock);
        event->set(on);
    }
    if (on)
        ws.changed.notify_all();
    return TRUE;
}

struct OpenedLog {
    std::mutex lock;
    std::vector<QvPlatform::Events::Opened> calls;
};
OpenedLog& openedLog() {
    static OpenedLog* log = new OpenedLog;
    return *log;
}

} // namespace
} // namespace QvWin32

namespace QvPlatform::Events {
std::vector<Opened> opened() {
    auto& log = QvWin32::openedLog();
    std::lock_guard<std::mutex> hold(log.lock);
    return log.calls;
}
void clearOpened() {
    auto& log = QvWin32::openedLog();
    std::lock_guard<std::mutex> hold(log.lock);
    log.calls.clear();
}
} // namespace QvPlatform::Events

using namespace QvWin32;

extern "C" HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name) {
    return createNamed<Event>(name, [&] { return std::make_shared<Event>(manualReset, initialState); });
}

extern "C" BOOL SetEvent(HANDLE event) {
    return setState(event, true);
}
extern "C" BOOL ResetEvent(HANDLE event) {
    return setState(event, false);
}

extern "C" HANDLE OpenEventW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name) {
    QvPlatform::Events::Opened call{name ? name : L"", desiredAccess, inheritHandle != FALSE, false};
    std::shared_ptr<Event> event;
    if (name && *name) {
        std::lock_guard<std::mutex> guard(waitState().lock);
        event = std::dynamic_pointer_cast<Event>(findNamed(name));
    }
    call.found = event != nullptr;
    {
        auto& log = openedLog();
        std::lock_guard<std::mutex> hold(log.lock);
        log.calls.push_back(call);
    }
    if (!event) {
        SetLastError(name && *name ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return HandleTable::insert(std::move(event));
}
