/*
 * Writes the job's finishing, user and print mode entries, choosing each keyword from exact text
 * matches on the job's settings. The two print mode writers also report through reference flags
 * whether the job is scheduled or private. They set scheduled only to true, so the caller has to
 * start it at false, and with a null stream they return before touching either flag.
 */
#include "pdlsupport/PJLWriter.h"

#include "pdlsupport/PJLSettingReads.h"

namespace Qvist {

using namespace PJLRead;

namespace {

// The print mode of a "PrintJob" value; flags the scheduled and private kinds.
std::string printModeOf(const Job& job, bool& scheduled, bool& privatePrint) {
    if (!has(job, "PrintJob"))
        return is(job, "orvelle.ui.product.prefix", "Jyk") ? "Hold" : "Normal";
    const PropertyValue& kind = value(job, "PrintJob");
    // The match is on lower-case "true": a "Stowage" job with "stowageBoxPrint" set to "True"
    // still gives "Box".
    if (isText(kind, "Stowage"))
        return is(job, "stowageBoxPrint", "true") ? "Normal" : "Box";
    if (isText(kind, "Scheduled")) {
        scheduled = true;
        return "Schedule";
    }
    if (isText(kind, "Private")) {
        // The keyword stays empty, as for an unlisted kind; only the flag tells the two apart.
        privatePrint = true;
        return std::string();
    }
    if (isText(kind, "Overlay"))
        return "OverlayFile";
    return std::string();
}

} // namespace

void PJLWriter::writeFinishingOptions(const SmartPtr<OutputStream>& stream, const Job& job) {
    if (const PropertyValue* inverted = find(job, "InserterPaperInverted"))
        writeOption(stream, "InserterInverted", isText(*inverted, "True") ? "True" : "False");
    if (is(job, "Folding", "Folding"))
        writeOption(stream, "Folding", "Center");
}

void PJLWriter::writeUserInfo(const SmartPtr<OutputStream>& stream, const Job& job) {
    // An unset type passes this test and leaves the decision to the certification, which reads as
    // false when unset.
    if (is(job, "UserAuthenticationType", "Off"))
        return;
    if (!truth(job, "AuthenticationCertification"))
        return;
    if (const PropertyValue* domain = find(job, "AuthenticationDomainName"))
        writeValue(stream, "DomainName", static_cast<std::string>(*domain));
}

void PJLWriter::writePrintMode(const Job& job, const SmartPtr<OutputStream>& stream, bool& scheduled,
                               bool& privatePrint) {
    if (!stream)
        return;
    writeOption(stream, "PrintMode", printModeOf(job, scheduled, privatePrint));
}

void PJLWriter::writePrintModeCVX(const Job& job, const SmartPtr<OutputStream>& stream, bool& scheduled,
                                  bool& privatePrint) {
    if (!stream)
        return;
    auto variant = [&](const char* name) { writeOption(stream, "PrintModeCVX", name); };
    const PropertyValue& multiType = value(job, "MultiPrintJobType");
    auto type = [&](const char* name) { return isText(multiType, name); };
    if (type("SchedulePrint") && truth(job, "SchedulePrintDateTime")) {
        scheduled = true;
        variant("Schedule");
    }
    privatePrint = !text(job, "PrivatePrintPassword").empty();
    if (privatePrint && type("PrivatePrint"))
        variant("Private");
    if (type("HoldPrint"))
        variant("Hold");
    if (type("ProofPrint"))
        variant("Proof");
    // One job type can give two lines, here "Private" and then "Proof".
    if (type("ProofPrivatePrint")) {
        privatePrint = true;
        variant("Private");
        variant("Proof");
    }
    if (type("ProofHoldPrint")) {
        variant("Hold");
        variant("Proof");
    }
    // This test does not depend on the type above, so a "HoldPrint" job can get "Hold" and then
    // "Box".
    if (truth(job, "MultiPrintJobStowage") && !text(job, "stowageBoxName").empty() &&
        !text(job, "stowageBoxNumber").empty())
        variant("Box");
}

} // namespace Qvist
