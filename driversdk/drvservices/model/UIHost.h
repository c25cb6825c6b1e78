// A printer's settings state: a plug-in host with the driver's feature model, the state engine
// holding the active plug-ins' rules, the DEVMODE handler, the device status, the initial job
// and device settings and the signals tab plug-ins listen to. A host is made and set up by
// `initqvist`; every later settings change runs as a transition through the engine.
#pragma once
#include "core/Mutex.h"
#include "core/Printer.h"
#include "core/Signal.h"
#include "core/SmartPtr.h"
#include "devmode/Devmode.h"
#include "forms/Form2.h"
#include "host/Host.h"
#include "kvtc/snmp/MFPStatus.h"
#include "model/ImportExportEventArg.h"
#include "model/Model.h"
#include "model/PropSheetFunction.h"
#include "model/SetDefaultsEventArg.h"
#include "profiles/ProfileEventArgs.h"
#include "profiles/ProfileListData.h"
#include "properties/Engine.h"
#include "properties/PropertyManager.h"
#include "properties/Transition.h"

#include <shellapi.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Qvist {

class BackingStore;
namespace Services {
class PerformanceScope;
}
class QvistObj;

class UIHost : public Host {
public:
    // The most queued transitions one drain runs; the rest are dropped with a Warning.
    static constexpr size_t kMaxDeferredRuns = 1000;

    UIHost(SmartPtr<Services::Logger> logger, bool headless);
    ~UIHost() override;

    // The shared host of the printer and caller key, set up on first request. Requests for
    // other keys never wait for a set-up; a second request for a key being set up waits for
    // it, and builds again when it failed. A request made from inside the set-up of its own
    // key throws. With more than six hosts held, the oldest with no sheet open leaves first.
    static SmartPtr<QvistObj> acquire(Printer printer, const std::wstring& key);
    // Takes the holder out of the list unless a sheet is open on it ("running" 1 or more);
    // true when it was listed and removed.
    static bool relinquish(SmartPtr<QvistObj> holder);
    // Empties the list; true.
    static bool relinquishAll();

    // Runs the engine set-up while no engine is ready; false otherwise, and false also when
    // it ran (the plug-in host's installation result).
    bool init() override;
    // The paper forms of the local print server, read once per host.
    std::list<Form2> getForms();

    SmartPtr<Model> model() const { return model_; }
    SmartPtr<Model> defaultsModel() const { return defaultsModel_; }
    SmartPtr<Devmode> devmode() const { return devmode_; }
    SmartPtr<State::Engine> engine() const { return engine_; }
    SmartPtr<ProfileListData> getProfileList() const { return profileList; }
    SmartPtr<MFPStatus> getMFPStatus() const { return mfpStatus; }
    void setMFPStatus(SmartPtr<MFPStatus> status) { mfpStatus = std::move(status); }
    PropertyManager& getInitialSettings() { return initialSettings; }
    PropertyManager& getInitialDevSettings() { return initialDevSettings; }

    // Callers that share a host bracket their reads and merges with these; both answer true.
    bool lock() {
        mutex.lock();
        return true;
    }
    bool unlock() {
        mutex.unlock();
        return true;
    }

    // Runs the transition through the engine against the model, or queues it while one runs.
    void doTransition(SmartPtr<State::Transition> transition, bool includeNoOps, bool markChanged);
    // Notes in `undo` the current value of every feature the transition changes that `undo`
    // does not hold yet, then runs it with markChanged set.
    void doTransition(SmartPtr<State::Transition> transition, PropertyManager& undo, bool includeNoOps);
    // Queues a transition for the next run; a null or empty one is dropped.
    void deferTransition(SmartPtr<State::Transition> transition);
    // Replays the initial job settings (0) or device settings (1), with the shipment culture.
    void rebuildModel(int source);
    // The port kind ("PortConnection") and what it asks of "EncryptionEnabled".
    void addNetworkTransitions(SmartPtr<State::Transition> transition);
    // Applies the port-kind changes; true when a plug-in asks for a rootless run or
    // "EncryptionEnabled" had to change.
    bool rootlessActivation();
    // Replays the features carrying the annotation to their signals.
    void validateFeaturesByAnnotation(const std::string& key, const std::string& value);
    // Removes the settings that disabled print-ticket plug-ins map.
    void filterPM(PropertyManager& settings);

    // ---- Running a sheet and the accessors of the driver UI entry (UIHostRun.cpp) ----
    // Both must be set before mainLoop for a driver tab panel to add its pages to the sheet.
    void setPropSheetHandle(HANDLE handle) { propSheetHandle = handle; }
    void setPropSheetFuntionPtr(XUL::PropSheetFunction function) { propSheetFunction = function; }
    bool isLoadingSettings() const { return loadingCount > 0; }
    // true opens one more settings load, false closes one.
    void isLoadingSettings(bool loading) { loadingCount += loading ? 1 : -1; }
    void engine(SmartPtr<State::Engine> engine) { engine_ = std::move(engine); }
    void modelSavepoint();
    void modelRollback();
    void modelCommit();
    // Drops the engine: the next init builds a new one and loads the rules again.
    void reset();
    // Puts the page that "DefMenuSettings" names (less "cmb_DefMenSet_") first in the root tab panel.
    void setDefaultTab(PropertyManager& settings);
    // Empty operations of the exported interface, with fixed results.
    bool syncConfigSettings(PropertyManager&, bool, SmartPtr<State::Transition>) { return false; }
    bool isDevModeReady() const { return true; }
    // The number of ready media the last count query on this host answered; the fill call that
    // follows writes no more entries than the caller's buffer was sized for. Under the host's lock.
    uint32_t mediaReadyCount() const { return mediaReadyCount_; }
    void mediaReadyCount(uint32_t count) { mediaReadyCount_ = count; }
    void initForDevModeDefault() {}
    void initForDevModeOnly() {}

    // Customisation document: presets of the device settings, drawers and duplex default.
    void applyXMLCustomisation(PropertyManager& settings);
    void xmlCustomisationModelUpdate();
    // Adds to `transition` a return to "A4" for every "Custom" drawer whose custom form is gone;
    // false when all four drawers hold existing custom forms.
    bool resetCustomSizesinDrawers(PropertyManager& current, PropertyManager& devSettings,
                                   SmartPtr<State::Transition> transition);

    // Download service: balloons on the last run and a driver upgrade, and a hidden start of the
    // downloads program when a new run is due. Throws nothing.
    void updateFennickCustomisation(bool showMessages);
    friend void showTrayBalloon(UIHost& host, const std::wstring& title, const std::wstring& text);

    // Device settings and device status (UIHostDeviceSettings.cpp).
    // How a caller runs the device settings initialisation: the host's own set-up takes the
    // defaults; the driver UI entry names its own file prefix and log names.
    struct DevSettingsRoad {
        // The full road also over a stored copy (loaded after the file), without asking the
        // device, with "DriverTech" in the transition; the defaults are written again.
        bool force = false;
        // The defaults file is this prefix and "devSettings.xml"; empty: "orvelle.driver.prefix".
        std::wstring filePrefix;
        // Features annotated "devicesettings" that the settings lack are taken from the model
        // before the settings are stored.
        bool fillDeviceFeatures = false;
        // Put before every operation's name in the trace and error lines.
        std::string logPrefix;
    };
    // Gives the host its initial device settings: the printer's stored copy, or on its first
    // set-up the defaults file, the customisation and the device's answers, then stored (pass
    // phrases left out). True.
    bool initDevSettings(Printer printer);
    void initDevSettings(Printer printer, const DevSettingsRoad& road);
    // Makes the device status object, or a new one when the printer's device address changed,
    // and puts its SNMP settings into the model; under the host's lock. `name` is the one its
    // trace and error lines carry.
    void initMFPStatus(bool lookup, const char* name = "initMFPStatus");
    // Adds "ShipmentCulture" for the shipment the system was set up for.
    void initShipmentCulture(SmartPtr<State::Transition> transition);

    Signal<ImportExportEventArg> importSignal;
    Signal<ImportExportEventArg> exportSignal;
    Signal<SaveProfileEventArg> saveProfileSignal;
    Signal<LoadProfileEventArg> loadProfileSignal;
    Signal<SetDefaultsEventArg> setDefaultsSignal;

protected:
    // "DocProp" merges the user's stored credentials; every mode but "PrePrint" then replays the
    // features to their signals and chooses the first tab.
    void preRun() override;
    // A driver tab panel root gets the sheet's handle and callback before it is shown.
    void mainLoop() override;
    void postRun() override;

private:
    friend void initqvist(UIHost* host, Printer printer);

    // Steps of initDevSettings (UIHostDeviceSettings.cpp).
    bool loadStoredDevSettings(Printer printer);
    void applyStoredDevSettings(Printer printer);
    void buildDevSettings(Printer printer, const DevSettingsRoad& road);
    void repairPluginList(Printer printer);
    void loadDefaultsFile(const std::wstring& prefix);
    void takeStoredContainer(Printer printer, bool force);
    void fillDeviceFeatures(PropertyManager& devSettings);
    void applyPdlOverrides();

    // The driver's peer and element builders, registered with the toolkit (replacing "tabpanel").
    void registerDriverBuilders();

    bool initEngine();
    void initDevMode();
    void initDevModeDefaults();
    void initLocalisation();
    void loadVendorDefaults(const PropertyManager& config);
    void findPackages();
    void loadActiveRules(const Services::PerformanceScope& trace);
    // Tells the property sheet that a page changed.
    void markSheetChanged();
    // Runs queued transitions in order until none is left or the bound is reached.
    void drainDeferred();
    // Takes the notification icon away and destroys its window.
    void removeTrayIcon();
    // Starts the downloads program hidden, unless a value is refused; a refusal or a failed
    // start is logged.
    void startDownloads(const std::wstring& address, const std::wstring& userFolder,
                        const std::wstring& printerName);

    HANDLE propSheetHandle = nullptr;
    XUL::PropSheetFunction propSheetFunction = nullptr;
    bool engineReady = false;
    bool devModeReady = false;
    bool devModeDefaultsDone = false;
    SmartPtr<State::Engine> engine_;
    bool transitionRunning = false;
    std::list<SmartPtr<State::Transition>> deferredTransitions;
    PropertyManager defaultModelValues;
    SmartPtr<Model> model_;
    SmartPtr<Model> defaultsModel_;
    SmartPtr<Devmode> devmode_;
    SmartPtr<MFPStatus> mfpStatus;
    PropertyManager initialDevSettings;
    // The printer's stored device settings as last parsed, and the bytes they were parsed from.
    PropertyManager storedCopy_;
    std::vector<uint8_t> storedCopyBytes_;
    PropertyManager defaultValues;
    bool defaultValuesReady = false;
    PropertyManager initialSettings;
    HWND sheetWindow = nullptr;
    HWND pageWindow = nullptr;
    SmartPtr<ProfileListData> profileList;
    int32_t loadingCount = 0;
    uint32_t mediaReadyCount_ = 0;
    // The download-service notification icon: its size field stays 0 until the icon was added.
    // The hidden window owns it; both go with the host.
    NOTIFYICONDATAW trayIcon{};
    HWND trayWindow_ = nullptr;
    Mutex mutex;
    std::list<Form2> formsCache;

    // Restoring defaults (UIHostDefaults.cpp).
public:
    // Restores the features whose "restore" annotation is `group` or matches it as a glob.
    void setDefaultsV2(const std::string& group, bool fromDefaultModel);
    // Runs the restore transition of the features, no-ops included.
    void setDefaults(std::vector<std::string> features, bool fromDefaultModel);
    // The restore transition of the features, after the set-defaults signal's slots had their
    // say; not run. The default values are worked out on the first call and kept.
    SmartPtr<State::Transition> setDefaultsV2(std::vector<std::string>& features, bool fromDefaultModel);
    // Takes the default model values once: later calls change nothing.
    void setDefaultModel(PropertyManager& values);

private:
    void workOutDefaultValues(bool fromDefaultModel);
    void readDevmodeDefaults(bool userDefaultFirst);
    void mergeDefaultsFile();
};

// The set-up chain of a new host: driver configuration, printer name, forms policy, logging,
// engine and DEVMODE, device settings, locale, download-service flags and forms.
void initqvist(UIHost* host, Printer printer);

// One balloon from the host's notification icon: the first adds the icon, later ones change it.
void showTrayBalloon(UIHost& host, const std::wstring& title, const std::wstring& text);

// Stores the device settings as the printer's defaults ("KESTPrinterDefaultsPSettings",
// compressed), without pass phrases: every user of the printer can read them.
void storeDeviceSettings(Printer printer, const PropertyManager& settings);

// A value change for every top-level setting, in the settings' own order.
SmartPtr<State::Transition> settingsTransition(const PropertyManager& settings);

// An empty operation of the exported interface: false.
bool setModelCache(PropertyManager& settings, SmartPtr<BackingStore> store);

// Writes the printer's "Plugins" list from the manifests' "enabledByDefault" unless the
// printer has one already (even an empty one). `name` is the one its error line carries.
void createEnabledPluginsList(UIHost& host, Printer printer, const char* name = "createEnabledPluginsList");
// Registers the overlay assistant with the browser's elevation policy, once: an entry with the
// same "AppName" and "AppPath" is reused.
void createIEElevationPolicy(UIHost& host, const char* name = "createIEElevationPolicy");
// Takes every entry of the overlay assistant in this driver folder out of the browser's elevation
// policy; a registry error is logged and ends the removal.
void removeIEElevationPolicy(UIHost& host, const char* name = "removeIEElevationPolicy");
// The same for the driver folder `folder`, without a host, logging to `log`.
void removeIEElevationPolicy(const std::wstring& folder, Services::Logger& log,
                             const char* name = "removeIEElevationPolicy");

} // namespace Qvist
