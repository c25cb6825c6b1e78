/*
 * Turns job settings into the keywords and numbers that the PJL lines carry, with a default where
 * a setting is missing or unsuitable. Copies, collate and alternation form a chain, each worked
 * out from the one before. The finishing orientations also look at the controller's current page.
 * getUserName asks Windows instead of the job, and checkInsertPage carries state between calls in
 * the caller's toggle.
 */
#include "pdlsupport/PJLWriter.h"

#include "core/Exception.h"
#include "core/TextConv.h"
#include "pdlsupport/EcoModels.h"
#include "pdlsupport/PJLSettingReads.h"

#include "winnetwk.h"

#include <algorithm>
#include <string_view>

namespace Qvist {

using namespace PJLRead;

namespace {

constexpr const char* kNone = "None";
constexpr const char* kEnabled = "Enabled";
constexpr const char* kDisabled = "Disabled";
// The user-name buffer of the network provider, in UTF-16 units.
constexpr DWORD kUserNameUnits = 260;

const char* enabledIf(bool on) {
    return on ? kEnabled : kDisabled;
}

// An orientation setting as one of the two orientations.
const char* orientationName(const PropertyValue& value) {
    // "ReverseLandscape" folds into "Landscape"; any other value, unset included, counts as
    // "Portrait".
    return isText(value, "Landscape") || isText(value, "ReverseLandscape") ? "Landscape" : "Portrait";
}

// `name` when the job holds it, else "Orientation", mapped to the two orientations.
const char* orientationOf(const Job& job, const char* name) {
    const PropertyValue* own = find(job, name);
    return orientationName(own ? *own : value(job, "Orientation"));
}

// The finishing rule: a punched or stapled job without `name` of its own takes the orientation
// of the page being written. Before the first page (or without a controller) the job's holds.
const char* finishingOrientationOf(const Job& job, const SmartPtr<Controller>& controller, const char* name) {
    if (const PropertyValue* own = find(job, name))
        return orientationName(*own);
    const bool finished = !is(job, "HolePunch", kNone) || !is(job, "Staple", kNone);
    SmartPtr<Dom::FixedPage> page = finished && controller ? controller->getPage() : nullptr;
    // The page is read as a scope, so one without an "Orientation" of its own can inherit it from
    // the scopes above.
    return orientationName(page ? value(Job(page.get()), "Orientation") : value(job, "Orientation"));
}

} // namespace

std::string PJLWriter::getOrientation(const Job& job) {
    return orientationOf(job, "JobOrientation");
}

std::string PJLWriter::getSheetOrientation(const Job& job) {
    return orientationOf(job, "SheetOrientation");
}

std::string PJLWriter::getOrientationForFinishing(const Job& job, const SmartPtr<Controller>& controller) {
    return finishingOrientationOf(job, controller, "JobOrientation");
}

std::string PJLWriter::getSheetOrientationForFinishing(const Job& job,
                                                       const SmartPtr<Controller>& controller) {
    return finishingOrientationOf(job, controller, "SheetOrientation");
}

std::string PJLWriter::getXYResolution(const Job& job) {
    if (is(job, "Resolution", "_1200dpi"))
        return "1200x1200";
    if (is(job, "Resolution", "_600x1200dpi"))
        return "600x1200";
    return "600x600";
}

std::string PJLWriter::getResolution(const Job& job) {
    // One number has to stand for both axes, so the larger is used: "_600x1200dpi" gives "1200"
    // here and "600x1200" in getXYResolution.
    return is(job, "Resolution", "_1200dpi") || is(job, "Resolution", "_600x1200dpi") ? "1200" : "600";
}

std::string PJLWriter::getMediaType(const Job& job) {
    return text(job, "PaperType");
}

std::string PJLWriter::getRenderMode(const Job& job) {
    return text(job, "ColorRenderMode");
}

std::string PJLWriter::getHolePunch(const Job& job) {
    return text(job, "HolePunch");
}

std::string PJLWriter::getDocumentType(const Job& job) {
    // The has() test is needed because an unset setting would read as "0" and not as "General".
    return has(job, "ImageQualityType") ? text(job, "ImageQualityType") : "General";
}

std::string PJLWriter::getScreenType(const Job& job) {
    return textOr(job, "Halftone", "Auto");
}

std::string PJLWriter::getOutputBin(const Job& job) {
    const std::string bin = text(job, "Destination");
    return bin == "Inner" ? "UpperExit" : bin;
}

std::string PJLWriter::getDuplex(const Job& job) {
    // A missing duplex unit overrides the chosen sides. checkInsertPage relies on this "None" to
    // recognise one-sided jobs.
    if (is(job, "AutoDuplexingUnit", "False"))
        return kNone;
    return text(job, "_2SidePrinting");
}

std::string PJLWriter::getRotate180ForA3LD(const Job& job) {
    return has(job, "Rotate180ForA3LD") ? text(job, "Rotate180ForA3LD") : kNone;
}

std::string PJLWriter::getTonerSave(const Job& job) {
    return enabledIf(truth(job, "TonerSave"));
}

std::string PJLWriter::getWhitePaper(const Job& job) {
    return enabledIf(truth(job, "NoPrintBlankPages"));
}

std::string PJLWriter::getSmoothing(const Job& job) {
    // A set value counts as on only when it is the text "True". Unset means on except for
    // "Ferrow"; that model's class does take the line, so it is written there as "Disabled".
    if (has(job, "Smoothing"))
        return enabledIf(is(job, "Smoothing", "True"));
    return enabledIf(!is(job, "ModelSelection", "Ferrow"));
}

std::string PJLWriter::getRedSeal(const Job& job) {
    // A red seal asked for on a model that lacks it is turned into "False"; otherwise the setting
    // passes through unchanged.
    if (is(job, "RedSealModeSupport", "False") && is(job, "RedSealMode", "True"))
        return "False";
    return text(job, "RedSealMode");
}

std::string PJLWriter::getScheduleTime(const Job& job) {
    return text(job, "SchedulePrintDate") + " " + text(job, "SchedulePrintTime");
}

std::string PJLWriter::getStapling(const Job& job) {
    // A finisher named here rules out stapling whatever "Staple" says. An unset finisher does not,
    // and the table decides.
    const PropertyValue& finisher = value(job, "FinisherModel");
    if (isText(finisher, "None") || isText(finisher, "Offset Stacker") || isText(finisher, "Job Separator"))
        return kNone;
    struct Row {
        const char* staple;
        const char* keyword;
    };
    static constexpr Row kStaples[] = {
        {"UL", "TopLeft"}, {"UR", "TopRight"},     {"ML", "DualLeft"},
        {"CT", "DualTop"}, {"CD", "SaddleStitch"}, {"Saddle", "SaddleStitch"},
    };
    const PropertyValue& staple = value(job, "Staple");
    // "UL" gives "TopLeft", and both "CD" and "Saddle" give "SaddleStitch"; a value of no row
    // gives "None".
    for (const Row& row : kStaples)
        if (isText(staple, row.staple))
            return row.keyword;
    return kNone;
}

std::string PJLWriter::getThinLineLimit(const Job& job) {
    const PropertyValue& model = value(job, "ModelNumber");
    const bool ecoModel =
        std::any_of(kEcoModels.begin(), kEcoModels.end(), [&](const char* m) { return isText(model, m); });
    // For the listed models, the text "False" in this setting forces "Enabled", even when
    // "DistinguishThinLines" is off.
    if (ecoModel && is(job, "DistinguishThinLinesSetForEcoIstrel", "False"))
        return kEnabled;
    return enabledIf(truth(job, "DistinguishThinLines"));
}

std::string PJLWriter::getPageCopies(const Job& job, const Writer& writer) {
    // The first source that qualifies wins. With "ChkNumberOfCopies" off, a count of 3 in the
    // writer's job gives "3". With it on, a clicked template holding 5 gives "5". Failing those, a
    // count of 2 in the job gives "2". Zero and negative counts are passed over at each step, so
    // the result falls back to "1".
    const Job writerJob = writer ? Job(writer->getJob().get()) : Job();
    if (const PropertyValue* copies = find(writerJob, "NumberOfCopies");
        copies && static_cast<int>(*copies) >= 1 && !truth(job, "ChkNumberOfCopies"))
        return static_cast<std::string>(*copies);
    if (const PropertyValue* copies = find(job, "templateNumberOfCopies");
        copies && static_cast<int>(*copies) > 0 && is(job, "templateProfileClicked", "True") &&
        truth(job, "ChkNumberOfCopies"))
        return static_cast<std::string>(*copies);
    if (const PropertyValue* copies = find(job, "NumberOfCopies"); copies && static_cast<int>(*copies) > 0)
        return static_cast<std::string>(*copies);
    return "1";
}

// "Sort" for a single copy, else the job's "CopyHandling" ("Sort" by default).
std::string PJLWriter::collateForCopies(const Job& job, const std::string& copies) {
    // This compares text, not a number: only exactly "1" counts as a single copy.
    if (copies == "1")
        return "Sort";
    return textOr(job, "CopyHandling", "Sort");
}

const char* PJLWriter::alternationFor(const std::string& collate) {
    return collate == "RotatedSort" ? "Alternate" : kNone;
}

std::string PJLWriter::getCollateForWriter(const Job& job, const Writer& writer) {
    // The copies are worked out afresh on each call. writePaperAndImageOptions calls the parts
    // itself so that it can reuse one collate result.
    return collateForCopies(job, getPageCopies(job, writer));
}

std::string PJLWriter::getAlternateForWriter(const Job& job, const Writer& writer) {
    return alternationFor(getCollateForWriter(job, writer));
}

std::string PJLWriter::getUserName() {
    WCHAR buffer[kUserNameUnits] = {};
    DWORD length = kUserNameUnits;
    // A null device name asks for the current user of the process. Any failure, a name too long
    // for the buffer included, gives an empty text.
    if (WNetGetUserW(nullptr, buffer, &length) != NO_ERROR)
        return std::string();
    // The name ends at the first null character, or at the end of the buffer if there is none, so
    // the returned length is not needed.
    const std::wstring name(buffer, std::find(buffer, buffer + kUserNameUnits, L'\0'));
    return narrow(name);
}

// Calls still compile but throw at run time; getCollateForWriter gives the value, using the writer
// for the copies.
void PJLWriter::getCollate(const Job&) {
    throw Exception("PJLWriter", "Using Deprecated Method PJLWriter::getCollate");
}

// This throws in the same way; getAlternateForWriter is the working call.
void PJLWriter::getAlternate(const Job&) {
    throw Exception("PJLWriter", "Using Deprecated Method PJLWriter::getAlternate");
}

// Keeps track of sheet sides across calls on a two-sided job. Starting from false and without
// forcing, the first call sets the toggle and the second clears it, both returning false. With
// forcing, a call that finds the toggle false returns true and leaves it false, so the next one
// does the same.
bool PJLWriter::checkInsertPage(SmartPtr<Dom::ScopeNode> job, bool* toggle) {
    bool unkept = false;
    // Without a toggle a local stands in, so nothing carries over and each call starts from false.
    bool& frontSide = toggle ? *toggle : unkept;
    // One-sided jobs leave here before the toggle is touched.
    if (getDuplex(job) == kNone)
        return false;
    if (frontSide) {
        frontSide = false;
        return false;
    }
    if (is(job, "ForceFrontSide", "ForceFrontSide_ForceFrontSide"))
        return true;
    frontSide = true;
    return false;
}

} // namespace Qvist
