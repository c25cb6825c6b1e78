// The bus's resolver ("URLResolver"): reads resources by address through the schemes added to
// it: info:// keys ("InfoResolver"), printerdata:// values of one printer
// ("PrinterDataResolver"), http and https ("WebResolver"), shares ("SmbResolver"); local paths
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

private:
    TesselCore::json options_;
    std::mutex lock_;
    std::set<std::string> schemes_;
    std::set<std::string> actions_;
    TesselCore::json info_;
    std::wstring printer_;

    bool has(const std::string& scheme);
    std::string read(const std::string& location);
};

} // namespace TesselBus
