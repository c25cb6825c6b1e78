#include "pdlsupport/PJLWriter.h"

#include "pdlsupport/PJLSettingReads.h"

#include <algorithm>

namespace Qvist {

using namespace PJLRead;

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
    for (size_t start = 0; start < recipients.size();) {
        const size_t end = std::min(recipients.find('\n', start), recipients.size());
        const std::string line = recipients.substr(start, end - start);
        if (line.find('@') != std::string::npos) {
            writeValue(stream, "Fax", "IFax", "<" + line + ">;;;OFF");
            ++addresses;
        } else {
            writeValue(stream, "Fax", "Fax", line + ">;;;OFF");
            ++numbers;
        }
        start = end + 1;
    }
    const char* kind = numbers == 0 ? "IFAX" : addresses == 0 ? "FAX" : "FAX&IFAX";
    writeValue(stream, "Fax", "PrintMode", kind);
    writeValue(stream, "Fax", "FaxCount", std::to_string(numbers));
    writeValue(stream, "Fax", "IFaxCount", std::to_string(addresses));
    writeOption(stream, "Fax", "FaxSC");
    writeValue(stream, "Fax", "Resolution", resolution);
    writeOption(stream, "Fax", "File");
    // The access code is the department code, a secret like it.
    writeEntry(stream, "Fax", "AccessCode", secretValue("Fax AccessCode", accessCode));
}

} // namespace Qvist
