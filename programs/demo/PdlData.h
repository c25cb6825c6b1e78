// A spooler job of the PDL writer stand-in in its three parts: the PJL header, the PDF of the
// pages, and the footer.
#pragma once
#include <string>

struct PdlData {
    std::string header, pdf, footer;
};

// False when the job holds no whole PDF ("%PDF-" up to its last "%%EOF" line).
bool splitPdlData(const std::string& data, PdlData& parts);
