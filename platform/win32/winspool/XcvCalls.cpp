// The port monitors' data exchange: "AddPort" and "DeletePort" on a monitor's Xcv handle,
// "GetConfigInfo" and "DeviceID" on a port's.
#include "ModuleSupport.h"
#include "SpoolText.h"

using namespace QvSpool;

namespace {

constexpr DWORD kNotSupported = 50;    // ERROR_NOT_SUPPORTED
constexpr size_t kPortNameBytes = 128; // the leading WCHAR[64] port name of a port's data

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
        if (!in || cbIn < kPortNameBytes)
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
        return status;
    }
    if (equalNoCase(command, L"DeletePort")) {
        if (!in)
            return ERROR_INVALID_PARAMETER;
        if (!handle.canAdminister())
            return ERROR_ACCESS_DENIED;
        const std::wstring name = fromUtf16Bytes(in, cbIn);
        DWORD status = ERROR_UNKNOWN_PORT;
        const DWORD stateError = writeWorld([&](World& w) {
            for (auto it = w.ports.begin(); it != w.ports.end(); ++it) {
                if (equalNoCase(it->name, name)) {
                    w.ports.erase(it);
                    status = ERROR_SUCCESS;
                    return;
                }
            }
        });
        if (stateError)
            return stateError;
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
