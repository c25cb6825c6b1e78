/*
 * Builds one JobOptions from the stream, controller, writer and header scope, and passes it
 * through the option writers in a fixed order. The paper step comes first and stores the collate
 * keyword and model number in it for whatever follows. The job-end step comes last and keeps its
 * decision in jobEndLines_.
 */
#include "pdlsupport/PJLWriter.h"

#include "pdlsupport/PJLSettingReads.h"

namespace Qvist {

using namespace PJLRead;

PJLWriter::Job PJLWriter::getHeaderJob(const SmartPtr<Controller>& controller) {
    SmartPtr<Dom::DocumentNode> document = controller ? controller->getDocument() : nullptr;
    return document ? document->getScopeParent() : nullptr;
}

void PJLWriter::writeJobOptions(const SmartPtr<OutputStream>& stream, const SmartPtr<Controller>& controller,
                                const Writer& writer) {
    JobOptions options{stream, controller, writer, getHeaderJob(controller)};
    writePaperAndImageOptions(options);
    writeIdentityOptions(options);
    writeDeviceOptions(options);
    writeJobEndOption(options);
}

void PJLWriter::writeJobEndOption(JobOptions& options) {
    const Job& job = options.job;
    auto decide = [&](bool on) {
        // A refusal is stored back in the job, so later reads agree with the line written. The
        // header's record is told too, because find answers from that record when there is one.
        if (!on && job) {
            job->setProperty("JobEndPjl", "False", false);
            PJLHeaderSettings::changed(job.get(), "JobEndPjl");
        }
        writeOption(options.stream, "JobEndPjl", on ? "True" : "False");
        jobEndLines_ = on;
    };
    const bool asked = is(job, "JobEndPjl", "True") && !is(job, "ModelSelection", "Universal") &&
                       !is(job, "Cv3Model", "True") && !is(job, "MervaleModel", "LOWLOW");
    if (!asked)
        return decide(false);
    // Without the setting, alternative printing is "None".
    const char* const alternative = "orvelle.alternative.enable";
    if (!setOtherThan(job, alternative, "None"))
        return decide(true);
    if (!has(job, "TandemPrintOn"))
        return decide(false);
    if (!is(job, "TandemPrintOn", "False"))
        return decide(true);
    // With "TandemPrintOn" at "False", a "Hold" job whose alternative setting is "1" reaches the
    // final true unless one of the next two settings objects.
    if (!is(job, "PrintJob", "Hold") || !is(job, alternative, "1"))
        return decide(false);
    if (is(job, "DoAlternativePrinting", "True") || is(job, "AlternativePrinterExist", "False"))
        return decide(false);
    decide(true);
}

} // namespace Qvist
