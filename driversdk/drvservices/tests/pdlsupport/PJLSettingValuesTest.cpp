#include "pdlsupport/PJLWriter.h"

#include "core/Exception.h"
#include "pdlsupport/EcoModels.h"
#include "tests/support/HookWriter.h"
#include "tests/support/OpenPJLWriter.h"
#include "tests/support/PJLLines.h"
#include "tests/support/RecordingStream.h"
#include "tests/support/ScopeChain.h"
#include "qvplatform/Identity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::HookWriter;
using DrvTesting::OpenPJLWriter;
using DrvTesting::ScopeChain;
using Job = SmartPtr<Dom::ScopeNode>;

enum Scope { kJob, kDocument, kPage };

struct Setting {
    Scope scope;
    const char* name;
    PropertyValue value;
};

void apply(ScopeChain& chain, const std::vector<Setting>& settings) {
    for (const Setting& s : settings) {
        Dom::ScopeNode* node = s.scope == kJob        ? static_cast<Dom::ScopeNode*>(chain.job.get())
                               : s.scope == kDocument ? static_cast<Dom::ScopeNode*>(chain.document.get())
                                                      : static_cast<Dom::ScopeNode*>(chain.page.get());
        node->setProperty(s.name, s.value, false);
    }
}

using Getter = std::string (*)(const Job&);

struct GetterCase {
    const char* what;
    Getter getter;
    std::vector<Setting> settings;
    std::string expected;
};

// Each getter asked on the page of a job -> document -> page chain, so a setting of any scope
// reaches it.
TEST(PJLSettingValuesTest, SimpleGettersMapTheJobsSettings) {
    const std::string eco = kEcoModels.front();
    const std::vector<GetterCase> cases = {
        {"reverse landscape is landscape",
         &OpenPJLWriter::getOrientation,
         {{kJob, "Orientation", "ReverseLandscape"}},
         "Landscape"},
        {"reverse portrait is portrait",
         &OpenPJLWriter::getOrientation,
         {{kPage, "Orientation", "ReversePortrait"}},
         "Portrait"},
        {"no orientation reads as 0", &OpenPJLWriter::getOrientation, {}, "Portrait"},
        {"JobOrientation wins",
         &OpenPJLWriter::getOrientation,
         {{kJob, "Orientation", "Landscape"}, {kDocument, "JobOrientation", "Portrait"}},
         "Portrait"},
        {"SheetOrientation wins",
         &OpenPJLWriter::getSheetOrientation,
         {{kPage, "Orientation", "Portrait"}, {kJob, "SheetOrientation", "ReverseLandscape"}},
         "Landscape"},
        {"sheet orientation falls back",
         &OpenPJLWriter::getSheetOrientation,
         {{kDocument, "Orientation", "Landscape"}},
         "Landscape"},

        {"600 dpi", &OpenPJLWriter::getXYResolution, {{kJob, "Resolution", "_600dpi"}}, "600x600"},
        {"1200 dpi", &OpenPJLWriter::getXYResolution, {{kJob, "Resolution", "_1200dpi"}}, "1200x1200"},
        {"600 by 1200", &OpenPJLWriter::getXYResolution, {{kJob, "Resolution", "_600x1200dpi"}}, "600x1200"},
        {"another resolution",
         &OpenPJLWriter::getXYResolution,
         {{kJob, "Resolution", "_2400dpi"}},
         "600x600"},
        {"600 dpi, one number", &OpenPJLWriter::getResolution, {{kJob, "Resolution", "_600dpi"}}, "600"},
        {"1200 dpi, one number", &OpenPJLWriter::getResolution, {{kJob, "Resolution", "_1200dpi"}}, "1200"},
        {"600 by 1200 is 1200",
         &OpenPJLWriter::getResolution,
         {{kJob, "Resolution", "_600x1200dpi"}},
         "1200"},
        {"no resolution", &OpenPJLWriter::getResolution, {}, "600"},

        {"media type as it is", &OpenPJLWriter::getMediaType, {{kPage, "PaperType", "Thick1"}}, "Thick1"},
        {"no media type", &OpenPJLWriter::getMediaType, {}, "0"},
        {"render mode", &OpenPJLWriter::getRenderMode, {{kJob, "ColorRenderMode", "FullColor"}}, "FullColor"},
        {"hole punch", &OpenPJLWriter::getHolePunch, {{kJob, "HolePunch", "_2Holes"}}, "_2Holes"},
        {"a number as text", &OpenPJLWriter::getHolePunch, {{kJob, "HolePunch", 3}}, "3"},
        {"document type",
         &OpenPJLWriter::getDocumentType,
         {{kJob, "ImageQualityType", "Advanced"}},
         "Advanced"},
        {"no document type", &OpenPJLWriter::getDocumentType, {}, "General"},
        {"screen type", &OpenPJLWriter::getScreenType, {{kJob, "Halftone", "Detail"}}, "Detail"},
        {"no screen type", &OpenPJLWriter::getScreenType, {}, "Auto"},

        {"Inner is the upper exit",
         &OpenPJLWriter::getOutputBin,
         {{kJob, "Destination", "Inner"}},
         "UpperExit"},
        {"another bin", &OpenPJLWriter::getOutputBin, {{kJob, "Destination", "Tray2"}}, "Tray2"},
        {"no bin", &OpenPJLWriter::getOutputBin, {}, "0"},

        {"no duplex unit",
         &OpenPJLWriter::getDuplex,
         {{kJob, "AutoDuplexingUnit", "False"}, {kJob, "_2SidePrinting", "LongEdge"}},
         "None"},
        {"duplex without the unit setting",
         &OpenPJLWriter::getDuplex,
         {{kDocument, "_2SidePrinting", "ShortEdge"}},
         "ShortEdge"},
        {"duplex with the unit",
         &OpenPJLWriter::getDuplex,
         {{kJob, "AutoDuplexingUnit", "True"}, {kJob, "_2SidePrinting", "LongEdge"}},
         "LongEdge"},

        {"A3 rotation", &OpenPJLWriter::getRotate180ForA3LD, {{kJob, "Rotate180ForA3LD", "On"}}, "On"},
        {"no A3 rotation", &OpenPJLWriter::getRotate180ForA3LD, {}, "None"},

        {"toner save", &OpenPJLWriter::getTonerSave, {{kJob, "TonerSave", true}}, "Enabled"},
        {"toner save as text", &OpenPJLWriter::getTonerSave, {{kJob, "TonerSave", "True"}}, "Enabled"},
        {"no toner save", &OpenPJLWriter::getTonerSave, {}, "Disabled"},
        {"white paper", &OpenPJLWriter::getWhitePaper, {{kJob, "NoPrintBlankPages", true}}, "Enabled"},
        {"no white paper", &OpenPJLWriter::getWhitePaper, {{kJob, "NoPrintBlankPages", false}}, "Disabled"},

        {"smoothing on", &OpenPJLWriter::getSmoothing, {{kJob, "Smoothing", "True"}}, "Enabled"},
        {"smoothing off",
         &OpenPJLWriter::getSmoothing,
         {{kJob, "Smoothing", "False"}, {kJob, "ModelSelection", "Hollet"}},
         "Disabled"},
        {"a true that is no text", &OpenPJLWriter::getSmoothing, {{kJob, "Smoothing", true}}, "Disabled"},
        {"Ferrow smooths nothing by default",
         &OpenPJLWriter::getSmoothing,
         {{kJob, "ModelSelection", "Ferrow"}},
         "Disabled"},
        {"other models smooth",
         &OpenPJLWriter::getSmoothing,
         {{kJob, "ModelSelection", "Hollet"}},
         "Enabled"},

        {"red seal unsupported but on",
         &OpenPJLWriter::getRedSeal,
         {{kJob, "RedSealModeSupport", "False"}, {kJob, "RedSealMode", "True"}},
         "False"},
        {"red seal unsupported and off",
         &OpenPJLWriter::getRedSeal,
         {{kJob, "RedSealModeSupport", "False"}, {kJob, "RedSealMode", "False"}},
         "False"},
        {"red seal supported",
         &OpenPJLWriter::getRedSeal,
         {{kJob, "RedSealModeSupport", "True"}, {kJob, "RedSealMode", "True"}},
         "True"},
        {"no red seal", &OpenPJLWriter::getRedSeal, {}, "0"},

        {"schedule",
         &OpenPJLWriter::getScheduleTime,
         {{kJob, "SchedulePrintDate", "2026/12/31"}, {kJob, "SchedulePrintTime", "23:30"}},
         "2026/12/31 23:30"},
        {"empty schedule", &OpenPJLWriter::getScheduleTime, {}, "0 0"},

        {"offset stacker staples nothing",
         &OpenPJLWriter::getStapling,
         {{kJob, "FinisherModel", "Offset Stacker"}, {kJob, "Staple", "UL"}},
         "None"},
        {"job separator",
         &OpenPJLWriter::getStapling,
         {{kJob, "FinisherModel", "Job Separator"}, {kJob, "Staple", "UL"}},
         "None"},
        {"no finisher",
         &OpenPJLWriter::getStapling,
         {{kJob, "FinisherModel", "None"}, {kJob, "Staple", "CT"}},
         "None"},
        {"upper left",
         &OpenPJLWriter::getStapling,
         {{kJob, "FinisherModel", "Finisher"}, {kJob, "Staple", "UL"}},
         "TopLeft"},
        {"upper right",
         &OpenPJLWriter::getStapling,
         {{kJob, "FinisherModel", "Finisher"}, {kJob, "Staple", "UR"}},
         "TopRight"},
        {"two left",
         &OpenPJLWriter::getStapling,
         {{kJob, "FinisherModel", "Finisher"}, {kJob, "Staple", "ML"}},
         "DualLeft"},
        {"two top",
         &OpenPJLWriter::getStapling,
         {{kJob, "FinisherModel", "Finisher"}, {kJob, "Staple", "CT"}},
         "DualTop"},
        {"centre",
         &OpenPJLWriter::getStapling,
         {{kJob, "FinisherModel", "Finisher"}, {kJob, "Staple", "CD"}},
         "SaddleStitch"},
        {"saddle",
         &OpenPJLWriter::getStapling,
         {{kJob, "FinisherModel", "Saddle Finisher"}, {kJob, "Staple", "Saddle"}},
         "SaddleStitch"},
        {"an unknown staple",
         &OpenPJLWriter::getStapling,
         {{kJob, "FinisherModel", "Finisher"}, {kJob, "Staple", "ul"}},
         "None"},
        {"no finisher setting staples", &OpenPJLWriter::getStapling, {{kPage, "Staple", "UR"}}, "TopRight"},

        {"eco model with the eco switch off",
         &OpenPJLWriter::getThinLineLimit,
         {{kJob, "ModelNumber", eco.c_str()}, {kJob, "DistinguishThinLinesSetForEcoIstrel", "False"}},
         "Enabled"},
        {"eco model without the eco switch",
         &OpenPJLWriter::getThinLineLimit,
         {{kJob, "ModelNumber", eco.c_str()}},
         "Disabled"},
        {"eco switch on another model",
         &OpenPJLWriter::getThinLineLimit,
         {{kJob, "ModelNumber", "QV-2515"}, {kJob, "DistinguishThinLinesSetForEcoIstrel", "False"}},
         "Disabled"},
        {"thin lines asked for",
         &OpenPJLWriter::getThinLineLimit,
         {{kJob, "ModelNumber", eco.c_str()}, {kJob, "DistinguishThinLines", true}},
         "Enabled"},
    };
    for (const GetterCase& c : cases) {
        ScopeChain chain;
        apply(chain, c.settings);
        EXPECT_EQ(c.getter(Job(chain.page.get())), c.expected) << c.what;
    }
    EXPECT_EQ(OpenPJLWriter::getOrientationInt(), -1);
}

struct FinishingCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> jobSettings;
    // Orientation and sheet orientation before the first page, then while the page is written.
    std::vector<std::string> seen;
};

// The job's "Orientation" is "Portrait" and the page being written is "Landscape".
TEST(PJLSettingValuesTest, FinishingOrientationFollowsThePageBeingWritten) {
    const std::vector<FinishingCase> cases = {
        {"punched: the page's",
         {{"HolePunch", "_2Holes"}, {"Staple", "None"}},
         {"Portrait/Portrait", "Landscape/Landscape"}},
        {"stapled: the page's",
         {{"HolePunch", "None"}, {"Staple", "UL"}},
         {"Portrait/Portrait", "Landscape/Landscape"}},
        {"no punch setting is not None", {{"Staple", "None"}}, {"Portrait/Portrait", "Landscape/Landscape"}},
        {"neither: the job's",
         {{"HolePunch", "None"}, {"Staple", "None"}},
         {"Portrait/Portrait", "Portrait/Portrait"}},
        {"the job's own orientations win",
         {{"HolePunch", "_2Holes"}, {"JobOrientation", "ReversePortrait"}, {"SheetOrientation", "Landscape"}},
         {"Portrait/Landscape", "Portrait/Landscape"}},
    };
    for (const FinishingCase& c : cases) {
        SmartPtr<Controller> controller(new Controller);
        SmartPtr<Dom::JobNode> job = DrvTesting::makeNode<Dom::JobNode>("Job");
        job->setProperty("Orientation", "Portrait", false);
        DrvTesting::setAll(*job, c.jobSettings);
        SmartPtr<Dom::FixedPage> page = DrvTesting::makeNode<Dom::FixedPage>("FixedPage");
        page->setProperty("Orientation", "Landscape", false);

        std::vector<std::string> seen;
        SmartPtr<HookWriter> writer(new HookWriter(controller));
        auto ask = [&](HookWriter& w) {
            SmartPtr<Controller> c = w.getController();
            Job header(c->getDocument()->getScopeParent());
            seen.push_back(OpenPJLWriter::getOrientationForFinishing(header, c) + "/" +
                           OpenPJLWriter::getSheetOrientationForFinishing(header, c));
        };
        writer->onStartJob = ask;
        writer->onStartPage = ask;
        DrvTesting::runJob(controller, job, writer, {page});
        EXPECT_EQ(seen, c.seen) << c.what;
    }
    // Without a controller the job's orientation serves as well.
    ScopeChain chain;
    chain.job->setProperty("Staple", "UL", false);
    chain.job->setProperty("Orientation", "Landscape", false);
    EXPECT_EQ(OpenPJLWriter::getOrientationForFinishing(Job(chain.job.get()), nullptr), "Landscape");
}

struct CopiesCase {
    const char* what;
    std::vector<std::pair<const char*, PropertyValue>> writerJob;
    std::vector<std::pair<const char*, PropertyValue>> job;
    std::string copies;
    std::string collate;
    std::string alternate;
};

TEST(PJLSettingValuesTest, CopiesCollateAndAlternationComeFromTheWriterAndTheJob) {
    const std::vector<CopiesCase> cases = {
        {"the writer's copies", {{"NumberOfCopies", 3}}, {{"ChkNumberOfCopies", false}}, "3", "Sort", "None"},
        {"the writer's copies, rotated",
         {{"NumberOfCopies", 3}},
         {{"CopyHandling", "RotatedSort"}},
         "3",
         "RotatedSort",
         "Alternate"},
        {"the writer's zero copies do not count",
         {{"NumberOfCopies", 0}},
         {{"NumberOfCopies", 2}},
         "2",
         "Sort",
         "None"},
        {"the template's copies",
         {},
         {{"ChkNumberOfCopies", true},
          {"templateNumberOfCopies", 4},
          {"templateProfileClicked", "True"},
          {"NumberOfCopies", 2},
          {"CopyHandling", "Group"}},
         "4",
         "Group",
         "None"},
        {"template copies need the click as text",
         {},
         {{"ChkNumberOfCopies", true}, {"templateNumberOfCopies", 4}, {"templateProfileClicked", true}},
         "1",
         "Sort",
         "None"},
        {"checked without template copies: the job's own",
         {{"NumberOfCopies", 3}},
         {{"ChkNumberOfCopies", true}, {"NumberOfCopies", 5}},
         "5",
         "Sort",
         "None"},
        {"one copy always sorts",
         {},
         {{"NumberOfCopies", 1}, {"CopyHandling", "RotatedSort"}},
         "1",
         "Sort",
         "None"},
        {"nothing usable", {}, {{"NumberOfCopies", -2}}, "1", "Sort", "None"},
    };
    for (const CopiesCase& c : cases) {
        ScopeChain chain;
        SmartPtr<HookWriter> writer(new HookWriter(nullptr));
        DrvTesting::setAll(*writer->getJob(), c.writerJob);
        DrvTesting::setAll(*chain.job, c.job);
        const Job job(chain.page.get());
        const SmartPtr<SubfilterCore> w(writer.get());
        EXPECT_EQ(OpenPJLWriter::getPageCopies(job, w), c.copies) << c.what;
        EXPECT_EQ(OpenPJLWriter::getCollateForWriter(job, w), c.collate) << c.what;
        EXPECT_EQ(OpenPJLWriter::getAlternateForWriter(job, w), c.alternate) << c.what;
    }
}

TEST(PJLSettingValuesTest, TheRetiredCollateAndAlternateThrow) {
    ScopeChain chain;
    auto message = [&](void (*retired)(const Job&)) {
        try {
            retired(Job(chain.job.get()));
        } catch (const Exception& e) {
            return e.msg();
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(message(&OpenPJLWriter::getCollate), "Using Deprecated Method PJLWriter::getCollate");
    EXPECT_EQ(message(&OpenPJLWriter::getAlternate), "Using Deprecated Method PJLWriter::getAlternate");
}

// Ten pages with one bool kept for the job; "i" is the answer, "t" the bool after the call.
TEST(PJLSettingValuesTest, CheckInsertPageAlternatesOnlyOnTwoSidedJobs) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> settings;
        bool start;
        std::string answers;
    };
    const std::vector<Case> cases = {
        {"one-sided",
         {{"AutoDuplexingUnit", "False"}, {"_2SidePrinting", "LongEdge"}},
         false,
         "-f-f-f-f-f-f-f-f-f-f"},
        {"one-sided keeps the bool", {{"_2SidePrinting", "None"}}, true, "-t-t-t-t-t-t-t-t-t-t"},
        {"two-sided", {{"_2SidePrinting", "LongEdge"}}, false, "-t-f-t-f-t-f-t-f-t-f"},
        {"two-sided, every page on a front side",
         {{"_2SidePrinting", "LongEdge"}, {"ForceFrontSide", "ForceFrontSide_ForceFrontSide"}},
         false,
         "ifififififififififif"},
    };
    for (const Case& c : cases) {
        const Job job = DrvTesting::pageWith(c.settings);
        SmartPtr<PJLWriter> writer(new PJLWriter);
        bool toggle = c.start;
        std::string answers;
        for (int page = 0; page < 10; ++page) {
            answers += writer->checkInsertPage(job, &toggle) ? 'i' : '-';
            answers += toggle ? 't' : 'f';
        }
        EXPECT_EQ(answers, c.answers) << c.what;
    }
}

TEST(PJLSettingValuesTest, TheUserNameIsTheNetworkProvidersInUtf8) {
    QvPlatform::Identity::setUserName(L"J\u00F6rg.\U0001F600");
    EXPECT_EQ(OpenPJLWriter::getUserName(), "J\xC3\xB6rg.\xF0\x9F\x98\x80");
    QvPlatform::Identity::setUserName(std::wstring(300, L'a')); // longer than the buffer
    EXPECT_EQ(OpenPJLWriter::getUserName(), "");
    QvPlatform::Identity::setUserName(L"jdoe");
    QvPlatform::Identity::failUserName(2250); // not connected
    EXPECT_EQ(OpenPJLWriter::getUserName(), "");
}

// Settings that hold a line feed and a PJL command still give one line when written.
TEST(PJLSettingValuesTest, AScheduleHoldingACommandWritesOneLine) {
    SmartPtr<OpenPJLWriter> writer(new OpenPJLWriter);
    DrvTesting::loadTemplates(*writer,
                              {"<JobControl><E name=\"Schedule\"><Default>SET SCHEDULE=</Default></E>"
                               "</JobControl>"});
    ScopeChain chain;
    chain.job->setProperty("SchedulePrintDate", "2026/12/31\n@PJL SET COPIES=999", false);
    chain.job->setProperty("SchedulePrintTime", "\x1B%-12345X", false);
    SmartPtr<DrvTesting::RecordingStream> out(new DrvTesting::RecordingStream);
    writer->writeLine(out,
                      writer->findInXML("Schedule", OpenPJLWriter::getScheduleTime(Job(chain.job.get()))));
    EXPECT_EQ(out->bytes, "@PJL SET SCHEDULE=2026/12/31@PJL SET COPIES=999 %-12345X\n");
}

} // namespace
