#include "pwdutils/SystemInfo.h"

#include "core/TextConv.h"
#include "services/logger/Logger.h"

#include <windows.h>

namespace Qvist {

void logSystemInfo(const std::wstring& printerName) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance();
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (GetVersionExW(&version))
        logger->printf(Services::Logger::kInfo, "OS version: %u.%u build %u\n",
                       static_cast<unsigned>(version.dwMajorVersion),
                       static_cast<unsigned>(version.dwMinorVersion),
                       static_cast<unsigned>(version.dwBuildNumber));
    logger->printf(Services::Logger::kInfo, "UI language: system 0x%04X, user 0x%04X\n",
                   static_cast<unsigned>(GetSystemDefaultUILanguage()),
                   static_cast<unsigned>(GetUserDefaultUILanguage()));
    wchar_t user[257] = {};
    DWORD length = 257;
    const std::string userName = GetUserNameW(user, &length) ? narrow(std::wstring(user)) : std::string();
    logger->printf(Services::Logger::kInfo, "User: %s\n", userName.c_str());
    logger->printf(Services::Logger::kInfo, "Printer: %s\n", narrow(printerName).c_str());
}

} // namespace Qvist
