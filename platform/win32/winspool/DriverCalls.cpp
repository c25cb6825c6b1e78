// Installing a printer driver: AddPrinterDriverExW of a DRIVER_INFO_6W record.
#include "ModuleSupport.h"
#include "SpoolState.h"

#include "winspool.h"

using namespace QvSpool;

namespace {

// Null and empty texts are treated alike, so an optional field given as L"" gets the fallback just
// as a null pointer does.
std::wstring textOr(LPCWSTR s, const std::wstring& fallback) {
    return s && *s ? std::wstring(s) : fallback;
}

} // namespace

// Level 6 only. A driver of the same name and environment is replaced by the new record.
extern "C" BOOL WINAPI AddPrinterDriverExW(LPWSTR pName, DWORD Level, LPBYTE pDriverInfo,
                                           DWORD dwFileCopyFlags) {
    CallScope call("AddPrinterDriverExW", text(pName), nullptr);
    if (auto e = call.injected())
        return failWith(call, *e);
    if (Level != 6)
        return failWith(call, ERROR_INVALID_LEVEL);
    const auto* info = reinterpret_cast<const DRIVER_INFO_6W*>(pDriverInfo);
    // Name and driver path are required; the other texts get defaults below. The null test on the
    // record comes first because the later ones read through it.
    if (!info || !info->pName || !*info->pName || !info->pDriverPath || !*info->pDriverPath)
        return failWith(call, ERROR_INVALID_PARAMETER);
    QvPlatform::Spooler::DriverSetup driver;
    driver.name = info->pName;
    driver.environment = textOr(info->pEnvironment, kDefaultEnvironment);
    driver.cVersion = info->cVersion;
    driver.driverPath = info->pDriverPath;
    driver.dataFile = textOr(info->pDataFile, L"");
    driver.configFile = textOr(info->pConfigFile, L"");
    driver.helpFile = textOr(info->pHelpFile, L"");
    // The list is a run of zero-ended texts closed by an empty one: "a.dll\0b.dll\0\0" gives two
    // entries, and the + 1 steps over each text's own zero. A null pointer gives no entries.
    for (LPCWSTR p = info->pDependentFiles; p && *p; p += std::wcslen(p) + 1)
        driver.dependentFiles.push_back(p);
    driver.monitorName = textOr(info->pMonitorName, L"");
    driver.defaultDataType = textOr(info->pDefaultDataType, L"RAW");
    driver.driverVersion = info->dwlDriverVersion;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 2 give 0x100000002.
    driver.driverDate =
        (uint64_t(info->ftDriverDate.dwHighDateTime) << 32) | info->ftDriverDate.dwLowDateTime;
    const DWORD stateError = writeWorld([&](World& w) {
        if (QvPlatform::Spooler::DriverSetup* d = w.findDriver(driver.name, driver.environment))
            *d = driver;
        else
            w.drivers.push_back(driver);
    });
    if (stateError)
        return failWith(call, stateError);
    return call.result(TRUE);
}
