// The port monitors' data exchange: "AddPort" and "DeletePort" on a monitor's Xcv handle,
// "GetConfigInfo" and "DeviceID" on a port's. A port the monitor adds has its key under the
// monitor's "Ports" in HKLM, as the port lookups read it.
#include "ModuleSupport.h"
#include "SpoolText.h"

#include "winreg.h"

using namespace QvSpool;

namespace {

constexpr DWORD kNotSupported = 50;    // ERROR_NOT_SUPPORTED
constexpr size_t kPortNameBytes = 128; // the leading WCHAR[64] port name of a port's data
constexpr size_t kRecordSize = 964;    // the port record, version 1

uint32_t u32At(const Bytes& record, size_t offset) {
    return uint32_t(record[offset]) | uint32_t(record[offset + 1]) << 8 | uint32_t(record[offset + 2]) << 16 |
           uint32_t(record[offset + 3]) << 24;
}

// A text field of the record: up to its width in UTF-16 units, ending at the first NUL.
std::wstring textAt(const Bytes& record, size_t offset, size_t units) {
    return fromUtf16Bytes(record.data() + offset, units * 2);
}

std::wstring portsKey(const std::wstring& monitor, const std::wstring& port) {
    return L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\" + monitor + L"\\Ports\\" + port;
}

// The port's key with the record's values.
DWORD writePortKey(const std::wstring& monitor, const std::wstring& port, const Bytes& record) {
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, portsKey(monitor, port).c_str(), 0, nullptr, 0,
                                     KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return static_cast<DWORD>(status);
    const auto text = [&](const wchar_t* name, const std::wstring& value) {
        if (status == ERROR_SUCCESS)
            status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    };
    const auto number = [&](const wchar_t* name, uint32_t value) {
        const DWORD dword = value;
        if (status == ERROR_SUCCESS)
            status =
                RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), sizeof dword);
    };
    text(L"IPAddress", textAt(record, 378, 16));
    text(L"HostName", textAt(record, 144, 49));
    number(L"PortNumber", u32At(record, 952));
    number(L"Protocol", u32At(record, 132));
    text(L"SNMP Community", textAt(record, 242, 33));
    number(L"SNMP Enabled", u32At(record, 956));
    number(L"SNMP Index", u32At(record, 960));
    RegCloseKey(key);
    return static_cast<DWORD>(status);
}

// Copies an answer into the caller's output buffer; the status says whether it fitted.
DWORD reply(const Bytes& out, PBYTE pOutputData, DWORD cbOutputData, PDWORD pcbOutputNeeded) {
    *pcbOutputNeeded = static_cast<DWORD>(out.size());
    if (cbOutputData < out.size() || (!pOutputData && !out.empty()))
        return ERROR_INSUFFICIENT_BUFFER;
    if (!out.empty())
        std::memcpy(pOutputData, out.data(), out.size());
    return ERROR_SUCCESS;
}

DWORD monitorCall(const Handle& handle, const std::wstring& command, PBYTE in, DWORD cbIn) {
    if (equalNoCase(command, L"AddPort")) {
        if (!in || cbIn != kRecordSize)
            return ERROR_INVALID_PARAMETER;
        const Bytes record(in, in + cbIn);
        if (u32At(record, 128) != 1 || u32At(record, 136) != kRecordSize)
            return ERROR_INVALID_PARAMETER;
        if (!handle.canAdminister())
            return ERROR_ACCESS_DENIED;
        PortSetup port;
        port.name = fromUtf16Bytes(in, kPortNameBytes);
        port.monitor = handle.target;
        port.description = handle.target;
        port.type = PORT_TYPE_WRITE | PORT_TYPE_READ;
        port.config.assign(in, in + cbIn);
        if (port.name.empty())
            return ERROR_INVALID_PARAMETER;
        DWORD status = ERROR_SUCCESS;
        const DWORD stateError = writeWorld([&](World& w) {
            if (w.findPort(port.name))
                status = ERROR_ALREADY_EXISTS;
            else
                w.ports.push_back(port);
        });
        if (stateError)
            return stateError;
        if (status == ERROR_SUCCESS)
            status = writePortKey(handle.target, port.name, port.config);
        return status;
    }
    if (equalNoCase(command, L"DeletePort")) {
        if (!in)
            return ERROR_INVALID_PARAMETER;
        if (!handle.canAdminister())
            return ERROR_ACCESS_DENIED;
        const std::wstring name = fromUtf16Bytes(in, cbIn);
        DWORD status = ERROR_UNKNOWN_PORT;
        std::wstring removed;
        const DWORD stateError = writeWorld([&](World& w) {
            for (auto it = w.ports.begin(); it != w.ports.end(); ++it) {
                if (equalNoCase(it->name, name)) {
                    removed = it->name;
                    w.ports.erase(it);
                    status = ERROR_SUCCESS;
                    return;
                }
            }
        });
        if (stateError)
            return stateError;
        if (status == ERROR_SUCCESS)
            RegDeleteKeyW(HKEY_LOCAL_MACHINE, portsKey(handle.target, removed).c_str());
        return status;
    }
    return kNotSupported;
}

DWORD portCall(const Handle& handle, const std::wstring& command, PBYTE out, DWORD cbOut, PDWORD needed) {
    std::optional<PortSetup> port;
    const DWORD stateError = readWorld([&](const World& w) {
        if (PortSetup* p = const_cast<World&>(w).findPort(handle.target))
            port = *p;
    });
    if (stateError)
        return stateError;
    if (!port)
        return ERROR_UNKNOWN_PORT;
    if (equalNoCase(command, L"GetConfigInfo") && !port->config.empty())
        return reply(port->config, out, cbOut, needed);
    if (equalNoCase(command, L"DeviceID") && !port->deviceId.empty())
        return reply(toUtf16Bytes(port->deviceId), out, cbOut, needed);
    return kNotSupported;
}

} // namespace

extern "C" BOOL WINAPI XcvDataW(HANDLE hXcv, LPCWSTR pszDataName, PBYTE pInputData, DWORD cbInputData,
                                PBYTE pOutputData, DWORD cbOutputData, PDWORD pcbOutputNeeded,
                                PDWORD pdwStatus) {
    CallScope call("XcvDataW", recordNameOf(hXcv), hXcv);
    HandlePtr handle = openHandle(hXcv, call, false);
    if (!handle)
        return FALSE;
    if (handle->kind != HandleKind::XcvMonitor && handle->kind != HandleKind::XcvPort)
        return failWith(call, ERROR_INVALID_HANDLE);
    const std::wstring command = text(pszDataName);
    if (auto e = call.injected(command))
        return failWith(call, *e);
    if (!pcbOutputNeeded || !pdwStatus)
        return failWith(call, ERROR_INVALID_PARAMETER);
    *pcbOutputNeeded = 0;
    *pdwStatus = handle->kind == HandleKind::XcvMonitor
                     ? monitorCall(*handle, command, pInputData, cbInputData)
                     : portCall(*handle, command, pOutputData, cbOutputData, pcbOutputNeeded);
    return call.result(TRUE);
}
