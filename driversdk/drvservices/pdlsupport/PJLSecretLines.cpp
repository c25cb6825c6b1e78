/*
 * Writes the private print password and the department and project codes. "EncryptionEnabled"
 * chooses between a clear entry and a separately named scrambled one. The password is stored
 * scrambled and may need unscrambling, while the codes are stored in clear and may need encoding.
 * Values go through secretValue on their way to writeEntry.
 */
#include "pdlsupport/PJLWriter.h"

#include "core/Scramble.h"
#include "kvtc/snmp/ComplementHexEncode.h"
#include "pdlsupport/PJLSettingReads.h"
#include "services/logger/Logger.h"

namespace Qvist {

using namespace PJLRead;

namespace {

// The device asks for scrambled passwords and codes. The scramble is an encoding it reads, not a
// protection: whoever has the job can undo it.
bool deviceTakesScrambled(const Job& job) {
    return truth(job, "EncryptionEnabled");
}
// Passwords are stored in the wide scrambled form.
bool storedWide(const Job& job) {
    return is(job, "ExtendCharsforPassword", "True");
}

} // namespace

// Compares the finished value with its input to notice removed characters. The warning names the
// entry but not the secret, which must stay out of the log.
PJLValue PJLWriter::secretValue(std::string_view entry, const std::string& secret) {
    PJLValue value(secret);
    if (value.text() != secret)
        if (SmartPtr<Services::Logger> logger = Services::Logger::getInstance())
            logger->print(Services::Logger::kWarning,
                          "PJL " + std::string(entry) +
                              ": control codes or quotes were taken out of the value");
    return value;
}

// The character conversion works on clear text, so the password has to be unscrambled before it
// and scrambled again after it.
std::string PJLWriter::rescrambledAsUTF8(const std::string& stored) {
    return encryptUTF8(convertUTF16toUTF8(decryptUTF16(stored)));
}

void PJLWriter::writePrivatePrint(const SmartPtr<OutputStream>& stream, const Job& job) {
    const std::string stored = text(job, "PrivatePrintPassword");
    const bool wide = storedWide(job);
    if (deviceTakesScrambled(job)) {
        const std::string entry = "PrivaePrintEx";
        // A password in the narrow form is already scrambled as needed and goes out as stored.
        writeEntry(stream, entry, secretValue(entry, wide ? rescrambledAsUTF8(stored) : stored));
        return;
    }
    const std::string entry = "PrivatePrint";
    // Wide text is converted to the code page in "JobCharCode", which reads as 0 when unset; the
    // narrow form is only unscrambled.
    const std::string clear =
        wide ? convertStringByCodePage(decryptUTF16(stored),
                                       static_cast<unsigned int>(integer(job, "JobCharCode")))
             : Decrypt(stored);
    writeEntry(stream, entry, secretValue(entry, clear));
}

void PJLWriter::writeDepartmentCode(const SmartPtr<OutputStream>& stream, const Job& job) {
    writeCode(stream, job, "DepartmentCode", "DepartmentCodeEx");
}

void PJLWriter::writeProjectCode(const SmartPtr<OutputStream>& stream, const Job& job) {
    writeCode(stream, job, "ProjectCode", "ProjectCodeEx");
}

void PJLWriter::writeCode(const SmartPtr<OutputStream>& stream, const Job& job, const char* entry,
                          const char* scrambledEntry) {
    // No code: none set, "-1" or empty.
    const PropertyValue* code = find(job, entry);
    // find is used because text() would turn an unset code into "0", which here counts as a real
    // code.
    if (!code || isText(*code, "-1") || isText(*code, ""))
        return writeEntry(stream, entry);
    const std::string clear = static_cast<std::string>(*code);
    if (!deviceTakesScrambled(job))
        return writeEntry(stream, entry, secretValue(entry, clear));
    const std::string encoded = complementHexEncode(clear);
    // An empty encoding falls back to the bare clear-named entry, not to the scrambled one.
    if (encoded.empty())
        return writeEntry(stream, entry);
    writeEntry(stream, scrambledEntry, secretValue(scrambledEntry, encoded));
}

} // namespace Qvist
