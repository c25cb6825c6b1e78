// The package manager's list operations and the check whether a synchronisation is needed.
#include "fennick/FennickDownloader.h"

#include "core/Exception.h"
#include "core/TextConv.h"

#include "tessel/Json.h"
#include "tessel/TesselException.h"
#include "tessel/TesselSession.h"

#include <map>

namespace Qvist {

namespace {

using TesselCore::json;

const char* const kTarget = "Qv3Packages";

// The entry's text member; empty when it is missing or not text.
std::string textOf(const json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it.value().isString() ? it.value().asString() : std::string();
}

} // namespace

json FennickDownloader::ListAllPackages(json location, json keys) {
    init();
    return session->jCall("PKG.ListAllPackages", location, keys);
}

json FennickDownloader::ListAllPackages(const std::wstring& location, std::list<std::wstring> keys) {
    json names = json::array();
    for (const std::wstring& key : keys)
        names.push_back(json(narrow(key)));
    return ListAllPackages(json(narrow(location)), names);
}

json FennickDownloader::IsEnabledPackage(json list) {
    init();
    return session->jCall("PKG.IsEnabledPackage", list);
}

json FennickDownloader::FilterEnabledPackags(json list) {
    init();
    return session->jCall("PKG.FilterEnabledPackags", list);
}

json FennickDownloader::IsValidPackage(json list) {
    init();
    return session->jCall("PKG.IsValidPackage", list);
}

json FennickDownloader::FilterValidPackags(json list) {
    init();
    return session->jCall("PKG.FilterValidPackags", list);
}

json FennickDownloader::DiffPackages(json fresh, json old) {
    init();
    return session->jCall("PKG.DiffPackages", fresh, old);
}

json FennickDownloader::FilterToDownloadPackages(json list) {
    init();
    return session->jCall("PKG.FilterToDownloadPackages", list);
}

json FennickDownloader::Download(json list, json serviceList) {
    init();
    return session->jCall("PKG.Download", list, serviceList);
}

json FennickDownloader::WritePackages(json list, json path) {
    init();
    return session->jCall("PKG.WritePackages", list, path);
}

bool FennickDownloader::listsDiffer(const json& local, const json& remote) {
    // The first local entry of each path, as a search of the list from its start finds it.
    std::map<std::string, const json*> byPath;
    for (const json& entry : local.elements())
        byPath.emplace(textOf(entry, "path"), &entry);
    for (const json& entry : remote.elements()) {
        auto md5 = entry.find("MD5");
        auto deploy = entry.find("deploy");
        // Without a digest or a deployment flag only the full comparison can tell.
        if (md5 == entry.end() || deploy == entry.end() || !deploy.value().isBool())
            return true;
        auto found = byPath.find(textOf(entry, "path"));
        const json* counterpart = found == byPath.end() ? nullptr : found->second;
        if (deploy.value().asBool()) {
            if (!counterpart)
                return true;
            auto localMd5 = counterpart->find("MD5");
            if (localMd5 == counterpart->end() || !(localMd5.value() == md5.value()))
                return true;
        } else if (counterpart) {
            return true;
        }
    }
    return false;
}

bool FennickDownloader::syncRequired() {
    if (getUri().empty() || !config)
        return false;
    init();
    logLine("LOGGER.Info", "FennickDownloader::syncRequired\nvalidate fennick uri");
    const std::string printerId = checkedPrinterId();
    if (printerId.empty())
        return false;
    if (!validateFennickUri()) {
        setDownloadStatus(kRunFailed);
        return false;
    }
    setDownloadStatus(kRunFinished);
    try {
        const json local =
            FilterValidPackags(IsValidPackage(ListAllPackages(json(localListPath(printerId)), json(kTarget))));
        json remote = FilterEnabledPackags(IsEnabledPackage(ListAllPackages(json(serviceListUrl()), json(kTarget))));
        if (!listsDiffer(local, remote))
            return false;
        remote = FilterValidPackags(IsValidPackage(remote));
        bool changed = false;
        for (const json& entry : DiffPackages(remote, local).elements())
            changed = textOf(entry, "status") != "unchanged" || changed;
        return changed;
    } catch (const TesselException&) {
    } catch (const Exception&) {
    }
    logLine("LOGGER.Error", "fennick failed download");
    setDownloadStatus(kRunFailed);
    return false;
}

} // namespace Qvist
