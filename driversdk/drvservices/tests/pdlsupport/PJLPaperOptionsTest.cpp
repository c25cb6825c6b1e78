#include "pdlsupport/PJLWriter.h"

#include "tests/support/HookWriter.h"
#include "tests/support/OpenPJLWriter.h"
#include "tests/support/PJLLines.h"
#include "tests/support/PJLEntriesTest.h"
#include "tests/support/RecordingStream.h"
#include "tests/support/ScopeChain.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::OpenJob;
using DrvTesting::OpenPJLWriter;
using DrvTesting::RecordingStream;
using Job = SmartPtr<Dom::ScopeNode>;
using Settings = std::vector<std::pair<const char*, PropertyValue>>;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class PJLPaperOptionsTest : public DrvTesting::PJLEntriesTest {
protected:
    // The block for a job with these settings, written with the job open on a controller and no
    // page being written.
    std::string block(const Settings& settings, int drvType) {
        OpenJob open;
        DrvTesting::setAll(*open.job, settings);
        return blockOf(open, drvType);
    }
    std::string blockOf(OpenJob& open, int drvType) {
        writer->setDrvType(drvType);
        SmartPtr<RecordingStream> out(new RecordingStream);
        OpenPJLWriter::JobOptions options{
            out, open.controller, SmartPtr<SubfilterCore>(open.writer.get()),
            OpenPJLWriter::Job(open.controller->getDocument()->getScopeParent())};
        writer->writePaperAndImageOptions(options);
        return out->bytes;
    }
};

// Settings that every model-dependent step reads.
const Settings kModelSettings = {
    {"Color", "FullColor"},
    {"ColorRenderMode", "FullColor"},
    {"Halftone", "Auto"},
    {"PureBlack", "Text"},
    {"PureGray", "False"},
    {"Resolution", "_1200dpi"},
    {"PrinterDarknessOn", "True"},
    {"PrinterDarkness", "3"},
    {"Orientation", "Landscape"},
    {"PaperType", "Plain"},
    {"NumberOfCopies", 2},
    {"Staple", "UL"},
    {"FinisherModel", "Finisher"},
    {"HolePunch", "None"},
    {"_2SidePrinting", "LongEdge"},
    {"Destination", "Tray2"},
    {"TonerSave", true},
    {"orvelle.driver.tech", "PSCRIPT"},
    {"PostscriptOverPrint", true},
    {"BlackText", 2},
};

struct ModelRow {
    const char* file;
    Settings settings;
};

// One golden file per row of the model classes, each with the block for PCL XL, PostScript, PDF.
TEST_F(PJLPaperOptionsTest, TheModelClassesChooseTheirLines) {
    const std::vector<ModelRow> rows = {
        {"no_model", {}},
        {"universal", {{"ModelSelection", "Universal"}}},
        {"galwyn_model_flag", {{"GalwynModel", "True"}}},
        {"ex_vq", {{"ModelSelection", "EX-VQ"}}},
        {"ex_tolv", {{"ModelSelection", "EX-TOLV"}}},
        {"ex_istrel", {{"ModelSelection", "EX-ISTREL"}}},
        {"hollet", {{"ModelSelection", "Hollet"}}},
        {"ex_kelvarn", {{"ModelSelection", "EX-KELVARN"}}},
        {"mervale", {{"ModelSelection", "Mervale"}}},
        {"dunmere", {{"ModelSelection", "Dunmere"}}},
        {"ferrow", {{"ModelSelection", "Ferrow"}}},
        {"lomaris", {{"ModelSelection", "Lomaris"}}},
        {"corlis", {{"ModelSelection", "Corlis"}}},
        {"brevan", {{"ModelSelection", "Brevan"}}},
        {"galwyn", {{"ModelSelection", "Galwyn"}}},
        {"lower_case_model", {{"ModelSelection", "brevan"}}},
    };
    for (const ModelRow& row : rows) {
        Settings settings = kModelSettings;
        settings.insert(settings.end(), row.settings.begin(), row.settings.end());
        std::string all;
        for (int drvType : {1, 2, 4})
            all += "# drvType " + std::to_string(drvType) + "\n" + block(settings, drvType);
        EXPECT_GOLDEN("driversdk/drvservices/tests/pdlsupport/golden/pjl_paper_options/" +
                          std::string(row.file) + ".txt",
                      all);
    }
}

struct BlockCase {
    const char* what;
    Settings settings;
    int drvType;
    std::vector<std::string> present; // in this order
    std::vector<std::string> absent;
};

TEST_F(PJLPaperOptionsTest, ModelAndDriverEdgeCases) {
    const std::vector<BlockCase> cases = {
        {"Brevan on PCL XL: detail screens",
         {{"ModelSelection", "Brevan"}},
         1,
         {"SET SCREEN=DETAIL\n"},
         {"SCREEN=AUTO"}},
        {"Brevan on PostScript: auto screens",
         {{"ModelSelection", "Brevan"}},
         2,
         {"SET SCREEN=AUTO\n"},
         {"DETAIL"}},
        {"an explicit screen stays",
         {{"ModelSelection", "Brevan"}, {"Halftone", "Detail"}},
         2,
         {"SET SCREEN=DETAIL\n"},
         {}},
        {"Corlis: the CVX lines",
         {{"ModelSelection", "Corlis"}},
         1,
         {"SET PUREBLACKCVX=0\n@PJL SET PUREGRAYCVX=0\n"},
         {"SET PUREBLACK=", "SET PUREGRAY="}},
        {"no model: the plain lines",
         {},
         1,
         {"SET PUREBLACK=1\n@PJL SET PUREGRAY=1\n"},
         {"CVX", "RESOLUTION", "SMOOTHING"}},
        {"Galwyn flag: the resolution only",
         {{"GalwynModel", "True"}, {"Resolution", "_600x1200dpi"}},
         4,
         {"SET RESOLUTION=600x1200\n"},
         {"SMOOTHING"}},
        {"ZAD in colour",
         {{"ModelNumber", "ZAD"}, {"ColorRenderMode", "FullColor"}},
         1,
         {"SET RENDERMODE=COLOR\n", "SET ZADRENDERMODE=COLOR\n@PJL SET ZADCOLORMODEL=COLOR\n"},
         {}},
        {"ZAD in black and white",
         {{"ModelNumber", "ZAD"}, {"ColorRenderMode", "Black-White"}},
         1,
         {"SET ZADRENDERMODE=GRAYSCALE\n@PJL SET ZADCOLORMODEL=GRAYSCALE\n"},
         {}},
        {"ZAD with auto colour",
         {{"ModelNumber", "ZAD"}, {"ColorRenderMode", "Auto"}},
         1,
         {"SET RENDERMODE=AUTO\n"},
         {"ZAD"}},
        {"ZAD on PostScript", {{"ModelNumber", "ZAD"}, {"ColorRenderMode", "FullColor"}}, 2, {}, {"ZAD"}},
        {"Ferrow darkness",
         {{"ModelSelection", "Ferrow"}, {"PrinterDarknessOn", "True"}, {"PrinterDarkness", "4"}},
         1,
         {"SET SMOOTHING=OFF\n@PJL SET DARKNESS=4\n"},
         {}},
        {"Ferrow darkness off",
         {{"ModelSelection", "Ferrow"}, {"PrinterDarknessOn", true}, {"PrinterDarkness", "4"}},
         1,
         {},
         {"DARKNESS"}},
        {"darkness for Ferrow only",
         {{"ModelSelection", "Hollet"}, {"PrinterDarknessOn", "True"}},
         1,
         {},
         {"DARKNESS"}},
        {"a darkness holding a command",
         {{"ModelSelection", "Ferrow"},
          {"PrinterDarknessOn", "True"},
          {"PrinterDarkness", "4\n@PJL SET COPIES=9"}},
         1,
         {"@PJL SET DARKNESS=4@PJL SET COPIES=9\n"},
         {}},
        {"A3 rotation of the controller's job",
         {{"orvelle.A3LDRotate180.rotation", true}, {"Rotate180ForA3LD", "On"}},
         1,
         {"SET A3ROTATION=ON\n@PJL SET SHEETORIENTATION=PORTRAIT\n"},
         {}},
        {"no A3 rotation", {{"Rotate180ForA3LD", "On"}}, 1, {}, {"A3ROTATION"}},
        {"the media type of the job before the first page",
         {{"PaperType", "Thick1"}},
         1,
         {"SET MEDIATYPE=THICK1\n"},
         {}},
        {"the driver technology of the writer's job",
         {{"orvelle.driver.tech", "PSCRIPT"}, {"PostscriptOverPrint", true}},
         2,
         {"SET PSOVERPRINT=ON\n"},
         {}},
        {"a one-sided job",
         {{"AutoDuplexingUnit", "False"}, {"_2SidePrinting", "LongEdge"}},
         1,
         {"SET DUPLEX=OFF\n"},
         {"BINDING"}},
    };
    for (const BlockCase& c : cases) {
        const std::string lines = block(c.settings, c.drvType);
        size_t from = 0;
        for (const std::string& part : c.present) {
            const size_t at = lines.find(part, from);
            EXPECT_NE(at, std::string::npos) << c.what << ": " << part << "\n" << lines;
            from = at == std::string::npos ? from : at + part.size();
        }
        for (const std::string& part : c.absent)
            EXPECT_FALSE(contains(lines, part)) << c.what << ": " << part << "\n" << lines;
    }
}

// The block written while the controller writes a page, before the first page, and for a page
// that has no paper type of its own.
TEST_F(PJLPaperOptionsTest, TheMediaTypeComesFromThePageBeingWritten) {
    SmartPtr<Controller> controller(new Controller);
    SmartPtr<Dom::JobNode> job = DrvTesting::makeNode<Dom::JobNode>("Job");
    job->setProperty("PaperType", "Plain", false);
    SmartPtr<Dom::FixedPage> thick = DrvTesting::makeNode<Dom::FixedPage>("FixedPage");
    thick->setProperty("PaperType", "Thick1", false);
    SmartPtr<Dom::FixedPage> plain = DrvTesting::makeNode<Dom::FixedPage>("FixedPage");
    std::vector<std::string> mediaLines;
    auto write = [&](DrvTesting::HookWriter& w) {
        SmartPtr<RecordingStream> out(new RecordingStream);
        SmartPtr<Controller> c = w.getController();
        OpenPJLWriter::JobOptions options{out, c, SmartPtr<SubfilterCore>(&w),
                                          OpenPJLWriter::Job(c->getDocument()->getScopeParent())};
        writer->writePaperAndImageOptions(options);
        const size_t at = out->bytes.find("@PJL SET MEDIATYPE=");
        mediaLines.push_back(at == std::string::npos ? "none"
                                                     : out->bytes.substr(at, out->bytes.find('\n', at) - at));
    };
    SmartPtr<DrvTesting::HookWriter> hook(new DrvTesting::HookWriter(controller));
    hook->onStartJob = write;
    hook->onStartPage = write;
    DrvTesting::runJob(controller, job, hook, {thick, plain});
    EXPECT_EQ(mediaLines, (std::vector<std::string>{"@PJL SET MEDIATYPE=PLAIN", "@PJL SET MEDIATYPE=THICK1",
                                                    "@PJL SET MEDIATYPE=AUTO"}));
}

// An empty output bin writes no line; another empty keyword still looks its entry up.
TEST_F(PJLPaperOptionsTest, AnEmptyOutputBinIsLeftOut) {
    SmartPtr<OpenPJLWriter> single(new OpenPJLWriter);
    DrvTesting::loadTemplates(*single,
                              {"<JobControl><E name=\"OutputBin\"><Default>SET OUTBIN=ANY</Default></E>"
                               "<E name=\"DocumentType\"><Default>SET DOCUMENTTYPE=ANY</Default></E>"
                               "</JobControl>"});
    OpenJob open;
    open.job->setProperty("Destination", "", false);
    open.job->setProperty("ImageQualityType", "", false);
    SmartPtr<RecordingStream> out(new RecordingStream);
    OpenPJLWriter::JobOptions options{out, open.controller, SmartPtr<SubfilterCore>(open.writer.get()),
                                      OpenPJLWriter::Job(open.job.get())};
    single->writePaperAndImageOptions(options);
    EXPECT_EQ(out->bytes, "@PJL SET DOCUMENTTYPE=ANY\n");

    open.job->setProperty("Destination", "Tray2", false);
    out->bytes.clear();
    single->writePaperAndImageOptions(options);
    EXPECT_EQ(out->bytes, "@PJL SET OUTBIN=ANY\n@PJL SET DOCUMENTTYPE=ANY\n");
}

struct MultipleJobCase {
    const char* what;
    Settings settings;
    std::string lines;
    bool scheduled;
    bool privatePrint;
};

TEST_F(PJLPaperOptionsTest, MultipleJobPrintModes) {
    const std::string schedule = "@PJL SET MULTIJOB=SCHEDULE\n", privateLine = "@PJL SET MULTIJOB=PRIVATE\n",
                      hold = "@PJL SET MULTIJOB=HOLD\n", proof = "@PJL SET MULTIJOB=PROOF\n",
                      box = "@PJL SET MULTIJOB=BOX\n";
    const Settings noPassword = {{"PrivatePrintPassword", ""}};
    auto with = [&](Settings more, bool password = false) {
        if (!password)
            more.insert(more.end(), noPassword.begin(), noPassword.end());
        return more;
    };
    const std::vector<MultipleJobCase> cases = {
        {"scheduled", with({{"MultiPrintJobType", "SchedulePrint"}, {"SchedulePrintDateTime", true}}),
         schedule, true, false},
        {"scheduled without a time", with({{"MultiPrintJobType", "SchedulePrint"}}), "", false, false},
        {"private",
         {{"MultiPrintJobType", "PrivatePrint"}, {"PrivatePrintPassword", "1234"}},
         privateLine,
         false,
         true},
        {"private without a password", with({{"MultiPrintJobType", "PrivatePrint"}}), "", false, false},
        {"no password setting reads 0", {{"MultiPrintJobType", "PrivatePrint"}}, privateLine, false, true},
        {"held with a password still set",
         {{"MultiPrintJobType", "HoldPrint"}, {"PrivatePrintPassword", "1234"}},
         hold,
         false,
         true},
        {"held", with({{"MultiPrintJobType", "HoldPrint"}}), hold, false, false},
        {"proof", with({{"MultiPrintJobType", "ProofPrint"}}), proof, false, false},
        {"proof and private without a password", with({{"MultiPrintJobType", "ProofPrivatePrint"}}),
         privateLine + proof, false, true},
        {"proof and hold", with({{"MultiPrintJobType", "ProofHoldPrint"}}), hold + proof, false, false},
        {"held in a box",
         with({{"MultiPrintJobType", "HoldPrint"},
               {"MultiPrintJobStowage", true},
               {"stowageBoxName", "Sales"},
               {"stowageBoxNumber", "012"}}),
         hold + box, false, false},
        {"box 0 without a name",
         with({{"MultiPrintJobType", "ProofPrint"},
               {"MultiPrintJobStowage", true},
               {"stowageBoxName", ""},
               {"stowageBoxNumber", "0"}}),
         proof, false, false},
        {"a box without stowage",
         with(
             {{"MultiPrintJobType", "ProofPrint"}, {"stowageBoxName", "Sales"}, {"stowageBoxNumber", "012"}}),
         proof, false, false},
    };
    for (const MultipleJobCase& c : cases) {
        SmartPtr<RecordingStream> out(new RecordingStream);
        bool scheduled = false, privatePrint = false;
        writer->writePrintModeCVX(DrvTesting::pageWith(c.settings), out, scheduled, privatePrint);
        EXPECT_EQ(out->bytes, c.lines) << c.what;
        EXPECT_EQ(scheduled, c.scheduled) << c.what;
        EXPECT_EQ(privatePrint, c.privatePrint) << c.what;
    }
    bool untouched = false, alsoUntouched = true;
    DrvTesting::ScopeChain chain;
    chain.job->setProperty("MultiPrintJobType", "SchedulePrint", false);
    chain.job->setProperty("SchedulePrintDateTime", true, false);
    writer->writePrintModeCVX(Job(chain.job.get()), nullptr, untouched, alsoUntouched);
    EXPECT_FALSE(untouched);
    EXPECT_TRUE(alsoUntouched);
}

struct TabCase {
    const char* what;
    Settings settings;
    std::string lines;
};

TEST_F(PJLPaperOptionsTest, TabPaperLines) {
    const Settings tabStock = {{"PaperType", "Tab"}, {"TabPaperManufacturer", "TabA"}};
    auto with = [](Settings s, const Settings& more) {
        s.insert(s.end(), more.begin(), more.end());
        return s;
    };
    const Settings completeInsert = {{"Insert", "Insert"},
                                     {"InsertTabPaper", "InsertTabPaper"},
                                     {"InsertTabPaperUsed", "InsertTabPaperUsed"},
                                     {"InsertTabPaperManufacturer", "TabB"},
                                     {"InsertTabPaperShift", 2540},
                                     {"InsertTabPaperExtension", 12700},
                                     {"InsertTabPaperSource", "Tray3"}};
    const std::vector<TabCase> cases = {
        {"lengths in hundredths of a millimetre",
         with(tabStock, {{"TabPaperShift", 12700}, {"TabPaperExtension", 35}, {"ModelSelection", "Hollet"}}),
         "@PJL SET TABTYPE=A\n@PJL SET TABSHIFT=1270.000000\n@PJL SET TABEXTENSION=3.000000\n"
         "@PJL SET TABSOURCE=BYPASS\n"},
        {"a shift below a hundredth", with(tabStock, {{"TabPaperShift", 5}, {"TabPaperExtension", 0}}),
         "@PJL SET TABTYPE=A\n@PJL SET TABSHIFT=0.000000\n@PJL SET TABSOURCE=BYPASS\n"},
        {"a negative shift", with(tabStock, {{"TabPaperShift", -30}}),
         "@PJL SET TABTYPE=A\n@PJL SET TABSOURCE=BYPASS\n"},
        {"other models feed by hand",
         with(tabStock, {{"ModelSelection", "Corlis"}, {"PaperSource", "Tray2"}}),
         "@PJL SET TABTYPE=A\n@PJL SET TABSOURCE=BYPASS\n"},
        {"Brevan: the paper source", with(tabStock, {{"ModelSelection", "Brevan"}, {"PaperSource", "Tray2"}}),
         "@PJL SET TABTYPE=A\n@PJL SET TABSOURCE=Tray2\n"},
        {"EX-KELVARN: the paper source",
         with(tabStock, {{"ModelSelection", "EX-KELVARN"}, {"PaperSource", "Tray4"}}),
         "@PJL SET TABTYPE=A\n@PJL SET TABSOURCE=Tray4\n"},
        {"Brevan, manual feed", with(tabStock, {{"ModelSelection", "Brevan"}, {"PaperSource", "Manual"}}),
         "@PJL SET TABTYPE=A\n@PJL SET TABSOURCE=BYPASS\n"},
        {"Brevan, empty source", with(tabStock, {{"ModelSelection", "Brevan"}, {"PaperSource", ""}}),
         "@PJL SET TABTYPE=A\n"},
        {"Brevan, no source", with(tabStock, {{"ModelSelection", "Brevan"}}),
         "@PJL SET TABTYPE=A\n@PJL SET TABSOURCE=BYPASS\n"},
        {"a model compared exactly", with(tabStock, {{"ModelSelection", "brevan"}, {"PaperSource", "Tray2"}}),
         "@PJL SET TABTYPE=A\n@PJL SET TABSOURCE=BYPASS\n"},
        {"no manufacturer reads 0",
         {{"PaperSize", "A4Tab"}},
         "@PJL SET TABTYPE=DEFAULT\n@PJL SET TABSOURCE=BYPASS\n"},
        {"letter tab stock",
         {{"PaperSize", "LetterTab"}, {"TabPaperManufacturer", "TabB"}},
         "@PJL SET TABTYPE=B\n@PJL SET TABSOURCE=BYPASS\n"},
        {"the job's paper wins over inserts", with(tabStock, completeInsert),
         "@PJL SET TABTYPE=A\n@PJL SET TABSOURCE=BYPASS\n"},
        {"inserted tab stock", with(completeInsert, {{"ModelSelection", "Brevan"}}),
         "@PJL SET TABTYPE=B\n@PJL SET TABSHIFT=254.000000\n@PJL SET TABEXTENSION=1270.000000\n"
         "@PJL SET TABSOURCE=Tray3\n"},
        {"inserted tab stock fed by hand", with(completeInsert, {{"InsertTabPaperSource", "Manual"}}),
         "@PJL SET TABTYPE=B\n@PJL SET TABSHIFT=254.000000\n@PJL SET TABEXTENSION=1270.000000\n"
         "@PJL SET TABSOURCE=BYPASS\n"},
        {"an insert without its tab stock in use",
         {{"Insert", "Insert"}, {"InsertTabPaper", "InsertTabPaper"}, {"InsertTabPaperManufacturer", "TabB"}},
         ""},
        {"no tab stock", {{"PaperType", "Plain"}, {"TabPaperManufacturer", "TabA"}}, ""},
        {"a source holding a command",
         with(tabStock, {{"ModelSelection", "Brevan"}, {"PaperSource", "Tray2\n@PJL SET COPIES=9"}}),
         "@PJL SET TABTYPE=A\n@PJL SET TABSOURCE=Tray2@PJL SET COPIES=9\n"},
    };
    for (const TabCase& c : cases) {
        DrvTesting::ScopeChain chain;
        DrvTesting::setAll(*chain.document, c.settings);
        SmartPtr<RecordingStream> out(new RecordingStream);
        writer->writeTABInfo(out, Job(chain.page.get()));
        EXPECT_EQ(out->bytes, c.lines) << c.what;
    }
}

} // namespace
