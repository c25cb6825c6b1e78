// An in-memory dialog template in a locked global memory block, as the dialog manager reads it:
// the header, no menu, the system dialog class, the title and, when a font is given, its point
// size and face. The block is at least 1024 bytes and grows with the title, so a long title is
// neither cut nor written past the block.
#pragma once
#include "windows.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Qvist::XUL {

class DialogTemplate {
public:
    static constexpr size_t kMinimumBytes = 1024;
    struct Font {
        uint16_t pointSize = 0;
        std::wstring face;
    };

    // Sizes are in dialog units; the title and the face end at their first NUL, as window texts
    // do. get() is null when the block cannot be had.
    DialogTemplate(uint32_t style, uint32_t exStyle, int16_t cx, int16_t cy, const std::wstring& title,
                   const std::optional<Font>& font = std::nullopt);
    // Unlocks and frees the block.
    ~DialogTemplate();
    DialogTemplate(const DialogTemplate&) = delete;
    DialogTemplate& operator=(const DialogTemplate&) = delete;

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_); }
    size_t size() const { return size_; }

private:
    HGLOBAL block_ = nullptr;
    uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
};

} // namespace Qvist::XUL
