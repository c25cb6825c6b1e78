// The client of a printer's download service: its bus session with the interfaces a package
// synchronisation needs, the service's address, and the status records the download program
// shares with the driver processes. Callers make one for a task on the stack (through `make`)
// and drop it afterwards. `setMaker` lets a caller (a test) put a client of its own in place of
// the real one.
#pragma once
#include "core/Printer.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

class TesselSession;
namespace TesselCore {
class json;
}

namespace Qvist {

class File;
class Property;

class FennickDownloader {
public:
    using Maker = std::function<std::unique_ptr<FennickDownloader>(Property& config, const Printer& printer)>;

    // Status bytes of the last download run.
    static constexpr char kRunFinished = '0';
    static constexpr char kRunInProgress = '1';
    static constexpr char kRunFailed = '2';
    // Either status file is absent.
    static constexpr char kNoStatus = '3';
    // Status bytes of a driver upgrade.
    static constexpr char kNothingToReport = '0';
    static constexpr char kDriverUpgraded = '1';
    static constexpr char kDriverUpgradeFailed = '2';

    // The configuration must outlive the object.
    FennickDownloader(Property& config, Printer printer);
    // Stops the bus log and unregisters the interfaces the set-up added (none when it never ran).
    virtual ~FennickDownloader();
    FennickDownloader(const FennickDownloader&) = delete;
    FennickDownloader& operator=(const FennickDownloader&) = delete;

    // The client for the host configuration and printer: the maker's when one is set, else the
    // real one.
    static std::unique_ptr<FennickDownloader> make(Property& config, const Printer& printer);
    // An empty maker restores the real client.
    static void setMaker(Maker maker);

    // The bus set-up, once per object; bus errors pass to the caller and leave it to be done
    // again.
    void init();
    // The download-service address; empty when downloading is off.
    virtual std::wstring getUri();
    // Takes the address when downloading is on.
    void setUri(const std::wstring& address);
    // The address's plug-in area, ending in "plugins/".
    std::string pluginsUrl();
    // Whether the service's package list is a JSON object with "Qv3Packages"; never throws.
    bool validateFennickUri();
    // Whether the last synchronisation unpacked a customisation.
    bool customisationUpdated() const { return customisationChanged; }

    virtual char getDownloadStatus();
    void setDownloadStatus(char status);
    virtual char getDriverStatus();
    virtual void setDriverStatus(const std::wstring& userFolder, char status);
    // True when the address is valid and a synchronisation would change the printer's packages;
    // false when all is in step, without an address, and after a failure (status '2').
    virtual bool syncRequired();
    // Runs a whole package synchronisation (download, verification, installation) on the
    // caller's thread and returns when it is done; the outcome is the download status.
    virtual void fennickrun();

    // The package manager's list operations, one bus call each; bus errors reach the caller.
    TesselCore::json ListAllPackages(TesselCore::json location, TesselCore::json keys);
    TesselCore::json ListAllPackages(const std::wstring& location, std::list<std::wstring> keys);
    TesselCore::json IsEnabledPackage(TesselCore::json list);
    TesselCore::json FilterEnabledPackags(TesselCore::json list);
    TesselCore::json IsValidPackage(TesselCore::json list);
    TesselCore::json FilterValidPackags(TesselCore::json list);
    TesselCore::json DiffPackages(TesselCore::json fresh, TesselCore::json old);
    TesselCore::json FilterToDownloadPackages(TesselCore::json list);
    TesselCore::json Download(TesselCore::json list, TesselCore::json serviceList);
    TesselCore::json WritePackages(TesselCore::json list, TesselCore::json path);

    // Gives the image-quality settings a PDL-specific customisation archive carries for its own PDL
    // to the PDL settings folder the driver uses, for each package of the list.
    void copyImageQualitySettings(const TesselCore::json& packages);
    // Deletes the printer's stored model state; errors are ignored.
    void clearModelState();
    // After a synchronisation that changed a customisation or a plug-in: the customisation's
    // defaults become the printer's default settings, and the printer's list of enabled
    // plug-ins is worked out again from the rules of the installed packages. A customisation
    // that cannot be applied is dropped (customisationUpdated then answers false).
    void applyPackageChanges(TesselCore::json& validPackages);

    const std::string& getSessionId() const { return sessionId; }

protected:
    // For replacements made by a maker: no configuration, never set up.
    FennickDownloader();

    TesselSession* session = nullptr;
    Property* config = nullptr;
    Printer printer;
    std::wstring uri;
    bool downloadEnabled = false;
    bool customisationChanged = false;
    bool pluginsChanged = false;
    std::string dataFolder;
    bool initialised = false;
    std::string sessionId;

private:
    std::wstring userPath() const;
    // The printer's id; empty, with an Error line and status '2', for a printer without one.
    std::string checkedPrinterId();
    // The printer's local package list: dataFolder, the id and ".json".
    std::string localListPath(const std::string& printerId) const;
    // The address's package list document.
    std::string serviceListUrl() { return pluginsUrl() + "packages.json"; }
    // Steps of a run after the address is known good; throws on every failure.
    void synchronise(const std::string& printerId);
    // Whether the remote entries differ from the local ones by path, MD5 or deployment.
    bool listsDiffer(const TesselCore::json& local, const TesselCore::json& remote);
    void logLine(const char* level, const std::string& text);
    // The enabled plug-ins of the customisation; stores its defaults. Throws when it cannot be
    // applied.
    std::list<std::string> applyCustomisation(const std::string& folder, const std::string& driverVersion,
                                              const File& rulesFolder);
    // The new "Plugins" from the rules of the installed packages.
    TesselCore::json rebuildPluginList(const std::list<std::string>& enabled,
                                       const TesselCore::json& validPackages, const std::string& driverVersion,
                                       const File& rulesFolder);
};

// A service address's plug-in area: the address, "/" unless it ends in "/" or a backslash,
// then "plugins/".
std::string pluginsUrlOf(const std::wstring& address);

// Whether the calling process runs elevated or its user belongs to the built-in Administrators
// group (under a filtered token as well).
bool userCanInstall();

} // namespace Qvist
