#include "platform/render/tests/TestPackages.h"
#include "testing/Command.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace QvTesting;
namespace Spooler = QvPlatform::Spooler;

// A job of two documents and three pages, as a person might write it (line breaks, defaults
// left out).
const std::string kJob =
    "<Job>\n<Document>\n"
    "  <FixedPage Name=\"[STRING]one\"><Canvas><Path Data=\"[STRING]M 0,0 L 9,9\"/></Canvas>"
    "</FixedPage>\n"
    "  <FixedPage Name=\"[STRING]two\"><Glyphs UnicodeString=\"[STRING]a &amp; b\"/></FixedPage>\n"
    "</Document>\n<Document>\n  <FixedPage Name=\"[STRING]three\"/>\n</Document>\n</Job>\n";

// A printer "Office" whose driver lives in C:\drivers\kv with the prefix "x".
class QvRender : public ::testing::Test {
protected:
    void SetUp() override {
        Spooler::clearFailures();
        Spooler::DriverSetup driver;
        driver.name = L"Kv Driver";
        driver.driverPath = L"C:\\drivers\\kv\\kvdrv.dll";
        driver.dataFile = L"C:\\drivers\\kv\\x.xml";
        Spooler::addDriver(driver);
        Spooler::PrinterSetup printer;
        printer.name = L"Office";
        printer.driver = L"Kv Driver";
        Spooler::addPrinter(printer);
        driverFolder_ = QvPlatform::Paths::toHost(L"C:\\drivers\\kv");
        std::filesystem::create_directories(driverFolder_);
    }

    void addToDriverFolder(const std::string& name, const std::string& built) {
        std::filesystem::copy_file(binDir() + "/" + built, driverFolder_ + "/" + name);
    }
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = currentRoot() + "/" + name;
        writeFile(path, bytes);
        return path;
    }
    static CommandResult render(const std::string& arguments) {
        return run(binDir() + "/qvrender " + arguments + " 2>&1");
    }
    // The data of the printer's jobs, oldest first.
    static std::vector<std::string> jobs() {
        std::vector<std::string> data;
        for (const Spooler::Job& job : Spooler::jobs(L"Office")) {
            const std::vector<uint8_t> bytes = Spooler::jobData(job.id);
            data.emplace_back(bytes.begin(), bytes.end());
        }
        return data;
    }

    std::string driverFolder_;
};

TEST_F(QvRender, AJobLandsAsOneSpoolerJobThatReadsBackIntoTheSameBytesThreadedOrNot) {
    const CommandResult first = render("Office " + file("job.xml", kJob));
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_EQ(jobs().size(), 1u);
    const std::string written = jobs()[0];
    EXPECT_TRUE(written.starts_with("<Job><Document><FixedPage lang=\"[STRING]en-US\"")) << written;
    EXPECT_NE(written.find("<Glyphs UnicodeString=\"[STRING]a &amp; b\"></Glyphs>"), std::string::npos);
    EXPECT_TRUE(written.ends_with("Name=\"[STRING]three\"></FixedPage></Document></Job>"));

    const std::string again = file("again.xml", written);
    ASSERT_EQ(render("Office " + again).status, 0);
    ASSERT_EQ(render("--unthreaded Office " + again).status, 0);
    const std::vector<std::string> all = jobs();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], written);
    EXPECT_EQ(all[2], written);
}

TEST_F(QvRender, TheDriversSubfiltersRunAndALibraryOfAnotherPrefixIsNotLoaded) {
    addToDriverFolder("xsf_a.dll", "xsf_a.dll");
    addToDriverFolder("ysf_a.dll", "xsf_a.dll"); // a second splitter, were it loaded
    ASSERT_EQ(render("Office " + file("job.xml", kJob) + " test.split=2").status, 0);
    ASSERT_EQ(jobs().size(), 1u);
    const std::string written = jobs()[0];
    EXPECT_NE(written.find("Name=\"[STRING]one copy 2\""), std::string::npos);
    EXPECT_NE(written.find("Name=\"[STRING]three copy 2\""), std::string::npos);
    EXPECT_EQ(written.find("copy 2 copy 2"), std::string::npos);
    EXPECT_LT(written.find("\"[STRING]one\""), written.find("\"[STRING]one copy 2\""));
}

// The job's resolution is the one its pages are rendered at, unless its properties give one: the
// job-setting queries of the subfilters then measure a Letter page as the page it is.
TEST_F(QvRender, TheJobCarriesTheResolutionItsPagesAreRenderedAtUnlessItsPropertiesGiveOne) {
    addToDriverFolder("xsf_probe.dll", "xsf_probe.dll");
    const std::string xps = file("job.xps", QvRenderTesting::package());
    struct Row {
        const char* properties;
        const char* firstPage; // as the probe names it
    };
    const Row rows[] = {
        {"", "dpi 600 600 media 5100 6600 page 5100 6600"},
        {" XResolution=300 YResolution=300", "dpi 300 300 media 2550 3300 page 5100 6600"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.properties);
        const CommandResult result =
            render("Office " + xps + " PaperSize=Letter test.probe=1" + row.properties);
        ASSERT_EQ(result.status, 0) << result.out;
        const std::string written = jobs().back();
        EXPECT_NE(written.find(std::string("Name=\"[STRING]") + row.firstPage + "\""), std::string::npos)
            << written.substr(0, 300);
    }
}

// A pre-split filter that gives several pages at once ends the threaded controller's use of its
// writer thread, and qvrender says so; an unthreaded job has nothing to say.
TEST_F(QvRender, ItSaysWhenTheControllerStopsUsingItsWriterThread) {
    addToDriverFolder("xsf_a.dll", "xsf_a.dll");
    const std::string job = file("job.xml", kJob);
    const CommandResult split = render("Office " + job + " test.split=2");
    ASSERT_EQ(split.status, 0) << split.out;
    EXPECT_NE(split.out.find("writer thread: stopped when a filter gave several pages at once"),
              std::string::npos)
        << split.out;
    for (const std::string& arguments : {"Office " + job, "--unthreaded Office " + job + " test.split=2"}) {
        const CommandResult run = render(arguments);
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out.find("writer thread"), std::string::npos) << arguments << "\n" << run.out;
    }
}

// A driver whose folder holds its own "qvpagemodel.dll" writes through that one.
TEST_F(QvRender, TheDriversOwnWriterLibraryIsPreferred) {
    addToDriverFolder("qvpagemodel.dll", "recwriter.dll");
    const CommandResult run = render("Office " + file("job.xml", kJob));
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_NE(jobs()[0].find("startJob"), std::string::npos) << jobs()[0];
    EXPECT_EQ(jobs()[0].find("<Job>"), std::string::npos);
}

// A package of three pages through no subfilters: one spooler job whose page-model XML reads
// back into the same bytes; threaded and unthreaded give the same bytes.
TEST_F(QvRender, APackageLandsAsOneJobOfItsPagesInDevicePixels) {
    const std::string xps = file("job.xps", QvRenderTesting::package());
    const CommandResult threaded = render("Office " + xps + " Resolution=300");
    ASSERT_EQ(threaded.status, 0) << threaded.out;
    ASSERT_EQ(render("--unthreaded Office " + xps + " Resolution=300").status, 0);
    std::vector<std::string> all = jobs();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], all[1]);
    const std::string written = all[0];
    EXPECT_EQ(written.find(
                  "<Job><Document><FixedPage lang=\"[STRING]en-GB\" Width=\"[DOUBLE]2550\" "
                  "Height=\"[DOUBLE]3300\"><Canvas RenderTransform=\"[MATRIX]3.125 0 0 0 3.125 0 0 0 1 \">"),
              0u)
        << written;
    EXPECT_NE(written.find("</Document><Document><FixedPage"), std::string::npos);
    EXPECT_EQ(written.find("<Document>", written.find("</Document><Document>") + 20), std::string::npos);

    ASSERT_EQ(render("Office " + file("again.xml", written)).status, 0);
    all = jobs();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2], written);
}

TEST_F(QvRender, MarkupNotReadIsReportedWithItsPage) {
    const std::string xps =
        file("job.xps", QvRenderTesting::package("<FixedPage Width=\"96\" Height=\"96\">"
                                                 "<Path Fill=\"{StaticResource b}\"/></FixedPage>"));
    const CommandResult result = render("Office " + xps);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(
        result.out.find("qvrender: not read: /Documents/1/Pages/2.fpage: Path.Fill (resource reference)"),
        std::string::npos)
        << result.out;
}

// The writer follows the driver configuration in the driver folder: a PDL writer it names that
// is installed beside qvrender, else the page-model XML writer.
TEST_F(QvRender, TheWriterIsTheInstalledOneTheDriverConfigurationNames) {
    const std::string pjl = "\x1b%-12345X@PJL";
    struct Row {
        const char* what;
        const char* configuration; // Qd6u.xml; null: none
        std::string start;         // of the spooler job
    };
    const std::vector<Row> rows = {
        {"no configuration file", nullptr, "<Job>"},
        {"a pdf writer context", "<Configuration><Context name=\"pdf\"/></Configuration>", pjl},
        {"the main writer named",
         "<Configuration><Property name=\"orvelle.pdlwriter.dll\" value=\"Qd6updf.dll\"/>"
         "</Configuration>",
         pjl},
        {"a writer not installed",
         "<Configuration><Property name=\"orvelle.driver.tech\" value=\"PSCRIPT\"/>"
         "</Configuration>",
         "<Job>"},
        {"a name with a folder part",
         "<Configuration><Property name=\"orvelle.pdlwriter.dll\" "
         "value=\"../bin/Qd6updf.dll\"/></Configuration>",
         "<Job>"},
    };
    const std::string job = file("job.xml", kJob);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(driverFolder_ + "/Qd6u.xml");
        if (row.configuration)
            writeFile(driverFolder_ + "/Qd6u.xml", row.configuration);
        const CommandResult result = render("Office " + job);
        ASSERT_EQ(result.status, 0) << result.out;
        const std::string written = jobs().back();
        EXPECT_TRUE(written.starts_with(row.start)) << written.substr(0, 80);
        if (row.start == pjl) {
            EXPECT_NE(written.find("%PDF-"), std::string::npos);
            EXPECT_TRUE(written.ends_with("\x1b%-12345X"));
        }
    }
}

TEST_F(QvRender, InputItCannotPrintEndsWithAMessageAndNoJob) {
    std::string deep = "<Job><Document><FixedPage>";
    for (int i = 0; i < 5000; ++i)
        deep += "<Canvas>";
    std::string deepPage = "<FixedPage>";
    for (int i = 0; i < 5000; ++i)
        deepPage += "<Canvas>";
    const std::string whole = QvRenderTesting::package();
    // One 200 KB page named 2,000 times: a small package whose pages take 400 MB to read.
    std::string pages;
    for (int i = 0; i < 2000; ++i)
        pages += "<PageContent Source=\"P.fpage\"/>";
    const std::string bigPage =
        "<FixedPage Width=\"96\" Height=\"96\"><!--" + std::string(200 << 10, ' ') + "--></FixedPage>";
    QvTesting::ZipItem bigPageItem;
    bigPageItem.name = "P.fpage";
    bigPageItem.data = bigPage;
    bigPageItem.method = 8;
    const std::string fanOut = QvTesting::ZipBuilder()
                                   .add("FixedDocumentSequence.fdseq",
                                        "<FixedDocumentSequence><DocumentReference Source=\"/d.fdoc\"/>"
                                        "</FixedDocumentSequence>")
                                   .add("d.fdoc", "<FixedDocument>" + pages + "</FixedDocument>")
                                   .add(bigPageItem)
                                   .build();
    struct Row {
        const char* what;
        std::string arguments;
        const char* message;
    };
    const std::vector<Row> rows = {
        {"not well-formed", "Office " + file("bad.xml", "<Job><Document></Job>"), "not a well-formed"},
        {"nested 5,000 deep", "Office " + file("deep.xml", deep), "nested deeper than"},
        {"not a job", "Office " + file("page.xml", "<FixedPage/>"), "not \"Job\""},
        {"a truncated package", "Office " + file("cut.xps", whole.substr(0, whole.size() / 2)), "XpsPackage"},
        {"a part name with ..",
         "Office " +
             file("out.xps", QvTesting::ZipBuilder()
                                 .add("FixedDocumentSequence.fdseq",
                                      "<FixedDocumentSequence><DocumentReference Source=\"../../d.fdoc\"/>"
                                      "</FixedDocumentSequence>")
                                 .build()),
         "leaves the package"},
        {"a page not well-formed",
         "Office " + file("bad.xps", QvRenderTesting::package("<FixedPage><Canvas>")),
         "not a well-formed page"},
        {"a page nested 5,000 deep", "Office " + file("deep.xps", QvRenderTesting::package(deepPage)),
         "not a well-formed page"},
        {"one 200 KB page named 2,000 times", "Office " + file("fan.xps", fanOut), "bytes to read"},
        {"a missing file", "Office " + currentRoot() + "/none.xml", "cannot read"},
        {"an unknown printer", "Nobody " + file("job.xml", kJob), "no printer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const CommandResult result = render(row.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.out.find("qvrender: "), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(row.message), std::string::npos) << result.out;
        EXPECT_TRUE(jobs().empty());
    }
    EXPECT_EQ(render("Office").status, 2); // usage
}

} // namespace
