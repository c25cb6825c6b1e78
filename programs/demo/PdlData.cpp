/*
 * Cuts at the first start mark and behind the last end mark, because a PDF with incremental
 * updates holds several "%%EOF"; on failure `parts` stays unchanged.
 */
#include "PdlData.h"

bool splitPdlData(const std::string& data, PdlData& parts) {
    const size_t start = data.find("%PDF-");
    size_t end = data.rfind("%%EOF");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return false;
    end += 5;
    if (end < data.size() && data[end] == '\n')
        ++end;
    parts.header = data.substr(0, start);
    parts.pdf = data.substr(start, end - start);
    parts.footer = data.substr(end);
    return true;
}
