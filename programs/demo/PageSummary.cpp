/*
 * Scans the markup as plain text, without an XML parser. summarisePages() cuts the data into
 * pages, and summarise() counts the tags of one page and searches it for the mark and the page
 * number.
 */
#include "PageSummary.h"

namespace {

const std::string kPageStart = "<FixedPage", kPageEnd = "</FixedPage>";

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Counts the elements that open in one page's markup. The writer escapes "<" in attribute values
// and text, so every "<" starts a tag.
PageSummary summarise(const std::string& page) {
    PageSummary summary;
    summary.bytes = page.size();
    for (size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        if (page.compare(at + 1, 1, "/") == 0)
            continue;
        // The name ends at a space, "/" or ">". "<ImageBrush " counts as a brush, while
        // "<Path.Fill>" is not a path, as the whole name is compared.
        const size_t end = page.find_first_of(" />", at + 1);
        const std::string name = page.substr(at + 1, end - at - 1);
        summary.canvases += name == "Canvas";
        summary.paths += name == "Path";
        summary.glyphRuns += name == "Glyphs";
        summary.brushes += endsWith(name, "Brush");
    }
    summary.marked = page.find("Name=\"[STRING]DemoMark\"") != std::string::npos;
    const std::string label = "UnicodeString=\"[STRING]Page ";
    if (size_t at = page.find(label); at != std::string::npos) {
        at += label.size();
        // Collects digits only: "Page 12 of 30" gives "12".
        while (at < page.size() && page[at] >= '0' && page[at] <= '9')
            summary.number += page[at++];
    }
    return summary;
}

} // namespace

std::vector<PageSummary> summarisePages(const std::string& data) {
    std::vector<PageSummary> pages;
    for (size_t start = data.find(kPageStart); start != std::string::npos;
         start = data.find(kPageStart, start)) {
        const size_t end = data.find(kPageEnd, start);
        // A page without its end tag is left out and ends the scan.
        if (end == std::string::npos)
            break;
        pages.push_back(summarise(data.substr(start, end + kPageEnd.size() - start)));
        // Going on behind the end tag keeps inner tags such as "<FixedPage.Resources>" from being
        // taken for a new page.
        start = end + kPageEnd.size();
    }
    return pages;
}
