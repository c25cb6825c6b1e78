#include "pdlsupport/PJLWriter.h"

#include "pdlsupport/PJLModelClasses.h"
#include "pdlsupport/PJLSettingReads.h"

namespace Qvist {

using namespace PJLRead;

namespace {

// The value of one hexadecimal digit; 0 for any other character.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// The check value of a submission location ID: digit k is the sum, modulo 16, of the digits at
// k, k + 4, k + 8 and k + 12 of the ID's first 16 characters, dashes left out.
std::string hspCheckValue(const std::string& id) {
    std::string digits;
    for (char c : id)
        if (c != '-')
            digits += c;
    constexpr size_t kGroup = 4, kLength = 16;
    if (digits.size() < kLength)
        return "0000";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string check;
    for (size_t k = 0; k < kGroup; ++k) {
        int sum = 0;
        for (size_t at = k; at < kLength; at += kGroup)
            sum += hexValue(digits[at]);
        check += kHex[sum % 16];
    }
    return check;
}

} // namespace

void PJLWriter::writeDeviceOptions(JobOptions& options) {
    const SmartPtr<OutputStream>& out = options.stream;
    const Job& job = options.job;
    auto option = [&](std::string_view entry, std::string_view keyword) { writeOption(out, entry, keyword); };
    auto value = [&](std::string_view entry, std::string_view v) { writeValue(out, entry, v); };
    auto trueOrFalse = [&](const char* name) { return is(job, name, "True") ? "True" : "False"; };

    const std::string copies = getPageCopies(job, options.writer);
    const bool zad = options.modelNumber == "ZAD";
    if (zad && drvType == 1 && (options.collate == "Sort" || options.collate == "RotatedSort"))
        value("Copies_zad", copies);
    value("SC", textOr(job, "JobSC", "5"));
    const std::string version = has(job, "orvelle.pdc.version") ? text(job, "orvelle.pdc.version")
                                                                : text(job, "orvelle.driver.version");
    if (has(job, "ePTKWJobComment"))
        value("VersionNumber", text(job, "ePTKWJobComment") + " " + version);
    value("CharCode", textOr(job, "JobCharCode", "1252"));
    value("Resolution", getResolution(job));
    if (has(job, "SubmissionLocationID"))
        value("SubmissionLocationID", text(job, "SubmissionLocationID"));
    writeHSP(out, job);
    value("NuPCounter", textOr(job, "NupCounter", "1"));

    const bool copiesLine = zad ? drvType == 1 && options.collate == "Group"
                                : (drvType == 1 && options.collate != "None") ||
                                      ((drvType == 2 || drvType == 4) && copies != "1");
    if (copiesLine)
        value("Copies", copies);
    if (options.scheduled)
        value("SchedulePrintTime", getScheduleTime(job));
    writeBoxInfo(out, job);
    writeLDAP(out, job, integer(job, "JobCharCode"));

    const PropertyValue* profile = find(job, "AdvancedProfile");
    if (!profile || isText(*profile, "srcprinterprofiles") ||
        (!is(job, "ImageQualityType", "Advanced") && isText(*profile, "customizedrgbprofile")))
        option("RedSeal", getRedSeal(job));
    if (is(job, "CvNModel", "True"))
        writeProjectCode(out, job);
    option("ExtendPrintArea", trueOrFalse("ExtendPrintArea"));
    if (!is(job, "_2SidePrinting", "None") && is(job, "EnableDuplexAdjustmentSupport", "True"))
        option("DuplexAdjustment", trueOrFalse("DuplexAdjustment"));
    const std::string appName = settingInCodePage(PJLRead::value(job, "AppName"), options.nameCodePage);
    writeEntry(out, "AppName", PJLValue::quoted(appName));
    if (pjlModelClassOf(text(job, "ModelSelection")).tonerMode)
        option("TonerMode", is(job, "TonerMode", "Erasable") ? "Erasable" : "Black");
}

void PJLWriter::writeLDAP(const SmartPtr<OutputStream>& stream, const Job& job, int codePage) {
    const PropertyValue* server = find(job, "LDAP");
    if (!server || !is(job, "UserAuthenticationType", "LDAP"))
        return;
    const std::string converted = settingInCodePage(*server, static_cast<unsigned int>(codePage));
    if (!converted.empty())
        writeValue(stream, "LDAP", converted);
}

void PJLWriter::writeHSP(const SmartPtr<OutputStream>& stream, const Job& job) {
    const std::string id = text(job, "SubmissionLocationID");
    const bool on = is(job, "HspOn", "On") && !id.empty();
    writeValue(stream, "HSP", on ? hspCheckValue(id) : "0");
}

} // namespace Qvist
