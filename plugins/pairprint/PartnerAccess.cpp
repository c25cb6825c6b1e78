#include "PartnerAccess.h"

#include "core/File.h"
#include "core/Printer.h"
#include "kvtc/snmp/PortAddress.h"
#include "pwdutils/SystemInfo.h"
#include "services/SafeName.h"

#include <cwctype>

namespace Qvist {

namespace {

// The kinds of port that may name a file: a share path and a name with a colon.
constexpr unsigned kSharePort = 0;
constexpr unsigned kColonPort = 8;

// "X:\..." with a name in it, none of whose parts is "." or ".." or names a device.
bool isLocalFilePath(const std::wstring& port) {
    if (port.size() < 4 || !std::iswalpha(port[0]) || port[1] != L':' || port[2] != L'\\')
        return false;
    size_t start = 3;
    while (start <= port.size()) {
        const size_t end = std::min(port.find(L'\\', start), port.size());
        const std::wstring part = port.substr(start, end - start);
        if (part.empty() || part == L"." || part == L".." || Services::isDeviceNamePart(part) ||
            part.find(L':') != std::wstring::npos)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

bool grantAuthenticatedAccess(const std::wstring& objectName, SE_OBJECT_TYPE objectKind) {
    return grantAuthenticatedUsers(objectName, objectKind, GENERIC_READ);
}

void preparePartnerPrinter(const std::wstring& printerName) {
    const std::wstring port = Printer(printerName).getPortName();
    const unsigned kind = DetermineLocalPortType(port.c_str());
    if ((kind != kSharePort && kind != kColonPort) || !isLocalFilePath(port))
        return;
    HANDLE file = CreateFileW(port.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

} // namespace Qvist
