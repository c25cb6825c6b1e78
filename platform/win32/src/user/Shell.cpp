// The shell: the notification area, a list of icons keyed by owner window and id or by GUID, and
// a record of every call, kept in a state file so that tests read what a balloon of another
// process said; shell executions, recorded only.
#include "HostFileLock.h"
#include "qvplatform.h"
#include "qvplatform/Immortal.h"
#include "qvplatform/Shell.h"
#include "qvplatform/StateFile.h"
#include "winbase.h"
#include "winerror.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>

namespace {

using QvPlatform::Shell::NotifyCall;

// The notification area as its state file holds it.
struct AreaState {
    std::vector<NotifyCall> calls;
    std::vector<NotifyCall> icons; // each shown icon as its latest record, with its icon's image
};

// The shell executions of this process.
struct Executions {
    std::mutex lock;
    std::vector<QvPlatform::Shell::ExecuteCall> calls;
};
Executions& executions() {
    static QvPlatform::Immortal<Executions> e;
    return e.get();
}

// One lock of the process around the file lock, which threads of one process do not exclude.
std::mutex& areaLock() {
    static QvPlatform::Immortal<std::mutex> lock;
    return lock.get();
}

std::string areaFolder() {
    return QvPlatform::root() + "/shell";
}
std::string areaFile() {
    return areaFolder() + "/notification-area.state";
}

std::string hex(const void* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<const unsigned char*>(data)[i];
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

bool unhex(const std::string& text, void* data, size_t size) {
    if (text.size() != 2 * size)
        return false;
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    for (size_t i = 0; i < size; ++i) {
        const int high = digit(text[2 * i]);
        const int low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        static_cast<unsigned char*>(data)[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

// A record line: "<kind> <message> <succeeded> <record> <width> <height> <icon file>" with the
// record and the file (UTF-16 units) in hexadecimal; "-" for no file.
std::string line(const char* kind, const NotifyCall& call) {
    const std::string file =
        call.iconFile.empty() ? "-" : hex(call.iconFile.data(), call.iconFile.size() * sizeof(wchar_t));
    return std::string(kind) + " " + std::to_string(call.message) + " " + (call.succeeded ? "1" : "0") + " " +
           hex(&call.data, sizeof call.data) + " " + std::to_string(call.iconWidth) + " " +
           std::to_string(call.iconHeight) + " " + file + "\n";
}

bool parseLine(const std::string& text, std::string& kind, NotifyCall& call) {
    std::istringstream in(text);
    std::string succeeded, record, file;
    if (!(in >> kind >> call.message >> succeeded >> record >> call.iconWidth >> call.iconHeight >> file))
        return false;
    call.succeeded = succeeded == "1";
    if (!unhex(record, &call.data, sizeof call.data))
        return false;
    if (file != "-") {
        if (file.size() % (2 * sizeof(wchar_t)) != 0)
            return false;
        call.iconFile.resize(file.size() / (2 * sizeof(wchar_t)));
        if (!unhex(file, call.iconFile.data(), call.iconFile.size() * sizeof(wchar_t)))
            return false;
    }
    return true;
}

// The state file's area; empty when there is none or it is damaged.
AreaState load() {
    AreaState state;
    std::string text, body;
    if (QvPlatform::StateFile::read(areaFile(), text) != QvPlatform::StateFile::ReadResult::Read ||
        !QvPlatform::StateFile::unseal(text, body))
        return state;
    std::istringstream lines(body);
    std::string each;
    while (std::getline(lines, each)) {
        std::string kind;
        NotifyCall call;
        if (!parseLine(each, kind, call))
            return AreaState{};
        (kind == "icon" ? state.icons : state.calls).push_back(call);
    }
    return state;
}

uint32_t save(const AreaState& state) {
    std::string body;
    for (const auto& icon : state.icons)
        body += line("icon", icon);
    for (const auto& call : state.calls)
        body += line("call", call);
    return QvPlatform::StateFile::replace(areaFile(), QvPlatform::StateFile::seal(body));
}

// Runs `step` on the area under both locks; a changed area is written back.
template <class Step> auto withArea(Step step) {
    std::lock_guard<std::mutex> hold(areaLock());
    std::error_code ec;
    std::filesystem::create_directories(areaFolder(), ec);
    QvPlatform::HostFileLock fileLock(areaFile() + ".lock");
    AreaState state = load();
    return step(state);
}

// Copies what the caller's record holds: its size field says how much of it there is.
NOTIFYICONDATAW copyOf(const NOTIFYICONDATAW& data) {
    NOTIFYICONDATAW copy{};
    size_t size = std::min<size_t>(data.cbSize, sizeof copy);
    std::memcpy(&copy, &data, size);
    return copy;
}

// An icon is named by its GUID under NIF_GUID, else by its window and id.
bool names(const NOTIFYICONDATAW& shown, const NOTIFYICONDATAW& call) {
    if (call.uFlags & NIF_GUID)
        return (shown.uFlags & NIF_GUID) && std::memcmp(&shown.guidItem, &call.guidItem, sizeof(GUID)) == 0;
    return !(shown.uFlags & NIF_GUID) && shown.hWnd == call.hWnd && shown.uID == call.uID;
}

// Applies the fields a modify names to the shown icon.
void update(NotifyCall& shown, const NotifyCall& change) {
    const NOTIFYICONDATAW& data = change.data;
    if (data.uFlags & NIF_MESSAGE)
        shown.data.uCallbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON) {
        shown.data.hIcon = data.hIcon;
        shown.iconFile = change.iconFile;
        shown.iconWidth = change.iconWidth;
        shown.iconHeight = change.iconHeight;
    }
    if (data.uFlags & NIF_TIP)
        std::memcpy(shown.data.szTip, data.szTip, sizeof shown.data.szTip);
    if (data.uFlags & NIF_INFO) {
        std::memcpy(shown.data.szInfo, data.szInfo, sizeof shown.data.szInfo);
        std::memcpy(shown.data.szInfoTitle, data.szInfoTitle, sizeof shown.data.szInfoTitle);
        shown.data.dwInfoFlags = data.dwInfoFlags;
        shown.data.uTimeout = data.uTimeout;
    }
    shown.data.uFlags |= data.uFlags;
}

} // namespace

namespace QvPlatform::Shell {

std::vector<NotifyCall> notifyCalls() {
    return withArea([](AreaState& state) { return state.calls; });
}

std::vector<NOTIFYICONDATAW> icons() {
    return withArea([](AreaState& state) {
        std::vector<NOTIFYICONDATAW> shown;
        for (const auto& icon : state.icons)
            shown.push_back(icon.data);
        return shown;
    });
}

std::optional<NotifyCall> shownBalloon() {
    return withArea([](AreaState& state) -> std::optional<NotifyCall> {
        for (auto it = state.icons.rbegin(); it != state.icons.rend(); ++it)
            if ((it->data.uFlags & NIF_INFO) && (it->data.szInfo[0] || it->data.szInfoTitle[0]))
                return *it;
        return std::nullopt;
    });
}

void reset() {
    withArea([](AreaState& state) { return save(AreaState{}); });
    std::lock_guard<std::mutex> hold(executions().lock);
    executions().calls.clear();
}

std::vector<ExecuteCall> executeCalls() {
    std::lock_guard<std::mutex> hold(executions().lock);
    return executions().calls;
}

} // namespace QvPlatform::Shell

extern "C" BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data) {
    if (!data || data->cbSize == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    NotifyCall call{message, copyOf(*data), false, {}, 0, 0};
    if (auto image = QvPlatform::Shell::iconImage(call.data.hIcon)) {
        call.iconFile = image->file;
        call.iconWidth = image->width;
        call.iconHeight = image->height;
    }
    const uint32_t error = withArea([&](AreaState& a) {
        auto shown = std::find_if(a.icons.begin(), a.icons.end(),
                                  [&](const NotifyCall& icon) { return names(icon.data, call.data); });
        bool exists = shown != a.icons.end();
        switch (message) {
        case NIM_ADD:
            if (!exists) {
                a.icons.push_back(call);
                call.succeeded = true;
            }
            break;
        case NIM_MODIFY:
            if (exists) {
                update(*shown, call);
                call.succeeded = true;
            }
            break;
        case NIM_DELETE:
            if (exists) {
                a.icons.erase(shown);
                call.succeeded = true;
            }
            break;
        case NIM_SETVERSION:
            if (exists) {
                shown->data.uVersion = call.data.uVersion;
                call.succeeded = true;
            }
            break;
        default:
            break;
        }
        a.calls.push_back(call);
        return save(a);
    });
    if (error != ERROR_SUCCESS)
        call.succeeded = false;
    SetLastError(call.succeeded ? ERROR_SUCCESS : error != ERROR_SUCCESS ? error : ERROR_INVALID_PARAMETER);
    return call.succeeded ? TRUE : FALSE;
}

extern "C" HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                   LPCWSTR directory, INT show) {
    auto text = [](LPCWSTR value) { return value ? std::wstring(value) : std::wstring(); };
    std::lock_guard<std::mutex> hold(executions().lock);
    executions().calls.push_back({owner, text(verb), text(file), text(parameters), text(directory), show});
    return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(42));
}
