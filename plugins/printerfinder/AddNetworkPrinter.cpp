// Adding the selected network printer: a Standard TCP/IP port for its address through the port
// monitor, then a printer on that port with the driver, print processor, data type and
// priorities of the chosen installed printer. A failed add leaves the spooler as it was and
// tells the user.
#include "AddPrinterPlugin.h"

#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "kvtc/snmp/PortData.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "snmp/IpAddress.h"
#include "snmp/SnmpDefaults.h"
#include "ui/components/Toolkit.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/lists/DefaultListData.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <vector>

namespace Qvist {

namespace {

// The spooler's longest printer name.
constexpr size_t kMaxPrinterName = 220;

// A monitor handle closed on every way out.
struct MonitorHandle {
    HANDLE handle = nullptr;
    ~MonitorHandle() {
        if (handle)
            SpoolSSWrapper::getInstance()->ClosePrinter(handle);
    }
};

// A name the spooler takes for a printer: not empty, within its length, without "\", "," or a
// control character.
bool isValidPrinterName(const std::wstring& name) {
    return !name.empty() && name.size() <= kMaxPrinterName &&
           std::none_of(name.begin(), name.end(),
                        [](wchar_t c) { return c == L'\\' || c == L',' || c < 0x20; });
}

// The installed printer's level-2 record; empty when it cannot be read.
std::vector<uint8_t> printerRecord(const std::wstring& name) {
    SpoolSSWrapper& spooler = *SpoolSSWrapper::getInstance();
    Printer printer(name);
    DWORD needed = 0;
    if (spooler.GetPrinterW(printer, 2, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
        needed < sizeof(PRINTER_INFO_2W))
        return {};
    std::vector<uint8_t> record(needed);
    if (!spooler.GetPrinterW(printer, 2, record.data(), needed, &needed))
        return {};
    return record;
}

} // namespace

void AddPrinterPlugin::tellFailure(const std::wstring& message, unsigned long error) {
    SmartPtr<XUL::Visible> parent = dialogGui ? dialogGui->getRoot() : SmartPtr<XUL::Visible>();
    std::wstring text = message;
    if (error)
        text += L" (" + std::to_wstring(error) + L")";
    SmartPtr<XUL::MessagePopup> popup(
        new XUL::MessagePopup(getHost().getToolkit(), parent, text, L"$IDS_OTHER_DISCPRN_CONFIRM;",
                              XUL::MessageType::Error, XUL::ButtonCombination::Ok));
    popup->realise();
}

void AddPrinterPlugin::onAddPrinter(EventArg<XUL::Button>) {
    PrinterData* printer = selectedPrinter();
    SmartPtr<XUL::DefaultListData> drivers(driversList ? driversList->getData() : nullptr);
    if (!printer || !drivers || drivers->selectedIndex() >= drivers->size() ||
        drivers->at(drivers->selectedIndex()).getId().empty())
        return;
    const std::wstring source = drivers->at(drivers->selectedIndex()).getLabel();

    SmartPtr<XUL::MessagePopup> confirm(new XUL::MessagePopup(
        getHost().getToolkit(), dialogGui->getRoot(), L"$IDS_OTHER_DISCPRN_ADDSELECTED;",
        L"$IDS_OTHER_DISCPRN_CONFIRM;", XUL::MessageType::Plain, XUL::ButtonCombination::OkCancel));
    confirm->realise();
    if (confirm->getResult() != XUL::ModalResult::Ok)
        return;

    UIHost& host = uiHost();
    std::vector<uint8_t> installed = printerRecord(source);
    if (installed.empty()) {
        host.log().print(Services::Logger::kWarning, "Add printer: the chosen printer cannot be read\n");
        tellFailure(L"$IDS_OTHER_DISCPRN_ADDFAILED;", GetLastError());
        return;
    }
    const auto* model = reinterpret_cast<const PRINTER_INFO_2W*>(installed.data());

    SpoolSSWrapper& spooler = *SpoolSSWrapper::getInstance();
    MonitorHandle monitor;
    PRINTER_DEFAULTSW access{nullptr, nullptr, SERVER_ALL_ACCESS};
    std::wstring monitorName = L",XcvMonitor Standard TCP/IP Port";
    if (!spooler.OpenPrinterW(monitorName.data(), &monitor.handle, &access)) {
        const DWORD error = GetLastError();
        host.log().print(Services::Logger::kWarning, "Add printer: the port monitor cannot be opened\n");
        tellFailure(L"$IDS_OTHER_DISCPRN_ADDFAILED;", error);
        return;
    }
    std::wstring portName = L"IP_" + printer->address;
    PropertyManager& settings = getSettings();
    const std::string community = settings.exists("SNMPCommunity") ? settingText(settings["SNMPCommunity"])
                                                                   : SnmpDefaults::readCommunity();
    std::vector<uint8_t> port =
        portData1(portName, printer->address, IpAddress(narrow(printer->address)).isIPv6(), widen(community),
                  IPv6AddressField::kCut);
    DWORD needed = 0;
    DWORD status = ERROR_SUCCESS;
    if (!spooler.XcvData2(monitor.handle, L"AddPort", port.data(), static_cast<DWORD>(port.size()), nullptr,
                          0, &needed, &status))
        status = GetLastError();
    if (status != ERROR_SUCCESS && status != ERROR_ALREADY_EXISTS) {
        host.log().print(Services::Logger::kWarning,
                         "Add printer: the port monitor refused the port (" + std::to_string(status) + ")\n");
        tellFailure(L"$IDS_OTHER_DISCPRN_ADDFAILED;", status);
        return;
    }
    const bool portMade = status == ERROR_SUCCESS;

    // A reported name the spooler would refuse, or none, gives way to the port's name.
    if (!isValidPrinterName(printer->name))
        printer->name = portName;
    std::wstring printerName = printer->name;
    std::wstring driver = model->pDriverName ? model->pDriverName : L"";
    std::wstring processor = model->pPrintProcessor ? model->pPrintProcessor : L"";
    std::wstring datatype = model->pDatatype ? model->pDatatype : L"";
    PRINTER_INFO_2W added{};
    added.pPrinterName = printerName.data();
    added.pPortName = portName.data();
    added.pDriverName = driver.data();
    added.pPrintProcessor = processor.data();
    added.pDatatype = datatype.data();
    added.Priority = model->Priority;
    added.DefaultPriority = model->DefaultPriority;
    HANDLE made = spooler.AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&added));
    if (!made) {
        const DWORD error = GetLastError();
        host.log().print(Services::Logger::kWarning,
                         "Add printer: the spooler refused the printer (" + std::to_string(error) + ")\n");
        if (portMade) {
            std::u16string units(portName.begin(), portName.end());
            DWORD deleteStatus = ERROR_SUCCESS;
            spooler.XcvData2(monitor.handle, L"DeletePort",
                             reinterpret_cast<PBYTE>(const_cast<char16_t*>(units.c_str())),
                             static_cast<DWORD>((units.size() + 1) * sizeof(char16_t)), nullptr, 0, &needed,
                             &deleteStatus);
        }
        tellFailure(error == ERROR_PRINTER_ALREADY_EXISTS ? L"$IDS_OTHER_DISCPRN_EXISTS;"
                                                          : L"$IDS_OTHER_DISCPRN_ADDFAILED;",
                    error == ERROR_PRINTER_ALREADY_EXISTS ? 0 : error);
        return;
    }
    spooler.ClosePrinter(made);
    addPrinterButton->setEnabled(false);
}

} // namespace Qvist
