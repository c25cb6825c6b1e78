#include "pdlsupport/PJLWriter.h"

#include "core/SpoolSSWrapper.h"
#include "forms/PageSizeMapping.h"
#include "pdlsupport/UnicastSpoolerOStream.h"
#include "tests/support/HookWriter.h"
#include "tests/support/OpenPJLWriter.h"
#include "tests/support/PJLLines.h"
#include "tests/support/RecordingStream.h"
#include "tests/support/ScopeChain.h"
#include "tests/support/SpooledPJLJob.h"
#include "testing/Golden.h"
#include "testing/SpoolerFixture.h"
#include "qvplatform/Clock.h"
#include "qvplatform/Identity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::OpenJob;
using DrvTesting::OpenPJLWriter;
using DrvTesting::RecordingStream;
using Settings = std::vector<std::pair<const char*, PropertyValue>>;

const char* const kBodyTemplate = R"(<JobControl>
  <E name="DriverName"><Default>COMMENT DRIVER=QV</Default></E>
  <E name="JobName"><Default>SET JOBNAME=</Default></E>
  <E name="HPMode"><Default>SET HPMODE=OFF</Default></E>
  <E name="PDL">
    <V name="PCLXL">ENTER LANGUAGE=PCLXL</V>
    <V name="PostScript">ENTER LANGUAGE=POSTSCRIPT</V>
    <V name="PDF">ENTER LANGUAGE=PDF</V>
  </E>
</JobControl>)";

// Restores the default paper mapping after a test that installed its own.
struct MappingGuard {
    ~MappingGuard() { PageSizeMapping::setLookup(nullptr); }
};

// The header's time comment with the clock frozen at 2026-03-05T07:08:09Z.
const std::string kTimeComment = "@PJL COMMENT DSSC PRINT TIME=1772694489\n";
void freezeClock() {
    QvPlatform::Clock::setSystemTime(QvPlatform::Clock::kUnixEpochAsFileTime + 1772694489ull * 10000000ull);
}

class PJLJobDataTest : public ::testing::Test {
protected:
    void SetUp() override { freezeClock(); }
    SmartPtr<OpenPJLWriter> writerWith(const std::vector<std::string>& templates, int drvType = 1) {
        SmartPtr<OpenPJLWriter> writer(new OpenPJLWriter);
        DrvTesting::loadTemplates(*writer, templates);
        writer->setDrvType(drvType);
        return writer;
    }
    std::string body(OpenPJLWriter& writer, OpenJob& open) {
        SmartPtr<RecordingStream> out(new RecordingStream);
        EXPECT_TRUE(writer.writePJLData(out, open.controller, SmartPtr<SubfilterCore>(open.writer.get())));
        return out->bytes;
    }
};

TEST_F(PJLJobDataTest, TheBodyNamesDriverJobModeAndPDL) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "@PJL ENTER LANGUAGE=PCLXL\n"},
        {2, "@PJL ENTER LANGUAGE=POSTSCRIPT\n"},
        {4, "@PJL ENTER LANGUAGE=PDF\n"},
        {0, ""},
        {3, ""},
    };
    for (const auto& [drvType, pdl] : cases) {
        OpenJob open;
        open.job->setProperty("JobName", "Report", false);
        SmartPtr<OpenPJLWriter> writer = writerWith({kBodyTemplate}, drvType);
        EXPECT_EQ(body(*writer, open),
                  "@PJL COMMENT DRIVER=QV\n@PJL SET JOBNAME=\"Report\"\n@PJL SET HPMODE=OFF\n" +
                      kTimeComment + pdl)
            << drvType;
    }
}

// The body's lines reach the stream with one flush after the last of them, however many
// lines it has; the footer's job-end lines likewise.
TEST_F(PJLJobDataTest, TheBodyAndTheJobEndLinesAreFlushedOnceAtTheirEnd) {
    struct FlushPoints : RecordingStream {
        void flush() override {
            at.push_back(bytes.size());
            RecordingStream::flush();
        }
        std::vector<size_t> at;
    };
    OpenJob open;
    open.job->setProperty("JobName", "Report", false);
    open.job->setProperty("WQZ_PJL_Metadata", "@PJL SET A=1\\n@PJL SET B=2\\n", false);
    SmartPtr<OpenPJLWriter> writer = writerWith({kBodyTemplate});
    SmartPtr<FlushPoints> out(new FlushPoints);
    ASSERT_TRUE(writer->writePJLData(out, open.controller, SmartPtr<SubfilterCore>(open.writer.get())));
    EXPECT_EQ(out->at, std::vector<size_t>{out->bytes.size()});
    EXPECT_NE(out->bytes.find("@PJL SET B=2\n"), std::string::npos) << out->bytes;

    open.writer->getJob()->setProperty("JobEndPjl", "True", false);
    SmartPtr<OpenPJLWriter> footerOnly = writerWith({DrvTesting::testTemplate("pjl_entries.xml")});
    SmartPtr<FlushPoints> footer(new FlushPoints);
    ASSERT_TRUE(footerOnly->writeFooterAndJobEndPJL(footer, SmartPtr<SubfilterCore>(open.writer.get())));
    EXPECT_EQ(footer->at, std::vector<size_t>{footer->bytes.find("@PJL EOJ")}) << footer->bytes;
}

TEST_F(PJLJobDataTest, WithoutAStreamOrADocumentNothingIsWritten) {
    SmartPtr<OpenPJLWriter> writer = writerWith({kBodyTemplate});
    SmartPtr<RecordingStream> out(new RecordingStream);
    OpenJob open;
    EXPECT_FALSE(writer->writePJLData(nullptr, open.controller, nullptr));
    SmartPtr<Controller> idle(new Controller);
    EXPECT_FALSE(writer->writePJLData(out, idle, nullptr));
    EXPECT_FALSE(writer->writePJLData(out, nullptr, nullptr));
    EXPECT_EQ(out->bytes, "");
}

TEST_F(PJLJobDataTest, WithoutATemplateOnlyTheWritersOwnLinesAreWritten) {
    OpenJob open;
    open.job->setProperty("JobName", "Report", false);
    open.job->setProperty("WQZ_PJL_Metadata", "@PJL SET A=1\\n", false);
    SmartPtr<OpenPJLWriter> writer = writerWith({});
    EXPECT_EQ(body(*writer, open), kTimeComment + "@PJL SET A=1\n");
}

struct JobNameCase {
    const char* what;
    std::wstring name;
    int codePage;
    int limit; // 0x7FFF: no limit set
    std::string value;
};

TEST_F(PJLJobDataTest, TheJobNameIsConvertedCleanedAndCut) {
    constexpr int kUnset = 0x7FFF;
    const std::wstring mountains(200, L'\u5C71');
    std::string cutMountains = "\"a";
    for (int i = 0; i < 127; ++i)
        cutMountains += "\x8E\x52";
    const std::vector<JobNameCase> cases = {
        {"300 bytes cut to 256", std::wstring(300, L'a'), 1252, kUnset, '"' + std::string(256, 'a') + '"'},
        {"double bytes cut by characters, below the limit", L"a" + mountains, 932, kUnset,
         cutMountains + '"'},
        {"tab and line feed removed", L"Quarterly\treport\nQ4", 1252, kUnset, "\"QuarterlyreportQ4\""},
        {"a quote becomes an apostrophe", L"Say \"hi\"", 1252, kUnset, "\"Say 'hi'\""},
        {"no room", L"Report", 1252, 0, "\"\""},
        {"a negative limit", L"Report", 1252, -1, "\"\""},
        {"one cut takes more than the name holds", std::wstring(300, L'\u20AC'), 65001, kUnset, "\"\""},
        {"an unknown code page", L"Report", 12345, kUnset, "\"\""},
        {"a surrogate pair at the cut stays whole", L"abcd\U0001F600", 65001, 7, "\"abcd\""},
        {"a pair that fits", L"ab\U0001F600", 65001, 6, "\"ab\xF0\x9F\x98\x80\""},
        {"the system's page without a code page", L"Gr\u00FC\u00DF", kUnset, kUnset, "\"Gr\xFC\xDF\""},
    };
    for (const JobNameCase& c : cases) {
        DrvTesting::ScopeChain chain;
        chain.job->setProperty("JobName", c.name, false);
        if (c.codePage != kUnset)
            chain.job->setProperty("JobCharCode", c.codePage, false);
        if (c.limit != kUnset)
            chain.document->setProperty("MaxJobNameLength", c.limit, false);
        EXPECT_EQ(OpenPJLWriter::getQuotedJobName(SmartPtr<Dom::ScopeNode>(chain.page.get())).text(), c.value)
            << c.what;
    }
}

struct JobEndCase {
    const char* what;
    Settings settings;
    bool on;
};

// The job asks for the job-end lines ("JobEndPjl" "True") unless a row says otherwise.
TEST_F(PJLJobDataTest, TheJobEndDecisionWritesOneLineAndTheFooterFollowsIt) {
    const std::vector<JobEndCase> cases = {
        {"not asked for", {{"JobEndPjl", PropertyValue()}}, false},
        {"Universal", {{"ModelSelection", "Universal"}}, false},
        {"Cv3 model", {{"Cv3Model", "True"}}, false},
        {"Mervale LOWLOW", {{"MervaleModel", "LOWLOW"}}, false},
        {"no alternative setting", {{"TandemPrintOn", "False"}}, true},
        {"alternative None", {{"orvelle.alternative.enable", "None"}, {"TandemPrintOn", "False"}}, true},
        {"held, alternative printing done",
         {{"orvelle.alternative.enable", "1"},
          {"TandemPrintOn", "False"},
          {"PrintJob", "Hold"},
          {"DoAlternativePrinting", "True"}},
         false},
        {"held, no alternative printer",
         {{"orvelle.alternative.enable", "1"},
          {"TandemPrintOn", "False"},
          {"PrintJob", "Hold"},
          {"DoAlternativePrinting", "False"},
          {"AlternativePrinterExist", "False"}},
         false},
        {"held, an alternative printer",
         {{"orvelle.alternative.enable", "1"},
          {"TandemPrintOn", "False"},
          {"PrintJob", "Hold"},
          {"DoAlternativePrinting", "False"},
          {"AlternativePrinterExist", "True"}},
         true},
        {"alternative 2 is no hold",
         {{"orvelle.alternative.enable", "2"}, {"TandemPrintOn", "False"}, {"PrintJob", "Hold"}},
         false},
        {"tandem on", {{"orvelle.alternative.enable", "1"}, {"TandemPrintOn", "True"}}, true},
        {"no tandem setting", {{"orvelle.alternative.enable", "1"}}, false},
    };
    const std::string exit = "\x1B%-12345X";
    for (const JobEndCase& c : cases) {
        OpenJob open;
        open.job->setProperty("JobEndPjl", "True", false);
        open.job->setProperty("JobEndPjlPageCount", 7, false);
        open.job->setProperty("ModelNumber", "ZAD", false); // a model that takes A4
        DrvTesting::setAll(*open.job, c.settings);
        SmartPtr<OpenPJLWriter> writer = writerWith({DrvTesting::testTemplate("pjl_entries.xml")});
        const std::string header = body(*writer, open);
        size_t decisions = 0;
        for (size_t at = header.find("JOBENDINFO"); at != std::string::npos;
             at = header.find("JOBENDINFO", at + 1))
            ++decisions;
        EXPECT_EQ(decisions, 1u) << c.what;
        EXPECT_NE(header.find(c.on ? "@PJL SET JOBENDINFO=ON\n" : "@PJL SET JOBENDINFO=OFF\n"),
                  std::string::npos)
            << c.what;
        EXPECT_EQ(static_cast<std::string>(open.job->getProperty("JobEndPjl")), c.on ? "True" : "False")
            << c.what;

        SmartPtr<RecordingStream> out(new RecordingStream);
        EXPECT_TRUE(writer->writeFooterAndJobEndPJL(out, SmartPtr<SubfilterCore>(open.writer.get())));
        const std::string lines = c.on ? "@PJL SET JOBENDPAGES=7\n@PJL SET JOBENDPAPER=A4\n" : "";
        EXPECT_EQ(out->bytes, exit + lines + "@PJL EOJ\n" + exit) << c.what;
    }
}

// The decision holds for the footer of the same job, whatever a scope between the two says.
TEST_F(PJLJobDataTest, TheFooterKeepsTheHeadersDecision) {
    OpenJob open;
    open.job->setProperty("JobEndPjl", "True", false);
    open.job->setProperty("ModelSelection", "Universal", false);
    open.writer->getJob()->setProperty("JobEndPjl", "True", false);
    SmartPtr<OpenPJLWriter> writer = writerWith({DrvTesting::testTemplate("pjl_entries.xml")});
    body(*writer, open);
    SmartPtr<RecordingStream> out(new RecordingStream);
    writer->writeFooterAndJobEndPJL(out, SmartPtr<SubfilterCore>(open.writer.get()));
    EXPECT_EQ(out->bytes, "\x1B%-12345X@PJL EOJ\n\x1B%-12345X");

    // Without a header the footer asks the writer's job.
    SmartPtr<OpenPJLWriter> footerOnly = writerWith({DrvTesting::testTemplate("pjl_entries.xml")});
    out->bytes.clear();
    footerOnly->writeFooterAndJobEndPJL(out, SmartPtr<SubfilterCore>(open.writer.get()));
    EXPECT_EQ(out->bytes,
              "\x1B%-12345X@PJL SET JOBENDPAGES=0\n@PJL SET JOBENDPAPER=A4\n@PJL EOJ\n\x1B%-12345X");
}

TEST_F(PJLJobDataTest, TheFirstPageSizeComesFromThePaperMappingAndChangesNoSetting) {
    MappingGuard guard;
    std::vector<std::string> asked;
    PageSizeMapping::setLookup([&](SmartPtr<Controller> controller, const std::string& paper) {
        EXPECT_TRUE(controller);
        asked.push_back(paper);
        return paper == "Custom" ? std::string("Custom") : "MEDIA_" + paper;
    });
    const std::vector<std::pair<PropertyValue, std::string>> cases = {
        {"Custom", "USERCUSTOM"},
        {"A3", "MEDIA_A3"},
        {PropertyValue(), "MEDIA_A4"},
    };
    for (const auto& [paper, media] : cases) {
        OpenJob open;
        open.job->setProperty("JobEndPjl", "True", false);
        open.job->setProperty("CustomPaperSizeWidth", 1000, false);
        if (paper.propertyType() != PropertyValue::Empty)
            open.job->setProperty("JobEndPjlFirstPageSize", paper, false);
        SmartPtr<OpenPJLWriter> writer = writerWith({DrvTesting::testTemplate("pjl_entries.xml")});
        SmartPtr<RecordingStream> out(new RecordingStream);
        writer->writeFooterAndJobEndPJL(out, SmartPtr<SubfilterCore>(open.writer.get()));
        EXPECT_NE(out->bytes.find("@PJL SET JOBENDPAPER=" + media + "\n"), std::string::npos) << media;
        EXPECT_EQ(static_cast<int>(open.job->getProperty("CustomPaperSizeWidth")), 1000);
        EXPECT_FALSE(open.job->hasProperty("CustomPaperSizeHeight", true));
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"Custom", "A3", "A4"}));
}

TEST_F(PJLJobDataTest, FooterFormsAndFailures) {
    const char* noExit = "<JobControl><EndSession>@PJL EOJ\\n</EndSession>"
                         "<E name=\"JobEndPjlPageCount\"><Default>SET PAGES=</Default></E></JobControl>";
    const char* second = "<JobControl><EndSession>SECOND</EndSession></JobControl>";
    const char* none = "<JobControl><E name=\"JobName\"><Default>SET JOBNAME=</Default></E></JobControl>";
    OpenJob open;
    open.job->setProperty("JobEndPjl", "True", false);
    open.job->setProperty("JobEndPjlPageCount", "3", false);
    const SmartPtr<SubfilterCore> filter(open.writer.get());
    SmartPtr<RecordingStream> out(new RecordingStream);

    // A footer that does not begin with the universal exit gets the lines in front of it.
    EXPECT_TRUE(writerWith({noExit, second})->writeFooterAndJobEndPJL(out, filter));
    EXPECT_EQ(out->bytes, "@PJL SET PAGES=3\n@PJL EOJ\n");

    out->bytes.clear();
    EXPECT_FALSE(writerWith({none})->writeFooterAndJobEndPJL(out, filter));
    EXPECT_FALSE(writerWith({})->writeFooterAndJobEndPJL(out, filter));
    EXPECT_FALSE(writerWith({noExit})->writeFooterAndJobEndPJL(nullptr, filter));
    EXPECT_EQ(out->bytes, "");

    // Two templates with an epilogue: the first one's.
    open.job->setProperty("JobEndPjl", "False", false);
    EXPECT_TRUE(writerWith({none, second, noExit})->writeFooterAndJobEndPJL(out, filter));
    EXPECT_EQ(out->bytes, "SECOND");
}

// A PDL writer's calls for one job through a unicast spooler stream: the spooler's job holds the
// prologue, the body at the first page, one byte of page data per page and the footer.
class PJLSpooledJobTest : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        freezeClock();
        QvPlatform::Identity::setUserName(L"kim");
    }
};

TEST_F(PJLSpooledJobTest, HeaderAndFooterReachTheSpoolersJob) {
    DrvTesting::PJLJobSetup job;
    job.job = {{"JobName", "Quarterly \"report\""},
               {"JobEndPjl", "True"},
               {"ModelNumber", "ZAD"}, // a model that takes A4
               {"orvelle.alternative.enable", "None"},
               {"JobEndPjlPageCount", 2},
               {"WQZ_PJL_Metadata", "@PJL SET USERCODE=7\\n"}};
    job.pages.resize(2);
    EXPECT_GOLDEN("driversdk/drvservices/tests/pdlsupport/golden/pjl_spooled_job.txt",
                  DrvTesting::spoolPJLJob(job));
}

// A first page the model does not take ends the job as a custom paper, and the job's own custom
// size stays the user's.
TEST_F(PJLSpooledJobTest, AFirstPageTheModelDoesNotTakeEndsAsACustomPaper) {
    SmartPtr<Dom::JobNode> ran;
    DrvTesting::PJLJobSetup job;
    job.job = {{"JobEndPjl", "True"},
               {"ModelSelection", "Dunmere"},
               {"JobEndPjlFirstPageSize", "A3"},
               {"CustomPaperSizeWidth", 100000},
               {"CustomPaperSizeHeight", 150000}};
    job.ranJob = &ran;
    const std::string spooled = DrvTesting::spoolPJLJob(job);
    const std::string end = "@PJL SET JOBENDPAPER=USERCUSTOM\n@PJL EOJ\n\x1B%-12345X";
    ASSERT_GE(spooled.size(), end.size());
    EXPECT_EQ(spooled.substr(spooled.size() - end.size()), end);
    ASSERT_TRUE(ran);
    EXPECT_EQ(static_cast<int>(ran->getProperty("CustomPaperSizeWidth")), 100000);
    EXPECT_EQ(static_cast<int>(ran->getProperty("CustomPaperSizeHeight")), 150000);

    // A paper it takes ends as that paper's keyword.
    job.job[2].second = "B5";
    const std::string b5 = DrvTesting::spoolPJLJob(job);
    EXPECT_NE(b5.find("@PJL SET JOBENDPAPER=JIS B5\n@PJL EOJ\n"), std::string::npos);
}

} // namespace
