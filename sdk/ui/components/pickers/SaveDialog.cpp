#include "ui/components/pickers/SaveDialog.h"

#include "core/File.h"

#include <algorithm>
#include <cwctype>

namespace Qvist::XUL {

namespace {
// The extension of the filter's last pattern, the dot included.
std::wstring patternExtension(const std::wstring& filter) {
    const size_t comma = filter.rfind(L',');
    return File(comma == std::wstring::npos ? filter : filter.substr(comma + 1)).ext();
}

bool sameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}
} // namespace

SaveDialog::SaveDialog(SmartPtr<Toolkit> toolkit, SmartPtr<Visible> owner)
    : SaveDialog(toolkit, std::wstring(), std::wstring(), L"Save File", owner) {}

SaveDialog::SaveDialog(SmartPtr<Toolkit> toolkit, const std::wstring& filterText,
                       const std::wstring& startFolder, const std::wstring& caption, SmartPtr<Visible> owner)
    : FileDialog(toolkit, "SaveDialog", filterText, startFolder, caption, owner) {}

void SaveDialog::setLocation(const std::wstring& path) {
    location = path;
    if (filter.empty() || path.empty())
        return;
    const std::wstring wanted = patternExtension(filter);
    if (wanted.empty() || wanted.find_first_of(L"*?") != std::wstring::npos)
        return;
    if (!sameIgnoringCase(File(path).ext(), wanted))
        location += wanted;
}

} // namespace Qvist::XUL
