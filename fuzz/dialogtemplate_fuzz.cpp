// Writes a dialog template with a title (and, when the first byte is odd, a font face) made of
// arbitrary UTF-16 units, then reads it back with the dialog manager's reader within the block:
// the title and face come back as written up to their first NUL, and the reader stays inside.
#include "qvplatform/Windows.h"
#include "fuzz/support/FuzzSupport.h"
#include "ui/components/peers/win32/DialogTemplate.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::wstring untilNul(const std::wstring& text) {
    return text.substr(0, text.find(L'\0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool withFont = data[0] & 1;
    // The face takes the units after a 0xFFFF unit, if any; the title the ones before.
    std::wstring units = QvFuzz::utf16Units(data + 1, size - 1);
    size_t split = withFont ? units.find(L'\xFFFF') : std::wstring::npos;
    std::wstring title = units.substr(0, split);
    std::wstring face = split == std::wstring::npos ? L"" : units.substr(split + 1);
    std::optional<Qvist::XUL::DialogTemplate::Font> font;
    if (withFont)
        font = Qvist::XUL::DialogTemplate::Font{static_cast<uint16_t>(size), face};
    Qvist::XUL::DialogTemplate block(0x80C80080, 0, 240, 120, title, font);
    if (!block.get())
        return 0;
    auto info = QvPlatform::Windows::readDialogTemplate(block.get(), block.size());
    if (!info || info->title != untilNul(title) || info->cx != 240 || info->cy != 120 ||
        info->bytes > block.size())
        std::abort();
    if (withFont && (info->pointSize != static_cast<uint16_t>(size) || info->face != untilNul(face)))
        std::abort();
    return 0;
}
