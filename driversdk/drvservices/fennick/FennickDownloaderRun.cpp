// A whole package synchronisation of one printer with its download service.
#include "fennick/FennickDownloader.h"

#include "fennick/CallBack.h"
#include "printerid/PrinterId.h"

#include "core/Exception.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "properties/Property.h"
#include "properties/SettingText.h"

#include "tessel/Json.h"
#include "tessel/JsonRpcEventClient.h"
#include "tessel/TesselException.h"
#include "tessel/TesselSession.h"

#include <windows.h>

namespace Qvist {

namespace {

using TesselCore::json;

const char* const kSynchronized = "PKG.Synchronized";

} // namespace

void FennickDownloader::logLine(const char* level, const std::string& text) {
    session->jCall(level, text);
}

std::string FennickDownloader::checkedPrinterId() {
    const std::string id = getPrinterId(printer);
    if (id != kNoPrinterId)
        return id;
    // Printers without a stored id would share one set of folders and one local list.
    logLine("LOGGER.Error", "fennick printer " + narrow(printer.getPrinterName()) + " has no id");
    setDownloadStatus(kRunFailed);
    return std::string();
}

std::string FennickDownloader::localListPath(const std::string& printerId) const {
    return dataFolder + printerId + ".json";
}

void FennickDownloader::fennickrun() {
    if (getUri().empty() || !config)
        return;
    init();
    logLine("LOGGER.Info", "FennickDownloader::fennickrun\nvalidate fennick uri");
    const std::string printerId = checkedPrinterId();
    if (printerId.empty())
        return;
    if (!validateFennickUri()) {
        setDownloadStatus(kRunFailed);
        logLine("LOGGER.Warning", "validate fennick uri failed");
        return;
    }
    setDownloadStatus(kRunInProgress);
    logLine("LOGGER.Info", "fennick downloading");
    json drop = json::object();
    drop["alias"] = "Pellory";
    drop["SessionId"] = sessionId;
    session->jCall("TESSEL.addInterface", "Drop", drop);
    try {
        synchronise(printerId);
        return;
    } catch (const TesselException&) {
    } catch (const Exception&) {
    }
    logLine("LOGGER.Error", "fennick failed download");
    setDownloadStatus(kRunFailed);
}

void FennickDownloader::synchronise(const std::string& printerId) {
    JsonRpcEventClient client(sessionId);
    CallBack callback(client);
    callback.session = session;
    callback.userPath = configText(*config, "orvelle.user.path");
    callback.driverPrefix = configText(*config, "orvelle.driver.prefix");
    callback.printerId = printerId;
    callback.printerName = narrow(printer.getPrinterName());
    callback.userDataSupport = configFlag(*config, "orvelle.fennick.userdata.support");
    callback.cacheFolder = dataFolder + "cache\\";
    callback.serviceAddress = narrow(getUri());
    client.Listen(kSynchronized, &callback);

    const std::string localList = localListPath(printerId);
    session->jCall("PKG.SetTarget", "Qv3Packages");
    logLine("LOGGER.Info", "fennick synchronize");
    json result = session->jCall("PKG.Synchronize", serviceListUrl(), localList);
    auto invalid = result.find("InvalidPackages");
    if (invalid != result.end() && !invalid.value().empty())
        throw Exception("Exception", "Failed download");
    client.StopListen(kSynchronized);

    customisationChanged = callback.customisationApplied;
    pluginsChanged = callback.pluginsChanged;
    if (callback.customisationRemoved) {
        PRINTER_INFO_9W none{nullptr};
        SpoolSSWrapper::getInstance()->SetPrinterW(printer, 9, reinterpret_cast<LPBYTE>(&none), 0);
        clearModelState();
    }
    if (!result.containsKey("ValidPackages"))
        result["ValidPackages"] = json::array();
    json& valid = result["ValidPackages"];
    applyPackageChanges(valid);
    copyImageQualitySettings(valid);
    session->jCall("PKG.WritePackages", valid, localList);
    setDownloadStatus(kRunFinished);
}

} // namespace Qvist
