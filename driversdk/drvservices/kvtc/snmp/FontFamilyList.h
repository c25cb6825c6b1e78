// The callback the driver's font listing hands to EnumFontFamiliesW, and the listing record it
// fills. A listing runs twice: a counting pass without buffers, then a filling pass into buffers
// sized from the count, which stores each family once (names laid end to end, each with its
// terminator, with a kind code and a character set per family). Raster fonts are skipped.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace Qvist {

// Kind codes of the stored families.
constexpr uint32_t kTrueTypeFamily = 64018; // 0xFA12
constexpr uint32_t kDeviceFamily = 64062;   // 0xFA3E

struct FontFamilyList {
    // Families counted (counting pass) or stored (filling pass) so far.
    int16_t count = 0;
    // The face-name buffer; null in the counting pass.
    wchar_t* names = nullptr;
    // Where the next face name, kind code and character set go.
    wchar_t* next = nullptr;
    uint32_t* types = nullptr;
    uint16_t* charSets = nullptr;
    // What the filling pass's buffers hold: wide characters of names, and families. A family
    // that does not fit is not stored.
    size_t nameCapacity = 0;
    int16_t familyCapacity = 0;
};

// Counts or stores one family; always 1, so the enumeration goes on.
int CALLBACK fontFamilyCallback(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType,
                                LPARAM list);

} // namespace Qvist
