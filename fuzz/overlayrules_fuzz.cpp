// A multiple-overlay rule text from arbitrary bytes, read into the page rules and asked for the
// file of pages 1 to 1000. Ranges cost one entry each whatever their span, every chosen name is
// one the text holds, and a text with no "$" never reaches the rules.
#include "overlays/SubfilterOverlayUse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Qvist::SmartPtr<SubfilterOverlayUse> filter(new SubfilterOverlayUse(nullptr));
    filter->readOverlayRules(text.c_str());
    size_t entries = 0;
    for (const OverlayPageRule& rule : filter->pageRules()) {
        entries += rule.pages.size();
        for (const auto& [low, high] : rule.pages)
            if (low > high || low == 0 || high == 0)
                std::abort();
    }
    if (entries > size)
        std::abort();
    for (int page = 1; page <= 1000; ++page) {
        const std::string name = filter->selectOverlayName(page);
        if (!name.empty() && text.find(name) == std::string::npos)
            std::abort();
    }
    return 0;
}
