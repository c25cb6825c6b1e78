// The download-service dialog's package details: the printer's last download status, when its
// package data last changed, and the service's valid packages.
#include "DevFennick.h"

#include "FennickPackageRows.h"

#include "core/File.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "fennick/FennickDownloader.h"
#include "properties/SettingText.h"
#include "qvplatform/Paths.h"
#include "ui/components/statics/Label.h"

#include <sysinfoapi.h>
#include <winnls.h>

#include <fstream>
#include <vector>

namespace Qvist {

namespace {

const wchar_t kDetailsDocument[] = L"chrome://devicesettings/content/dlg_fennickdetails.xul";
// Seconds from 1601 (file times) to 1970.
constexpr int64_t kEpochSeconds = 11644473600;

const wchar_t* statusText(char status) {
    switch (status) {
    case FennickDownloader::kRunFinished:
        return L"$IDS_FENNICK_STATUS_DEFAULT;";
    case FennickDownloader::kRunInProgress:
        return L"$IDS_FENNICK_STATUS_DOWNLOADING;";
    case FennickDownloader::kRunFailed:
        return L"$IDS_FENNICK_STATUS_FAILED;";
    default:
        return L"$IDS_FENNICK_STATUS_NOTSET;";
    }
}

// The first byte of the download status file, read as it stands (the downloader's mutex is not
// taken: one byte is read); '3' when there is none.
char downloadStatus(const std::wstring& userPath) {
    const File status = File(userPath) / L"fennick" / L"downloadstatus.log";
    char byte = FennickDownloader::kNoStatus;
    if (!status.exists())
        return byte;
    std::ifstream in(QvPlatform::Paths::toHost(std::wstring(status)), std::ios::binary);
    in.read(&byte, 1);
    return in.gcount() == 1 ? byte : FennickDownloader::kNoStatus;
}

// One of the two format calls, asked for its length first; empty when either call fails.
template <class Format> std::wstring formatted(Format format) {
    const int length = format(nullptr, 0);
    if (length <= 0)
        return {};
    std::vector<wchar_t> buffer(static_cast<size_t>(length));
    if (format(buffer.data(), length) <= 0)
        return {};
    return buffer.data();
}

// The path's modification time as the user's short date, a space and the time; empty when it
// cannot be written.
std::wstring lastModified(const File& path) {
    const uint64_t ticks = static_cast<uint64_t>(path.mtime() + kEpochSeconds) * 10000000ull;
    FILETIME utc{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
    FILETIME local{};
    SYSTEMTIME when{};
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &when))
        return {};
    const std::wstring date = formatted([&](LPWSTR out, int size) {
        return GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, out, size, nullptr);
    });
    const std::wstring time = formatted([&](LPWSTR out, int size) {
        return GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &when, nullptr, out, size);
    });
    return date.empty() || time.empty() ? std::wstring() : date + L" " + time;
}

std::wstring configText(const PropertyManager& config, const char* key) {
    return config.exists(std::string(key)) ? settingTextW(config[key]) : std::wstring();
}

} // namespace

void DevFennick::onDetails(EventArg<XUL::Button>) {
    SmartPtr<XUL::GUI> details;
    try {
        details = m_gui->openSubDialog(kDetailsDocument);
    } catch (const std::exception& e) {
        logFailure("opening the package details", e);
    }
    if (!details)
        return;
    useBrowseSession();
    PropertyManager& config = m_host.getConfig();
    std::unique_ptr<FennickDownloader> downloader =
        FennickDownloader::make(config, Printer(configText(config, "orvelle.printer.name")));

    if (SmartPtr<XUL::Label> status = SmartPtr<XUL::Label>(details->findComponent(L"FennickStatus")))
        status->setLabel(statusText(downloadStatus(configText(config, "orvelle.user.path"))));
    const std::wstring dataPath = configText(config, "orvelle.printer.fennickdata.path");
    SmartPtr<XUL::Label> modified(details->findComponent(L"FennickLastModified"));
    if (modified && !dataPath.empty() && File::exists(dataPath))
        if (const std::wstring text = lastModified(File(dataPath)); !text.empty())
            modified->setLabel(text);

    SmartPtr<XUL::ListView> packages(details->findComponent(L"FennickPackageDetails"));
    SmartPtr<XUL::DefaultListViewData> rows = packages ? SmartPtr<XUL::DefaultListViewData>(packages->getData())
                                                       : SmartPtr<XUL::DefaultListViewData>();
    const std::wstring uri = uriBox_ ? uriBox_->getValue() : std::wstring();
    if (rows && !uri.empty()) {
        // Sets the browse session up with the package manager.
        downloader->validateFennickUri();
        fillPackageList(uri, rows);
    }
    details->show();
}

void DevFennick::useBrowseSession() {
    PropertyManager& config = m_host.getConfig();
    if (sessionKeySet_)
        return;
    if (config.exists(std::string("fennick.session.id")))
        previousSessionKey_ = config["fennick.session.id"];
    config["fennick.session.id"] = kBrowseSession;
    sessionKeySet_ = true;
}

void DevFennick::releaseBrowseSession() {
    if (!sessionKeySet_)
        return;
    PropertyManager& config = m_host.getConfig();
    if (previousSessionKey_)
        config["fennick.session.id"] = *previousSessionKey_;
    else
        config.remove(std::string("fennick.session.id"));
    sessionKeySet_ = false;
}

} // namespace Qvist
