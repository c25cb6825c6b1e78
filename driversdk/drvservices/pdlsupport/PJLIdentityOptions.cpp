#include "pdlsupport/PJLWriter.h"

#include "core/TextConv.h"
#include "pdlsupport/PJLSettingReads.h"

#include "sysinfoapi.h"

#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>

namespace Qvist {

using namespace PJLRead;

namespace {

struct Mapping {
    std::string_view setting;
    const char* sent;
};

constexpr Mapping kIdPrintFonts[] = {
    {"Helvetica", "0"}, {"AlbertusMT", "1"},        {"Chicago", "2"},      {"Eurostile", "3"},
    {"Geneva", "4"},    {"GillSans", "5"},          {"LetterGothic", "6"}, {"Monaco", "7"},
    {"Taffy", "8"},     {"TimesNewRomanPSMT", "9"},
};
constexpr Mapping kIdPrintColours[] = {
    {"Black", "0"}, {"Grey", "1"},     {"Red", "2"},        {"Green", "3"},
    {"Blue", "4"},  {"LightRed", "5"}, {"LightGreen", "6"}, {"LightBlue", "7"},
};

// The value the device takes for a setting; a setting the table lacks goes as it is.
std::string mapped(std::span<const Mapping> table, const std::string& setting) {
    for (const Mapping& row : table)
        if (row.setting == setting)
            return row.sent;
    return setting;
}

// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ull;

// Seconds since the Unix epoch by the system clock, in 64 bits so that they stay right after
// January 2038.
int64_t unixSecondsNow() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (static_cast<int64_t>(ticks) - static_cast<int64_t>(kUnixEpochAsFileTime)) / 10000000;
}

// The decimal digits of the value, zero-padded to `width`, then `end`, appended to `out`.
void appendPadded(std::string& out, unsigned int value, size_t width, char end) {
    char digits[16];
    const size_t size =
        static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    if (size < width)
        out.append(width - size, '0');
    out.append(digits, size);
    if (end)
        out += end;
}

// The system clock's UTC time as year-month-dayThour:minute:second.millisecondsZ.
std::string utcTimeWithMilliseconds() {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    std::string text;
    appendPadded(text, now.wYear, 1, '-');
    appendPadded(text, now.wMonth, 2, '-');
    appendPadded(text, now.wDay, 2, 'T');
    appendPadded(text, now.wHour, 2, ':');
    appendPadded(text, now.wMinute, 2, ':');
    appendPadded(text, now.wSecond, 2, '.');
    appendPadded(text, now.wMilliseconds, 3, 'Z');
    return text;
}

} // namespace

void PJLWriter::writeIdentityOptions(JobOptions& options) {
    const SmartPtr<OutputStream>& out = options.stream;
    const Job& job = options.job;
    auto option = [&](std::string_view entry, std::string_view keyword) { writeOption(out, entry, keyword); };
    auto value = [&](std::string_view entry, std::string_view v) { writeValue(out, entry, v); };

    const bool authentication = truth(job, "UseUserAuthentication");
    if (authentication) {
        option("PersonalAuth", "Enabled");
        const std::string stored = textOr(job, "UserAuthenticationPwd", "");
        const std::string password =
            is(job, "ExtendCharsforPassword", "True") ? rescrambledAsUTF8(stored) : stored;
        writeEntry(out, "PersonalAuth", "UserPassword", secretValue("PersonalAuth UserPassword", password));
        option("Certification", "Disabled");
    } else {
        option("PersonalAuth", "Disabled");
        option("Certification", truth(job, "AuthenticationCertification") ? "Enabled" : "Disabled");
    }

    bool privatePrint = false;
    options.scheduled = false;
    if (is(job, "PrintJob", "Multiple"))
        writePrintModeCVX(job, out, options.scheduled, privatePrint);
    else
        writePrintMode(job, out, options.scheduled, privatePrint);
    if (privatePrint)
        writePrivatePrint(out, job);
    if (truth(job, "orvelle.driver.JobRetentionSupport"))
        option("JobRetentionPeriod", textOr(job, "JobRetentionPeriod", "EightHours"));
    writeDepartmentCode(out, job);
    if (has(job, "SubmissionLocation"))
        value("SubmissionLocation", text(job, "SubmissionLocation"));

    options.nameCodePage = static_cast<unsigned int>(integer(job, "JobCharcode"));
    // The names in the job's code page; the system is asked for the logged-on user only when a
    // name the job lacks needs it.
    const PropertyValue* user = authentication ? find(job, "UserName") : nullptr;
    const PropertyValue* nickname = find(job, "NickName");
    if (nickname && isText(*nickname, "????"))
        nickname = nullptr;
    const std::string loggedOn =
        user && nickname ? std::string() : textInCodePage(getUserName(), options.nameCodePage);
    const std::string convertedNickname =
        nickname ? settingInCodePage(*nickname, options.nameCodePage) : loggedOn;
    if (!convertedNickname.empty())
        value("NickName", convertedNickname);
    if (!authentication && truth(job, "OverwriteUserLoginWithNickname"))
        value("UserName", convertedNickname);
    else
        value("UserName", user ? settingInCodePage(*user, options.nameCodePage) : loggedOn);

    const int idPrint = integer(job, "orvelle.supportss.enable");
    if (has(job, "orvelle.supportss.enable") && (idPrint == 1 || idPrint == 2)) {
        const std::string enable = textOr(job, "IDPrintEnable", "True");
        option("IDPrintEnable", enable);
        if (enable == "True") {
            value("IDPrintPosition", textOr(job, "IDPrintPosition", "BOTTOMLEFT"));
            value("IDPrintFont", mapped(kIdPrintFonts, textOr(job, "IDPrintFont", "0")));
            value("IDPrintFontSize", textOr(job, "IDPrintFontSize", "8"));
            value("IDPrintFontColor", mapped(kIdPrintColours, textOr(job, "IDPrintFontColour", "0")));
        }
    }

    if (has(job, "JobStartTime"))
        value("StartTime", text(job, "JobStartTime"));
    else
        writeLine(out, "COMMENT DSSC PRINT TIME=" + std::to_string(unixSecondsNow()));
    if (setOtherThan(job, "orvelle.alternative.enable", "None"))
        value("StartTimeForMS", utcTimeWithMilliseconds());
}

} // namespace Qvist
