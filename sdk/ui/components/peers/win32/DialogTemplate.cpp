#include "ui/components/peers/win32/DialogTemplate.h"

#include "core/LittleEndian.h"

#include <algorithm>

namespace Qvist::XUL {

namespace {

constexpr size_t kHeaderBytes = 18;

// Writes a string's UTF-16 units and its terminator; the offset after it.
size_t storeText(uint8_t* at, size_t offset, const std::wstring& text) {
    for (wchar_t unit : text) {
        LittleEndian::storeU16(at + offset, static_cast<uint16_t>(unit));
        offset += 2;
    }
    LittleEndian::storeU16(at + offset, 0);
    return offset + 2;
}

} // namespace

DialogTemplate::DialogTemplate(uint32_t style, uint32_t exStyle, int16_t cx, int16_t cy,
                               const std::wstring& text, const std::optional<Font>& font) {
    // A NUL ends a window title and a face: what follows it would be read as the next fields.
    const std::wstring title = text.substr(0, text.find(L'\0'));
    const std::wstring face = font ? font->face.substr(0, font->face.find(L'\0')) : std::wstring();
    // Header, menu and class words, the title and, with a font, its size word and face.
    size_t needed = kHeaderBytes + 4 + 2 * (title.size() + 1) + (font ? 2 + 2 * (face.size() + 1) : 0);
    size_t bytes = std::max(kMinimumBytes, needed);
    block_ = GlobalAlloc(GPTR, bytes);
    bytes_ = block_ ? static_cast<uint8_t*>(GlobalLock(block_)) : nullptr;
    if (!bytes_)
        return;
    size_ = bytes;
    if (font)
        style |= DS_SETFONT;
    LittleEndian::storeU32(bytes_, style);
    LittleEndian::storeU32(bytes_ + 4, exStyle);
    // No items, placed at (0, 0).
    LittleEndian::storeU16(bytes_ + 14, static_cast<uint16_t>(cx));
    LittleEndian::storeU16(bytes_ + 16, static_cast<uint16_t>(cy));
    // Menu and class words stay 0: none, and the system dialog class.
    size_t at = storeText(bytes_, kHeaderBytes + 4, title);
    if (font) {
        LittleEndian::storeU16(bytes_ + at, font->pointSize);
        storeText(bytes_, at + 2, face);
    }
}

DialogTemplate::~DialogTemplate() {
    if (!block_)
        return;
    if (bytes_)
        GlobalUnlock(block_);
    GlobalFree(block_);
}

} // namespace Qvist::XUL
