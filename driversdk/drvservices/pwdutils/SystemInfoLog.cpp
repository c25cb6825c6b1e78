// The system information block of the log, written when a printer's settings state is set up.
#include "pwdutils/SystemInfo.h"

#include "core/Printer.h"
#include "core/System.h"
#include "core/TextConv.h"
#include "services/logger/Logger.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace Qvist {

namespace {

using Services::Logger;

const char* const kEnvironment[] = {"TMP",
                                    "TEMP",
                                    "USERPROFILE",
                                    "ALLUSERSPROFILE",
                                    "APPDATA",
                                    "LOCALAPPDATA",
                                    "Path",
                                    "USERDOMAIN",
                                    "COMPUTERNAME",
                                    "HOMEDRIVE",
                                    "NUMBER_OF_PROCESSORS",
                                    "PROCESSOR_ARCHITECTURE",
                                    "PROCESSOR_IDENTIFIER"};

struct Named {
    unsigned value;
    const char* line;
};

const Named kSuites[] = {{VER_SUITE_BACKOFFICE, "VER_SUITE_BACKOFFICE\n"},
                         {VER_SUITE_BLADE, "VER_SUITE_BLADE\n"},
                         {VER_SUITE_COMPUTE_SERVER, "VER_SUITE_COMPUTE_SERVER\n"},
                         {VER_SUITE_DATACENTER, "VER_SUITE_DATACENTER\n"},
                         {VER_SUITE_ENTERPRISE, "VER_SUITE_ENTERPRISE\n"},
                         {VER_SUITE_PERSONAL, "VER_SUITE_PERSONAL\n"},
                         {VER_SUITE_SINGLEUSERTS, "VER_SUITE_SINGLEUSERTS\n"},
                         {VER_SUITE_SMALLBUSINESS, "VER_SUITE_SMALLBUSINESS\n"},
                         {VER_SUITE_SMALLBUSINESS_RESTRICTED, "VER_SUITE_SMALLBUSINESS_RESTRICTED\n"},
                         {VER_SUITE_STORAGE_SERVER, "VER_SUITE_STORAGE_SERVER\n"},
                         {VER_SUITE_TERMINAL, "VER_SUITE_TERMINAL\n"},
                         {VER_SUITE_WH_SERVER, "VER_SUITE_WH_SERVER\n"}};

const Named kProducts[] = {{VER_NT_DOMAIN_CONTROLLER, "VER_NT_DOMAIN_CONTROLLER\n"},
                           {VER_NT_SERVER, "VER_NT_SERVER\n"},
                           {VER_NT_WORKSTATION, "VER_NT_WORKSTATION\n"}};

const Named kProcessors[] = {{PROCESSOR_INTEL_386, "Processor Architecture : Intel 386\n"},
                             {PROCESSOR_INTEL_486, "Processor Architecture : Intel 486\n"},
                             {PROCESSOR_INTEL_PENTIUM, "Processor Architecture : Intel Pentium(586) \n"},
                             {PROCESSOR_INTEL_IA64, "Processor Architecture : Intel IA64 \n"},
                             {PROCESSOR_MIPS_R4000, "Processor Architecture : MIPS R400 \n"},
                             {PROCESSOR_AMD_X8664, "Processor Architecture : AMD X8664 \n"},
                             {PROCESSOR_ALPHA_21064, "Processor Architecture : Alpha(NT) 21064 \n"}};

// The block's lines: wide values are written as UTF-8 text.
class Block {
public:
    explicit Block(SmartPtr<Logger> logger) : logger_(std::move(logger)) {}
    void line(const std::string& text) { logger_->print(Logger::kVerbose, text); }
    template <class... A> void format(const char* pattern, A... args) {
        char text[512];
        std::snprintf(text, sizeof text, pattern, args...);
        line(text);
    }

private:
    SmartPtr<Logger> logger_;
};

void environment(Block& block) {
    block.line("*** LOG Enviroment Variables ***\n");
    for (const char* name : kEnvironment)
        block.line(std::string("Env Variable ") + name + ": (" + narrow(QvGetEnvWiden(widen(name).c_str())) +
                   ")\n");
    block.line("*** END of Enviroment Variables***\n");
}

void operatingSystem(Block& block) {
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&version))) {
        block.line("Cannot get Windows OS Version\n");
        return;
    }
    std::wstring servicePack;
    for (char16_t unit : version.szCSDVersion) {
        if (!unit)
            break;
        servicePack += static_cast<wchar_t>(unit);
    }
    block.line("*** LOG Windows OS Version ***\n");
    block.format("OS Version(Major.Minor.BuildNumber): %d.%d.%d\n", static_cast<int>(version.dwMajorVersion),
                 static_cast<int>(version.dwMinorVersion), static_cast<int>(version.dwBuildNumber));
    block.format("ServicePack: %d.%d %s\n", version.wServicePackMajor, version.wServicePackMinor,
                 narrow(servicePack).c_str());
    block.line("Suite:\n");
    for (const Named& suite : kSuites)
        if (version.wSuiteMask & suite.value)
            block.line(suite.line);
    block.line("Product:\n");
    for (const Named& product : kProducts)
        if (version.wProductType == product.value)
            block.line(product.line);
}

void processor(Block& block) {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    for (const Named& type : kProcessors) {
        if (info.dwProcessorType == type.value) {
            block.line(type.line);
            return;
        }
    }
    block.line("Processor Architecture : Unknown\n");
}

void memory(Block& block) {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status))
        block.format("RAM Size:%.2f GiB(Usable) \n", static_cast<double>(status.ullTotalPhys) / (1ull << 30));
}

void languages(Block& block) {
    wchar_t text[16] = {};
    unsigned system = 0;
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_ILANGUAGE, text, 16) > 0)
        std::sscanf(narrow(text).c_str(), "%x", &system);
    block.format("Current System Locale LangID(PrimaryLanguageID:SubLanguageID): %d.%d \n",
                 static_cast<int>(system & 0x3FF), static_cast<int>(system >> 10));
    const unsigned ui = GetSystemDefaultUILanguage();
    block.format("Default Windows OS LangID(PrimaryLanguageID:SubLanguageID): %d.%d \n",
                 static_cast<int>(ui & 0x3FF), static_cast<int>(ui >> 10));
}

void application(Block& block) {
    const std::wstring image = getCurrentAppProcessName();
    block.line("AppName(with Full Path): (" + narrow(image) + ")\n");
    const size_t slash = image.find_last_of(L"\\/");
    const std::wstring file = image.substr(slash == std::wstring::npos ? 0 : slash + 1);
    DWORD handle = 0;
    const DWORD size = file.empty() ? 0 : GetFileVersionInfoSizeW(file.c_str(), &handle);
    if (size == 0)
        return;
    std::vector<uint8_t> data(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (GetFileVersionInfoW(file.c_str(), 0, size, data.data()) &&
        VerQueryValueW(data.data(), L"\\", reinterpret_cast<LPVOID*>(&fixed), &length) && fixed && length)
        block.format("App Version: (%hu.%hu.%hu.%hu)\n", HIWORD(fixed->dwFileVersionMS),
                     LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                     LOWORD(fixed->dwFileVersionLS));
}

} // namespace

void logSystemInfo(const std::wstring& printerName) {
    SmartPtr<Logger> logger = Logger::getInstance();
    if (!logger || !(logger->getLogLevel() & Logger::kVerbose))
        return;
    Block block(logger);
    environment(block);
    operatingSystem(block);
    processor(block);
    memory(block);
    languages(block);
    const std::wstring server = Printer(printerName).getServerName();
    if (!server.empty())
        block.line("Driver Instance: PnP Instance with ServerName: (" + narrow(server) + ")\n");
    else
        block.line("Driver Instance: Standalone Instance!\n");
    block.line("Current UserName: " + narrow(getWindowsUserName()) + "\n");
    application(block);
    block.line("*** END of OS Version ***\n");
}

} // namespace Qvist
