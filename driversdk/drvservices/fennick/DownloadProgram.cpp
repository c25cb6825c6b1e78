#include "fennick/DownloadProgram.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "fennick/DownloadCommandLine.h"
#include "properties/Property.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"

#include <windows.h>

namespace Qvist {

void startDownloadProgram(const Property& config, const std::wstring& address, const std::wstring& userFolder,
                          const std::wstring& printerName, Services::Logger& log) {
    const std::wstring program =
        std::wstring(File(settingTextW(config["orvelle.driver.path"])) /
                     (settingTextW(config["orvelle.driver.prefix"]) + L"download.exe"));
    DownloadCommandLine command = buildDownloadCommandLine(program, address, userFolder, printerName);
    if (command.line.empty()) {
        log.printf(Services::Logger::kError, "Downloads program not started: %s\n", command.error.c_str());
        return;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), command.line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        log.printf(Services::Logger::kError, "Downloads program not started: %s: error %lu\n",
                   narrow(program).c_str(), static_cast<unsigned long>(GetLastError()));
        return;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

} // namespace Qvist
