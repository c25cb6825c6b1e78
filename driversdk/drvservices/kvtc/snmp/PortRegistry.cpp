// The port monitors' registry data under HKEY_LOCAL_MACHINE: the Standard TCP/IP port
// monitor's ports (or a failover cluster's), their addresses, and the WSD device enumeration.
// Values are read within their sizes: stored text need not end in a terminator.
#include "core/Utf16Bytes.h"
#include "kvtc/snmp/AddressText.h"
#include "kvtc/snmp/PortLookups.h"

#include "winreg.h"

#include <vector>

namespace Qvist {
namespace {

const wchar_t kTcpIpPorts[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\";
const wchar_t kClusterResources[] = L"Cluster\\Resources";
const wchar_t kClusterPorts[] = L"\\Parameters\\Monitors\\Standard TCP/IP Port\\Ports\\";

// An open key, closed when it goes.
class Key {
public:
    Key(const std::wstring& path, REGSAM access) {
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, access, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Key() {
        if (key_)
            RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    explicit operator bool() const { return key_ != nullptr; }

    // A value's text up to its first terminator, within its size; `bytes` its size.
    bool text(const wchar_t* name, std::wstring& out, DWORD& bytes) const {
        DWORD type = 0;
        bytes = 0;
        if (RegQueryValueExW(key_, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
            return false;
        std::vector<BYTE> data(bytes + sizeof(wchar_t));
        DWORD size = bytes;
        if (RegQueryValueExW(key_, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            return false;
        out = fromUtf16Bytes(data.data(), size);
        bytes = size;
        return true;
    }
    // The name of the subkey at `index` (at most `length` characters); false at the end.
    bool subKey(DWORD index, DWORD length, std::wstring& name) const {
        std::vector<wchar_t> buffer(length + 1);
        DWORD chars = length + 1;
        if (RegEnumKeyExW(key_, index, buffer.data(), &chars, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            return false;
        name.assign(buffer.data(), std::min<DWORD>(chars, length));
        return true;
    }

private:
    HKEY key_ = nullptr;
};

std::wstring portsKey() {
    return GetClusterPortsKey().value_or(kTcpIpPorts);
}

} // namespace

bool IsStandardTCPIPport(const std::wstring& port) {
    return static_cast<bool>(Key(portsKey() + port, KEY_READ));
}

std::optional<std::wstring> GetClusterPortsKey() {
    Key resources(kClusterResources, KEY_READ);
    std::wstring name;
    if (!resources || !resources.subKey(0, 255, name))
        return std::nullopt;
    return std::wstring(kClusterResources) + L"\\" + name + kClusterPorts;
}

DWORD addressFromTcpIpPortName(const std::wstring& port, std::wstring& address) {
    Key key(kTcpIpPorts + port, KEY_QUERY_VALUE);
    if (!key)
        return kLookupNoAddress;
    std::wstring text;
    DWORD bytes = 0;
    // An address of 6 bytes or less (two characters) is no address.
    if (key.text(L"IPAddress", text, bytes) && bytes > 6) {
        address = text.substr(0, kAddressBufferLength - 1);
        return kLookupFound;
    }
    if (key.text(L"HostName", text, bytes)) {
        address = text.substr(0, kAddressBufferLength - 1);
        return kLookupHostName;
    }
    return kLookupNoAddress;
}

// The "IP_Address" a printer connection's port keeps, read into at most 260 bytes.
bool connectionPortAddress(const std::wstring& port, std::wstring& address) {
    Key key(portsKey() + port, KEY_QUERY_VALUE);
    std::wstring text;
    DWORD bytes = 0;
    if (!key || !key.text(L"IP_Address", text, bytes))
        return false;
    address = text.substr(0, kAddressBufferLength / 2 - 1);
    return true;
}

// The location URL of the first WSD device whose enumeration key names `deviceId`.
std::optional<std::wstring> wsdLocation(const std::wstring& deviceId) {
    for (const wchar_t* path : {L"SYSTEM\\CurrentControlSet\\Enum\\IPBusEnumRoot\\UMB",
                                L"SYSTEM\\CurrentControlSet\\Enum\\SWD\\DAFWSDProvider"}) {
        Key devices(path, KEY_READ);
        if (!devices)
            continue;
        std::wstring name;
        for (DWORD i = 0; devices.subKey(i, 1024, name); ++i) {
            if (name.find(deviceId) == std::wstring::npos)
                continue;
            Key device(std::wstring(path) + L"\\" + name, KEY_READ);
            std::wstring location;
            DWORD bytes = 0;
            if (device && device.text(L"LocationInformation", location, bytes))
                return location;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace Qvist
