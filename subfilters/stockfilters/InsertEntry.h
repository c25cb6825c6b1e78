// An insert request of the standard layout: the page number it applies at and the paper and
// print mode of the insert sheet.
#pragma once
#include <cstdint>
#include <string>

struct InsertEntry {
    int32_t page = 0;      // 1: the job's first page
    bool newSheet = false; // the page starts a sheet of its own
    std::string paperSource = "None";
    std::string paperSize = "None";
    std::string paperType = "None";
    std::string orientation = "None";
    int32_t printStyle = 1; // as CoverSettings::printStyle
};
