// A download-service client for tests: answers what the script holds and records what the UI
// host asked of it. Installed for one test by the scope.
#pragma once
#include "fennick/FennickDownloader.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

struct FennickScript {
    // The answers.
    std::wstring uri;
    char downloadStatus = Qvist::FennickDownloader::kNoStatus;
    char driverStatus = Qvist::FennickDownloader::kNoStatus;
    bool syncRequired = false;
    // Called as syncRequired is asked, to see what the host had done by then.
    std::function<void()> onSyncQuery;

    // What was asked: the printers clients were made for, and each call.
    std::vector<std::wstring> madeFor;
    int downloadStatusReads = 0;
    int driverStatusReads = 0;
    int syncQueries = 0;
    int runs = 0;
    // Called as a synchronisation runs.
    std::function<void()> onRun;
    std::vector<std::pair<std::wstring, char>> driverStatusWrites; // user folder, status
};

class ScriptedFennickDownloader : public Qvist::FennickDownloader {
public:
    ScriptedFennickDownloader(const Qvist::Printer& printer, FennickScript& script) : script_(script) {
        script_.madeFor.push_back(printer.getPrinterName());
    }
    std::wstring getUri() override { return script_.uri; }
    char getDownloadStatus() override {
        ++script_.downloadStatusReads;
        return script_.downloadStatus;
    }
    char getDriverStatus() override {
        ++script_.driverStatusReads;
        return script_.driverStatus;
    }
    // Kept like the status file would keep it.
    void setDriverStatus(const std::wstring& userFolder, char status) override {
        script_.driverStatusWrites.emplace_back(userFolder, status);
        script_.driverStatus = status;
    }
    bool syncRequired() override {
        ++script_.syncQueries;
        if (script_.onSyncQuery)
            script_.onSyncQuery();
        return script_.syncRequired;
    }
    void fennickrun() override {
        ++script_.runs;
        if (script_.onRun)
            script_.onRun();
    }

private:
    FennickScript& script_;
};

// Makes every client a scripted one while it lives.
class ScriptedFennickScope {
public:
    ScriptedFennickScope() {
        Qvist::FennickDownloader::setMaker([this](Qvist::Property&, const Qvist::Printer& printer) {
            return std::unique_ptr<Qvist::FennickDownloader>(new ScriptedFennickDownloader(printer, script));
        });
    }
    ~ScriptedFennickScope() { Qvist::FennickDownloader::setMaker({}); }
    ScriptedFennickScope(const ScriptedFennickScope&) = delete;
    ScriptedFennickScope& operator=(const ScriptedFennickScope&) = delete;

    FennickScript script;
};

} // namespace QvTesting
