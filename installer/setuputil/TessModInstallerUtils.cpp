/*
 * Puts the installer's utilities on the bus: fill lists the methods and the registration object
 * ties them to the class name. Several methods only look up the session by its stored id and hand
 * the work to the free functions of the neighbouring sources. The two process queries share
 * eachProcess, each with a visitor that decides when the walk ends. The installer state is the one
 * member changed after construction, and it is read and written under the mutex.
 */
#include "TessModInstallerUtils.h"

#include "LocaleTexts.h"
#include "SettingsValidation.h"
#include "TrayNotification.h"
#include "Version.h"

#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"
#include "tessel/TesselModule.h"

#include "qvplatform/Text.h"

#include <tlhelp32.h>
#include <windows.h>

#include <functional>

namespace Tessel {

namespace {

using TesselCore::json;

// Walks a snapshot of the running processes until `visit` says to stop.
void eachProcess(const std::function<bool(const PROCESSENTRY32W&)>& visit) {
    // Without a snapshot no entry is visited: isRunning then counts 0 and answers false, and
    // waitProcess returns true at once.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the structure's size is filled in beforehand.
    entry.dwSize = sizeof entry;
    // The visitor answers true to go on. After a false the next entry is not fetched, and control
    // still reaches CloseHandle.
    for (BOOL more = Process32FirstW(snapshot, &entry); more && visit(entry);
         more = Process32NextW(snapshot, &entry))
        ;
    CloseHandle(snapshot);
}

// The snapshot gives the file name without its folder, so programs of the same name in different
// folders are alike here. The comparison is exact, letter case included.
bool bears(const PROCESSENTRY32W& entry, const std::wstring& name) {
    return QvPlatform::fromUnits(entry.szExeFile, MAX_PATH) == name;
}

// This program's file name: its path after the last backslash.
std::wstring ownFileName() {
    wchar_t path[MAX_PATH] = {};
    // A null module handle asks for the executable that started the process, not for the library
    // this code is built into.
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring whole(path);
    const size_t slash = whole.find_last_of(L'\\');
    return slash == std::wstring::npos ? whole : whole.substr(slash + 1);
}

} // namespace

TessMod_InstallerUtils::TessMod_InstallerUtils(const json& options) : sessionId_(options["sessionId"]) {}

TessMod_InstallerUtils::TessMod_InstallerUtils() : sessionId_("XXXX") {}

TessMod_InstallerUtils::~TessMod_InstallerUtils() = default;

json TessMod_InstallerUtils::getActionCompletedState(const json&) {
    return "";
}

json TessMod_InstallerUtils::SetInstallerState(const json& state) {
    // Converted before the lock is taken, so a state that is no text throws with the old state
    // intact and the mutex free.
    std::string text = state.asString();
    std::lock_guard<std::mutex> hold(lock_);
    installerState_ = std::move(text);
    return true;
}

json TessMod_InstallerUtils::GetInstallerState() {
    // The answer is built from the member while the lock is still held, so a concurrent
    // SetInstallerState cannot change the text during the copy.
    std::lock_guard<std::mutex> hold(lock_);
    return installerState_;
}

json TessMod_InstallerUtils::compareVersion(const json& first, const json& second) {
    return compareVersions(first.asString(), second.asString());
}

json TessMod_InstallerUtils::Log(const json&) {
    return true;
}

json TessMod_InstallerUtils::isRunning() {
    // Asked first, so that an embedded launch costs no walk through the processes.
    if (session().jCall("INSTALLER.GetLaunchDisplay").asString() == "embedded")
        return false;
    const std::wstring name = ownFileName();
    int count = 0;
    eachProcess([&](const PROCESSENTRY32W& entry) {
        // The asking process is in the snapshot too: with one further process of the name the
        // count is 2 and the answer false, with two further ones it is 3 and the answer true.
        // Entries without threads are left out.
        if (entry.cntThreads > 0 && bears(entry, name))
            ++count;
        // The third match settles the answer, so the walk ends there.
        return count <= 2;
    });
    return count >= 3;
}

json TessMod_InstallerUtils::OnClose() {
    return true;
}

json TessMod_InstallerUtils::validateSettings(const json& settings, const json& locationPath,
                                              const json& packageFileName, const json& packagesPrefix) {
    // The qualified name reaches the free function; the bare name would find this member instead.
    return Tessel::validateSettings(sessionId_.asString(), settings, locationPath, packageFileName,
                                    packagesPrefix);
}

TesselSession& TessMod_InstallerUtils::session() const {
    return TesselManager::getInstance().session(sessionId_.asString());
}

json TessMod_InstallerUtils::externalLocaleFile(const json& metadata, const json& key) {
    return Tessel::externalLocaleFile(session(), metadata, key);
}

json TessMod_InstallerUtils::LoadLocaleLicense() {
    return loadLocaleText(session(), kLicense);
}

json TessMod_InstallerUtils::LoadLocaleReadme() {
    return loadLocaleText(session(), kReadme);
}

json TessMod_InstallerUtils::waitProcess(const json& name) {
    const std::wstring wanted = QvPlatform::fromUtf8(name.asString());
    // The first match ends the walk whether or not it could be opened, so further processes of the
    // same name are not waited for.
    eachProcess([&](const PROCESSENTRY32W& entry) {
        if (!bears(entry, wanted))
            return true;
        // SYNCHRONIZE is the one right the wait needs. A process that ended after the snapshot
        // usually cannot be opened any more, which counts as having ended.
        if (HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            WaitForSingleObject(process, INFINITE);
            CloseHandle(process);
        }
        return false;
    });
    return true;
}

json TessMod_InstallerUtils::DisplayNotification(const json& title, const json& message) {
    return displayNotification(session(), title, message);
}

namespace {

// The order and the argument counts are checked by the tests, so a change here needs one there.
// externalLocaleFile is not listed and so is left to C++ callers.
void fill(TesselMeta::MetaClass& cls) {
    using T = TessMod_InstallerUtils;
    cls.constructorWithOptions<T>()
        .method("getActionCompletedState", &T::getActionCompletedState)
        .method("SetInstallerState", &T::SetInstallerState)
        .method("GetInstallerState", &T::GetInstallerState)
        .method("compareVersion", &T::compareVersion)
        .method("Log", &T::Log)
        .method("isRunning", &T::isRunning)
        .method("OnClose", &T::OnClose)
        .method("validateSettings", &T::validateSettings)
        .method("LoadLocaleLicense", &T::LoadLocaleLicense)
        .method("LoadLocaleReadme", &T::LoadLocaleReadme)
        .method("waitProcess", &T::waitProcess)
        .method("DisplayNotification", &T::DisplayNotification);
}

// A namespace-scope object: its constructor runs during static initialisation, before anyone asks
// for the class.
const TesselMeta::ClassRegistration registration("TessMod_InstallerUtils", fill);

} // namespace

} // namespace Tessel

TESSEL_MODULE_EXPORT(TessMod_InstallerUtils);
