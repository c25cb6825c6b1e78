/*
 * Writes the paper, finishing, image and colour lines of a job in one fixed sequence. The values
 * come from the writer's getters, and the model class decides which optional lines appear and
 * under which names. The collate keyword and model number stay in the shared options, and
 * driverTech is left in the writer itself. Orientation and media type may come from the page being
 * written, so they depend on when the call is made.
 */
#include "pdlsupport/PJLWriter.h"

#include "pdlsupport/PJLModelClasses.h"
#include "pdlsupport/PJLSettingReads.h"

namespace Qvist {

using namespace PJLRead;

namespace {

// The "PaperType" of the page being written, its own and not inherited ("0" without one);
// before the first page the job's.
std::string mediaTypeOf(const Job& job, const SmartPtr<Controller>& controller) {
    SmartPtr<Dom::FixedPage> page = controller ? controller->getPage() : nullptr;
    if (!page)
        return text(job, "PaperType");
    return page->hasProperty("PaperType", false) ? static_cast<std::string>(page->getProperty("PaperType"))
                                                 : "0";
}

} // namespace

void PJLWriter::writePaperAndImageOptions(JobOptions& options) {
    const SmartPtr<OutputStream>& out = options.stream;
    const Job& job = options.job;
    auto option = [&](std::string_view entry, std::string_view keyword) { writeOption(out, entry, keyword); };
    auto value = [&](std::string_view entry, std::string_view v) { writeValue(out, entry, v); };

    option("Orientation", getOrientationForFinishing(job, options.controller));
    option("MediaType", mediaTypeOf(job, options.controller));
    // "Alternation" is derived from the stored result, so the two lines cannot disagree.
    // "RotatedSort" with 3 copies gives "Alternate"; with 1 copy the collate becomes "Sort" and
    // the alternation "None".
    options.collate = collateForCopies(job, getPageCopies(job, options.writer));
    option("Collate", options.collate);
    option("Alternation", alternationFor(options.collate));

    const PJLModelClass& model = pjlModelClassOf(text(job, "ModelSelection"));
    const std::string renderMode = getRenderMode(job);
    option("RenderMode", renderMode);
    // find tells an unset model number from a set one: it is stored as empty text, where text()
    // would give "0".
    const PropertyValue* modelNumber = find(job, "ModelNumber");
    options.modelNumber = modelNumber ? static_cast<std::string>(*modelNumber) : std::string();
    if (modelNumber && *modelNumber == PropertyValue("ZAD") && drvType == 1 &&
        (renderMode == "FullColor" || renderMode == "Black-White")) {
        option("RenderMode_zad", renderMode);
        option("LcolorModel_zad", renderMode);
    }

    option("Staple", getStapling(job));
    option("HolePunch", getHolePunch(job));
    option("Duplex", getDuplex(job));
    // This switch is read from the controller's job, not from the header scope. Without a
    // controller the job is null, the switch reads as false and the line is left out.
    SmartPtr<Dom::JobNode> controllerJob = options.controller ? options.controller->getJob() : nullptr;
    if (truth(Job(controllerJob.get()), "orvelle.A3LDRotate180.rotation"))
        option("Rotate180ForA3LD", getRotate180ForA3LD(job));
    option("SheetOrientation", getSheetOrientationForFinishing(job, options.controller));
    writeTABInfo(out, job);
    const std::string bin = getOutputBin(job);
    if (!bin.empty())
        option("OutputBin", bin);
    option("TonerSave", getTonerSave(job));
    option("WhitePaper", getWhitePaper(job));
    writeFinishingOptions(out, job);
    option("DocumentType", getDocumentType(job));

    std::string screen = getScreenType(job);
    // For "Hollet" with no "Halftone" set, "Auto" becomes "Detail" when drvType is 1; any other
    // screen is written as chosen.
    if (drvType == 1 && model.screenDetail && screen == "Auto")
        screen = "Detail";
    option("ScreenType", screen);
    std::string selectedBlack, black, selectedGray, gray;
    getPureBlackAndGray(job, selectedBlack, black, selectedGray, gray);
    // Both pairs are filled, but one is written: "Mervale" takes the selected values under the CVX
    // names, "Hollet" the other pair under the plain names.
    if (model.cvxPureBlack) {
        value("PureBlackCVX", selectedBlack);
        value("PureGrayCVX", selectedGray);
    } else {
        value("PureBlack", black);
        value("PureGray", gray);
    }
    // The "GalwynModel" setting can ask for this line even where the model's row does not.
    if (model.xyResolution || is(job, "GalwynModel", "True"))
        value("XYResolution", getXYResolution(job));
    option("ThinLineLimit", getThinLineLimit(job));
    writeColourBalance(out, job);

    // The technology comes from the writer's own job and is set before writeColourOptions, so that
    // call runs with this job's value and not one left from an earlier job.
    const Job writerJob = options.writer ? Job(options.writer->getJob().get()) : Job();
    driverTech = text(writerJob, "orvelle.driver.tech");
    writeColourOptions(out, job);
    if (model.smoothing)
        option("Smoothing", getSmoothing(job));
    if (model.printerDarkness && has(job, "PrinterDarknessOn") && is(job, "PrinterDarknessOn", "True"))
        value("PrinterDarkness", text(job, "PrinterDarkness"));
}

} // namespace Qvist
