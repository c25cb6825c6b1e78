#include "pdlsupport/PJLWriter.h"

#include "pdlsupport/PJLSettingReads.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace Qvist {

using namespace PJLRead;

namespace {

// A count's decimal digits, held in place.
struct Decimal {
    char digits[24];
    size_t size;
    std::string_view view() const { return std::string_view(digits, size); }
};
Decimal decimal(size_t count) {
    Decimal out;
    out.size = static_cast<size_t>(std::to_chars(out.digits, out.digits + sizeof out.digits, count).ptr -
                                   out.digits);
    return out;
}

} // namespace

void PJLWriter::writeFax(const SmartPtr<OutputStream>& stream, const Job& job) {
    if (!truth(job, "solutions.fax.enabled"))
        return;
    const std::string accessCode = text(job, "solutions.fax.deptcode");
    const std::string recipients = text(job, "solutions.fax.recipients");
    std::string resolution = text(job, "solutions.fax.resolution");
    if (recipients.empty())
        return;
    if (resolution.empty())
        resolution = "STD";

    // One recipient a line; a final line feed ends the last one. An address holds "@", anything
    // else (an empty line too) is a number. The device's format gives numbers no opening "<".
    size_t numbers = 0, addresses = 0;
    std::string value;
    for (size_t start = 0; start < recipients.size();) {
        const size_t end = std::min(recipients.find('\n', start), recipients.size());
        const std::string_view line = std::string_view(recipients).substr(start, end - start);
        const bool address = line.find('@') != std::string_view::npos;
        value.assign(address ? "<" : "").append(line).append(">;;;OFF");
        writeValue(stream, "Fax", address ? "IFax" : "Fax", value);
        if (address)
            ++addresses;
        else
            ++numbers;
        start = end + 1;
    }
    const char* kind = numbers == 0 ? "IFAX" : addresses == 0 ? "FAX" : "FAX&IFAX";
    writeValue(stream, "Fax", "PrintMode", kind);
    writeValue(stream, "Fax", "FaxCount", decimal(numbers).view());
    writeValue(stream, "Fax", "IFaxCount", decimal(addresses).view());
    writeOption(stream, "Fax", "FaxSC");
    writeValue(stream, "Fax", "Resolution", resolution);
    writeOption(stream, "Fax", "File");
    // The access code is the department code, a secret like it.
    writeEntry(stream, "Fax", "AccessCode", secretValue("Fax AccessCode", accessCode));
}

} // namespace Qvist
