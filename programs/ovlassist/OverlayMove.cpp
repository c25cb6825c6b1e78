#include "OverlayMove.h"

#include "qvplatform/Integrity.h"
#include "qvplatform/Text.h"
#include "services/SafeName.h"

#include <windows.h>

#include <vector>

namespace Qvist::Ovlassist {

namespace {

// The units a path buffer holds, its terminator included.
constexpr size_t kPathBuffer = 260;

std::wstring withBackslashes(std::wstring path) {
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

std::vector<std::wstring> partsOf(const std::wstring& path) {
    std::vector<std::wstring> parts;
    size_t at = 0;
    for (;;) {
        const size_t end = path.find(L'\\', at);
        parts.push_back(path.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at));
        if (end == std::wstring::npos)
            return parts;
        at = end + 1;
    }
}

bool belowRedirectFolder(std::wstring source) {
    source = withBackslashes(source);
    const std::wstring device = L"\\\\?\\";
    if (source.compare(0, device.size(), device) == 0)
        source.erase(0, device.size());
    const std::wstring folder = withBackslashes(QvPlatform::Integrity::redirectFolder()) + L"\\";
    if (QvPlatform::foldCase(source.substr(0, folder.size())) != QvPlatform::foldCase(folder))
        return false;
    // Every part below the folder a plain name: none empty, "." or "..", none a device.
    for (const std::wstring& part : partsOf(source.substr(folder.size())))
        if (part.empty() || part == L"." || !Services::isSafeNamePart(part))
            return false;
    return true;
}

bool isOverlayFile(const std::wstring& destination) {
    const std::vector<std::wstring> parts = partsOf(withBackslashes(destination));
    const std::wstring name = parts.back();
    if (name.empty() || Services::isDeviceNamePart(name))
        return false;
    if (name.size() < 4)
        return false;
    const std::wstring extension = QvPlatform::foldCase(name.substr(name.size() - 4));
    return extension == QvPlatform::foldCase(L".opa") || extension == QvPlatform::foldCase(L".ops");
}

} // namespace

bool mayMove(const std::wstring& source, const std::wstring& destination) {
    return source.size() < kPathBuffer && destination.size() < kPathBuffer && belowRedirectFolder(source) &&
           isOverlayFile(destination);
}

bool moveOverlay(const std::wstring& source, const std::wstring& destination) {
    if (!mayMove(source, destination) || !CopyFileW(source.c_str(), destination.c_str(), FALSE))
        return false;
    DeleteFileW(source.c_str());
    return true;
}

} // namespace Qvist::Ovlassist
