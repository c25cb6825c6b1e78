// DevLocalDiscovery's port creation: the chosen printer's Standard TCP/IP port, the printer
// switched to it, and a new device object for the address.
#include "DevLocalDiscovery.h"

#include "DevLdpopup.h"
#include "kvtc/snmp/PortData.h"
#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "kvtc/snmp/SNMPSettingsStore.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "snmp/IpAddress.h"
#include "snmp/SnmpDefaults.h"
#include "winerror.h"
#include "winspool.h"

#include <vector>

namespace Qvist {

namespace {

const wchar_t kMonitor[] = L",XcvMonitor Standard TCP/IP Port";
const wchar_t kPortFail[] = L"chrome://devicesettings/content/dlg_portfail.xul";

// The monitor's handle, closed on every way out.
struct MonitorHandle {
    HANDLE handle = nullptr;
    ~MonitorHandle() {
        if (handle)
            SpoolSSWrapper::getInstance()->ClosePrinter(handle);
    }
};

} // namespace

bool DevLocalDiscovery::createPort() {
    const uint64_t row = m_listData->selectedIndex();
    if (m_printers.empty() || row >= m_printers.size())
        return false;
    const DiscoveredPrinter chosen = m_printers[row];
    // The query's address keeps a link-local zone; the port takes the address itself.
    const std::wstring address = chosen.address.substr(0, chosen.address.find(L'%'));
    const IpAddress ip(narrow(address));
    const auto refuse = [&](const std::string& why) {
        m_host->log().print(Services::Logger::kWarning,
                            "Local discovery: no port for " + narrow(address) + ": " + why + "\n");
        showDeviceMessage(m_dialogGui, kPortFail);
        return false;
    };
    // An IPX address has no TCP/IP port.
    if (!ip.valid())
        return refuse("not an IP address");

    SpoolSSWrapper& spooler = *SpoolSSWrapper::getInstance();
    Printer printer(settingTextW(std::as_const(m_host->getConfig())["orvelle.printer.name"]));
    DWORD needed = 0;
    if (spooler.GetPrinterW(printer, 2, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
        needed < sizeof(PRINTER_INFO_2W))
        return refuse("the printer's information cannot be read");
    std::vector<uint8_t> info(needed);
    if (!spooler.GetPrinterW(printer, 2, info.data(), needed, &needed))
        return refuse("the printer's information cannot be read");

    MonitorHandle monitor;
    PRINTER_DEFAULTSW access{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
    std::wstring monitorName = kMonitor;
    if (!spooler.OpenPrinterW(monitorName.data(), &monitor.handle, &access))
        return refuse("the port monitor cannot be opened");
    const std::wstring portName = L"IP_" + address;
    std::vector<uint8_t> record = portData1(portName, address, ip.isIPv6(),
                                            widen(SnmpDefaults::readCommunity()), IPv6AddressField::kEmpty);
    DWORD outNeeded = 0;
    DWORD status = ERROR_SUCCESS;
    if (!spooler.XcvData2(monitor.handle, L"AddPort", record.data(), static_cast<DWORD>(record.size()),
                          nullptr, 0, &outNeeded, &status) ||
        (status != ERROR_SUCCESS && status != ERROR_ALREADY_EXISTS))
        return refuse("the port monitor refused the port");

    // Only the port changes: no DEVMODE and no security descriptor go back.
    auto* level2 = reinterpret_cast<PRINTER_INFO_2W*>(info.data());
    std::wstring port = portName;
    level2->pPortName = port.data();
    level2->pDevMode = nullptr;
    level2->pSecurityDescriptor = nullptr;
    if (!spooler.SetPrinterW(printer, 2, info.data(), 0))
        m_host->model()->toPropManager()["LocalDiscoveryIP"] = narrow(address);

    SmartPtr<MFPStatus> device(new MFPStatus(narrow(address), "", m_host->getConfig(), objectNameMap()));
    applySnmpSettings(device);
    m_host->setMFPStatus(device);
    saveSNMPSettingsFromPM_v2(m_host->getConfig(), m_host->model()->toPropManager(), true);
    device->setResponsive(true);
    return true;
}

} // namespace Qvist
