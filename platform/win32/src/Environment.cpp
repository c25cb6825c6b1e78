// The process environment: names without case, the Windows known folders under the root.
#include "FolderPrivacy.h"
#include "qvplatform/Immortal.h"
#include "Utf.h"
#include "windows.h"

#include "fileapi.h"
#include "processenv.h"
#include "qvplatform/Environment.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include <algorithm>
#include <map>
#include <mutex>

extern char** environ;

namespace {

struct Variable {
    std::wstring name;
    std::wstring value;
};

const std::map<std::wstring, std::wstring>& knownFolders() {
    static const std::map<std::wstring, std::wstring> folders = {
        {L"USERPROFILE", L"C:\\Users\\user"},
        {L"APPDATA", L"C:\\Users\\user\\AppData\\Roaming"},
        {L"LOCALAPPDATA", L"C:\\Users\\user\\AppData\\Local"},
        {L"TMP", L"C:\\Users\\user\\AppData\\Local\\Temp"},
        {L"TEMP", L"C:\\Users\\user\\AppData\\Local\\Temp"},
        {L"ProgramData", L"C:\\ProgramData"},
        {L"ALLUSERSPROFILE", L"C:\\ProgramData"},
        {L"PUBLIC", L"C:\\Users\\Public"},
        {L"ProgramFiles", L"C:\\Program Files"},
        {L"SystemRoot", L"C:\\Windows"},
        {L"windir", L"C:\\Windows"},
    };
    return folders;
}

const std::map<std::wstring, std::wstring>& otherDefaults() {
    static const std::map<std::wstring, std::wstring> values = {
        {L"USERNAME", L"user"},
        {L"HOMEDRIVE", L"C:"},
        {L"HOMEPATH", L"\\Users\\user"},
        {L"SystemDrive", L"C:"},
    };
    return values;
}

struct EnvState {
    std::mutex lock;
    bool loaded = false;
    std::map<std::wstring, Variable> variables; // keyed by the folded name
};

EnvState& state() {
    static QvPlatform::Immortal<EnvState> s;
    return s.get();
}

void set(EnvState& s, const std::wstring& name, const std::wstring& value) {
    s.variables[QvPlatform::foldCase(name)] = Variable{name, value};
}

void load(EnvState& s) {
    if (s.loaded)
        return;
    s.variables.clear();
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        size_t eq = entry.find('=');
        if (eq != std::string::npos && eq > 0)
            set(s, QvWin32::fromUtf8(entry.substr(0, eq)), QvWin32::fromUtf8(entry.substr(eq + 1)));
    }
    for (const auto& [name, value] : knownFolders())
        set(s, name, value);
    for (const auto& [name, value] : otherDefaults())
        set(s, name, value);
    s.loaded = true;
}

// Gives the value, creating a known folder that still has its default value.
bool lookup(const std::wstring& name, std::wstring& value) {
    std::wstring key = QvPlatform::foldCase(name);
    {
        EnvState& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        load(s);
        auto it = s.variables.find(key);
        if (it == s.variables.end())
            return false;
        value = it->second.value;
    }
    for (const auto& [known, folder] : knownFolders()) {
        if (QvPlatform::foldCase(known) == key && folder == value)
            QvWin32::makeFolders(QvPlatform::Paths::toHost(folder));
    }
    return true;
}

} // namespace

namespace QvPlatform::Environment {

void reset() {
    EnvState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.loaded = false;
    load(s);
}

std::wstring defaultValue(const std::wstring& name) {
    for (const auto* table : {&knownFolders(), &otherDefaults()}) {
        for (const auto& [known, value] : *table) {
            if (equalNoCase(known, name))
                return value;
        }
    }
    const char* host = std::getenv(QvWin32::toUtf8(name).c_str());
    return host ? QvWin32::fromUtf8(host) : std::wstring();
}

} // namespace QvPlatform::Environment

extern "C" DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
    std::wstring value;
    if (!name || !lookup(name, value)) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    SetLastError(ERROR_SUCCESS);
    return QvWin32::copyOut(value, buffer, size);
}

extern "C" BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value) {
    if (!name || !*name || std::wstring(name).find(L'=') != std::wstring::npos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    EnvState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    load(s);
    if (value)
        set(s, name, value);
    else
        s.variables.erase(QvPlatform::foldCase(name));
    return TRUE;
}

const std::wstring& QvWin32::defaultProfileFolder() {
    return knownFolders().at(L"USERPROFILE");
}

extern "C" DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size) {
    if (!source || (size && !destination)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring text(source);
    std::wstring out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find(L'%', at);
        const size_t close = open == std::wstring::npos ? open : text.find(L'%', open + 1);
        if (close == std::wstring::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        std::wstring value;
        if (close > open + 1 && lookup(text.substr(open + 1, close - open - 1), value)) {
            out += value;
            at = close + 1;
        } else {
            // An unset name stays; its closing "%" may open the next name.
            out += text.substr(open, close - open);
            at = close;
        }
    }
    const DWORD needed = static_cast<DWORD>(out.size() + 1);
    if (size >= needed) {
        std::copy(out.begin(), out.end(), destination);
        destination[out.size()] = L'\0';
    }
    return needed;
}
