// COM and OLE initialisation of a thread, counted so that the census can tell a thread that was
// left initialised.
#include "user/WindowManager.h"

#include "objbase.h"

#include <string>

namespace QvWin32::User {

namespace {

// The thread's state as the caller's own thread sees it, under the table lock.
HRESULT initialise(int ThreadState::*counter, DWORD mode) {
    ThreadState& t = thisThread();
    std::lock_guard<std::mutex> hold(Manager::get().lock);
    if (t.oleInits + t.comInits > 0 && t.comMode != mode)
        return RPC_E_CHANGED_MODE;
    t.comMode = mode;
    bool first = t.oleInits + t.comInits == 0;
    ++(t.*counter);
    return first ? S_OK : S_FALSE;
}

void uninitialise(int ThreadState::*counter, const char* call) {
    ThreadState& t = thisThread();
    {
        std::lock_guard<std::mutex> hold(Manager::get().lock);
        if (t.*counter > 0) {
            --(t.*counter);
            return;
        }
    }
    fault("unbalanced uninitialise", std::string(call) + " without a matching initialisation");
}

} // namespace

void oleCensus(const Manager& m, std::vector<QvPlatform::Windows::LiveObject>& out) {
    for (auto& [id, t] : m.threads)
        if (t->oleInits + t->comInits > 0)
            out.push_back(QvPlatform::Windows::LiveObject{
                "ole", "thread " + std::to_string(id) + " holds " + std::to_string(t->oleInits) +
                           " OLE and " + std::to_string(t->comInits) + " COM initialisations"});
    for (auto& [window, target] : m.dropTargets)
        out.push_back(QvPlatform::Windows::LiveObject{"drop target", "registered for " + handleText(window)});
}

} // namespace QvWin32::User

using namespace QvWin32::User;

extern "C" {

HRESULT CoInitializeEx(LPVOID, DWORD flags) {
    return initialise(&ThreadState::comInits, flags & COINIT_APARTMENTTHREADED);
}

void CoUninitialize(void) {
    uninitialise(&ThreadState::comInits, "CoUninitialize");
}

HRESULT OleInitialize(LPVOID) {
    return initialise(&ThreadState::oleInits, COINIT_APARTMENTTHREADED);
}

void OleUninitialize(void) {
    uninitialise(&ThreadState::oleInits, "OleUninitialize");
}

} // extern "C"
