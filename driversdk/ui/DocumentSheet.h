// One call of the print core into the document property sheets of an application's print dialog:
// the settings state of the printer and calling thread, and what initialisation, set result and
// destruction do with it and with the caller's DEVMODE.
#pragma once
#include "core/File.h"
#include "core/Printer.h"
#include "core/SmartPtr.h"
#include "model/QvistObj.h"

#include <compstui.h>
#include <prcomoem.h>

#include <string>

namespace Qvist {

class PropertyManager;
class UIHost;
namespace State {
class Transition;
}

class DocumentSheet {
public:
    // The host key of the calling thread: its id in full decimal, then "_UI".
    static std::wstring hostKey();

    // Acquires the host of the record's printer and the calling thread, sets the record's Result
    // to OK and names the printer in the initial and model settings.
    DocumentSheet(PROPSHEETUI_INFO& info, OEMUIPSPARAM& param, IPrintCoreHelper* core);

    // The caller's DEVMODE read into the host, the drawer's paper, the device status and the
    // pages added through the sheet's callback.
    HRESULT init();
    // The settings written into the caller's DEVMODE, the credentials and SNMP settings stored.
    HRESULT setResult();
    // The last open sheet quits the host; the host is relinquished.
    HRESULT destroy();

private:
    PropertyManager& config() const;
    PropertyManager& modelSettings() const;
    // The transition run as every transition of the sheet runs: equal values dropped, the sheet
    // told that a page changed.
    void run(SmartPtr<State::Transition> transition) const;
    // The paper set up for the chosen drawer in the device settings replaces the DEVMODE's.
    void takeDrawerPaper() const;

    PROPSHEETUI_INFO& info_;
    OEMUIPSPARAM& param_;
    IPrintCoreHelper* core_;
    SmartPtr<QvistObj> holder_;
    UIHost& host_;
    Printer printer_;
    File userFolder_;
};

} // namespace Qvist
