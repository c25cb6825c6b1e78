// The bus class "TessMod_RAFWixInstaller": the bootstrapper bridge's methods on the bus, the
// installer's events passed on to the bus's listeners, and shortcuts made through the shell.
#pragma once
#include "WixInstaller.h"

#include "tessel/ITessel.h"
#include "tessel/Json.h"

namespace Tessel {

class TessMod_RAFWixInstaller : public ITessel {
public:
    // The bus's form: session "XXXX" and a bridge without a window.
    TessMod_RAFWixInstaller();
    // The bootstrapper application's form: the session of options["sessionId"] and a bridge to
    // the window, which it tells it exists.
    TessMod_RAFWixInstaller(QvWindow* window, const TesselCore::json& options);
    TessMod_RAFWixInstaller(const TessMod_RAFWixInstaller&) = default;
    ~TessMod_RAFWixInstaller() override;

    TesselCore::json GetPackageCount() { return installer_.GetPackageCount(); }
    TesselCore::json Plan(const TesselCore::json& action) { return installer_.Plan(action); }
    TesselCore::json Apply() { return installer_.Apply(); }
    TesselCore::json GetPackageState() { return installer_.GetPackageState(); }
    TesselCore::json GetResult() { return installer_.GetResult(); }
    TesselCore::json SetResult(const TesselCore::json& result) { return installer_.SetResult(result); }
    TesselCore::json GetLaunchAction() { return installer_.GetLaunchAction(); }
    TesselCore::json SetLaunchAction(const TesselCore::json& action) {
        return installer_.SetLaunchAction(action);
    }
    TesselCore::json GetLaunchDisplay() { return installer_.GetLaunchDisplay(); }
    TesselCore::json SetLaunchDisplay(const TesselCore::json& display) {
        return installer_.SetLaunchDisplay(display);
    }
    TesselCore::json Cancel() { return installer_.Cancel(); }
    TesselCore::json GetPackageData() { return installer_.GetPackageData(); }

    // "EVENT.Emit" of the event with the data as compact JSON text, "Status",
    // "OverallPercentage" and "ProgressPercentage" read as their leading integers.
    TesselCore::json onInstallerEvent(const TesselCore::json& event, const TesselCore::json& data);
    // A shortcut to options["exe_path"] in the user's desktop folder ("destination" "desktop")
    // or the all-users programs folder; its path, or "fail".
    TesselCore::json createFileLink(const TesselCore::json& options);

    const TesselCore::json& sessionId() const { return sessionId_; }

private:
    TesselCore::json sessionId_ = "XXXX";
    WixInstaller installer_;
};

} // namespace Tessel
