#include "WixInstaller.h"

#include "installerwindow/QvWindow.h"
#include "tessel/TesselException.h"

#include <SFML/System/Thread.hpp>

#include <chrono>
#include <utility>

namespace Tessel {

namespace {

// How often the waiting worker looks at the launch action besides being woken.
constexpr std::chrono::milliseconds kLook(2);

} // namespace

WixInstaller::WixInstaller() = default;

WixInstaller::WixInstaller(QvWindow* window) : window_(window) {
    post(QvWindow::kBridgeMade, 0, 0, "WixInstaller");
}

WixInstaller::WixInstaller(const WixInstaller& other) {
    *this = other;
}

WixInstaller& WixInstaller::operator=(const WixInstaller& other) {
    if (this == &other)
        return *this;
    std::scoped_lock hold(lock_, other.lock_);
    packageState_ = other.packageState_;
    window_ = other.window_;
    result_ = other.result_;
    launchAction_ = other.launchAction_;
    launchDisplay_ = other.launchDisplay_;
    launchActionSet_.notify_all();
    return *this;
}

WixInstaller::~WixInstaller() = default;

int WixInstaller::actionNumber(const std::string& name) {
    static const char* const kActions[] = {
        "unknown", "help",   "layout", "uninstall",     "cache",
        "install", "modify", "repair", "updatereplace", "updatereplaceembedded"};
    for (int i = 0; i < static_cast<int>(std::size(kActions)); ++i)
        if (name == kActions[i])
            return i;
    return 0;
}

void WixInstaller::post(UINT message, WPARAM wParam, LPARAM lParam, const char* method) const {
    QvWindow* window;
    {
        std::lock_guard<std::mutex> hold(lock_);
        window = window_;
    }
    if (!window)
        throw TesselException(std::string(method) + ": the bridge has no installer window");
    PostMessageW(window->getHWND(), message, wParam, lParam);
}

TesselCore::json WixInstaller::GetPackageCount() {
    return 1;
}

TesselCore::json WixInstaller::Plan(const TesselCore::json& action) {
    post(QvWindow::kPlan, 0, actionNumber(action.asString()), "Plan");
    return true;
}

TesselCore::json WixInstaller::Apply() {
    post(QvWindow::kApply, 0, 0, "Apply");
    return true;
}

TesselCore::json WixInstaller::GetPackageState() {
    std::lock_guard<std::mutex> hold(lock_);
    return packageState_;
}

TesselCore::json WixInstaller::GetResult() {
    std::lock_guard<std::mutex> hold(lock_);
    return result_;
}

TesselCore::json WixInstaller::SetResult(const TesselCore::json& result) {
    std::lock_guard<std::mutex> hold(lock_);
    result_ = result;
    return result_;
}

TesselCore::json WixInstaller::GetLaunchAction() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!launchAction_.empty())
            return launchAction_;
    }
    post(WM_COMMAND, QvWindow::kLaunchActionWanted, 0, "GetLaunchAction");
    // The worker waits on the condition under the action's lock, looking again every 2 ms.
    sf::Thread worker([this] {
        std::unique_lock<std::mutex> hold(lock_);
        while (launchAction_.empty())
            launchActionSet_.wait_for(hold, kLook);
    });
    worker.launch();
    worker.wait();
    std::lock_guard<std::mutex> hold(lock_);
    return launchAction_;
}

TesselCore::json WixInstaller::SetLaunchAction(const TesselCore::json& action) {
    std::string text = action.asString();
    {
        std::lock_guard<std::mutex> hold(lock_);
        launchAction_ = std::move(text);
    }
    launchActionSet_.notify_all();
    std::lock_guard<std::mutex> hold(lock_);
    return launchAction_;
}

TesselCore::json WixInstaller::GetLaunchDisplay() {
    std::lock_guard<std::mutex> hold(lock_);
    return launchDisplay_;
}

TesselCore::json WixInstaller::SetLaunchDisplay(const TesselCore::json& display) {
    std::string text = display.asString();
    std::lock_guard<std::mutex> hold(lock_);
    launchDisplay_ = std::move(text);
    return launchDisplay_;
}

TesselCore::json WixInstaller::Cancel() {
    return true;
}

TesselCore::json WixInstaller::GetPackageData() {
    return "";
}

std::string WixInstaller::GetProperty(const std::string&, bool) {
    return "";
}

bool WixInstaller::SetProperty(const std::string&, const std::string&) {
    return true;
}

} // namespace Tessel
