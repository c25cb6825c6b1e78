// Windows paths mapped to host paths under the platform root.
#include "qvplatform/Immortal.h"
#include "qvplatform.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include "FolderIndex.h"
#include "Utf.h"
#include "windows.h"
#include "processenv.h"
#include "winbase.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace QvPlatform::Paths {

using QvWin32::fromUtf8;
using QvWin32::toUtf8;

namespace {

struct PathState {
    std::mutex lock;
    std::map<wchar_t, std::string> drives;
    std::wstring current = L"C:\\";
};
PathState& state() {
    static QvPlatform::Immortal<PathState> s;
    return s.get();
}

std::wstring currentFolder() {
    std::lock_guard<std::mutex> lock(state().lock);
    return state().current;
}

bool isLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// The root part of a full path: "X:\" or "\\server\share\" (its length), 0 for none.
size_t rootLength(const std::wstring& p) {
    if (p.size() >= 3 && isLetter(p[0]) && p[1] == L':' && p[2] == L'\\')
        return 3;
    if (p.size() >= 2 && p[0] == L'\\' && p[1] == L'\\') {
        size_t server = p.find(L'\\', 2);
        if (server == std::wstring::npos)
            return p.size();
        size_t share = p.find(L'\\', server + 1);
        return share == std::wstring::npos ? p.size() : share + 1;
    }
    return 0;
}

// Splits `rest` into names, resolving "." and ".." and dropping the trailing dots and blanks
// that Windows ignores.
std::vector<std::wstring> components(const std::wstring& rest) {
    std::vector<std::wstring> out;
    size_t i = 0;
    while (i <= rest.size()) {
        size_t j = rest.find(L'\\', i);
        if (j == std::wstring::npos)
            j = rest.size();
        std::wstring name = rest.substr(i, j - i);
        i = j + 1;
        if (name == L"..") {
            if (!out.empty())
                out.pop_back();
            continue;
        }
        if (name.find_first_not_of(L'.') != std::wstring::npos) {
            while (!name.empty() && (name.back() == L'.' || name.back() == L' '))
                name.pop_back();
        } else {
            continue; // "." and runs of dots
        }
        if (!name.empty())
            out.push_back(name);
    }
    return out;
}

// Whether a drive path is already in the form full() gives: "X:\" with the letter as folded,
// then names that are not empty, not runs of dots and end in no dot or blank, with "\" only.
bool isFullDrivePath(const std::wstring& p) {
    if (p.size() < 3 || !isLetter(p[0]) || foldCase(p[0]) != p[0] || p[1] != L':' || p[2] != L'\\')
        return false;
    size_t start = 3;
    while (start < p.size()) {
        size_t end = p.find(L'\\', start);
        if (end == std::wstring::npos)
            end = p.size();
        const bool last = end + 1 >= p.size();
        if (end == start || p.find(L'/', start) < end || p.find_first_not_of(L'.', start) >= end ||
            p[end - 1] == L'.' || p[end - 1] == L' ')
            return false;
        if (last)
            return true;
        start = end + 1;
    }
    return true;
}

std::string join(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The host folder of a drive letter, and whether the platform makes it (a mapped drive and Z:
// are host folders of their own).
std::string driveFolder(wchar_t letter, bool& made) {
    letter = foldCase(letter);
    made = false;
    {
        std::lock_guard<std::mutex> lock(state().lock);
        auto it = state().drives.find(letter);
        if (it != state().drives.end())
            return it->second;
    }
    if (letter == L'Z')
        return "/";
    made = true;
    return root() + "/drive_" + static_cast<char>(letter - L'A' + 'a');
}

} // namespace

std::wstring full(const std::wstring& path) {
    if (isFullDrivePath(path))
        return path;
    std::wstring p(path);
    for (auto& c : p) {
        if (c == L'/')
            c = L'\\';
    }
    if (p.rfind(L"\\\\?\\UNC\\", 0) == 0)
        p = L"\\\\" + p.substr(8);
    else if (p.rfind(L"\\\\?\\", 0) == 0 || p.rfind(L"\\\\.\\", 0) == 0)
        p = p.substr(4);
    size_t rootLen = rootLength(p);
    if (rootLen == 0) {
        std::wstring current = currentFolder();
        if (p.size() >= 2 && isLetter(p[0]) && p[1] == L':') { // "X:name": relative to X's folder
            std::wstring base =
                foldCase(p[0]) == current[0] ? current : std::wstring(1, foldCase(p[0])) + L":\\";
            p = base + L"\\" + p.substr(2);
        } else if (!p.empty() && p[0] == L'\\') { // "\name": on the current drive
            p = current.substr(0, rootLength(current)) + p.substr(1);
        } else {
            p = current + L"\\" + p;
        }
        rootLen = rootLength(p);
    }
    std::wstring rootPart = p.substr(0, rootLen);
    if (rootPart.size() == 3)
        rootPart[0] = foldCase(rootPart[0]);
    if (rootPart.back() != L'\\')
        rootPart += L'\\';
    std::wstring out = rootPart;
    auto names = components(p.substr(std::min(rootLen, p.size())));
    for (size_t i = 0; i < names.size(); ++i)
        out += (i ? L"\\" : L"") + names[i];
    if (!names.empty() && (p.back() == L'\\'))
        out += L'\\';
    return out;
}

namespace {

// The names below the root of a full path, each as the host spells it, joined with "/".
std::string hostRest(const std::wstring& full, size_t rootLen) {
    std::wstring rest = full.substr(rootLen);
    if (!rest.empty() && rest.back() == L'\\')
        rest.pop_back();
    std::replace(rest.begin(), rest.end(), L'\\', L'/');
    return toUtf8(rest);
}

} // namespace

std::string toHost(const std::wstring& windowsPath) {
    std::wstring f = full(windowsPath);
    size_t rootLen = rootLength(f);
    std::string folder;
    std::vector<std::wstring> names;
    bool made = true;
    if (f[1] == L':') {
        folder = driveFolder(f[0], made);
    } else { // "\\server\share\": folders below <root>/unc
        folder = root() + "/unc";
        names = components(f.substr(2, rootLen - 2));
    }
    // A path that exists with the very names given is the walk's answer, found with one look;
    // the folder it lies in exists then, so only the walk makes it. (A full path's names are
    // its parts between separators.)
    std::string exact = folder;
    for (const auto& name : names)
        exact = join(exact, toUtf8(name));
    if (rootLen < f.size())
        exact = join(exact, hostRest(f, rootLen));
    struct stat st {};
    if (lstat(exact.c_str(), &st) == 0)
        return exact;
    // A new name in a folder that exists with the very names given: only the last name is
    // looked for without case.
    const size_t lastSlash = exact.find_last_of('/');
    const size_t lastName = f.find_last_of(L'\\');
    if (rootLen < f.size() && f.back() != L'\\' && lastSlash != std::string::npos && lastSlash > 0 &&
        lastName != std::wstring::npos && lastName + 1 >= rootLen &&
        stat(exact.substr(0, lastSlash).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        const std::string parent = exact.substr(0, lastSlash);
        bool exists = false;
        return join(parent, QvWin32::findOtherCase(parent, st, f.substr(lastName + 1), exists));
    }
    if (made) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    for (auto& n : components(f.substr(rootLen)))
        names.push_back(n);
    bool exists = true;
    for (const auto& name : names)
        folder = join(folder, exists ? QvWin32::findEntryNoCase(folder, name, exists) : toUtf8(name));
    return folder;
}

std::wstring toWindows(const std::string& hostPath) {
    std::filesystem::path p(hostPath);
    if (p.is_relative())
        p = std::filesystem::current_path() / p;
    std::string abs = p.lexically_normal().string();
    while (abs.size() > 1 && abs.back() == '/')
        abs.pop_back();
    auto below = [&](const std::string& folder, std::string& rest) {
        std::string f = folder;
        while (f.size() > 1 && f.back() == '/')
            f.pop_back();
        if (f == "/") {
            rest = abs.substr(1);
            return true;
        }
        if (abs == f || abs.rfind(f + "/", 0) == 0) {
            rest = abs.size() > f.size() ? abs.substr(f.size() + 1) : std::string();
            return true;
        }
        return false;
    };
    auto windowsForm = [](std::wstring prefix, const std::string& rest) {
        std::wstring r = fromUtf8(rest);
        for (auto& c : r) {
            if (c == L'/')
                c = L'\\';
        }
        return prefix + r;
    };
    std::string rest;
    std::map<wchar_t, std::string> drives;
    {
        std::lock_guard<std::mutex> lock(state().lock);
        drives = state().drives;
    }
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        auto it = drives.find(letter);
        std::string folder = it != drives.end() ? it->second
                             : letter == L'Z'   ? std::string()
                                                : root() + "/drive_" + static_cast<char>(letter - L'A' + 'a');
        if (!folder.empty() && folder != "/" && below(folder, rest))
            return windowsForm(std::wstring(1, letter) + L":\\", rest);
    }
    if (below(root() + "/unc", rest) && !rest.empty())
        return windowsForm(L"\\\\", rest);
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        auto it = drives.find(letter);
        std::string folder = it != drives.end() ? it->second : letter == L'Z' ? "/" : std::string();
        if (folder == "/" && below(folder, rest))
            return windowsForm(std::wstring(1, letter) + L":\\", rest);
    }
    return windowsForm(L"\\\\?\\", abs.substr(1)); // not reachable through any drive
}

void mapDrive(wchar_t letter, const std::string& hostFolder) {
    std::lock_guard<std::mutex> lock(state().lock);
    state().drives[foldCase(letter)] = hostFolder;
}

void resetDrives() {
    std::lock_guard<std::mutex> lock(state().lock);
    state().drives.clear();
    state().current = L"C:\\";
}

} // namespace QvPlatform::Paths

extern "C" DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
    std::wstring current = QvPlatform::Paths::currentFolder();
    if (current.size() > 3 && current.back() == L'\\')
        current.pop_back();
    return QvWin32::copyOut(current, buffer, size);
}

extern "C" BOOL SetCurrentDirectoryW(LPCWSTR path) {
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::wstring f = QvPlatform::Paths::full(path);
    struct stat st {};
    if (stat(QvPlatform::Paths::toHost(f).c_str(), &st) != 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (!S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    if (f.back() == L'\\' && f.size() > 3)
        f.pop_back();
    std::lock_guard<std::mutex> lock(QvPlatform::Paths::state().lock);
    QvPlatform::Paths::state().current = f;
    return TRUE;
}
