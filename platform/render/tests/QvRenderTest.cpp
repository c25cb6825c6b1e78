#include "platform/render/tests/TestPackages.h"
#include "resources/FontResource.h"
#include "testing/Command.h"
#include "testing/PdfProbes.h"
#include "testing/Pictures.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "testing/StubLibraries.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"

#include <gtest/gtest.h>

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <csignal>
#include <filesystem>
#include <sstream>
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
    // This state is what qvrender later sees from its own process, so it must be complete before
    // render is called. The host folder created here has to be the one driverPath names, since the
    // tests put their libraries and configuration there.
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

    // copy_file does not replace an existing file, so a name can be added only once in a test.
    void addToDriverFolder(const std::string& name, const std::string& built) {
        std::filesystem::copy_file(binDir() + "/" + built, driverFolder_ + "/" + name);
    }
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = currentRoot() + "/" + name;
        writeFile(path, bytes);
        return path;
    }
    // The arguments go into a command line unquoted, so a blank separates them. Messages on stderr
    // are merged into out, which is why tests look there for both the job line and the warnings.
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

    // The written text, not kJob, is what must come back unchanged: kJob has line breaks, short
    // tags and missing defaults that the first pass has evened out.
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
    // test.split=2 makes the filter give each page twice, the second one named with "copy 2". Were
    // the ysf_ library loaded too, it would split the copies again and "one copy 2 copy 2" would
    // turn up; the driver's prefix x keeps it out.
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
    // A Letter page is 8.5 by 11 inches: 5100 by 6600 pixels at 600 dpi and 2550 by 3300 at 300.
    // In the second row only the media shrinks, because the pages are still rendered at the job's
    // Resolution, which is not given and so stays 600.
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
    // One run is threaded without a split, the other split but unthreaded: neither condition alone
    // may bring the message.
    for (const std::string& arguments : {"Office " + job, "--unthreaded Office " + job + " test.split=2"}) {
        const CommandResult run = render(arguments);
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out.find("writer thread"), std::string::npos) << arguments << "\n" << run.out;
    }
}

// A driver whose folder holds its own "qvpagemodel.dll" writes through that one.
TEST_F(QvRender, TheDriversOwnWriterLibraryIsPreferred) {
    // The library goes in under the page-model writer's name. Its output holds startJob where the
    // XML writer would put a Job tag, which tells the two apart although the file names are equal.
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
    // At 300 dpi a markup unit of 1/96 inch is 300 / 96 = 3.125 pixels, so a page of 816 by 1056
    // units becomes 2550 by 3300 and its canvas is scaled by 3.125. A find result of 0 ties this
    // text to the very start of the job.
    EXPECT_EQ(written.find(
                  "<Job><Document><FixedPage lang=\"[STRING]en-GB\" Width=\"[DOUBLE]2550\" "
                  "Height=\"[DOUBLE]3300\"><Canvas RenderTransform=\"[MATRIX]3.125 0 0 0 3.125 0 0 0 1 \">"),
              0u)
        << written;
    EXPECT_NE(written.find("</Document><Document><FixedPage"), std::string::npos);
    // The search starts at offset 20 of the 21 characters just found, past the opening bracket of
    // the second document, so a hit could only be a third one.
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
    // In the last two rows the page-model writer is the fallback: one configuration leads to no
    // writer that lies beside qvrender, the other names one that is turned down for its slash
    // before the disk is looked at.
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
        // The file is taken away before each row, so a row with a null configuration runs without
        // one wherever it stands in the list; remove accepts a file that is not there.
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
    // The tags are never closed, yet the row expects the message about depth and not the one about
    // form: the reader has to stop at its nesting limit before it reaches the end of the text.
    std::string deep = "<Job><Document><FixedPage>";
    for (int i = 0; i < 5000; ++i)
        deep += "<Canvas>";
    std::string deepPage = "<FixedPage>";
    for (int i = 0; i < 5000; ++i)
        deepPage += "<Canvas>";
    const std::string whole = QvRenderTesting::package();
    // One 200 KB page named 2,000 times: a small package whose pages take 400 MB to read.
    std::string pages;
    // The 2,000 entries name one part of 204,853 bytes: 200 KiB of blanks and 53 bytes of markup.
    // The package counts the part once per mention, so the 1,311th mention takes the sum over the
    // limit of 268,435,456 bytes. The number of pages and the size of the part are far below their
    // own limits, so this row tests the sum alone.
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
    // One positional argument is a usage error with status 2, kept apart from status 1 for a job
    // that fails.
    EXPECT_EQ(render("Office").status, 2); // usage
}

} // namespace

namespace {

// An APP1 segment's data: Exif, a little-endian TIFF header and one directory with the
// resolutions (both `dpi`, unit inch).
std::string exifResolution(uint32_t dpi) {
    auto u16 = [](uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    auto u32 = [](uint32_t v) {
        return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
    };
    // Offsets in a TIFF count from its "II" mark, not from the Exif prefix. The header of 8, the
    // entry count of 2, three entries of 12 and the 4-byte link to a next directory make 50, so
    // the first fraction lies at 50 and the second, 8 bytes on, at 58.
    const uint32_t rationals = 8 + 2 + 3 * 12 + 4; // behind the directory
    std::string tiff = "II" + u16(42) + u32(8) + u16(3);
    tiff += u16(282) + u16(5) + u32(1) + u32(rationals);
    tiff += u16(283) + u16(5) + u32(1) + u32(rationals + 8);
    // A two-byte value sits in the entry itself, and two zero bytes fill up its four-byte field;
    // without them the entry would be 10 bytes long and the fractions would not lie at their
    // offsets.
    tiff += u16(296) + u16(3) + u32(1) + u16(2) + u16(0);
    tiff += u32(0) + u32(dpi) + u32(1) + u32(dpi) + u32(1);
    // The length is given because the prefix ends in two zero bytes, which a plain C string would
    // lose.
    return std::string("Exif\0\0", 6) + tiff;
}

// A picture of one colour, or of two: the left half one, the right half the other.
Picture halves(uint32_t width, uint32_t height, std::array<uint8_t, 3> left, std::array<uint8_t, 3> right) {
    Picture p{width, height, 3, {}};
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const auto& c = x < width / 2 ? left : right;
            p.pixels.insert(p.pixels.end(), c.begin(), c.end());
        }
    return p;
}

const char* const kFontGuid = "0B2E3C4D-5E6F-7A8B-9C0D-1E2F3A4B5C6D";
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// DejaVu Sans obfuscated under the GUID name, as a package embeds it.
std::string obfuscatedFont() {
    std::string font = readFile(kDejaVu);
    Qvist::FontResource::unobfuscateData(reinterpret_cast<unsigned char*>(font.data()),
                                         std::string(kFontGuid) + ".odttf");
    return font;
}

std::string imagePath(const char* source, const char* box, const char* port, const char* at,
                      const char* tile = "None") {
    return std::string("<Path Data=\"") + at + "\"><Path.Fill><ImageBrush ImageSource=\"" + source +
           "\" Viewbox=\"" + box + "\" ViewboxUnits=\"Absolute\" Viewport=\"" + port +
           "\" ViewportUnits=\"Absolute\" TileMode=\"" + tile + "\"/></Path.Fill></Path>";
}

// The text goes into the attribute as it is, so it must hold no quotes, ampersands or angle
// brackets.
std::string glyphsLine(const std::string& font, int y, const char* text) {
    return "<Glyphs Fill=\"#FF000000\" FontUri=\"" + font +
           "\" FontRenderingEmSize=\"24\" OriginX=\"48\" OriginY=\"" + std::to_string(y) +
           "\" UnicodeString=\"" + text + "\"/>";
}

// A Letter page: a red PNG, a JPEG at 192 dpi (blue left, green right), a yellow TIFF, a tiled
// black-and-white PNG checker, and two lines of text in the package's font.
std::string resourcesPackage(const std::string& png, const std::string& jpeg, const std::string& tiff,
                             const std::string& checker, const std::string& font) {
    // Seen from the page part /Documents/1/Pages/1.fpage, ".." leads to /Documents/1, so this
    // names the font entry added below. The pictures' references work the same way.
    const std::string fontName = std::string("../Resources/Fonts/") + kFontGuid + ".odttf";
    const std::string page =
        "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" Height=\"1056\">" +
        imagePath("../Resources/red.png", "0,0,20,10", "48,48,96,48", "M 48,48 L 144,48 144,96 48,96 Z") +
        imagePath("../Resources/photo.jpg", "0,0,20,10", "200,48,96,48",
                  "M 200,48 L 296,48 296,96 200,96 Z") +
        imagePath("../Resources/yellow.tif", "0,0,20,10", "48,150,96,48",
                  "M 48,150 L 144,150 144,198 48,198 Z") +
        imagePath("../Resources/checker.png", "0,0,2,2", "200,150,16,16",
                  "M 200,150 L 296,150 296,198 200,198 Z", "Tile") +
        glyphsLine(fontName, 300, "Hello world") + glyphsLine(fontName, 340, "Quarterly figures") +
        "</FixedPage>";
    return ZipBuilder()
        .add("FixedDocumentSequence.fdseq",
             "<FixedDocumentSequence><DocumentReference Source=\"/Documents/1/FixedDoc.fdoc\"/>"
             "</FixedDocumentSequence>")
        .add("Documents/1/FixedDoc.fdoc",
             "<FixedDocument><PageContent Source=\"Pages/1.fpage\"/></FixedDocument>")
        .add("Documents/1/Pages/1.fpage", page)
        .add("Documents/1/Resources/red.png", png)
        .add("Documents/1/Resources/photo.jpg", jpeg)
        .add("Documents/1/Resources/yellow.tif", tiff)
        .add("Documents/1/Resources/checker.png", checker)
        .add(std::string("Documents/1/Resources/Fonts/") + kFontGuid + ".odttf", font)
        .build();
}

std::string pngOf(const Picture& p) {
    return encodePng(p);
}

std::string tiffOf(std::array<uint8_t, 3> colour) {
    TiffLayout layout;
    layout.width = 20;
    layout.height = 10;
    // 200 is 20 by 10 pixels; it must change together with the size above.
    for (int i = 0; i < 200; ++i)
        layout.pixels.insert(layout.pixels.end(), colour.begin(), colour.end());
    return encodeTiff(layout);
}

// The two text lines drawn by cairo straight from the font file, at 72 dpi on a Letter page.
std::vector<unsigned char> referenceText() {
    // Letter in points, 8.5 by 11 inches at 72 dpi, is the size of the PDF page's raster too, so
    // the two can be compared pixel by pixel.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 612, 792);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    FT_New_Face(library, kDejaVu, 0, &face);
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_set_font_face(cr, cairoFace);
    // Unhinted, as the glyphs stand in a PDF.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_scale(cr, 0.75, 0.75); // markup units to points
    cairo_set_font_size(cr, 24);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Positions and words repeat the two glyphsLine calls of resourcesPackage; a change there has
    // to be made here as well, or the comparison fails.
    for (const auto& [y, text] : {std::pair{300, "Hello world"}, std::pair{340, "Quarterly figures"}}) {
        cairo_move_to(cr, 48, y);
        cairo_show_text(cr, text);
    }
    cairo_surface_flush(surface);
    std::vector<unsigned char> grey(612 * 792);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // An RGB24 pixel takes four bytes, and on a little-endian machine byte 1 is green. The text is
    // black on white, so one channel is enough. Rows are stride bytes apart, which can be more
    // than four times the width.
    for (int y = 0; y < 792; ++y)
        for (int x = 0; x < 612; ++x)
            grey[size_t(y) * 612 + x] = data[size_t(y) * stride + 4 * x + 1];
    cairo_destroy(cr);
    cairo_font_face_destroy(cairoFace);
    cairo_surface_destroy(surface);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return grey;
}

// Takes the text from the PDF header to the last end mark, the mark's five characters included,
// and drops what the writer puts around it. A job without a PDF gives an empty string.
std::string pdfOfJob(const std::string& job) {
    const size_t start = job.find("%PDF-");
    const size_t end = job.rfind("%%EOF");
    return start == std::string::npos || end == std::string::npos ? "" : job.substr(start, end + 5 - start);
}

} // namespace

TEST_F(QvRender, ImagesAndEmbeddedFontsOfAPackageReachThePdf) {
    writeFile(driverFolder_ + "/Qd6u.xml", "<Configuration><Context name=\"pdf\"/></Configuration>");
    JpegOptions jpegOptions;
    // At 192 dpi the 40 by 20 pixels measure 20 by 10 units, just the viewbox of the brush. Were
    // 96 dpi taken instead, the box would cover only the blue top left quarter and the sample in
    // the green half would fail.
    jpegOptions.app1 = exifResolution(192);
    const std::string xps =
        file("resources.xps",
             resourcesPackage(pngOf(halves(20, 10, {255, 0, 0}, {255, 0, 0})),
                              encodeJpeg(halves(40, 20, {0, 0, 255}, {0, 255, 0}), jpegOptions),
                              tiffOf({255, 255, 0}),
                              pngOf(Picture{2, 2, 3, {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0}}),
                              obfuscatedFont()));
    const CommandResult result = render("Office " + xps);
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out.find("not read"), std::string::npos) << result.out;
    const std::string pdf = file("resources.pdf", pdfOfJob(jobs().back()));
    EXPECT_TRUE(qpdfCheck(pdf).ok) << qpdfCheck(pdf).report;
    // The font is embedded, as a subset.
    const std::string fonts = capture("pdffonts '" + pdf + "'");
    bool subset = false;
    std::istringstream lines(fonts);
    // pdffonts lists an embedded subset as six letters, a plus sign and the font's name, which
    // puts the plus at index 6. The two "yes" in a row are its columns for embedded and subset.
    for (std::string line; std::getline(lines, line);)
        if (line.find("DejaVuSans") != std::string::npos && line.find('+') == 6)
            subset = line.find(" yes yes ") != std::string::npos;
    EXPECT_TRUE(subset) << fonts;

    const PdfRaster page = pdfPixels(pdf, 1, 72);
    ASSERT_EQ(page.width, 612);
    struct Sample {
        const char* what;
        int x, y; // points
        std::array<int, 3> rgb;
    };
    // Page units turn into points by 0.75. The JPEG's place of 200 to 296 units is 150 to 222
    // points with its middle at 186, so x 165 is left and 210 right. The checker's tile of 16
    // units is 12 points, its cells 6, starting at 150 and 112.5: x 153, 159 and 165 fall into the
    // first three cells, y 115 and 121 into the first two rows.
    const Sample samples[] = {
        {"the PNG", 72, 54, {255, 0, 0}},
        {"the JPEG's left half", 165, 54, {0, 0, 255}},
        {"the JPEG's right half", 210, 54, {0, 255, 0}},
        {"the TIFF", 72, 130, {255, 255, 0}},
        {"a black tile cell", 153, 115, {0, 0, 0}},
        {"a white tile cell", 159, 115, {255, 255, 255}},
        {"the next black cell", 165, 115, {0, 0, 0}},
        {"the next row's white cell", 153, 121, {255, 255, 255}},
    };
    for (const Sample& s : samples)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(page.at(s.x, s.y)[k], s.rgb[k], 40) << s.what << ", channel " << k;

    // The text's pixels against cairo's drawing of the same lines from the font file: the two
    // rasterisers differ only at the glyphs' edges, while the lines three pixels off differ a lot.
    const std::vector<unsigned char> reference = referenceText();
    // Counts the pixels around both lines whose green values differ by more than 128, and the dark
    // pixels of each side. The baselines at 300 and 340 units are 225 and 255 points and the text
    // starts at 36, so the box holds both lines. shift reads the reference that many pixels
    // further right; with 3 the last column read is 302, well inside 612.
    auto compare = [&](int shift, long& dark, long& referenceDark) {
        long differing = 0;
        dark = referenceDark = 0;
        for (int y = 200; y < 270; ++y)
            for (int x = 30; x < 300; ++x) {
                const int ours = page.at(x, y)[1], theirs = reference[size_t(y) * 612 + x + shift];
                dark += ours < 128;
                referenceDark += theirs < 128;
                differing += std::abs(ours - theirs) > 128;
            }
        return differing;
    };
    long dark = 0, referenceDark = 0;
    const long differing = compare(0, dark, referenceDark);
    // Without enough dark pixels in the reference the comparisons below would prove nothing, since
    // two blank areas agree as well.
    EXPECT_GT(referenceDark, 500);
    EXPECT_NEAR(double(dark), double(referenceDark), referenceDark * 0.1);
    EXPECT_LT(differing, referenceDark / 5);
    long shiftedDark = 0, shiftedReference = 0;
    EXPECT_GT(compare(3, shiftedDark, shiftedReference), 3 * differing);
}

TEST_F(QvRender, PartsThatDoNotReadAreListedAndThePageStillPrints) {
    writeFile(driverFolder_ + "/Qd6u.xml", "<Configuration><Context name=\"pdf\"/></Configuration>");
    const std::string xps =
        file("broken.xps", resourcesPackage("not a png", encodeJpeg(halves(8, 8, {0, 0, 0}, {0, 0, 0})),
                                            tiffOf({0, 0, 0}), "\x89PNG broken", "no font here"));
    const CommandResult result = render("Office " + xps);
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("ImageBrush.ImageSource \"/Documents/1/Resources/red.png\""), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Glyphs.FontUri \"/Documents/1/Resources/Fonts/"), std::string::npos)
        << result.out;
    const std::string pdf = file("broken.pdf", pdfOfJob(jobs().back()));
    EXPECT_TRUE(qpdfCheck(pdf).ok);
    // The broken PNG's place shows the grey frame; the text is there in the system's face.
    const PdfRaster page = pdfPixels(pdf, 1, 72);
    ASSERT_EQ(page.width, 612);
    int grey = 0;
    // The picture's place runs from 48 to 144 units, which is 36 to 108 points, and its top edge
    // is at 36. More than 30 of these 72 pixels must be near grey 153, so the frame's line need
    // not cover them all.
    for (int x = 36; x < 108; ++x)
        grey += std::abs(page.at(x, 36)[0] - 153) < 40;
    EXPECT_GT(grey, 30);
    EXPECT_EQ(pdfWordPairs(pdf, "Hello"), (std::vector<std::string>{"Hello world"}));
}

// libtiff is loaded at the first TIFF picture: with a broken one on the library path, a job
// without a TIFF prints, and one with a TIFF ends the process there with a message naming what
// is missing.
TEST_F(QvRender, ABrokenLibtiffEndsTheProcessAtTheFirstTiffPictureWithAMessage) {
    writeFile(driverFolder_ + "/Qd6u.xml", "<Configuration><Context name=\"pdf\"/></Configuration>");
    const std::string plain = file("job.xml", kJob);
    const std::string withTiff =
        file("resources.xps",
             resourcesPackage(pngOf(halves(20, 10, {255, 0, 0}, {255, 0, 0})),
                              encodeJpeg(halves(8, 8, {0, 0, 0}, {0, 0, 0})), tiffOf({255, 255, 0}),
                              pngOf(halves(2, 2, {0, 0, 0}, {0, 0, 0})), obfuscatedFont()));
    for (const StubKind& kind : {kBareStub, kUnloadableStub}) {
        SCOPED_TRACE(kind.folder);
        const std::string folder = stubFolder(kind, "libtiff.so.6");
        // Jobs of the first stub kind are still there in the second pass, so the count is compared
        // with the one taken just before the run.
        const size_t jobsBefore = jobs().size();
        const StubRun printed = runOnLibraryPath({binDir() + "/qvrender", "Office", plain}, folder);
        EXPECT_EQ(printed.status, 0) << printed.output;
        EXPECT_EQ(jobs().size(), jobsBefore + 1);

        // The same broken library is now needed, since this page holds a TIFF. The output is
        // compared whole, so the ending message must be all that is printed.
        const StubRun ended = runOnLibraryPath({binDir() + "/qvrender", "Office", withTiff}, folder);
        EXPECT_EQ(ended.signal, SIGABRT) << ended.output;
        EXPECT_EQ(ended.output, stubEnding(kind, "libtiff.so.6", "TIFFCleanup"));
    }
}
