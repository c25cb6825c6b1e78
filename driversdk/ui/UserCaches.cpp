/*
 * Deletes a user's cached data file and folders after a containment test made on the text of each
 * path. clearUserCaches reads the user folder once and passes each configured key through
 * cachePath, which returns either the path or an empty string meaning leave it alone.
 * isStrictlyInside compares the two paths in the form comparable gives them, so case and slash
 * direction do not matter. Folders then go to removeFolder, which treats a link apart from a real
 * folder.
 */
#include "UserCaches.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <vector>

namespace Qvist {

namespace {

using Log = Services::Logger;

// The absolute form of a path, "." and ".." resolved by name alone, with "\" separators, folded
// to lower case and without a trailing separator; empty when it cannot be made.
std::wstring comparable(const std::wstring& path) {
    if (path.empty())
        return {};
    std::vector<wchar_t> full(MAX_PATH * 4);
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // A buffer that is too small yields the size needed, terminator included, so 1040 or more
    // means no path was written.
    if (length == 0 || length >= full.size())
        return {};
    std::wstring text(full.data(), length);
    for (wchar_t& c : text)
        c = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towlower(c));
    while (text.size() > 3 && text.back() == L'\\')
        text.pop_back();
    return text;
}

// The cache of `key` when it may be deleted; empty (with a Warning) when it may not.
std::wstring cachePath(const Property& config, const char* key, const std::wstring& userFolder) {
    const std::wstring path = settingTextW(config[key]);
    if (isStrictlyInside(path, userFolder))
        return path;
    Log::getInstance()->printf(Log::kWarning, "%s left as it is: \"%s\" is not inside the user folder\n", key,
                               narrow(path).c_str());
    return {};
}

bool isLink(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void removeFolder(const std::wstring& path) {
    if (isLink(path)) {
        // DeleteFileW takes a file link but fails on a directory link, which RemoveDirectoryW then
        // removes without entering the target.
        if (!DeleteFileW(path.c_str()))
            RemoveDirectoryW(path.c_str());
        return;
    }
    const File folder(path);
    if (folder.exists())
        folder.rmdir(true);
}

} // namespace

bool isStrictlyInside(const std::wstring& path, const std::wstring& folder) {
    const std::wstring inner = comparable(path), outer = comparable(folder);
    if (inner.empty() || outer.empty() || inner.size() <= outer.size() + 1)
        return false;
    const std::wstring prefix = outer.back() == L'\\' ? outer : outer + L'\\';
    return inner.compare(0, prefix.size(), prefix) == 0;
}

void clearUserCaches(const Property& config) {
    // An empty user folder makes the containment test fail, so nothing is deleted.
    const std::wstring userFolder = settingTextW(config["orvelle.user.path"]);
    if (config.exists("orvelle.printer.fennickdata.path")) {
        const std::wstring data = cachePath(config, "orvelle.printer.fennickdata.path", userFolder);
        if (!data.empty() && (File(data).exists() || isLink(data)))
            DeleteFileW(data.c_str());
    }
    for (const char* key :
         {"orvelle.user.localcust.path", "orvelle.user.localplugins.path", "orvelle.user.localdata.path"}) {
        if (!config.exists(key))
            continue;
        const std::wstring folder = cachePath(config, key, userFolder);
        if (!folder.empty())
            removeFolder(folder);
    }
}

} // namespace Qvist
