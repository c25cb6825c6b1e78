#include "commonleftbox/FileNameRules.h"

#include <algorithm>

namespace Qvist {

namespace {

const std::wstring kForbidden = L"\\%&=<>\"/;:*?|#[]{}',";

} // namespace

bool isForbiddenNameCharacter(wchar_t unit) {
    return kForbidden.find(unit) != std::wstring::npos;
}

bool hasForbiddenNameCharacter(const std::wstring& name) {
    return std::any_of(name.begin(), name.end(), isForbiddenNameCharacter);
}

bool isPlainFileName(const std::wstring& name) {
    const bool control =
        std::any_of(name.begin(), name.end(), [](wchar_t unit) { return unit < 32 || unit == 127; });
    return !control && !hasForbiddenNameCharacter(name) && name.find(L"..") == std::wstring::npos;
}

} // namespace Qvist
