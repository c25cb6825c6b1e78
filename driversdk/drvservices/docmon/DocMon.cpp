#include "docmon/DocMon.h"

#include "core/Registry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/PortAddress.h"
#include "services/logger/Trace.h"

#include "windows.h"

namespace Qvist {
namespace {

constexpr const wchar_t* kMonitorEvent = L"SCDOCMON_MONITOR_DOCUMENT";
constexpr const wchar_t* kSubmissionsKey = L"Software\\Kestrova Ardent\\Submissions\\";

// The device address of the printer's port, or the override for a shared-printer path.
std::wstring addressFor(const std::wstring& portName, const std::string& hostOverride, Printer& printer) {
    std::wstring name = printer.getPrinterName();
    wchar_t buffer[kAddressBufferLength] = {};
    bool isIPv6 = false;
    bool isIPX = false;
    GetIPAddress(name.data(), 0, buffer, isIPv6, isIPX, true, nullptr);
    if (!hostOverride.empty() && devicePorts().localPortType(portName) == 0)
        return widen(hostOverride);
    return buffer;
}

} // namespace

std::wstring getPortAddressV2(wchar_t* portName, std::string hostOverride, Printer printer) {
    std::optional<PortDetails> details = devicePorts().details(printer);
    if (!details)
        return {};
    return addressFor(portName ? portName : L"", hostOverride, printer);
}

std::wstring getPortAddress(wchar_t* portName) {
    return getPortAddressV2(portName, std::string(), Printer());
}

void doDocMonV2(Printer printer, std::string submission, std::string hostOverride) {
    // The monitor only needs to signal the event; an inheritable, all-access handle would hand
    // more to every child this process starts.
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, kMonitorEvent);
    if (!event)
        return;
    std::optional<PortDetails> details = devicePorts().details(printer);
    std::wstring address;
    if (details && devicePorts().isConnectedNetworkPort(*details))
        address = addressFor(details->portName, hostOverride, printer);
    const std::wstring name = widen(submission);
    // A name with a separator would write under another key than the submission's own.
    if (!address.empty() && !name.empty() && name.find(L'\\') == std::wstring::npos) {
        try {
            Registry key(HKEY_CURRENT_USER, kSubmissionsKey + name);
            key.setValue(L"Address", address);
            key.setValue(L"Printer", details->printerName);
        } catch (const RegistryError& e) {
            Services::Trace::exception(__FILE__, "doDocMonV2", narrow(e.what()));
        }
    }
    SetEvent(event);
    CloseHandle(event);
}

void doDocMon(Printer printer, std::string submission) {
    doDocMonV2(std::move(printer), std::move(submission), std::string());
}

} // namespace Qvist
