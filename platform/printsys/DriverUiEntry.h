// The print system's side of a driver UI entry: the library loaded by its file name, the driver
// UI object and the print-ticket provider made through its class factory, the print core
// published to both, and the DEVMODE requests a core driver makes of its UI plug-in.
#pragma once
#include "WholeDevmode.h"

#include <msxml2.h>
#include <prcomoem.h>
#include <qvplatform/ComRef.h>
#include <qvplatform/PrintCore.h>
#include <windows.h>

#include <stdexcept>
#include <string>

namespace QvPrintSys {

// What could not be done while the entry was loaded and set up.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DriverUiEntry {
public:
    // Loads the library, makes both objects, publishes `core` (which keeps its own references)
    // to both, learns the signature, version and private DEVMODE size and binds the provider to
    // the printer. Throws LoadError naming the step that failed, with nothing left loaded.
    DriverUiEntry(const std::wstring& fileName, HANDLE printer, QvPlatform::PrintCore* core);
    // Releases both objects and frees the library.
    ~DriverUiEntry();
    DriverUiEntry(const DriverUiEntry&) = delete;
    DriverUiEntry& operator=(const DriverUiEntry&) = delete;

    HMODULE module() const { return module_; }
    IPrintOemUI2& ui() const { return *ui_; }
    IPrintOemPrintTicketProvider& provider() const { return *provider_; }
    DWORD signature() const { return signature_; }
    DWORD version() const { return version_; }
    DWORD privateSize() const { return privateSize_; }
    HANDLE printer() const { return printer_; }

    // A DEVMODE for the printer laid out with the plug-in's private block.
    WholeDevmode newDevmode(const std::wstring& deviceName) const;
    // The DevMode requests on whole DEVMODEs: defaults written into `devmode`; `in` converted
    // or merged into `out`.
    HRESULT defaultDevmode(WholeDevmode& devmode);
    HRESULT convertDevmode(WholeDevmode& in, WholeDevmode& out);
    HRESULT mergeDevmode(WholeDevmode& in, WholeDevmode& out);
    // The request of any mode with the parameter record laid out on the DEVMODEs.
    HRESULT devMode(DWORD mode, WholeDevmode* in, WholeDevmode* out);
    // One device-capability question as the core driver hands it on, with its own answer
    // `previous`; `result` holds what the caller put there and receives the answer.
    HRESULT deviceCapabilities(WORD capability, void* output, DWORD previous, DWORD* result);
    // A printer event (PRINTER_EVENT_*) for the printer named, as the print system tells it when
    // a printer is installed, connected or deleted.
    HRESULT printerEvent(const std::wstring& printerName, INT event);
    // The driver upgrade notice for the printer, in the record of `level` (1 or 2).
    HRESULT upgradePrinter(DWORD level, const std::wstring& printerName);

    // The print-ticket provider's conversions as a core driver asks for them. A DEVMODE becomes
    // a ticket the core starts with its own part (coreTicketText) for the provider to merge into;
    // `ticket` is that document afterwards, whatever the result.
    HRESULT devmodeToTicket(WholeDevmode& devmode, QvPlatform::ComRef<IXMLDOMDocument2>& ticket);
    HRESULT ticketToDevmode(IXMLDOMDocument2* ticket, WholeDevmode& devmode);
    // The print capabilities for `ticket` (null: none), which the core starts with its own
    // (coreCapabilitiesText) for the provider to complete; `capabilities` is that document
    // afterwards, whatever the result.
    HRESULT completeCapabilities(IXMLDOMDocument2* ticket,
                                 QvPlatform::ComRef<IXMLDOMDocument2>& capabilities);

private:
    void setUp(QvPlatform::PrintCore* core);
    void release();

    HANDLE printer_;
    HMODULE module_ = nullptr;
    IPrintOemUI2* ui_ = nullptr;
    IPrintOemPrintTicketProvider* provider_ = nullptr;
    DWORD signature_ = 0;
    DWORD version_ = 0;
    DWORD privateSize_ = 0;
};

} // namespace QvPrintSys
