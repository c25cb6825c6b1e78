// The bridge between the bootstrapper's installer window and the bus: planning and applying
// become messages posted to the window, and the launch action, the launch display and the
// result are kept for the bus's callers. The launch action is guarded by a lock, and a caller
// waiting for it sleeps on a condition the setter signals.
#pragma once
#include "tessel/Json.h"

#include <condition_variable>
#include <mutex>
#include <string>

#include <windows.h>

class QvWindow;

namespace Tessel {

class WixInstaller {
public:
    // The messages posted to the window (the bridge exists, plan, apply, a launch action is
    // wanted) are the installer window's, QvWindow::kBridgeMade and the others.

    // A bridge without a window: planning, applying and waiting for a launch action fail.
    WixInstaller();
    // A bridge to the window, which it tells it exists; the window must outlive it.
    explicit WixInstaller(QvWindow* window);
    WixInstaller(const WixInstaller& other);
    WixInstaller& operator=(const WixInstaller& other);
    ~WixInstaller();

    TesselCore::json GetPackageCount();
    // Posts the action's number (the bootstrapper's action table; 0 for a name not in it).
    TesselCore::json Plan(const TesselCore::json& action);
    TesselCore::json Apply();
    TesselCore::json GetPackageState();
    TesselCore::json GetResult();
    TesselCore::json SetResult(const TesselCore::json& result);
    // The launch action; when none is known yet, asks the window for it and waits, without a
    // time limit, until SetLaunchAction gives one.
    TesselCore::json GetLaunchAction();
    TesselCore::json SetLaunchAction(const TesselCore::json& action);
    TesselCore::json GetLaunchDisplay();
    TesselCore::json SetLaunchDisplay(const TesselCore::json& display);
    TesselCore::json Cancel();
    TesselCore::json GetPackageData();
    // Properties are not kept: the empty text, and true without a change.
    std::string GetProperty(const std::string& name, bool formatted);
    bool SetProperty(const std::string& name, const std::string& value);

    // The number of an action name of the bootstrapper, 0 for any other name.
    static int actionNumber(const std::string& name);

private:
    // Posts to the window, asking it for its handle each time; TesselException without one.
    void post(UINT message, WPARAM wParam, LPARAM lParam, const char* method) const;

    mutable std::mutex lock_;
    std::condition_variable launchActionSet_;
    TesselCore::json packageState_;
    QvWindow* window_ = nullptr;
    TesselCore::json result_ = "-1";
    std::string launchAction_;
    std::string launchDisplay_;
};

} // namespace Tessel
