// The client of a printer's download service, as the UI host sees it: the service's address, the
// status bytes that the downloads program leaves of its last run and of a driver upgrade, and
// whether a new run is due. This build has no package downloader, so the default client has no
// address and every check that needs one does nothing; `setMaker` lets a caller (a test) put a
// client of its own in place of the default.
#pragma once
#include "core/Printer.h"

#include <functional>
#include <memory>
#include <string>

namespace Qvist {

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

    virtual ~FennickDownloader() = default;

    // The client for the host configuration and printer: the maker's when one is set, else the
    // default.
    static std::unique_ptr<FennickDownloader> make(Property& config, const Printer& printer);
    // An empty maker restores the default.
    static void setMaker(Maker maker);

    // The download-service address; empty when downloading is off.
    virtual std::wstring getUri() { return {}; }
    virtual char getDownloadStatus() { return kNoStatus; }
    virtual char getDriverStatus() { return kNoStatus; }
    virtual void setDriverStatus(const std::wstring& userFolder, char status);
    // True when the address is valid and the local and remote package lists differ.
    virtual bool syncRequired() { return false; }
    // Runs a whole package synchronisation (download, verification, installation) on the
    // caller's thread and returns when it is done; the default client has none to run.
    virtual void fennickrun() {}
};

} // namespace Qvist
