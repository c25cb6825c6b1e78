// The PDF writer library end to end: a job through the controller onto a spooler stream, read
// back with the PDF tools.
#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"
#include "dom/FixedPage.h"
#include "dom/Glyphs.h"
#include "dom/LinearGradientBrush.h"
#include "dom/NodeFactory.h"
#include "dom/PathElement.h"
#include "pdlsupport/UnicastSpoolerOStream.h"
#include "pipeline/Controller.h"
#include "resources/OpenTypeFont.h"
#include "resources/TrueTypeFont.h"
#include "properties/PropertyValue.h"
#include "testing/CaptureLogger.h"
#include "testing/Command.h"
#include "testing/PlatformRoot.h"
#include "testing/SpoolerFixture.h"
#include "qvplatform/Clock.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Qvist;

// A4 in device pixels at 600 dpi.
constexpr float kShort = 4960.63f, kLong = 7015.75f;

// T must match the node that the factory makes for this name: a mismatch gives a null pointer from
// the cast, not an error. The result is built from the raw pointer while the first smart pointer
// still holds the node.
template <class T> SmartPtr<T> make(const std::string& name) {
    SmartPtr<Dom::INode> node = Dom::NodeFactory::getInstance()->createNodeInstance(name);
    return SmartPtr<T>(dynamic_cast<T*>(node.get()));
}

// The data is in device pixels at 600 dpi. The path has neither fill nor stroke yet; the caller
// sets what it wants painted.
SmartPtr<Dom::PathElement> path(const std::string& data) {
    SmartPtr<Dom::PathElement> p = make<Dom::PathElement>("Path");
    p->setData(data);
    return p;
}

// The output of a command, errors included; its exit status in `status`.
std::string run(const std::string& command, int* status = nullptr) {
    // The tools' error output is folded in, so that a failing expectation can print the tool's own
    // complaint.
    const QvTesting::CommandResult result = QvTesting::run(command + " 2>&1");
    if (status)
        *status = result.status;
    return result.out;
}

// A page as a binary PPM: its size and pixels.
struct Raster {
    // Pixels lie row by row, three bytes each and without padding, so in a page 595 pixels wide
    // at(240, 240) starts at byte 3 * (240 * 595 + 240) = 429120. There is no range check; callers
    // make sure of the page size first.
    int width = 0, height = 0;
    std::string pixels;
    const unsigned char* at(int x, int y) const {
        return reinterpret_cast<const unsigned char*>(pixels.data()) + 3 * (size_t(y) * width + x);
    }
};

Raster readPpm(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Raster r;
    in >> magic >> r.width >> r.height >> maxValue;
    // Exactly one whitespace byte parts the header from the pixels. Skipping whitespace in general
    // would also eat leading pixels whose values look like blanks.
    in.get();
    r.pixels.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(r.pixels.size(), size_t(3) * r.width * r.height);
    return r;
}

// Spools jobs through the real writer library and cuts the result into PJL header, PDF and PJL
// footer. A test sets the stream's cache size and the log level before it calls spool; header and
// footer hold something only after cutPdf.
class PdfWriterTest : public QvTesting::SpoolerFixture {
protected:
    using Content = std::function<void(Controller&)>;

    // A job of one document whose pages are given as their size and content, spooled through
    // the writer library; gives the spooler's bytes of the job.
    std::string spool(bool threaded, const std::vector<std::pair<float, float>>& sizes,
                      const std::vector<Content>& content) {
        std::wstring name = L"job", type = L"RAW";
        DOC_INFO_1W info{name.data(), nullptr, type.data()};
        const DWORD jobId =
            SpoolSSWrapper::getInstance()->StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
        EXPECT_NE(jobId, 0u);
        {
            // This block ends the stream and the controller before EndDocPrinter closes the
            // document, so neither can write to it afterwards. The stream is declared first and
            // therefore outlives the controller.
            SmartPtr<UnicastSpoolerOStream> stream(new UnicastSpoolerOStream(printer, false, streamCache));
            SmartPtr<Controller> controller(new Controller(threaded));
            controller->setLogger(log);
            SmartPtr<Dom::JobNode> job = make<Dom::JobNode>("Job");
            job->setProperty("JobName", PropertyValue("report"), false);
            job->setProperty("JobEndPjl", PropertyValue("True"), false);
            // The job node is opened before the writer joins, and the document and its pages come
            // after, so that each page meets a pipeline that already has its writer.
            controller->startNode(job);
            controller->registerWriterFilter(
                QvPlatform::Paths::toWindows(QvTesting::binDir() + "/Qd6updf.dll"), stream);
            // The library's entry point returns nothing, so the number of writers is what shows
            // that registering worked.
            EXPECT_EQ(controller->getWriterFilters().size(), 1u);
            controller->startNode(make<Dom::INode>("Document"));
            for (size_t i = 0; i < sizes.size(); ++i) {
                SmartPtr<Dom::FixedPage> page = make<Dom::FixedPage>("FixedPage");
                page->setWidth(sizes[i].first);
                page->setHeight(sizes[i].second);
                controller->startNode(page);
                controller->startNode(make<Dom::INode>("Canvas"));
                content[i](*controller);
                // endNode names no node, so starts and ends must balance: these two close the
                // canvas and the page, the two after the loop the document and the job.
                controller->endNode();
                controller->endNode();
            }
            controller->endNode();
            controller->endNode();
            controller->clearPipeline();
        }
        SpoolSSWrapper::getInstance()->EndDocPrinter(printer);
        const std::vector<uint8_t> data = QvPlatform::Spooler::jobData(jobId);
        return std::string(data.begin(), data.end());
    }

    // An element without children: it is ended as soon as it is started.
    static void leaf(Controller& c, SmartPtr<Dom::INode> node) {
        c.startNode(node);
        c.endNode();
    }

    // Page 1: a blue rectangle, a stroked path, a gradient and a line of text; page 2
    // (landscape): a red square.
    std::string testJob(bool threaded) {
        // The clock is set to the same moment for each job, so that times taken from it cannot
        // make two spooled jobs differ. The value is in units of 100 ns, hence the seconds times
        // 10000000.
        QvPlatform::Clock::setSystemTime(QvPlatform::Clock::kUnixEpochAsFileTime +
                                         1772694489ull * 10000000ull);
        auto first = [](Controller& c) {
            SmartPtr<Dom::PathElement> rect = path("M 1000,1000 L 3000,1000 3000,3000 1000,3000 Z");
            rect->setFill(Colour(0, 0, 255, 255));
            leaf(c, rect);
            SmartPtr<Dom::PathElement> stroked = path("M 500,3500 C 1500,3200 2500,3800 4000,3500");
            stroked->setStroke(Colour(0, 128, 0, 255));
            stroked->setStrokeThickness(20);
            leaf(c, stroked);
            // Start and end share one y, so the colour changes only from left to right: red at x =
            // 500, yellow at x = 4000, with green rising from 0 to 255 between them.
            SmartPtr<Dom::LinearGradientBrush> gradient =
                make<Dom::LinearGradientBrush>("LinearGradientBrush");
            gradient->setStartPoint(500, 4000);
            gradient->setEndPoint(4000, 4000);
            gradient->addStop(255, 0, 0, 0);
            gradient->addStop(255, 255, 0, 1);
            SmartPtr<Dom::PathElement> band = path("M 500,4000 H 4000 V 4400 H 500 Z");
            band->setFill(SmartPtr<Dom::Brush>(gradient));
            leaf(c, band);
            // No font resource is set here, unlike in textRun. The em size of 400 pixels is 48
            // points, and the baseline at 5000 lies 600 points down the page.
            SmartPtr<Dom::Glyphs> text = make<Dom::Glyphs>("Glyphs");
            text->setUnicodeString("Hello, printer");
            text->setFontRenderingEmSize(400);
            text->setOriginX(500);
            text->setOriginY(5000);
            text->setFill(Colour(0, 0, 0, 255));
            leaf(c, text);
        };
        auto second = [](Controller& c) {
            SmartPtr<Dom::PathElement> square = path("M 1000,1000 h 1000 v 1000 h -1000 z");
            square->setFill(Colour(255, 0, 0, 255));
            leaf(c, square);
        };
        return spool(threaded, {{kShort, kLong}, {kLong, kShort}}, {first, second});
    }

    // The PDF of a spooled job, written to a file; fails when the job is not header, PDF,
    // footer.
    std::string cutPdf(const std::string& job) {
        const size_t start = job.find("%PDF-");
        // The last end marker is taken, so that an earlier one could not cut the PDF short.
        const size_t end = job.rfind("%%EOF");
        EXPECT_NE(start, std::string::npos);
        EXPECT_NE(end, std::string::npos);
        // The expectations above only note a failure. Returning an empty name keeps substr from
        // being called with npos, and callers check for it.
        if (start == std::string::npos || end == std::string::npos)
            return "";
        // The newline that ends the marker's line still belongs to the PDF; the footer begins with
        // the byte after it.
        const size_t after = job.find('\n', end) + 1;
        header = job.substr(0, start);
        footer = job.substr(after);
        const std::string file = QvTesting::currentRoot() + "/job.pdf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a tool opens it.
        std::ofstream(file, std::ios::binary) << job.substr(start, after - start);
        return file;
    }

    Printer printer{L"Office"};
    size_t streamCache = 4096; // the spooler stream's own cache
    SmartPtr<QvTesting::CaptureLogger> log{new QvTesting::CaptureLogger("warning")};
    std::string header, footer;
};

// Checks the job from the outside in: the PJL around the PDF, then the PDF's validity and page
// sizes, then the pixels of its first page.
TEST_F(PdfWriterTest, AJobIsItsPJLHeaderThePagesAsPDFAndTheFooter) {
    const std::string pdf = cutPdf(testJob(true));
    ASSERT_FALSE(pdf.empty());
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the header begins with the escape sequence.
    EXPECT_EQ(header.rfind("\x1b%-12345X@PJL", 0), 0u) << header.substr(0, 40);
    EXPECT_NE(header.find("@PJL ENTER LANGUAGE"), std::string::npos);
    EXPECT_NE(footer.find("JOBENDPAGES=2"), std::string::npos) << footer;
    EXPECT_NE(footer.find("\x1b%-12345X"), std::string::npos);
    EXPECT_EQ(footer.find("%PDF"), std::string::npos);

    int status = -1;
    const std::string check = run("qpdf --check " + pdf, &status);
    EXPECT_EQ(status, 0) << check;
    const std::string info = run("pdfinfo -f 1 -l 2 " + pdf);
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    // Points are device pixels times 72 / 600: 4960.63 gives 595.2756 and 7015.75 gives 841.89,
    // both within the tolerance of 0.005.
    const std::vector<std::pair<double, double>> expected = {{595.28, 841.89}, {841.89, 595.28}};
    for (size_t i = 0; i < expected.size(); ++i) {
        // pdfinfo pads the page number to a fixed width, so these four spaces fit page numbers of
        // one digit.
        const std::string label = "Page    " + std::to_string(i + 1) + " size:";
        const size_t at = info.find(label);
        ASSERT_NE(at, std::string::npos) << info;
        double width = 0, height = 0;
        std::istringstream(info.substr(at + label.size())) >> width;
        // The height follows the first " x " after this page's label; the 3 steps over that
        // separator.
        std::istringstream(info.substr(info.find(" x ", at) + 3)) >> height;
        EXPECT_NEAR(width, expected[i].first, 0.005) << info;
        EXPECT_NEAR(height, expected[i].second, 0.005) << info;
    }
    EXPECT_EQ(log->text(), "");

    // At 72 dpi a pixel is a point: the page's device pixels times 72 / 600.
    const std::string image = QvTesting::currentRoot() + "/page";
    // With -singlefile the tool adds no page number, so the file is exactly the given name plus
    // ".ppm".
    run("pdftoppm -r 72 -f 1 -l 1 -singlefile " + pdf + " " + image);
    const Raster page = readPpm(image + ".ppm");
    // These must stop the test when they fail, since the pixel lookups below do not check their
    // range.
    ASSERT_GE(page.width, 595);
    ASSERT_GE(page.height, 841);
    // The rectangle from 1000 to 3000 pixels covers 120 to 360 points both ways, so (240, 240) is
    // its centre and x = 400 is on bare paper.
    const unsigned char* centre = page.at(240, 240);
    EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2]}), (std::vector<int>{0, 0, 255}));
    const unsigned char* beside = page.at(400, 240);
    EXPECT_EQ((std::vector<int>{beside[0], beside[1], beside[2]}), (std::vector<int>{255, 255, 255}));
    // The band covers 480 to 528 points in y. Point 70 is pixel 583, about 2 % along the gradient,
    // where green is about 6; point 470 is pixel 3917, about 98 % along, where green is about 249.
    const unsigned char* gradientStart = page.at(70, 504);
    const unsigned char* gradientEnd = page.at(470, 504);
    EXPECT_GT(gradientStart[0], 200);
    EXPECT_LT(gradientStart[1], 60);
    EXPECT_GT(gradientEnd[1], 200);
    // Glyph shapes depend on the font, so dark pixels are counted in a box around the baseline at
    // 600 instead of testing single points.
    int dark = 0;
    for (int y = 560; y < 605; ++y)
        for (int x = 60; x < 400; ++x)
            dark += page.at(x, y)[0] < 80 && page.at(x, y)[1] < 80 && page.at(x, y)[2] < 80;
    EXPECT_GT(dark, 100) << "the line of text";
}

// Running the pipeline on threads must change neither the order nor the content of what is
// written. The last check keeps two empty jobs from passing as equal.
TEST_F(PdfWriterTest, ThreadedAndUnthreadedJobsSpoolTheSameBytes) {
    const std::string plain = testJob(false);
    const std::string threaded = testJob(true);
    EXPECT_EQ(threaded, plain);
    EXPECT_NE(plain.find("%PDF-"), std::string::npos);
}

// cairo writes a page in many small pieces; the writer hands them on in blocks, so that a
// stream without a cache of its own still calls the spooler only a few times a page.
TEST_F(PdfWriterTest, APageReachesTheSpoolerInAFewWrites) {
    // Without a cache in the stream, the writer's own blocks decide how often the spooler is
    // called.
    streamCache = 0;
    auto pages = [](size_t count) {
        auto content = [](Controller& c) {
            // Fifty bars, 40 wide and 60 apart, from x = 500 to x = 3440. Each has its own green
            // value, from 0 to 245, so no two share a fill.
            for (int i = 0; i < 50; ++i) {
                const std::string x = std::to_string(500 + 60 * i);
                SmartPtr<Dom::PathElement> bar = path("M " + x + ",500 h 40 v 3000 h -40 z");
                bar->setFill(Colour(0, static_cast<unsigned char>(5 * i), 255, 255));
                leaf(c, bar);
            }
        };
        return std::make_pair(std::vector<std::pair<float, float>>(count, {kShort, kLong}),
                              std::vector<Content>(count, content));
    };
    auto writes = [&](size_t count) {
        // Earlier calls are dropped first, so that only this job's writes are counted.
        QvPlatform::Spooler::clearCalls();
        const auto [sizes, content] = pages(count);
        const std::string job = spool(false, sizes, content);
        EXPECT_NE(cutPdf(job), "");
        return QvPlatform::Spooler::callsOf("WritePrinter").size();
    };
    // Taking the difference cancels the writes that a job makes whatever its length, such as those
    // for header and footer. What remains is ten more pages at no more than two writes each. The
    // subtraction is unsigned, so the longer job must not need fewer writes than the shorter.
    const size_t two = writes(2), twelve = writes(12);
    EXPECT_LE(twelve - two, 2u * 10) << two << " writes for 2 pages, " << twelve << " for 12";
}

// The element comes twice on each of two pages, four times in all, yet its name may stand in the
// log once: the first and the last place found must be the same.
TEST_F(PdfWriterTest, AnElementItDoesNotDrawIsLoggedOnceAndThePDFStaysValid) {
    auto content = [](Controller& c) {
        leaf(c, make<Dom::INode>("VisualBrush"));
        leaf(c, make<Dom::INode>("VisualBrush"));
        SmartPtr<Dom::PathElement> rect = path("M 100,100 L 300,100 300,300 Z");
        rect->setFill(Colour(0, 0, 0, 255));
        leaf(c, rect);
    };
    const std::string pdf = cutPdf(spool(false, {{kShort, kLong}, {kShort, kLong}}, {content, content}));
    ASSERT_FALSE(pdf.empty());
    int status = -1;
    const std::string check = run("qpdf --check " + pdf, &status);
    EXPECT_EQ(status, 0) << check;
    const std::string lines = log->text();
    EXPECT_NE(lines.find("\"VisualBrush\" is not drawn"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("VisualBrush"), lines.rfind("VisualBrush")) << lines;
}

// A font resource over the bytes of a font file.
template <class Kind> SmartPtr<Kind> fontFile(const std::string& id, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_FALSE(bytes.empty()) << file;
    SmartPtr<BackingStore> store(new BackingStore());
    store->write(bytes.data(), bytes.size());
    // The id is the name under which the log reports the font, so the tests search for it.
    return SmartPtr<Kind>(new Kind(id, store));
}

// Runs differ only in font, text and baseline; size, left edge and colour are fixed.
SmartPtr<Dom::Glyphs> textRun(SmartPtr<Resource> font, const std::string& text, float y) {
    SmartPtr<Dom::Glyphs> glyphs = make<Dom::Glyphs>("Glyphs");
    glyphs->setFontUri(std::move(font));
    glyphs->setUnicodeString(text);
    glyphs->setFontRenderingEmSize(400);
    glyphs->setOriginX(500);
    glyphs->setOriginY(y);
    glyphs->setFill(Colour(0, 0, 0, 255));
    return glyphs;
}

// Each page's runs are drawn in a subset of the job's TrueType font cut to that page's glyphs,
// and a CFF font, which the subsetter cannot cut, whole; the log gives the sizes.
TEST_F(PdfWriterTest, EachPageDrawsInItsOwnSubsetOfTheJobsTrueTypeFont) {
    // The lines with the font sizes are read below, so info messages are captured beside the
    // warnings.
    log->setLogLevel("warning|info");
    // Both font files must be installed at these paths; fontFile records a failure for one that is
    // missing or empty.
    SmartPtr<Resource> sans =
        fontFile<TrueTypeFont>("/Resources/sans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    SmartPtr<Resource> cff = fontFile<OpenTypeFont>(
        "/Resources/cff.otf", "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf");
    auto first = [&](Controller& c) {
        leaf(c, textRun(sans, "Hello", 1000));
        leaf(c, textRun(cff, "Whole face", 2000));
    };
    // Two runs in one font on one page: the page's single subset has to hold the glyphs of both.
    auto second = [&](Controller& c) {
        leaf(c, textRun(sans, "Quarterly figures", 1000));
        leaf(c, textRun(sans, "and the sums", 2000));
    };
    const std::string pdf = cutPdf(spool(false, {{kShort, kLong}, {kShort, kLong}}, {first, second}));
    ASSERT_FALSE(pdf.empty());
    int status = -1;
    const std::string check = run("qpdf --check " + pdf, &status);
    EXPECT_EQ(status, 0) << check;

    const std::string lines = log->text();
    const char* const prefix = "font /Resources/sans.ttf: ";
    const size_t at = lines.find(prefix);
    ASSERT_NE(at, std::string::npos) << lines;
    long whole = 0, page1 = 0, page2 = 0;
    // All three numbers must be read before they are compared, otherwise they would still be zero.
    ASSERT_EQ(std::sscanf(lines.c_str() + at + std::strlen(prefix),
                          "%ld bytes, page subsets of %ld, %ld bytes", &whole, &page1, &page2),
              3)
        << lines;
    EXPECT_LT(page1, whole / 4);
    // "Hello" needs 4 different characters, the two runs of the second page 17, counting the
    // space.
    EXPECT_LT(page1, page2); // the second page draws more glyphs
    EXPECT_LT(page2, whole / 4);
    EXPECT_NE(lines.find("font /Resources/cff.otf: "), std::string::npos) << lines;
    EXPECT_NE(lines.find("drawn whole (the subsetter cannot cut it)"), std::string::npos) << lines;
    // The font is reported once for the whole job, with the subsets of both pages in one line.
    EXPECT_EQ(lines.find("font /Resources/sans.ttf"), lines.rfind("font /Resources/sans.ttf")) << lines;

    // Each page embeds its own subset; the text reads back whole from each.
    const std::string fonts = run("pdffonts " + pdf, &status);
    // A subset's font name carries a tag and a plus sign in front, so counting "+DejaVuSans"
    // counts embedded subsets: one for each page.
    size_t dejaVu = 0;
    for (size_t at = fonts.find("+DejaVuSans"); at != std::string::npos;
         at = fonts.find("+DejaVuSans", at + 1))
        ++dejaVu;
    EXPECT_EQ(dejaVu, 2u) << fonts;
    EXPECT_NE(fonts.find("NimbusSans"), std::string::npos) << fonts;
    // The first and last page given to pdftotext are the same, so a text found on another page
    // cannot satisfy the check.
    for (const auto& [page, text] : {std::pair{1, "Hello"}, std::pair{2, "Quarterly figures"},
                                     std::pair{2, "and the sums"}, std::pair{1, "Whole face"}}) {
        const std::string words =
            run("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + pdf + " -",
                &status);
        EXPECT_NE(words.find(text), std::string::npos) << page << ": " << words;
    }
}

} // namespace
