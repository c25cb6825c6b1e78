#include "PdfPages.h"

#include "ProgramRun.h"

#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

// The number after the first "Page " of a page's text; 0 without one.
int samplePageOf(const std::string& text) {
    const std::string tag = "Page ";
    const size_t at = text.find(tag);
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + tag.size());
}

// The text of a JSON string that starts at `at` (after its opening quote), with its escapes undone.
std::string jsonString(const std::string& line, size_t at) {
    std::string text;
    for (; at < line.size() && line[at] != '"'; ++at)
        text += line[at] == '\\' && at + 1 < line.size() ? line[++at] : line[at];
    return text;
}

// The labels of the pages, from qpdf's JSON: each page object holds "label", its own text under
// "/P" when it has one, before "pageposfrom1", which ends the page.
std::vector<std::string> pageLabels(const std::string& pdf) {
    std::istringstream json(runProgram({onPath("qpdf"), "--json=2", "--json-key=pages", pdf}).text);
    std::vector<std::string> labels;
    std::string label;
    const std::string prefix = "\"/P\": \"u:";
    for (std::string line; std::getline(json, line);) {
        if (const size_t at = line.find(prefix); at != std::string::npos)
            label = jsonString(line, at + prefix.size());
        else if (line.find("\"pageposfrom1\":") != std::string::npos)
            labels.push_back(std::exchange(label, std::string()));
    }
    return labels;
}

} // namespace

std::vector<PdfPageFacts> pdfPageFacts(const std::string& pdf) {
    // pdftotext ends each page's text with a form feed.
    const std::string text = runProgram({onPath("pdftotext"), pdf, "-"}).text;
    const std::vector<std::string> labels = pageLabels(pdf);
    std::vector<PdfPageFacts> pages;
    size_t start = 0;
    for (const std::string& label : labels) {
        const size_t end = text.find('\f', start);
        if (end == std::string::npos)
            break;
        pages.push_back({samplePageOf(text.substr(start, end - start)), label});
        start = end + 1;
    }
    return pages.size() == labels.size() ? pages : std::vector<PdfPageFacts>{};
}
