#include "model/ProfileFiles.h"

#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "properties/SettingText.h"
#include "qvplatform/Text.h"
#include "services/SafeName.h"
#include "services/logger/Logger.h"

#include <vector>

namespace Qvist {
namespace {

std::vector<std::wstring> splitPath(const std::wstring& path) {
    std::vector<std::wstring> parts(1);
    for (wchar_t c : path) {
        if (c == L'\\' || c == L'/')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The parts of a path with "." and empty parts dropped and ".." taking one part back; nullopt
// when ".." would climb above the start.
std::optional<std::vector<std::wstring>> normalParts(const std::wstring& path) {
    std::vector<std::wstring> out;
    for (std::wstring& part : splitPath(path)) {
        if (part.empty() || part == L".")
            continue;
        if (part == L"..") {
            if (out.empty())
                return std::nullopt;
            out.pop_back();
            continue;
        }
        out.push_back(QvPlatform::foldCase(part));
    }
    return out;
}

} // namespace

void profileWarning(const char* format, const std::string& a, const std::string& b) {
    Services::Logger::getInstance()->printf(Services::Logger::kWarning, format, a.c_str(), b.c_str());
}

bool isPlainProfileName(const std::wstring& name) {
    if (name.empty() || name.find(L"..") != std::wstring::npos)
        return false;
    for (wchar_t c : name)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
              c == L'-' || c == L'.'))
            return false;
    // Nor a device name ("CON", "nul.xml"), which no prefix may be relied on to hide.
    return Services::isSafeNamePart(name);
}

bool isPlainProfileName(const std::string& name) {
    return isPlainProfileName(widen(name));
}

bool isPathBelow(const File& path, const File& folder) {
    auto inner = normalParts(path);
    auto outer = normalParts(folder);
    if (!inner || !outer || inner->size() <= outer->size())
        return false;
    for (size_t i = 0; i < outer->size(); ++i)
        if ((*inner)[i] != (*outer)[i])
            return false;
    return true;
}

ProfileFiles::ProfileFiles(const Property& config)
    : user_(settingTextW(config["orvelle.user.path"])), prefix_(settingTextW(config["orvelle.prefix"])),
      downloads_(settingTextW(config["orvelle.user.localdata.path"])),
      userData_(configFlag(config, "orvelle.fennick.userdata.support")) {}

File ProfileFiles::listFileIn(const File& folder) const {
    return folder / (prefix_ + L"profiles.xml");
}

std::optional<File> ProfileFiles::profileFile(const std::wstring& id) const {
    return profileFileOfName(id + L".xml");
}

std::optional<File> ProfileFiles::profileFileOfName(const std::wstring& name) const {
    // A plain name cannot leave the folder: no path needs working out.
    if (isPlainProfileName(name))
        return userFile(name);
    std::vector<std::wstring> parts = splitPath(name);
    bool plain = isPlainProfileName(parts.back());
    for (size_t i = 0; plain && i + 1 < parts.size(); ++i)
        plain =
            !parts[i].empty() && parts[i] != L"." && parts[i] != L".." && Services::isSafeNamePart(parts[i]);
    if (!plain) {
        profileWarning("Profile file \"%s\" is not a plain name; skipped\n", narrow(name));
        return std::nullopt;
    }
    File file = user_;
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        file /= parts[i];
    file /= prefix_ + parts.back();
    if (!isPathBelow(file, user_)) {
        profileWarning("Profile file \"%s\" is not a plain name; skipped\n", narrow(name));
        return std::nullopt;
    }
    return file;
}

} // namespace Qvist
