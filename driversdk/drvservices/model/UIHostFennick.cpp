// The download-service check of a host: what the last download run and a driver upgrade left to
// tell the user, and the hidden start of the downloads program when a new run is due.
#include "model/UIHost.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "fennick/DownloadProgram.h"
#include "fennick/FennickDownloader.h"
#include "properties/SettingText.h"
#include "services/Localise.h"
#include "services/URLResolver.h"

#include <algorithm>
#include <memory>

namespace Qvist {

namespace {

constexpr const wchar_t* kTrayClass = L"ShellNotifyIcon";
constexpr UINT kBalloonTimeout = 1000;
constexpr size_t kTitleUnits = 63;
constexpr size_t kTextUnits = 255;

// The first `units` units of the text into a record's fixed field, ended by a NUL.
template <size_t N> void copyCut(WCHAR (&field)[N], const std::wstring& text, size_t units) {
    const size_t count = std::min({text.size(), units, N - 1});
    std::copy_n(text.begin(), count, field);
    field[count] = 0;
}

// The owner window of the notification icon: hidden, of a class this module registers on first
// use (another host may have registered it already).
HWND createTrayWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kTrayClass;
    RegisterClassExW(&wc);
    HWND window =
        CreateWindowExW(0, kTrayClass, L"Shell Notify Icon", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    if (window)
        ShowWindow(window, SW_HIDE);
    return window;
}

// The record size and icon version the running system understands.
void setRecordVersion(NOTIFYICONDATAW& record) {
    OSVERSIONINFOW os{};
    os.dwOSVersionInfoSize = sizeof os;
    GetVersionExW(&os);
    if (os.dwMajorVersion < 6) {
        record.cbSize = os.dwMajorVersion == 5 && os.dwMinorVersion > 0 ? NOTIFYICONDATAW_V3_SIZE
                                                                        : NOTIFYICONDATAW_V2_SIZE;
        record.uVersion = NOTIFYICON_VERSION;
    } else {
        record.cbSize = sizeof record;
        record.uVersion = NOTIFYICON_VERSION_4;
    }
}

} // namespace

void showTrayBalloon(UIHost& host, const std::wstring& title, const std::wstring& text) {
    if (!host.trayWindow_)
        host.trayWindow_ = createTrayWindow();
    if (!host.trayWindow_)
        return;
    NOTIFYICONDATAW& record = host.trayIcon;
    const bool added = record.cbSize != 0;
    setRecordVersion(record);
    record.hWnd = host.trayWindow_;
    record.hIcon = LoadIconW(nullptr, IDI_WINLOGO);
    record.uFlags = NIF_ICON | NIF_INFO;
    record.dwInfoFlags = NIIF_WARNING;
    copyCut(record.szInfoTitle, title, kTitleUnits);
    copyCut(record.szInfo, text, kTextUnits);
    if (added) {
        record.uTimeout = kBalloonTimeout;
        Shell_NotifyIconW(NIM_MODIFY, &record);
        return;
    }
    Shell_NotifyIconW(NIM_SETVERSION, &record);
    record.uTimeout = kBalloonTimeout;
    // The size field marks an added icon: one the shell refused is not there to change or remove.
    if (!Shell_NotifyIconW(NIM_ADD, &record))
        record.cbSize = 0;
}

void UIHost::removeTrayIcon() {
    if (trayIcon.cbSize != 0)
        Shell_NotifyIconW(NIM_DELETE, &trayIcon);
    trayIcon = NOTIFYICONDATAW{};
    if (trayWindow_) {
        DestroyWindow(trayWindow_);
        trayWindow_ = nullptr;
        // Fails while another host's icon window is alive; the last one takes the class.
        UnregisterClassW(kTrayClass, nullptr);
    }
}

void UIHost::updateFennickCustomisation(bool showMessages) {
    const PropertyManager& config = getConfig();
    const int mode = config.exists("orvelle.fennick.download") ? int(config["orvelle.fennick.download"]) : 0;
    if (mode != 1 && mode != 3)
        return;
    const std::wstring printerName = settingTextW(config["orvelle.printer.name"]);
    const Printer printer(printerName);
    std::unique_ptr<FennickDownloader> downloader = FennickDownloader::make(getConfig(), printer);
    const std::wstring address = downloader->getUri();
    if (address.empty())
        return;

    auto localised = [this](const wchar_t* text) { return getToolkit()->getLocalise().localiseString(text); };
    auto loadStrings = [this] {
        try {
            getToolkit()->getLocalise().load(
                getToolkit()->getURLResolver().resolve(L"chrome://base/locale/strings.dtd"));
        } catch (...) {
            // The balloon then shows what the table has for its texts.
            log().printf(Services::Logger::kWarning, "Cannot load localisation\n");
        }
    };

    const char status = downloader->getDownloadStatus();
    bool sync = false;
    switch (status) {
    case FennickDownloader::kRunInProgress:
        if (showMessages && config.exists("orvelle.fennick.downloading.message") &&
            bool(config["orvelle.fennick.downloading.message"])) {
            loadStrings();
            showTrayBalloon(*this, localised(L"$IDS_FENNICK_DOWNLOAD_PROGRESS_STATUS;"),
                            localised(L"$IDS_FENNICK_DOWNLOAD_INPROGRESS;"));
        }
        return;
    case FennickDownloader::kRunFailed:
        if (showMessages) {
            loadStrings();
            showTrayBalloon(*this, localised(L"$IDS_FENNICK_DOWNLOAD_STATUS;"),
                            localised(L"$IDS_FENNICK_DOWNLOAD_FAILED;"));
        }
        sync = downloader->syncRequired();
        break;
    case FennickDownloader::kNoStatus:
        sync = downloader->syncRequired();
        break;
    default:
        if (settingIs(model_->getValue("FennickAutoUpgrade"), "True") || !showMessages)
            sync = downloader->syncRequired();
        break;
    }

    const std::wstring userFolder = settingTextW(config["orvelle.user.path"]);
    if (sync)
        startDownloads(address, userFolder, printerName);

    if (status != FennickDownloader::kRunFinished || !showMessages)
        return;
    const char driverStatus = downloader->getDriverStatus();
    if (driverStatus == FennickDownloader::kNoStatus || driverStatus == FennickDownloader::kNothingToReport)
        return;
    loadStrings();
    const std::wstring driverName = settingTextW(config["orvelle.driver.name"]);
    if (driverStatus == FennickDownloader::kDriverUpgraded)
        showTrayBalloon(*this, driverName,
                        localised(L"$IDS_FENNICK_DRIVER_UPGRADED;") +
                            settingTextW(config["orvelle.driver.version"]));
    else if (driverStatus == FennickDownloader::kDriverUpgradeFailed)
        showTrayBalloon(*this, driverName, localised(L"$IDS_FENNICK_DRIVER_UPGRADE_FAILED;"));
    else
        return;
    downloader->setDriverStatus(userFolder, FennickDownloader::kNothingToReport);
}

void UIHost::startDownloads(const std::wstring& address, const std::wstring& userFolder,
                            const std::wstring& printerName) {
    startDownloadProgram(getConfig(), address, userFolder, printerName, log());
}

} // namespace Qvist
