// The demo program run end to end, as `make demo` runs it, in the test's fresh platform root.
#include "testing/Command.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Spooler.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

// The demo's main step, on its built-in changes or on those of `args`.
QvTesting::CommandResult demo(const std::string& args = "--main") {
    return QvTesting::run("QV_PLATFORM_ROOT='" + QvTesting::currentRoot() + "' '" + QvTesting::binDir() +
                          "/qvdemo' " + args + " 2>&1");
}

// The part of the output that belongs to one change.
std::string section(const std::string& out, const std::string& change) {
    const size_t start = out.find("\nChange " + change + ":\n");
    if (start == std::string::npos)
        return "";
    const size_t end = out.find("\n\n", start + 1);
    return out.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// The data of one printer's spooler jobs, oldest first.
std::vector<std::string> jobsOf(const wchar_t* printer) {
    std::vector<std::string> data;
    for (const QvPlatform::Spooler::Job& job : QvPlatform::Spooler::jobs(printer)) {
        const std::vector<uint8_t> bytes = QvPlatform::Spooler::jobData(job.id);
        data.emplace_back(bytes.begin(), bytes.end());
    }
    return data;
}

// The data of the demo printer's spooler jobs, oldest first.
std::vector<std::string> jobs() {
    return jobsOf(L"Demo Printer");
}

// How many elements the markup opens with one of the names.
size_t count(const std::string& text, std::initializer_list<const char*> names) {
    size_t n = 0;
    for (const char* name : names) {
        const std::string tag = std::string("<") + name;
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
            n += text[at + tag.size()] == ' ' || text[at + tag.size()] == '>';
    }
    return n;
}

// A page of a job as the job holds it, with the line the demo prints for it.
struct JobPage {
    std::string number;
    bool marked;
    std::string line;
};

std::vector<JobPage> pagesOf(const std::string& job) {
    static const char* const places[] = {"1st", "2nd", "3rd", "4th"};
    const std::string pageEnd = "</FixedPage>", label = "[STRING]Page ";
    std::vector<JobPage> pages;
    for (size_t start = job.find("<FixedPage"); start != std::string::npos;
         start = job.find("<FixedPage", start)) {
        const size_t end = job.find(pageEnd, start) + pageEnd.size();
        const std::string text = job.substr(start, end - start);
        start = end;
        const size_t at = text.find(label) + label.size();
        const std::string number = text.substr(at, text.find('"', at) - at);
        const bool marked = text.find("DemoMark") != std::string::npos;
        auto counted = [&](std::initializer_list<const char*> kind, const std::string& one,
                           const std::string& many) {
            const size_t n = count(text, kind);
            return std::to_string(n) + " " + (n == 1 ? one : many);
        };
        const std::string line = "  " + std::string(pages.size() < 4 ? places[pages.size()] : "?") +
                                 "  page " + number + " of the sample" + (marked ? ", marked" : "") + ": " +
                                 counted({"Canvas"}, "canvas", "canvases") + ", " +
                                 counted({"Path"}, "path", "paths") + ", " +
                                 counted({"Glyphs"}, "glyph run", "glyph runs") + ", " +
                                 counted({"SolidColorBrush", "LinearGradientBrush", "RadialGradientBrush",
                                          "ImageBrush", "VisualBrush"},
                                         "brush", "brushes") +
                                 "; " + std::to_string(text.size()) + " bytes\n";
        pages.push_back({number, marked, line});
    }
    return pages;
}

// A job in the printer's language split as the demo splits it: the PJL before the PDF, the PDF
// through its end-of-file line, the PJL after it.
struct PdlParts {
    std::string header, pdf, footer;
};

PdlParts partsOf(const std::string& job) {
    const size_t start = job.find("%PDF-");
    size_t end = job.rfind("%%EOF\n");
    if (start == std::string::npos || end == std::string::npos)
        return {job, "", ""};
    end += 6;
    return {job.substr(0, start), job.substr(start, end - start), job.substr(end)};
}

// The job with what the clock gives masked: the PJL time lines and the PDF's creation date.
std::string withoutTimes(std::string job) {
    for (const char* mark : {"@PJL COMMENT DSSC PRINT TIME=", "@PJL SET STARTTIMEMS=", "/CreationDate ("}) {
        for (size_t at = job.find(mark); at != std::string::npos; at = job.find(mark, at + 1)) {
            const size_t from = at + std::strlen(mark);
            job.replace(from, job.find_first_of("\n)", from) - from, "<time>");
        }
    }
    return job;
}

// The path the demo printed after `label`.
std::string printedPath(const std::string& out, const std::string& label) {
    const size_t at = out.find(label);
    if (at == std::string::npos)
        return "";
    const size_t from = out.find_first_not_of(' ', at + label.size());
    return out.substr(from, out.find('\n', from) - from);
}

// One page of a PDF as pdftoppm renders it: width, height and the RGB bytes, row by row.
struct Raster {
    int width = 0, height = 0;
    std::string rgb;
    const unsigned char* at(int x, int y) const {
        return reinterpret_cast<const unsigned char*>(rgb.data()) + 3 * (static_cast<size_t>(y) * width + x);
    }
};

// The page (from 1) at `dpi`; none past the last page.
std::optional<Raster> raster(const std::string& pdf, int page, int dpi) {
    const QvTesting::CommandResult ppm =
        QvTesting::run("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                       std::to_string(page) + " '" + pdf + "' 2>/dev/null");
    Raster r;
    int max = 0, used = 0;
    if (ppm.status != 0 ||
        std::sscanf(ppm.out.c_str(), "P6 %d %d %d%n", &r.width, &r.height, &max, &used) != 3)
        return std::nullopt;
    r.rgb = ppm.out.substr(static_cast<size_t>(used) + 1);
    if (r.rgb.size() < 3 * static_cast<size_t>(r.width) * r.height)
        return std::nullopt;
    return r;
}

// The pages of a PDF on which a red mark lies in the top right corner (rendered at 20 dpi).
int markedPages(const std::string& pdf, int pages) {
    int marked = 0;
    for (int page = 1; page <= pages; ++page) {
        const std::optional<Raster> r = raster(pdf, page, 20);
        if (!r)
            continue;
        bool red = false;
        for (int y = 0; y < r->height / 4; ++y)
            for (int x = r->width * 3 / 4; x < r->width; ++x) {
                const unsigned char* p = r->at(x, y);
                red = red || (p[0] > 180 && p[1] < 90 && p[2] < 90);
            }
        marked += red;
    }
    return marked;
}

} // namespace

TEST(Demo, TheJobInThePrintersLanguageIsItsHeaderItsPdfAndItsFooter) {
    const QvTesting::CommandResult run = demo("--main --verbose");
    ASSERT_EQ(0, run.status) << run.out;
    const std::vector<std::string> data = jobsOf(L"Demo PDF Printer");
    ASSERT_EQ(1u, data.size()) << run.out;
    const PdlParts parts = partsOf(data[0]);
    ASSERT_FALSE(parts.pdf.empty()) << data[0].substr(0, 200);
    EXPECT_TRUE(parts.header.starts_with("\x1b%-12345X@PJL JOB\n"));
    EXPECT_TRUE(parts.header.ends_with("@PJL ENTER LANGUAGE=PDF\n"));
    EXPECT_TRUE(parts.footer.ends_with("@PJL EOJ\n\x1b%-12345X")) << parts.footer;
    EXPECT_NE(std::string::npos, parts.footer.find("@PJL SET JOBENDPAGES=4\n")) << parts.footer;
    EXPECT_GOLDEN("programs/demo/tests/golden/pdl_job_header.txt", withoutTimes(parts.header));
    for (const char* line : {"    @PJL SET JOBNAME=\"Quarterly report\"\n", "    @PJL SET COPIES=2\n",
                             "    @PJL SET STAPLE=LEFTTOP\n", "    @PJL ENTER LANGUAGE=PDF\n",
                             ", 4 page(s) by the footer's count; spooler job "})
        EXPECT_NE(std::string::npos, run.out.find(line)) << line << run.out;

    // The text file holds the header and the footer with ESC shown, the PDF file the rest: nothing
    // of the job is lost.
    const std::string text = printedPath(run.out, "header and footer as text:");
    const std::string pdf = printedPath(run.out, "the PDF:");
    std::string pjl = QvTesting::readFile(text);
    for (size_t at = pjl.find("<ESC>"); at != std::string::npos; at = pjl.find("<ESC>", at + 1))
        pjl.replace(at, 5, "\x1b");
    EXPECT_EQ(parts.header + parts.footer, pjl);
    EXPECT_EQ(parts.pdf, QvTesting::readFile(pdf));
    EXPECT_EQ(std::string::npos, QvTesting::readFile(text).find('\x1b'));

    EXPECT_EQ(0, QvTesting::run("qpdf --check '" + pdf + "' >/dev/null 2>&1").status);
    const QvTesting::CommandResult info = QvTesting::run("pdfinfo '" + pdf + "'");
    EXPECT_NE(std::string::npos, info.out.find("Pages:           4\n")) << info.out;
    EXPECT_EQ(4, markedPages(pdf, 4));
}

// Two demo runs in one root and an unthreaded run of the same job: the same bytes but for the
// clock's lines.
TEST(Demo, TheJobInThePrintersLanguageIsTheSameRunAgainOrUnthreaded) {
    ASSERT_EQ(0, demo().status);
    ASSERT_EQ(0, demo().status);
    const QvTesting::CommandResult unthreaded = QvTesting::run(
        "'" + QvTesting::binDir() + "/qvrender' --unthreaded 'Demo PDF Printer' '" + QvTesting::binDir() +
        "/samples/report.xps' 'JobName=Quarterly report' NumberOfCopies=2 'FinisherModel=Staple Finisher' "
        "Staple=UL ColorRenderMode=FullColor JobEndPjl=True 2>&1");
    ASSERT_EQ(0, unthreaded.status) << unthreaded.out;
    const std::vector<std::string> data = jobsOf(L"Demo PDF Printer");
    ASSERT_EQ(3u, data.size());
    EXPECT_NE(std::string::npos, data[0].find("@PJL COMMENT DSSC PRINT TIME="));
    EXPECT_EQ(withoutTimes(data[0]), withoutTimes(data[1]));
    EXPECT_EQ(withoutTimes(data[0]), withoutTimes(data[2]));
}

TEST(Demo, ThePrintJobComesOutInReverseOrderWithAMarkOnEveryPage) {
    const QvTesting::CommandResult run = demo();
    ASSERT_EQ(0, run.status) << run.out;
    const std::vector<std::string> data = jobs();
    ASSERT_EQ(1u, data.size()) << run.out;
    const std::vector<JobPage> pages = pagesOf(data[0]);
    ASSERT_EQ(4u, pages.size()) << data[0];
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(std::to_string(4 - i), pages[i].number);
        EXPECT_TRUE(pages[i].marked);
        EXPECT_NE(std::string::npos, run.out.find(pages[i].line)) << pages[i].line << run.out;
    }
    // The sample's page (its canvas inside the reader's scaling canvas, three paths, four glyph runs,
    // two brushes) and the mark's path and brush.
    EXPECT_NE(std::string::npos, pages[0].line.find(": 2 canvases, 4 paths, 4 glyph runs, 3 brushes;"))
        << pages[0].line;
    const uint32_t id = QvPlatform::Spooler::jobs(L"Demo Printer")[0].id;
    EXPECT_NE(std::string::npos, run.out.find("spooler job " + std::to_string(id) + ": " +
                                              std::to_string(data[0].size()) + " bytes; its data: "))
        << run.out;
    EXPECT_NE(std::string::npos, run.out.find("qvspool job-data " + std::to_string(id) + "\n"));
    EXPECT_NE(std::string::npos,
              run.out.find("the controller stopped using its writer thread when the held pages "
                           "came out together"));

    // Without the driver's subfilters the same job comes out in order, unmarked, all threaded.
    const std::string folder = QvPlatform::Paths::toHost(L"C:\\Windows\\System32\\spool\\drivers\\x64\\3");
    std::filesystem::remove(folder + "/qvdemosf_reverse.dll");
    std::filesystem::remove(folder + "/qvdemosf_mark.dll");
    const QvTesting::CommandResult plain =
        QvTesting::run("'" + QvTesting::binDir() + "/qvrender' 'Demo Printer' '" + QvTesting::binDir() +
                       "/samples/report.xps' 2>&1");
    ASSERT_EQ(0, plain.status) << plain.out;
    EXPECT_EQ(std::string::npos, plain.out.find("writer thread")) << plain.out;
    ASSERT_EQ(2u, jobs().size());
    const std::vector<JobPage> inOrder = pagesOf(jobs()[1]);
    ASSERT_EQ(4u, inOrder.size());
    for (size_t i = 0; i < inOrder.size(); ++i) {
        EXPECT_EQ(std::to_string(i + 1), inOrder[i].number);
        EXPECT_FALSE(inOrder[i].marked);
    }
}

TEST(Demo, TwoRunsInOneRootGiveTwoJobsOfTheSameBytes) {
    ASSERT_EQ(0, demo().status);
    const QvTesting::CommandResult again = demo();
    ASSERT_EQ(0, again.status) << again.out;
    const std::vector<std::string> data = jobs();
    ASSERT_EQ(2u, data.size());
    EXPECT_EQ(data[0], data[1]);
}

TEST(Demo, BuiltInSampleShowsTheChangesAndTheirReasons) {
    const QvTesting::CommandResult run = demo();
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_NE(std::string::npos,
              run.out.find("Printer \"Demo Printer\" (driver \"Qvist Demo Driver\", port LPT1:) created"));
    EXPECT_TRUE(QvPlatform::Spooler::printer(L"Demo Printer").has_value());
    EXPECT_NE(std::string::npos, run.out.find("Loaded plug-in package finishing.zip (version 1.10)"));
    // Collation starts disabled: the finishing rule file's initial flags were copied.
    EXPECT_NE(std::string::npos,
              run.out.find("Settings before:\n    State {\n      Features:\n        Collate -> Off\n"));
    EXPECT_NE(std::string::npos, run.out.find("        Collate.On -> Disabled\n    }\n"));

    const std::string copies = section(run.out, "Copies=3");
    EXPECT_NE(std::string::npos,
              copies.find("        Copies -> 3\n      Options:\n        Collate.On -> Enabled\n"))
        << copies;

    const std::string nup = section(run.out, "NUp=2");
    EXPECT_NE(std::string::npos, nup.find("        Duplex -> LongEdge\n        NUp -> 2\n")) << nup;
    EXPECT_NE(std::string::npos, nup.find("a setter rule set Duplex to LongEdge")) << nup;

    const std::string staple = section(run.out, "Staple=DualLeft");
    EXPECT_NE(std::string::npos, staple.find("        Duplex.ShortEdge -> Disabled\n")) << staple;

    const std::string media = section(run.out, "MediaType=Transparency");
    EXPECT_NE(std::string::npos, media.find("        Duplex -> None\n        MediaType -> Transparency\n"
                                            "        Staple -> None\n"))
        << media;
    EXPECT_NE(std::string::npos,
              media.find("        Duplex.LongEdge -> Disabled\n        Staple.DualLeft -> Disabled\n"
                         "        Staple.TopLeft -> Disabled\n"))
        << media;
    EXPECT_NE(std::string::npos,
              media.find("a rule disabled the selected option; the fixers of Duplex choose again"));
    EXPECT_NE(std::string::npos, media.find("a fixer chose Staple.None"));
    EXPECT_EQ(std::string::npos, run.out.find("gave up"));
    EXPECT_NE(std::string::npos, run.out.find("Settings after:"));
}

TEST(Demo, ChangesFromTheCommandLine) {
    const QvTesting::CommandResult run = demo("PaperSize=Letter MediaType=Envelope Staple=TopLeft");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_EQ(std::string::npos, run.out.find("Change Copies=3"));
    // The paper size takes the document's paper along, which the DEVMODE's public part names.
    const std::string paper = section(run.out, "PaperSize=Letter");
    EXPECT_NE(std::string::npos, paper.find("        OriginalPaperSize -> Letter\n        PaperSize -> Letter\n"))
        << paper;
    EXPECT_TRUE(paper.ends_with("why:\n    a setter rule set OriginalPaperSize to Letter")) << paper;
    // Staples are disabled on envelopes: the fixers of the staple feature answer the request.
    const std::string staple = section(run.out, "Staple=TopLeft");
    EXPECT_NE(std::string::npos,
              staple.find("the option asked for is disabled; the fixers of Staple choose again"))
        << staple;
    EXPECT_EQ(std::string::npos, staple.find("Staple -> TopLeft")) << staple;

    const QvTesting::CommandResult bad = demo("Oops");
    EXPECT_EQ(2, bad.status);
    EXPECT_NE(std::string::npos, bad.out.find("a change is written Feature=Value, not \"Oops\""));
}

TEST(Demo, TheSettingsDialogRunsHeadlessAndItsOkAppliesTheUsersChanges) {
    const QvTesting::CommandResult run = demo("--main --verbose");
    ASSERT_EQ(0, run.status) << run.out;
    const size_t dialog = run.out.find("\nSettings dialog (");
    ASSERT_NE(std::string::npos, dialog) << run.out;
    const std::string trace = run.out.substr(dialog, run.out.find("\nThe user chooses", dialog) - dialog);
    // Every control is realised on a headless peer and shows the settings it was filled from.
    for (const char* line : {"    Entering Qvist::XUL::HeadlessDialog::show\n",
                             "    Entering Qvist::XUL::HeadlessComboBox::HeadlessComboBox\n",
                             "    Entering Qvist::XUL::HeadlessTextBox::HeadlessTextBox\n",
                             "    Entering Qvist::XUL::HeadlessCheckBox::HeadlessCheckBox\n",
                             "    label = Paper size\n", "    insert item = Transparency@2\n",
                             "    selectedIndex = 2\n", "    label = One-sided\n    Exiting"})
        EXPECT_NE(std::string::npos, trace.find(line)) << line << trace;
    EXPECT_EQ(std::string::npos, trace.find("Copies=")) << "nothing is applied before OK";

    // OK turns the two changed controls into changes, which the engine applies as it applies the
    // command line's.
    const std::string copies = section(run.out, "Copies=2");
    EXPECT_NE(std::string::npos, copies.find("        Copies -> 2\n")) << run.out;
    EXPECT_NE(std::string::npos, section(run.out, "PaperSize=Letter").find("        PaperSize -> Letter\n"));
    const std::string after = run.out.substr(run.out.find("\nSettings after the dialog:\n"));
    EXPECT_NE(std::string::npos, after.find("        Copies -> 2\n")) << after;
    EXPECT_NE(std::string::npos, after.find("        PaperSize -> Letter\n")) << after;
    EXPECT_NE(std::string::npos, after.find("        MediaType -> Transparency\n")) << after;
}

TEST(Demo, CommandLineChangesOpenNoDialog) {
    const QvTesting::CommandResult run = demo("Copies=5");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_EQ(std::string::npos, run.out.find("Settings dialog"));
    EXPECT_EQ(std::string::npos, run.out.find("Document properties"));
}

// The print system's road through the driver UI entry, as `make demo` prints it: the paths of the
// platform root masked.
std::string printSystemRoad(const std::string& out) {
    const size_t start = out.find("\nThe print system opens the printer's properties");
    const size_t end = out.find("\nPrint job", start);
    if (start == std::string::npos || end == std::string::npos)
        return "";
    std::string road = out.substr(start + 1, end - start - 1);
    const std::string root = QvTesting::currentRoot();
    for (size_t at = road.find(root); at != std::string::npos; at = road.find(root, at))
        road.replace(at, root.size(), "<root>");
    return road;
}

// The stored DEVMODE's private settings (or its public fields) in the block of the output that
// `title` opens.
std::string storedAfter(const std::string& road, const std::string& title, const char* part = "  private: ") {
    const size_t at = road.find(title);
    const size_t line = road.find(part, at);
    return at == std::string::npos || line == std::string::npos
               ? ""
               : road.substr(line, road.find('\n', line) - line);
}

TEST(Demo, ThePrintSystemOpensThePrintersPropertiesAndGetsATicket) {
    const QvTesting::CommandResult run = demo();
    ASSERT_EQ(0, run.status) << run.out;
    const std::string road = printSystemRoad(run.out);
    EXPECT_GOLDEN("programs/demo/tests/golden/print-system-road.txt", road);
    EXPECT_NE(std::string::npos,
              storedAfter(road, "The DEVMODE after the changed ticket").find("Staple DualLeft"))
        << road;

    // What the spooler keeps as the user's default DEVMODE: the whole record, private block included.
    const auto stored = QvPlatform::Spooler::userDevmode(L"Demo Printer", QvPlatform::Spooler::currentUser());
    ASSERT_TRUE(stored.has_value());
    ASSERT_GE(stored->size(), sizeof(DEVMODEW));
    DEVMODEW devmode;
    std::memcpy(&devmode, stored->data(), sizeof devmode);
    EXPECT_EQ(stored->size(), size_t(devmode.dmSize) + devmode.dmDriverExtra);

    // The paper picked on the sheet is the document's paper: the public DEVMODE names it (5 is
    // Legal), the ticket made from it carries it, and the DEVMODE made from the changed ticket
    // keeps it.
    EXPECT_NE(std::string::npos, road.find("    psk:PageMediaSize                      psk:NorthAmericaLegal\n"))
        << road;
    for (const char* title : {"The DEVMODE after the sheet", "The DEVMODE after the changed ticket"}) {
        EXPECT_TRUE(storedAfter(road, title, "  public:  ").starts_with("  public:  dmPaperSize 5,"))
            << title << "\n" << road;
        EXPECT_NE(std::string::npos, storedAfter(road, title).find("PaperSize Legal,")) << title << "\n" << road;
    }
    EXPECT_EQ(5, devmode.dmPaperSize);

    // Both documents are there and pass the print schema.
    for (const char* name : {"/ticket.xml", "/capabilities.xml"}) {
        const std::string path = QvTesting::currentRoot() + name;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << name;
        const QvTesting::CommandResult check =
            QvTesting::run("xmllint --noout --schema '" + QvTesting::sourceDir() +
                           "/testing/printschema/printschema.xsd' '" + path + "' 2>&1");
        EXPECT_EQ(0, check.status) << check.out;
    }
    const std::string ticket = QvTesting::readFile(QvTesting::currentRoot() + "/ticket.xml");
    EXPECT_NE(std::string::npos, ticket.find("psk:StapleTopLeft")) << ticket;
    const std::string capabilities = QvTesting::readFile(QvTesting::currentRoot() + "/capabilities.xml");
    EXPECT_NE(std::string::npos, capabilities.find("psk:JobStapleAllDocuments")) << "the plug-ins' features";
    // In the print schema's published namespaces, which the test schema's target is.
    for (const std::string* document : {&ticket, &capabilities})
        EXPECT_NE(std::string::npos,
                  document->find("xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/"
                                 "printschemakeywords\""))
            << *document;
}

TEST(Demo, CommandLineChangesTakeThePrintSystemsRoadWithoutTheSheet) {
    const QvTesting::CommandResult run = demo("PaperSize=Legal Staple=TopLeft Copies=4");
    ASSERT_EQ(0, run.status) << run.out;
    const std::string road = printSystemRoad(run.out);
    EXPECT_EQ(std::string::npos, road.find("Document properties")) << road;
    for (const char* line : {"Change Staple=TopLeft in the DEVMODE: Staple is now TopLeft",
                             "Change Copies=4 in the DEVMODE: Copies is now 4",
                             "psk:JobStapleAllDocuments              psk:StapleTopLeft",
                             "psk:PageMediaSize                      psk:NorthAmericaLegal"})
        EXPECT_NE(std::string::npos, road.find(line)) << line << road;
    const std::string last = storedAfter(road, "The DEVMODE after the changed ticket");
    for (const char* field : {"PaperSize Legal,", "Staple DualLeft", "Copies 4"})
        EXPECT_NE(std::string::npos, last.find(field)) << field << last;
}

// `make demo`: every step on its built-in samples, a page a person reads, ending with the files it
// wrote, each of which is there.
TEST(Demo, TheWalkRunsEveryStepAndEndsWithTheFilesItWrote) {
    const QvTesting::CommandResult run = demo("");
    ASSERT_EQ(0, run.status) << run.out;
    const std::vector<const char*> steps = {
        "\nSettings dialog (", "\nDocument properties: ", "\nPrint job in the printer's language",
        "\nSettings sheet (", "\nLayouts: ", "\nThe driver's tabs: ", "\nThe driver's job sub-dialogs: ",
        "\nThe driver's preview pictures: ", "\nThe device settings tab: ", "\nMarking: ",
        "\nThe add-printer dialog: "};
    for (const char* step : steps)
        EXPECT_NE(std::string::npos, run.out.find(step)) << step;
    const size_t list = run.out.rfind("\nFiles the demo wrote:\n");
    ASSERT_NE(std::string::npos, list) << run.out;
    // Summaries, not traces: some forty lines a step at most, however many steps the walk gains;
    // the list of the files written grows with the steps' outputs and is checked below.
    EXPECT_LT(std::count(run.out.begin(), run.out.begin() + list, '\n'), 40 * steps.size())
        << run.out.substr(0, list);
    std::vector<std::string> files;
    for (size_t at = run.out.find('\n', list + 1) + 1; at < run.out.size();) {
        const size_t end = run.out.find('\n', at);
        const std::string line = run.out.substr(at, end - at);
        files.push_back(line.substr(2, line.find("  (") - 2));
        at = end == std::string::npos ? run.out.size() : end + 1;
    }
    for (const char* name : {"/traces/settings-dialog.txt", "/job-2.pdf", "/sheet-pictures/1-paperPage.png",
                             "/ticket.xml", "/capabilities.xml", "/layouts/plain.pdf"})
        EXPECT_EQ(1, std::count_if(files.begin(), files.end(),
                                   [&](const std::string& f) { return f.ends_with(name); }))
            << name << run.out.substr(list);
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
}

// The previews step's image-quality page: the profile list of a colour model and the direct
// controls of a monochrome one, each opened through the print system's sheet.
TEST(Demo, ThePreviewsStepDrawsTheImageQualityPageOfAColourAndAMonochromeModel) {
    const QvTesting::CommandResult run = demo("--previews");
    ASSERT_EQ(0, run.status) << run.out;
    const std::string folder = QvTesting::currentRoot() + "/preview-pictures/";
    for (const char* file : {"imagequality-colour.png", "imagequality-monochrome.png"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + file)) << file;
        EXPECT_NE(std::string::npos, run.out.find(std::string(file) + ": profile")) << run.out;
    }
}

// The previews step's print jobs of two image-quality profiles, chosen on the page of the print
// system's sheet and printed through the driver's start of a document and bin/qvrender: each
// profile's values reach the PJL header, and "General_BW", printed in black and white, leaves no
// colour on the pages below the title banner (whose gradient the grey subfilters keep), with its
// text dark grey to black.
TEST(Demo, ThePreviewsStepPrintsTheProfilesValuesAndGeneralBwInGrey) {
    const QvTesting::CommandResult run = demo("--previews");
    ASSERT_EQ(0, run.status) << run.out;
    const std::string folder = QvTesting::currentRoot() + "/preview-pictures/";
    const struct {
        const char* job;
        std::vector<const char*> lines; // in the PJL header
    } jobs[] = {
        {"imagequality-job-photograph",
         {"@PJL SET DOCUMENTTYPE=PHOTOGRAPH\n", "@PJL SET PUREBLACK=0\n", "@PJL SET PUREGRAY=0\n",
          "@PJL SET SHARPNESS=01\n"}},
        {"imagequality-job-general-bw",
         {"@PJL SET DOCUMENTTYPE=GENERAL\n", "@PJL SET PUREBLACK=1\n", "@PJL SET PUREGRAY=1\n",
          "@PJL SET SHARPNESS=OFF\n"}},
    };
    for (const auto& job : jobs) {
        const std::string header = QvTesting::readFile(folder + job.job + "-pjl.txt");
        for (const char* line : job.lines)
            EXPECT_NE(std::string::npos, header.find(line)) << job.job << ": " << line << header;
    }
    EXPECT_NE(std::string::npos,
              QvTesting::readFile(folder + "imagequality-jobs.txt").find("Color=Black-White"));

    // Pixels below the top sixth (the title banner) whose channels differ, and the darkest grey
    // there, of every page.
    struct Colours {
        int pages = 0;
        long coloured = 0;
        int darkestGrey = 255;
    };
    auto colours = [](const std::string& pdf) {
        Colours c;
        for (int page = 1; page <= 8; ++page) {
            const std::optional<Raster> r = raster(pdf, page, 100);
            if (!r)
                break;
            ++c.pages;
            for (int y = r->height / 6; y < r->height; ++y)
                for (int x = 0; x < r->width; ++x) {
                    const unsigned char* p = r->at(x, y);
                    const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
                    if (spread > 4)
                        ++c.coloured;
                    else
                        c.darkestGrey = std::min<int>(c.darkestGrey, p[0]);
                }
        }
        return c;
    };
    const Colours photograph = colours(folder + "imagequality-job-photograph.pdf");
    const Colours grey = colours(folder + "imagequality-job-general-bw.pdf");
    EXPECT_EQ(photograph.pages, 4);
    EXPECT_GT(photograph.coloured, 1000);
    EXPECT_EQ(grey.pages, 4);
    EXPECT_EQ(grey.coloured, 0);
    EXPECT_LT(grey.darkestGrey, 64);
}

TEST(Demo, ThePreviewsStepShowsTheSheetsCallsAndWritesItsPictures) {
    const QvTesting::CommandResult run = demo("--previews");
    ASSERT_EQ(0, run.status) << run.out;
    for (const char* line : {"9 (page result)", "CPSUI_OK", "left behind: nothing"})
        EXPECT_NE(std::string::npos, run.out.find(line)) << line << run.out;
    EXPECT_EQ(2, [&] {
        int n = 0;
        for (size_t at = run.out.find("    page result: "); at != std::string::npos;
             at = run.out.find("    page result: ", at + 1))
            ++n;
        return n;
    }());
    const std::string folder = QvTesting::currentRoot() + "/preview-pictures/";
    for (const char* file :
         {"driver-sheet-layout.png", "driver-sheet-watermark.png", "watermark-repeated.png",
          "watermark-upper-right.png", "watermark-hsp-upper-left.png", "preview-pictures.png", "iq-dialog-basic.png",
          "iq-dialog-colour-management.png", "iq-dialog-balance.png", "iq-dialog-attributes.png",
          "iq-dialog-balance-details.png", "iq-dialog-monochrome.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + file)) << file;
}

// What the walk puts into trace files, --verbose prints inline, line for line.
TEST(Demo, VerbosePrintsEveryTraceInline) {
    ASSERT_EQ(0, demo().status);
    const std::string folder = QvTesting::currentRoot() + "/traces";
    std::vector<std::string> traced;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        traced.push_back(QvTesting::readFile(entry.path().string()));
    ASSERT_GE(traced.size(), 4u);
    const QvTesting::CommandResult verbose = demo("--main --verbose");
    ASSERT_EQ(0, verbose.status) << verbose.out;
    for (const std::string& text : traced) {
        std::string indented;
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            indented += "    " + text.substr(at, end - at + 1);
            at = end + 1;
        }
        EXPECT_NE(std::string::npos, verbose.out.find(indented)) << indented.substr(0, 300);
    }
    EXPECT_EQ(std::string::npos, verbose.out.find("lines in traces/"));
}

namespace {

// The Basic and Finishing pages on the driver's document sheet: the scripted user's twin colour,
// details, copies, landscape, drawer, paper type, tab paper, booklet and n-up, the booklet details
// and the custom margins reach the model through the Win32 peers, and the rules' and the pages'
// answers show.
TEST(Demo, TheBasicPageTakesTheUsersChoicesAndShowsTheRulesAnswers) {
    const std::string pictures = QvTesting::currentRoot() + "/tabs";
    const QvTesting::CommandResult tabs = demo("--tabs '" + pictures + "'");
    ASSERT_EQ(tabs.status, 0) << tabs.out;
    for (const char* line : {
             "the colour details button: greyed before \"TwinColor\", enabled after",
             "what the rules changed: MaxNumCopies _9999 -> _999",
             "the automatic zoom of A3 over A4: ManualScaleValue 141, CustomSquareScale 141; the zoom box "
             "shows 141",
             "picking Drawer2 (A4R, Plain): PaperSource=Drawer2 PaperType=Plain PrintPaperSize=A4",
             "then the paper type Thick1, which the drawer does not hold: PaperSource=Auto PaperType=Thick1 "
             "PrintPaperSize=A4",
             "then A4Tab: the tab paper dialog opened after the pick's event",
             "choosing Booklet: PrintPaperSize=A4 _2SidePrinting=Booklet",
             "what the rules changed: the n-up counts a booklet cannot take are greyed (_4in1 _6in1 _8in1 "
             "_9in1 "
             "_16in1), PosterPrint _2x2 -> None",
             "then two pages per sheet with a border: Nin1=_2in1 Nin1Border=Border",
             "booklet details: inch, 0.25 typed: BookletCenterMarginUnit=INCH BookletCenterMarginValue=6350; "
             "then without centre margin: BookletCenterMarginValue=0 BookletOuterMarginValue=8400, the "
             "margin "
             "boxes and unit buttons are greyed; after OK ScaleType=ContentSizeToPageImageableSize",
             "CustomMarginRight=4200 (lifted to the least margin) ImageShiftHorizontal=-3048",
             "after OK the model holds: Color=TwinColor ColorRenderMode=BlueAndBlack NumberOfCopies=3 "
             "Orientation=Landscape MaxNumCopies=_999 PaperSource=Auto PaperType=Thick1 PrintPaperSize=A4",
         })
        EXPECT_NE(tabs.out.find(line), std::string::npos) << line << "\n" << tabs.out;
    const size_t heard = tabs.out.find("the sheet heard PSM_CHANGED ");
    ASSERT_NE(heard, std::string::npos) << tabs.out;
    EXPECT_GT(std::atoi(tabs.out.c_str() + heard + std::strlen("the sheet heard PSM_CHANGED ")), 0);
    for (const char* picture :
         {"/basic.png", "/tab-paper-dialog.png", "/finishing.png", "/booklet-details.png", "/margins.png"}) {
        std::FILE* png = std::fopen((pictures + picture).c_str(), "rb");
        ASSERT_TRUE(png) << picture;
        unsigned char signature[8] = {};
        EXPECT_EQ(std::fread(signature, 1, sizeof signature, png), sizeof signature);
        std::fclose(png);
        EXPECT_EQ(std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8), 0) << picture;
    }
}

} // namespace
