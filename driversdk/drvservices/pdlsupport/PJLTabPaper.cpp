/*
 * Writes the tab paper lines for a job printed on tab stock or with tab sheets inserted. The main
 * paper is checked first, and inserted tabs count only if it is not tab stock; with neither,
 * nothing is written. Both cases fill one TabStock, so the lines below are shared. Empty texts and
 * lengths of zero or less are left out.
 */
#include "pdlsupport/PJLWriter.h"

#include "pdlsupport/PJLSettingReads.h"

#include <charconv>

namespace Qvist {

using namespace PJLRead;

namespace {

// A length in micrometres as the printer takes it: hundredths of a millimetre (truncated), as a
// single-precision number with six decimals ("1270.000000"), whatever the locale.
std::string lengthText(int micrometres) {
    // The integer division drops the remainder before the conversion: 12705 gives 1270, written as
    // "1270.000000".
    const double hundredths = static_cast<float>(micrometres / 10);
    char digits[64];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, hundredths, std::chars_format::fixed, 6);
    // to_chars writes no terminating null, so the end comes from its result. The longest int needs
    // far fewer than 64 characters.
    return std::string(digits, result.ptr);
}

struct TabStock {
    std::string manufacturer;
    std::string source;
    int shift = 0;
    int extension = 0;
};

} // namespace

void PJLWriter::writeTABInfo(const SmartPtr<OutputStream>& stream, const Job& job) {
    const std::string model = text(job, "ModelSelection");
    TabStock tab;
    if (is(job, "PaperType", "Tab") || is(job, "PaperSize", "A4Tab") || is(job, "PaperSize", "LetterTab")) {
        tab.manufacturer = text(job, "TabPaperManufacturer");
        tab.shift = integer(job, "TabPaperShift");
        tab.extension = integer(job, "TabPaperExtension");
        // Only these two models name the source; the "0" given to others becomes "BYPASS" below.
        tab.source = model == "EX-KELVARN" || model == "Brevan" ? text(job, "PaperSource") : "0";
    } else if (is(job, "Insert", "Insert") && is(job, "InsertTabPaper", "InsertTabPaper") &&
               is(job, "InsertTabPaperUsed", "InsertTabPaperUsed")) {
        tab.manufacturer = text(job, "InsertTabPaperManufacturer");
        // Inserted tabs keep their source on any model.
        tab.source = text(job, "InsertTabPaperSource");
        tab.shift = integer(job, "InsertTabPaperShift");
        tab.extension = integer(job, "InsertTabPaperExtension");
    } else {
        return;
    }
    if (!tab.manufacturer.empty())
        writeOption(stream, "TabManufacturer", tab.manufacturer);
    if (tab.shift > 0)
        writeValue(stream, "TabPaperShift", lengthText(tab.shift));
    if (tab.extension > 0)
        writeValue(stream, "TabPaperExtension", lengthText(tab.extension));
    // "Manual" and "0" both become "BYPASS", and other names go out as they are.
    if (!tab.source.empty())
        writeValue(stream, "TabPaperSource",
                   tab.source == "Manual" || tab.source == "0" ? "BYPASS" : tab.source);
}

} // namespace Qvist
