// The bus's logger ("TesselLogger"): lines of the levels its level text names, appended to the
// file its configuration names, until logging stops.
#pragma once
#include "tessel/ITessel.h"
#include "tessel/Json.h"

#include <fstream>
#include <mutex>
#include <set>
#include <string>

namespace TesselBus {

class TesselLogger : public ITessel {
public:
    explicit TesselLogger(const TesselCore::json& options);

    // {"loglevel": "|error|warning|info|debug|trace" (any of them), "logoutput": [{"type": "file",
    // "params": {"filename": path}}]}: the levels written and the file they go to.
    TesselCore::json SetConfig(const TesselCore::json& config);
    TesselCore::json Error(const TesselCore::json& text);
    TesselCore::json Warning(const TesselCore::json& text);
    TesselCore::json Info(const TesselCore::json& text);
    TesselCore::json Debug(const TesselCore::json& text);
    // Closes the file; later lines go nowhere until the next SetConfig.
    TesselCore::json stopLogging();

private:
    std::mutex lock_;
    std::set<std::string> levels_;
    std::ofstream file_;

    TesselCore::json write(const char* level, const TesselCore::json& text);
};

} // namespace TesselBus
