#include "profiles/UniqueFileID.h"

#include "core/SpoolSSWrapper.h"

#include <windows.h>

namespace Qvist {

std::string getUniqueFileID() {
    PRINT_EXECUTION_DATA data{};
    if (SpoolSSWrapper::getInstance()->GetPrintExecutionData(&data))
        return std::to_string(data.clientAppPID) + ".0";
    HWND foreground = GetForegroundWindow();
    HWND top = foreground ? GetAncestor(foreground, GA_ROOT) : nullptr;
    const DWORD thread = top ? GetWindowThreadProcessId(top, nullptr) : 0;
    return std::to_string(GetCurrentProcessId()) + "." + std::to_string(thread);
}

} // namespace Qvist
