// The bus's resolver ("URLResolver"): reads resources by address through the schemes added to
// it: info:// keys ("InfoResolver"), printerdata:// values of one printer
// ("PrinterDataResolver"), http and https ("WebResolver"), shares ("SmbResolver"); local paths
// and the installer's schemes (SchemeAddresses.h, the host's values of options["sessionId"])
// are always read.
#pragma once
#include "tessel/ITessel.h"
#include "tessel/Json.h"

#include <mutex>
#include <set>
#include <string>

namespace TesselBus {

class URLResolver : public ITessel {
public:
    explicit URLResolver(const TesselCore::json& options);

    // Adds a scheme by its name, with its parameters; an unknown name throws.
    TesselCore::json AddScheme(const TesselCore::json& name, const TesselCore::json& parameters);
    // Adds a filter of resource actions by its name; an unknown name throws.
    TesselCore::json AddAction(const TesselCore::json& name, const TesselCore::json& parameters);
    // The resource's content; with "toUTF8" its text as UTF-8 (a UTF-16 text with its byte-order
    // mark converted, a UTF-8 mark dropped).
    TesselCore::json getResource(const TesselCore::json& location, const TesselCore::json& conversion);
    // Writes the content: a file (its folders made), or a printerdata:// value (the list of a
    // JSON array text becomes a multi-string value, in order; any other text a string value).
    TesselCore::json setResource(const TesselCore::json& location, const TesselCore::json& content,
                                 const TesselCore::json& conversion);
    // "copy" (file to file, replacing the target whole), "move" (file to file), "delete" (a file, a
    // folder with its contents, or a printerdata:// value, which must exist) and "unzip" (an
    // archive into a folder that it replaces whole once every entry is unpacked; an entry that
    // would land outside it fails the action before anything is written).
    TesselCore::json actionResource(const TesselCore::json& source, const TesselCore::json& target,
                                    const TesselCore::json& action);
    // "FOLDER?listall=true": {"Files": [the folder's files, relative to it, "\" between parts]}.
    TesselCore::json stat(const TesselCore::json& location);
    TesselCore::json exists(const TesselCore::json& location);

private:
    TesselCore::json options_;
    std::mutex lock_;
    std::set<std::string> schemes_;
    std::set<std::string> actions_;
    TesselCore::json info_;
    std::wstring printer_;
    std::string session_;

    bool has(const std::string& scheme);
    std::wstring printer();
    std::string read(const std::string& location);
    // The host path of a local path or of an address of the installer's file schemes.
    std::string local(const std::string& location) const;
};

} // namespace TesselBus
