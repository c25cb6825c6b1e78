// One call of the print system into the device property sheets of a printer's own properties
// dialog: the printer's "_DEV" settings state, and what initialisation, set result and
// destruction do with it, with the printer's stored device settings and its default DEVMODEs.
#pragma once
#include "core/Printer.h"
#include "core/SmartPtr.h"
#include "model/QvistObj.h"

#include <compstui.h>

namespace Qvist {

class PropertyManager;
class UIHost;

class DeviceSheet {
public:
    // The host key of the device sheets of every thread.
    static constexpr const wchar_t* kHostKey = L"_DEV";

    // Acquires the "_DEV" host of the record's printer, sets the record's Result to OK and names
    // the printer in the model settings. `customisationCheckPending` is the driver UI object's:
    // whether the package-service update is due when the last dialog closes.
    DeviceSheet(PROPSHEETUI_INFO& info, bool& customisationCheckPending);

    // The next package's rules, the stored DEVMODE's SNMP use, the device status and the pages
    // added through the sheet's callback.
    HRESULT init();
    // The device settings and the printer's default DEVMODEs stored, the shared host told, the
    // credentials and the download service's address taken over.
    HRESULT setResult();
    // The last open dialog starts the package-service update and quits the host; the host is
    // relinquished.
    HRESULT destroy();

private:
    PropertyManager& config() const;
    PropertyManager& modelSettings() const;
    std::string modelText(const char* name) const;
    // Loads the rules of the first package entry whose "main.db" the engine does not have yet.
    void loadNextRules();
    // The host's device settings with the user's choices, as they are stored.
    PropertyManager appliedDeviceSettings();
    // The printer's default DEVMODE of one kind brought in line with the settings, and stored
    // unless `store` is false; a printer without one is left alone.
    void applyDefaultDevmode(PropertyManager& devSettings, bool perUser, bool store);
    void storeDownloadServiceAddress();

    PROPSHEETUI_INFO& info_;
    bool& customisationCheckPending_;
    Printer printer_;
    SmartPtr<QvistObj> holder_;
    UIHost& host_;
};

} // namespace Qvist
