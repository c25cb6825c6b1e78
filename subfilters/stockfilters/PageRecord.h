// A page of the standard layout on its way to a sheet side, with the paper it is to be printed
// on ("None": the page keeps its own). Copies share the page.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/PageElementCache.h"

#include <string>

struct PageRecord {
    // Null for an empty record.
    Qvist::SmartPtr<Qvist::PageElementCache> page;
    std::string paperSize = "None";
    std::string paperType = "None";
    std::string paperSource = "None";
    std::string orientation = "None";
    std::string pageForceFrontSide = "None";

    bool holdsPage() const { return page != nullptr; }
    // Releases the page; every setting back to "None".
    void clear() { *this = PageRecord(); }
};

// Writes the record's paper on its page as the page's own settings, each value but the size
// with its marker (ValueMarker.h); "PageForceFrontSide" is "None", "ForceFrontSide" or
// "SelectionType", any other text masks it on the page.
void applyPageRecord(const PageRecord& record);
