#include "TessModWixInstaller.h"

#include "tessel/TesselManager.h"
#include "tessel/TesselModule.h"

#include "qvplatform/Text.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace Tessel {

namespace {

using TesselCore::json;

// The leading integer of a text as the C run time's atoi reads it, held to the int range.
int leadingInteger(const std::string& text) {
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

std::wstring memberText(const json& options, const char* key, bool optional) {
    if (optional && !options.containsKey(key))
        return {};
    return QvPlatform::fromUtf8(options[key].asString());
}

// A link name of the caller's that would leave the folder or name another drive.
bool leavesTheFolder(const std::wstring& name) {
    return name.find_first_of(L"\\/:") != std::wstring::npos || name.find(L"..") != std::wstring::npos;
}

// The file name part of a path without its extension; the drive letter when it names a drive
// and no file.
std::wstring linkName(const std::wstring& exePath, bool& driveOnly) {
    const size_t slash = exePath.find_last_of(L"\\/");
    size_t start = slash == std::wstring::npos ? 0 : slash + 1;
    if (start == 0 && exePath.size() >= 2 && exePath[1] == L':')
        start = 2;
    std::wstring name = exePath.substr(start);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos)
        name.resize(dot);
    driveOnly = name.empty() && exePath.size() >= 2 && exePath[1] == L':';
    return driveOnly ? exePath.substr(0, 1) : name;
}

// Releases a COM interface on every way out.
template <class T> struct Released {
    T* p = nullptr;
    ~Released() {
        if (p)
            p->Release();
    }
};

} // namespace

TessMod_RAFWixInstaller::TessMod_RAFWixInstaller() = default;

TessMod_RAFWixInstaller::TessMod_RAFWixInstaller(QvWindow* window, const json& options)
    : sessionId_(options["sessionId"]) {
    installer_ = WixInstaller(window);
}

TessMod_RAFWixInstaller::~TessMod_RAFWixInstaller() = default;

json TessMod_RAFWixInstaller::onInstallerEvent(const json& event, const json& data) {
    TesselSession& session = TesselManager::getInstance().session(sessionId_.asString());
    json passed = json::object();
    for (const json::Member& member : data.members()) {
        if (member.key == "Status" || member.key == "OverallPercentage" ||
            member.key == "ProgressPercentage") {
            const std::string text =
                member.value.isString() ? member.value.asString() : member.value.stringify();
            passed[member.key] = leadingInteger(text);
        } else {
            passed[member.key] = member.value;
        }
    }
    session.jCall("EVENT.Emit", event, passed.stringify());
    return json();
}

json TessMod_RAFWixInstaller::createFileLink(const json& options) {
    try {
        if (!options.containsKey("exe_path") || !options.containsKey("description"))
            return "fail";
        const std::wstring exePath = memberText(options, "exe_path", false);
        const std::wstring description = memberText(options, "description", false);
        const std::wstring arguments = memberText(options, "arguments", true);
        const std::wstring icon = memberText(options, "icon", true);
        const std::wstring workingFolder = memberText(options, "workingdirectory", true);
        const std::wstring shortcutName = memberText(options, "shortcutname", true);
        if (leavesTheFolder(shortcutName))
            return "fail";
        const bool desktop = options.containsKey("destination") && options["destination"].isString() &&
                             options["destination"].asString() == "desktop";
        wchar_t folder[MAX_PATH] = {};
        if (FAILED(SHGetFolderPathW(nullptr, desktop ? CSIDL_DESKTOPDIRECTORY : CSIDL_COMMON_PROGRAMS,
                                    nullptr, SHGFP_TYPE_CURRENT, folder)))
            return "fail";

        Released<IShellLinkW> link;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&link.p))))
            return "fail";
        link.p->SetPath(exePath.c_str());
        link.p->SetDescription(description.c_str());
        link.p->SetArguments(arguments.c_str());
        link.p->SetWorkingDirectory(workingFolder.c_str());
        link.p->SetIconLocation(icon.c_str(), 0);
        Released<IPersistFile> file;
        if (FAILED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p))))
            return "fail";

        bool driveOnly = false;
        const std::wstring name = shortcutName.empty() ? linkName(exePath, driveOnly) : shortcutName;
        const std::wstring path =
            std::wstring(folder) + (name.empty() || driveOnly ? L"" : L"\\") + name + L".lnk";
        if (FAILED(file.p->Save(path.c_str(), TRUE)))
            return "fail";
        return QvPlatform::toUtf8(path);
    } catch (const std::exception&) {
        return "fail";
    }
}

namespace {

void fill(TesselMeta::MetaClass& cls) {
    using T = TessMod_RAFWixInstaller;
    cls.constructor<T>()
        .method("GetPackageCount", &T::GetPackageCount)
        .method("Plan", &T::Plan)
        .method("Apply", &T::Apply)
        .method("GetPackageState", &T::GetPackageState)
        .method("GetResult", &T::GetResult)
        .method("SetResult", &T::SetResult)
        .method("GetLaunchAction", &T::GetLaunchAction)
        .method("SetLaunchAction", &T::SetLaunchAction)
        .method("GetLaunchDisplay", &T::GetLaunchDisplay)
        .method("SetLaunchDisplay", &T::SetLaunchDisplay)
        .method("Cancel", &T::Cancel)
        .method("GetPackageData", &T::GetPackageData)
        .method("onInstallerEvent", &T::onInstallerEvent)
        .method("createFileLink", &T::createFileLink);
}

const TesselMeta::ClassRegistration registration("TessMod_RAFWixInstaller", fill);

} // namespace

} // namespace Tessel

TESSEL_MODULE_EXPORT(TessMod_RAFWixInstaller);
