#include "pdlsupport/PJLWriter.h"

#include "forms/PageSizeMapping.h"
#include "pdlsupport/PJLSettingReads.h"

#include <string_view>

namespace Qvist {

using namespace PJLRead;

namespace {

constexpr int kDefaultJobNameLimit = 256;
// The universal exit that ends a job's printer data and starts its footer.
constexpr std::string_view kUniversalExit = "\x1B%-12345X";

bool isHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Drops `count` characters from the end of a UTF-16 text, a surrogate pair counting as one.
void dropLastCharacters(std::wstring& name, long long count) {
    for (; count > 0 && !name.empty(); --count) {
        const size_t n = name.size();
        const bool pair = n >= 2 && isLowSurrogate(name[n - 1]) && isHighSurrogate(name[n - 2]);
        name.resize(n - (pair ? 2 : 1));
    }
}

} // namespace

PJLValue PJLWriter::getQuotedJobName(const Job& job) {
    const unsigned int codePage = static_cast<unsigned int>(integer(job, "JobCharCode"));
    const long long limit =
        has(job, "MaxJobNameLength") ? integer(job, "MaxJobNameLength") : kDefaultJobNameLimit;
    std::string bytes = filterControlCodes(settingInCodePage(value(job, "JobName"), codePage));
    if (static_cast<long long>(bytes.size()) <= limit)
        return PJLValue::quoted(bytes);
    // Too long: whole characters are dropped from its UTF-16 form until it fits.
    std::wstring name = static_cast<std::wstring>(read(job, "JobName"));
    while (static_cast<long long>(bytes.size()) > limit && !name.empty()) {
        const long long excess = static_cast<long long>(bytes.size()) - limit;
        dropLastCharacters(name, (excess + 1) / 2);
        bytes = filterControlCodes(convertStringByCodePage(name, codePage));
    }
    return PJLValue::quoted(bytes);
}

bool PJLWriter::writePJLData(SmartPtr<OutputStream> target, SmartPtr<Controller> controller, Writer writer) {
    if (!target)
        return false;
    const Job job = getHeaderJob(controller);
    if (!job)
        return false;
    const PJLHeaderSettings settings(headerSettings_, job);
    FlushesHeld block(*this, target);
    const SmartPtr<OutputStream> stream = block.stream();
    writeEntry(stream, "DriverName");
    writeEntry(stream, "JobName", getQuotedJobName(job));
    writeEntry(stream, "HPMode");
    writeFax(stream, job);
    writeJobOptions(stream, controller, writer);
    writeUserInfo(stream, job);
    writeAdditionalFeatures(stream, job);
    switch (drvType) {
    case 1:
        writeOption(stream, "PDL", "PCLXL");
        break;
    case 2:
        writeOption(stream, "PDL", "PostScript");
        break;
    case 4:
        writeOption(stream, "PDL", "PDF");
        break;
    default:
        break;
    }
    block.release();
    return true;
}

bool PJLWriter::writeFooterAndJobEndPJL(SmartPtr<OutputStream> stream, Writer writer) {
    if (!stream || templates.empty())
        return false;
    const std::string* session = sessionText("EndSession");
    if (!session)
        return false;
    const Job job = writer ? Job(writer->getJob().get()) : Job();
    const std::string& footer = *session;
    const bool jobEnd = jobEndLines_ ? *jobEndLines_ : is(job, "JobEndPjl", "True");
    if (!jobEnd) {
        stream->write(footer);
        return true;
    }
    // The job-end lines belong after the universal exit; a footer without one gets them first.
    const size_t split = std::string_view(footer).substr(0, kUniversalExit.size()) == kUniversalExit
                             ? kUniversalExit.size()
                             : 0;
    if (split > 0)
        stream->write(footer.data(), split);
    FlushesHeld block(*this, stream);
    writeValue(block.stream(), "JobEndPjlPageCount", text(job, "JobEndPjlPageCount"));
    const std::string paper = textOr(job, "JobEndPjlFirstPageSize", "A4");
    std::string media =
        PageSizeMapping().getMediaSizeString(writer ? writer->getController() : nullptr, paper);
    if (media == "Custom")
        media = "USERCUSTOM";
    writeValue(block.stream(), "JobEndPjlFirstPageSize", media);
    block.release();
    stream->write(footer.data() + split, footer.size() - split);
    return true;
}

} // namespace Qvist
