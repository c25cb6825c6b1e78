#include "overlays/JobFileAccess.h"

#include "assistant/AssistantExchange.h"
#include "redirect/JobOutput.h"
#include "redirect/SubfilterPRNRedirect.h"

#include "core/TextConv.h"
#include "qvplatform/Text.h"

#include <windows.h>

#include <vector>

namespace Qvist::Stock {
namespace {

// The full form of a path, with "." and ".." resolved; empty when it has none.
std::wstring fullPath(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return {};
    std::vector<wchar_t> buffer(size);
    const DWORD got = GetFullPathNameW(path.c_str(), size, buffer.data(), nullptr);
    return got > 0 && got < size ? std::wstring(buffer.data(), got) : std::wstring();
}

bool isInside(const std::wstring& path, std::wstring folder) {
    const std::wstring file = fullPath(path);
    folder = fullPath(folder);
    if (file.empty() || folder.empty())
        return false;
    if (folder.back() != L'\\')
        folder += L'\\';
    return file.size() > folder.size() &&
           QvPlatform::foldCase(file.substr(0, folder.size())) == QvPlatform::foldCase(folder);
}

} // namespace

AsJobUser::AsJobUser(const SubfilterCore& filter) : user_(jobUserOf(filter)) {
    if (user_ && !impersonation_.emplace(*user_).active())
        warn(filter, "the job's user could not be taken on");
}

bool mayOpenJobFile(const SubfilterCore& filter, const std::wstring& path, bool asUser) {
    std::string refusal;
    if (!isAbsolutePath(path))
        refusal = "is not an absolute path";
    else if (SubfilterPRNRedirect::isDevicePath(path))
        refusal = "names a device";
    else if (!asUser && !isInside(path, std::wstring(filter.getJob("orvelle.user.path"))))
        refusal = "lies outside the user's folder and the job carries no user";
    if (refusal.empty())
        return true;
    warn(filter, "the overlay file " + narrow(path) + " " + refusal);
    return false;
}

} // namespace Qvist::Stock
