/*
 * Lets a printer host run its user interface on a separate thread while the starting thread stays
 * blocked yet responsive. The starter waits on the thread's handle and on its own queue together,
 * so its windows still repaint and reply to other threads.
 */
#include "ThreadPopup.h"

#include "model/UIHost.h"

#include <windows.h>

namespace Qvist {

ThreadPopup::ThreadPopup(UIHost& host) : Util::Thread(true), host_(host) {}

ThreadPopup::~ThreadPopup() {
    // Ends the thread while host_ and this class's run() still exist; in the base destructor both
    // would be gone.
    finish();
}

bool ThreadPopup::run() {
    host_.run();
    return true;
}

void runPopupThread(Util::Thread& thread) {
    thread.start();
    HANDLE handle = OpenThread(SYNCHRONIZE, FALSE, static_cast<DWORD>(thread.getThreadId()));
    if (handle) {
        while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_PAINT | QS_SENDMESSAGE) ==
               WAIT_OBJECT_0 + 1) {
            MSG msg;
            for (int taken = 0;
                 taken < kPumpBatch &&
                 PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE);
                 ++taken) {
                if (!msg.hwnd || !IsDialogMessageW(msg.hwnd, &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            }
        }
        CloseHandle(handle);
    }
    thread.join(INFINITE);
}

} // namespace Qvist
