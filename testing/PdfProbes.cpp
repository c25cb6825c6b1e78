/*
 * Inspects PDF files by running the qpdf and poppler command-line tools and parsing what they
 * print. Paths are quoted for the shell, and numbers are read in the C locale so that a decimal
 * point is understood everywhere. Apart from the check, which returns the tool's report, a tool
 * that fails shows up as an empty result and not as an exception.
 */
#include "PdfProbes.h"

#include "Command.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace QvTesting {

namespace {

// A number of the C locale, whatever the process locale says.
double number(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    return value;
}

std::string unescaped(std::string text) {
    // The ampersand comes last, so that "&amp;lt;" ends as "&lt;" and is not turned into "<".
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), plain);
    return text;
}

} // namespace

PdfCheck qpdfCheck(const std::string& pdf) {
    const CommandResult result = run("qpdf --check " + shellWord(pdf) + " 2>&1");
    PdfCheck check;
    check.report = result.out;
    // Both the exit status and the sentence in the report have to agree before the file counts as
    // good.
    check.ok =
        result.status == 0 && result.out.find("No syntax or stream encoding errors") != std::string::npos;
    return check;
}

std::vector<PdfPageSize> pdfPageSizes(const std::string& pdf) {
    // Lines "Page    1 size: 612 x 792 pts (letter)".
    std::istringstream out(run("pdfinfo -f 1 -l 100000 " + shellWord(pdf) + " 2>/dev/null").out);
    std::vector<PdfPageSize> sizes;
    for (std::string line; std::getline(out, line);) {
        std::istringstream words(line);
        words.imbue(std::locale::classic());
        std::string page, size, by, unit;
        int number = 0;
        PdfPageSize s;
        // A line counts only if every field and fixed word fits, so the rest of the report drops
        // out. The example gives 612 and 792, and "(letter)" is left unread.
        if (words >> page >> number >> size >> s.width >> by >> s.height >> unit && page == "Page" &&
            size == "size:" && by == "x" && unit == "pts")
            sizes.push_back(s);
    }
    return sizes;
}

std::vector<PdfWord> pdfWords(const std::string& pdf) {
    // <page ...> opens each page; <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>.
    const std::string out = run("pdftotext -bbox " + shellWord(pdf) + " - 2>/dev/null").out;
    std::vector<PdfWord> words;
    int page = 0;
    for (size_t at = out.find('<'); at != std::string::npos; at = out.find('<', at + 1)) {
        // The space in the pattern keeps closing tags out, so pages count up from 1.
        if (out.compare(at, 6, "<page ") == 0) {
            ++page;
            continue;
        }
        if (out.compare(at, 6, "<word ") != 0)
            continue;
        const size_t close = out.find('>', at), end = out.find("</word>", at);
        // A word cut off by the end of the output stops the scan, and the words before it are
        // kept.
        if (close == std::string::npos || end == std::string::npos)
            break;
        const std::string tag = out.substr(at, close - at);
        auto attribute = [&tag](const char* name) {
            const size_t a = tag.find(std::string(name) + "=\"");
            // The value starts behind the name, the equals sign and the quote, and reading stops
            // at the closing quote: xMin="72.5" gives 72.5. A missing attribute gives 0.
            return a == std::string::npos ? 0.0 : number(tag.substr(a + std::string(name).size() + 2));
        };
        words.push_back({page, attribute("xMin"), attribute("yMin"), attribute("xMax"), attribute("yMax"),
                         unescaped(out.substr(close + 1, end - close - 1))});
    }
    return words;
}

std::vector<std::string> pdfWordPairs(const std::string& pdf, const std::string& first) {
    const std::vector<PdfWord> words = pdfWords(pdf);
    std::vector<std::string> pairs;
    // The last word has no follower, and writing the bound as i + 1 also holds for an empty list.
    // Pages are not compared, so a pair can span two of them.
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i].text == first)
            pairs.push_back(first + " " + words[i + 1].text);
    return pairs;
}

PdfRaster pdfPixels(const std::string& pdf, int page, int dpi) {
    char pattern[] = "/tmp/qvpdfpixelsXXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0)
        return {};
    // mkstemp is needed only to reserve a unique name; the shell redirection below writes the
    // file.
    close(fd);
    const std::string file = pattern;
    const std::string p = std::to_string(page);
    const CommandResult drawn =
        run("pdftoppm -singlefile -f " + p + " -l " + p + " -r " + std::to_string(dpi) + " " +
            shellWord(pdf) + " > " + shellWord(file) + " 2>/dev/null");
    PdfRaster raster;
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (drawn.status == 0 && in >> magic >> raster.width >> raster.height >> maxValue && magic == "P6") {
        // One whitespace byte parts the header from the pixels, and the reads above leave it in
        // the stream. If it were kept, the data would be a byte too long and the size check would
        // reject the picture.
        in.get();
        raster.rgb.assign(std::istreambuf_iterator<char>(in), {});
        // Three bytes a pixel: 850 x 1100 needs 2805000, and a picture of any other length is
        // dropped whole.
        if (raster.rgb.size() != size_t(3) * raster.width * raster.height)
            raster = {};
    } else {
        raster = {};
    }
    std::remove(file.c_str());
    return raster;
}

} // namespace QvTesting
