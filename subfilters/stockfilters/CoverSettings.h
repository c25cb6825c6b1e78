// A cover request of the standard layout: whether the cover is wanted, the paper it is printed
// on ("None": the page's own) and how it is printed.
#pragma once
#include <cstdint>
#include <string>

struct CoverSettings {
    bool enabled = false;
    std::string paperSource = "None";
    std::string paperSize = "None";
    std::string paperType = "None";
    std::string orientation = "None";
    // A sheet print mode (lookupSheetPrintMode): 1 blank, 2 front only, 3 back only, 4 both sides.
    int32_t printStyle = 1;
    bool printFront = false;
    bool printBack = false;
};
