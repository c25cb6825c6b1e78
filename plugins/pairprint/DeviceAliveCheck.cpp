// Whether the printer's device answers: an HTTP HEAD to it through WinINet in asynchronous mode,
// repeated up to the configured number of retries; alive when an answer carries status 200.
// Every wait is bounded by the whole probe's worst case, (retries + 1) time-outs and a margin,
// after which the device counts as not answering.
#include "TandemPrintPlugin.h"

#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "kvtc/snmp/AddressText.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/PortAddress.h"
#include "properties/SettingText.h"
#include "qvplatform/Threads.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace Qvist {

namespace {

// Port kinds of the target's choice.
constexpr unsigned kSharePort = 0, kHttpPort = 2, kHttpsPort = 11, kTcpPort = 1, kTcpPortToo = 9;
constexpr DWORD kNoPortEntry = 10;
// What the probe's bound allows beyond its requests: making the connection and the handles.
constexpr uint32_t kMarginMilliseconds = 2000;

int configured(Host& host, const char* key, int low, int high) {
    return std::clamp(int(host.getConfig()[key]), low, high);
}

void CALLBACK aliveStatusCallback(HINTERNET, DWORD_PTR context, DWORD status, LPVOID information, DWORD) {
    auto* plugin = reinterpret_cast<TandemPrintPlugin*>(context);
    if (status == INTERNET_STATUS_HANDLE_CREATED && information) {
        const HINTERNET made = reinterpret_cast<HINTERNET>(static_cast<INTERNET_ASYNC_RESULT*>(information)->dwResult);
        if (plugin->aliveStage == 0) {
            plugin->connectionHandle = made;
            SetEvent(plugin->connectedEvent);
        } else if (plugin->aliveStage == 1) {
            plugin->requestHandle = made;
            SetEvent(plugin->requestOpenedEvent);
        }
    } else if (status == INTERNET_STATUS_REQUEST_COMPLETE) {
        SetEvent(plugin->requestCompleteEvent);
    }
}

// The probe's deadline, shared by all its waits.
class Deadline {
public:
    explicit Deadline(uint32_t milliseconds)
        : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds)) {}
    // Whether the event came before the deadline.
    bool wait(HANDLE event) const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
        return WaitForSingleObject(event, DWORD(std::max<int64_t>(left.count(), 0))) == WAIT_OBJECT_0;
    }

private:
    std::chrono::steady_clock::time_point end_;
};

} // namespace

std::wstring TandemPrintPlugin::alivePortName() {
    const std::wstring name = settingTextW(getHost().getConfig()["orvelle.printer.name"]);
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0 || alivePrinterName != name) {
            alivePrinter = Printer(name);
            alivePrinterName = name;
        }
        std::vector<BYTE> buffer(512);
        DWORD needed = 0;
        bool got = spooler->GetPrinterW(alivePrinter, 5, buffer.data(), DWORD(buffer.size()), &needed);
        if (!got && needed > buffer.size()) {
            buffer.resize(needed);
            got = spooler->GetPrinterW(alivePrinter, 5, buffer.data(), needed, &needed);
        }
        if (got) {
            const LPWSTR port = reinterpret_cast<PRINTER_INFO_5W*>(buffer.data())->pPortName;
            return port ? port : L"";
        }
    }
    return L"";
}

bool TandemPrintPlugin::isDeviceAlive() {
    SmartPtr<MFPStatus> status = uiHost().getMFPStatus();
    const std::wstring address = status ? widen(status->getAddress()) : std::wstring();
    if (!address.empty() && !IsIpAddress(address) && !IsIPV6Address(address))
        return false;
    const std::wstring port = alivePortName();
    const unsigned kind = DetermineLocalPortType(port.c_str());
    std::wstring target = port;
    if (kind == kSharePort || kind == kHttpPort || kind == kHttpsPort) {
        target = address;
    } else if (kind == kTcpPort || kind == kTcpPortToo) {
        std::array<wchar_t, 260> found{};
        if (GetAddressFromTCP_IPPortName(port.c_str(), found.data()) != kNoPortEntry)
            target = found.data();
    }

    connectedEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    requestOpenedEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    requestCompleteEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const INTERNET_PORT portNumber = INTERNET_PORT(configured(getHost(), "orvelle.alivemon.number", 0, 65535));
    const int retries = configured(getHost(), "orvelle.alivemon.retry", 0, 10);
    DWORD timeout = DWORD(configured(getHost(), "orvelle.alivemon.timeout", 1, 20000));
    const Deadline deadline(
        QvPlatform::scaledTimeout(uint32_t(retries + 1) * uint32_t(timeout) + kMarginMilliseconds));
    connectionHandle = requestHandle = nullptr;
    bool alive = false;

    // Removes the callback first, so that none runs once the handles go.
    auto finish = [&] {
        if (openHandle)
            InternetSetStatusCallbackW(openHandle, nullptr);
        for (HINTERNET* handle : {&requestHandle, &connectionHandle, &openHandle})
            if (*handle) {
                InternetCloseHandle(*handle);
                *handle = nullptr;
            }
        for (HANDLE* event : {&connectedEvent, &requestOpenedEvent, &requestCompleteEvent}) {
            CloseHandle(*event);
            *event = nullptr;
        }
        return alive;
    };
    // A handle that was not given at once: pending means it comes through the callback.
    auto awaited = [&](HINTERNET& handle, HANDLE event) {
        return handle || (GetLastError() == ERROR_IO_PENDING && deadline.wait(event) && handle);
    };

    openHandle = InternetOpenW(L"Agent", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, INTERNET_FLAG_ASYNC);
    if (!openHandle)
        return finish();
    if (InternetSetStatusCallbackW(openHandle, &aliveStatusCallback) == INTERNET_INVALID_STATUS_CALLBACK)
        return finish();
    const DWORD_PTR context = reinterpret_cast<DWORD_PTR>(this);
    aliveStage = 0;
    HINTERNET connection = InternetConnectW(openHandle, target.c_str(), portNumber, nullptr, nullptr,
                                            INTERNET_SERVICE_HTTP, 0, context);
    if (!connection && GetLastError() != ERROR_IO_PENDING)
        connection = InternetConnectW(openHandle, address.c_str(), portNumber, nullptr, nullptr,
                                      INTERNET_SERVICE_HTTP, 0, context);
    if (connection)
        connectionHandle = connection;
    if (!awaited(connectionHandle, connectedEvent))
        return finish();
    aliveStage = 1;
    LPCWSTR accept[] = {L"*/*", nullptr};
    HINTERNET request = HttpOpenRequestW(connectionHandle, L"HEAD", L"", nullptr, nullptr, accept,
                                         INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, context);
    if (request)
        requestHandle = request;
    if (!awaited(requestHandle, requestOpenedEvent))
        return finish();
    for (DWORD option : {DWORD(INTERNET_OPTION_CONNECT_TIMEOUT), DWORD(INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT),
                         DWORD(INTERNET_OPTION_CONTROL_SEND_TIMEOUT)})
        InternetSetOptionW(requestHandle, option, &timeout, sizeof timeout);
    for (int sent = 0; sent < retries + 1 && !alive; ++sent) {
        ResetEvent(requestCompleteEvent);
        if (!HttpSendRequestW(requestHandle, nullptr, 0, nullptr, 0)) {
            if (GetLastError() != ERROR_IO_PENDING || !deadline.wait(requestCompleteEvent))
                return finish();
        }
        DWORD code = 0, length = sizeof code;
        alive = HttpQueryInfoW(requestHandle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &length,
                               nullptr) &&
                code == 200;
    }
    return finish();
}

} // namespace Qvist
