/*
 * Finds the code of a keyword in a small table, splitting the keyword at its first colon.
 */
#include "SheetPrintMode.h"

#include <string_view>

namespace {

struct SheetPrintModeKeyword {
    int code;
    const char* nameSpace; // null: no namespace
    const char* name;
};

const SheetPrintModeKeyword SheetPrintModeKeywords[] = {
    {1, nullptr, "Blank"},    {2, nullptr, "_1Side"},  {4, nullptr, "_2Sides"},
    {2, "psk", "PrintFront"}, {3, "psk", "PrintBack"}, {4, "psk", "PrintBoth"},
};

} // namespace

int lookupSheetPrintMode(const char* keyword) {
    if (!keyword)
        return 1;
    const std::string_view text = keyword;
    const size_t colon = text.find(':');
    for (const SheetPrintModeKeyword& row : SheetPrintModeKeywords) {
        // Without a colon the name alone decides, whatever the row's namespace, so "PrintFront"
        // gives 2 just as "psk:PrintFront" does. With a colon, rows without a namespace cannot
        // match, so "psk:_1Side" ends at the default 1.
        const bool match = colon == std::string_view::npos
                               ? text == row.name
                               : row.nameSpace && text.substr(0, colon) == row.nameSpace &&
                                     text.substr(colon + 1) == row.name;
        if (match)
            return row.code;
    }
    return 1;
}
