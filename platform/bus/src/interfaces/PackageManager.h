// The bus's package manager ("PackageManager"): reads, checks, compares and writes package
// lists, and synchronises a printer's local list with a download service's, downloading each new
// or updated archive into its cache and announcing the changes with the event
// "PKG.Synchronized" before it answers.
#pragma once
#include "tessel/ITessel.h"
#include "tessel/Json.h"

#include <cstddef>
#include <string>

namespace TesselBus {

class PackageManager : public ITessel {
public:
    // The largest archive a synchronisation downloads.
    static constexpr size_t kMaxArchiveBytes = 256u << 20;

    explicit PackageManager(const TesselCore::json& options);

    TesselCore::json SetTarget(const TesselCore::json& key);
    // The entries under the key (or under each key of an array, in order) of the list at the
    // location (an http(s) address or a path); a missing local list has none.
    TesselCore::json ListAllPackages(const TesselCore::json& location, const TesselCore::json& keys);
    // The valid entries (see IsValidPackage) of the list at the location under the keys, in list
    // order; null keys read the list "Qv3Packages".
    TesselCore::json ListValidPackages(const TesselCore::json& location, const TesselCore::json& keys);
    // Writes {target: list} to the path, the file replaced whole.
    TesselCore::json WritePackages(const TesselCore::json& list, const TesselCore::json& path);
    // Each entry with "valid" decided: an object with a text "path", a text "Type" and an
    // "Archive" that is a plain file name.
    TesselCore::json IsValidPackage(const TesselCore::json& list);
    TesselCore::json FilterValidPackags(const TesselCore::json& list);
    // Each entry with "enabled" decided from its "enable" conditions: none, or every "cond" the
    // text "true", enables; "false" or a condition that cannot be evaluated (with a warning) does not.
    TesselCore::json IsEnabledPackage(const TesselCore::json& list);
    TesselCore::json FilterEnabledPackags(const TesselCore::json& list);
    // The new entries with "status" "new", "updated" (another "MD5") or "unchanged" by "path",
    // then the old entries the new list lacks (or no longer deploys) with "remove".
    TesselCore::json DiffPackages(const TesselCore::json& fresh, const TesselCore::json& old);
    // The entries whose status is "new" or "updated".
    TesselCore::json FilterToDownloadPackages(const TesselCore::json& list);
    // Downloads each entry of the list from the service list's address into the cache:
    // {"ValidPackages": [entries with "ArchiveRoot"], "InvalidPackages": [entries with "reason"]}.
    TesselCore::json Download(const TesselCore::json& list, const TesselCore::json& serviceList);
    TesselCore::json Synchronize(const TesselCore::json& serviceList, const TesselCore::json& localList);

private:
    TesselCore::json options_;
    static constexpr const char* kDefaultListKey = "Qv3Packages";
    std::string target_ = kDefaultListKey;

    void warn(const std::string& text);
    std::string cacheFolder(const std::string& localList) const;
    TesselCore::json download(const TesselCore::json& list, const std::string& serviceList,
                              const std::string& cache);
};

} // namespace TesselBus
