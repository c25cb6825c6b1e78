// The page rules of a multiple-overlay job: reading the rule text and choosing a page's file.
#include "overlays/SubfilterOverlayUse.h"

#include "NumberText.h"
#include "core/TextConv.h"

#include <algorithm>

namespace {

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A page number or range "a-b" of a page list; false for a token that names no page (a number
// that is 0 or no number, or a range that starts with "-").
bool readPages(const std::string& token, std::pair<int32_t, int32_t>& range) {
    const size_t dash = token.find('-');
    if (dash == std::string::npos) {
        const int page = stringToInt(token);
        range = {page, page};
        return page != 0;
    }
    if (dash == 0)
        return false;
    const int a = stringToInt(token.substr(0, dash));
    const int b = stringToInt(token.substr(dash + 1));
    range = {std::min(a, b), std::max(a, b)};
    return a != 0 && b != 0;
}

} // namespace

bool OverlayPageRule::covers(int32_t page) const {
    return std::any_of(pages.begin(), pages.end(),
                       [&](const auto& range) { return range.first <= page && page <= range.second; });
}

void SubfilterOverlayUse::readOverlayRules(const char* text) {
    for (const std::string& item : Qvist::tokenize(std::string(text ? text : ""), "$")) {
        const size_t semicolon = item.find(';');
        if (semicolon == std::string::npos)
            continue;
        const std::string name = item.substr(0, semicolon);
        const std::string pages = item.substr(semicolon + 1);
        if (contains(pages, "All")) {
            allName = name;
        } else if (contains(pages, "Even")) {
            evenName = name;
        } else if (contains(pages, "Odd")) {
            oddName = name;
        } else {
            OverlayPageRule rule{name, {}};
            for (const std::string& token : Qvist::tokenize(pages, ",")) {
                std::pair<int32_t, int32_t> range;
                if (readPages(token, range))
                    rule.pages.push_back(range);
            }
            rules.push_back(std::move(rule));
        }
    }
}

std::string SubfilterOverlayUse::selectOverlayName(int page) const {
    for (const OverlayPageRule& rule : rules)
        if (rule.covers(page))
            return rule.name;
    const std::string& parity = page % 2 == 0 ? evenName : oddName;
    return parity.empty() ? allName : parity;
}
