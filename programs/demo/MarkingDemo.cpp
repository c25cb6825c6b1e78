/*
 * Prints a letterhead as an overlay job and then a report that uses it, and checks by measurement
 * which markings reached the report's pages. The order matters, because the report's settings name
 * the overlay file that the first job has to leave in the user's folder. savePdf takes the
 * report's PDF out of the spooler, pagePicture turns each page into pixels, and pageRow judges
 * fixed areas of them through lookAt and diagonalInk. fontSizes then compares the font in the
 * package with the subsets in the PDF. A job or a save that fails ends the run with false.
 */
#include "MarkingDemo.h"

#include "DemoPrinter.h"
#include "PdlData.h"
#include "ProgramRun.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Spooler.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const wchar_t* const kPrinter = L"Demo Marking Printer";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QvMarking";
// The narrow twin of kDriverFolder, passed to the jobs as a setting; the two must name the same
// folder.
const char* const kDriverFolderText = "C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QvMarking";
const char* const kUserFolder = "C:\\Users\\user\\AppData\\Local\\Orvelle";
const char* const kConfiguration = "<Configuration><Context name=\"pdf\"/></Configuration>\n";
// At 72 dpi one pixel is one point, which is why the areas below, given in points, can be used
// directly as pixel positions. Another value would need a conversion in lookAt's callers.
constexpr int kDpi = 72;   // of the page pictures the table reads
constexpr int kDark = 160; // the watermark's grey is darker than the pattern and the overlay

// The printer, its driver folder holding the subfilter library, the assistant programs and the
// outline program's stand-in under the product prefix, and the pattern archive made at build time.
void createPrinter(const std::string& programs) {
    addDemoPrinter({kPrinter,
                    L"Qvist Demo Marking Driver",
                    L"LPT4:",
                    kDriverFolder,
                    L"Qd6u",
                    {"Qd6usf_stock.dll"},
                    kConfiguration},
                   programs);
    const std::filesystem::path folder = QvPlatform::Paths::toHost(kDriverFolder);
    // Each pair is the file's name beside the demo program and the name it gets in the driver
    // folder.
    const std::pair<const char*, const char*> installed[] = {{"WM.exe", "Qd6uWM.exe"},
                                                             {"ovlassist.exe", "ovlassist.exe"},
                                                             {"hspoutline_standin", "Qd6uHSP.exe"},
                                                             {"Qd6uhsp.zip", "Qd6uhsp.zip"}};
    for (const auto& [built, name] : installed)
        std::filesystem::copy_file(programs + "/" + built, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    // The overlay job is told to store the letterhead in this folder, so it is made beforehand.
    std::filesystem::create_directories(
        QvPlatform::Paths::toHost(QvPlatform::Paths::full(L"C:\\Users\\user\\AppData\\Local\\Orvelle")));
}

using Settings = std::vector<std::pair<std::string, std::string>>;

// What every job of the printer carries: where the driver's programs and the user's files are.
Settings common() {
    return {{"orvelle.driver.path", kDriverFolderText},
            {"orvelle.pdlwriter.path", kDriverFolderText},
            {"orvelle.ui.archive.prefix", "Qd6u"},
            {"orvelle.ui.product.prefix", "Qd6u"},
            {"orvelle.user.path", kUserFolder},
            {"orvelle.defaultdpi.value", "600"},
            {"Color", "Black-White"}};
}

// Prints the package with the settings; the spooler job, 0 when it failed.
unsigned print(const std::string& programs, const std::string& package, const Settings& settings) {
    // The printer's name must stay the same as kPrinter. A job counts only when qvrender exits
    // with 0 and its output starts with "job" and a number; since 0 stands for failure, callers
    // just test the result.
    std::vector<std::string> args = {programs + "/qvrender", "Demo Marking Printer", package};
    for (const auto& [name, value] : settings)
        args.push_back(name + "=" + value);
    const ProgramOutput render = runProgram(args);
    unsigned job = 0;
    if (render.status != 0 || std::sscanf(render.text.c_str(), "job %u", &job) != 1) {
        std::fprintf(stderr, "qvdemo: printing %s failed (qvrender: status %d)\n%s", package.c_str(),
                     render.status, render.text.c_str());
        return 0;
    }
    return job;
}

// A page drawn by pdftoppm (binary PPM), rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Three bytes a pixel, row after row: in a picture 612 wide, pixel (2, 1) starts at 3 * (612 +
    // 2) = 1842. Nothing is checked here, so callers have to stay inside the picture.
    const unsigned char* at(int x, int y) const { return rgb.data() + 3 * (size_t(y) * width + x); }
};

Picture pagePicture(const std::string& pdf, int page) {
    // The same number for -f and -l draws a single page, and without an output name pdftoppm
    // writes the picture to its standard output, where runProgram collects it.
    const ProgramOutput ppm = runProgram({onPath("pdftoppm"), "-r", std::to_string(kDpi), "-f",
                                          std::to_string(page), "-l", std::to_string(page), pdf});
    Picture p;
    std::istringstream in(ppm.text);
    std::string magic;
    int maximum = 0;
    // The header is P6, width, height and the greatest value, separated by blanks. Anything else
    // gives an empty picture of 0 by 0, which the measuring functions accept: they then look at no
    // pixel at all.
    if (!(in >> magic >> p.width >> p.height >> maximum) || magic != "P6")
        return {};
    // Exactly one blank separates the header from the pixels. The reads above stop in front of it,
    // and skipping more could swallow pixel bytes that happen to look like blanks.
    in.get();
    p.rgb.resize(size_t(p.width) * p.height * 3);
    in.read(reinterpret_cast<char*>(p.rgb.data()), std::streamsize(p.rgb.size()));
    return p;
}

struct Area {
    // The right and bottom edges are not part of the area: x runs from x0 to x1 - 1.
    int x0, y0, x1, y1; // points
};

// How much of the area is not white, and whether every pixel is grey.
struct Look {
    // The starting values describe blank white paper, and an area without any pixel in the picture
    // keeps them.
    double inked = 0; // share of pixels below 245
    double mean = 255;
    bool grey = true; // red, green and blue within 1 of each other everywhere
};

// Uses the green byte as the brightness. Four pixels with green 255, 255, 100 and 240 give inked =
// 2 / 4 = 0.5 and mean = 850 / 4 = 212.5. The area is cut off at the picture's right and bottom
// edges only, so x0 and y0 must not be negative.
Look lookAt(const Picture& p, const Area& a) {
    Look look;
    long inked = 0, count = 0;
    double sum = 0;
    for (int y = a.y0; y < a.y1 && y < p.height; ++y)
        for (int x = a.x0; x < a.x1 && x < p.width; ++x) {
            const unsigned char* c = p.at(x, y);
            ++count;
            sum += c[1];
            inked += c[1] < 245;
            look.grey = look.grey && std::abs(c[0] - c[1]) <= 1 && std::abs(c[1] - c[2]) <= 1;
        }
    if (count > 0) {
        look.inked = double(inked) / count;
        look.mean = sum / count;
    }
    return look;
}

// The darkness along a line through the page centre at the angle, against the other diagonal.
double diagonalInk(const Picture& p, int dx, int dy) {
    // Samples a strip 401 steps long and 25 wide around the page centre. The direction is in
    // hundredths, so (71, -71) is about one pixel a step at 45 degrees; as rows count downwards,
    // the negative dy makes it rise to the right.
    long inked = 0, count = 0;
    const int cx = p.width / 2, cy = p.height / 2;
    for (int t = -200; t <= 200; ++t)
        for (int across = -12; across <= 12; ++across) {
            // The second term moves at right angles to the line. For (71, -71), t = 100 and across
            // = 10 land at cx + 71 + 7 and cy - 71 + 7.
            const int x = cx + t * dx / 100 - across * dy / 100, y = cy + t * dy / 100 + across * dx / 100;
            if (x < 0 || y < 0 || x >= p.width || y >= p.height)
                continue;
            // Counted after the bounds test, so points beyond the paper do not thin out the share.
            ++count;
            inked += p.at(x, y)[1] < kDark;
        }
    return count ? double(inked) / count : 0;
}

int pageCount(const std::string& pdf) {
    std::istringstream lines(runProgram({onPath("pdfinfo"), pdf}).text);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("Pages:"))
            return std::atoi(line.c_str() + 6);
    return 0;
}

const char* yesNo(bool v) {
    return v ? "yes" : "no";
}

// The page's row: what each marking subfilter left where it puts it.
void pageRow(int number, const Picture& p) {
    // The areas are fixed to where the sample pages and their markings lie, so a changed sample or
    // letterhead needs new numbers here.
    const Look photo = lookAt(p, {60, 250, 280, 380});
    const Look logo = lookAt(p, {440, 680, 570, 765});
    const Look margin = lookAt(p, {40, 112, 570, 130});
    // Both diagonals are measured so that dark page content crossing the centre does not pass for
    // a watermark by itself. With 0.30 on one and 0.10 on the other, 0.30 > 0.15 gives yes and
    // "30%"; two equal shares, also 0 and 0, give no.
    const double rising = diagonalInk(p, 71, -71), falling = diagonalInk(p, 71, 71);
    // Each verdict has its own limit: the letterhead area must be more than half inked, while the
    // faint pattern needs only a mean below 250 and over 2% inked. The photo must be inked as well
    // as grey, because a missing photo leaves white paper, which is grey too.
    std::printf(
        "  %4d  %-22s %-22s %-22s %-20s %s\n", number,
        (std::string(yesNo(rising > falling * 1.5 || falling > rising * 1.5)) + " (" +
         std::to_string(int(100 * std::max(rising, falling))) + "% on its diagonal)")
            .c_str(),
        (std::string(yesNo(logo.inked > 0.5)) + " (" + std::to_string(int(100 * logo.inked)) + "% inked)")
            .c_str(),
        (std::string(yesNo(margin.mean < 250 && margin.inked > 0.02)) + " (mean " +
         std::to_string(int(margin.mean)) + ")")
            .c_str(),
        (std::string(yesNo(photo.grey && photo.inked > 0.5)) + (photo.grey ? " (all grey)" : " (colour)"))
            .c_str(),
        yesNo(lookAt(p, {0, 0, p.width, p.height}).grey));
}

// The size of the font's file in the package and of the subset the PDF embeds (its "/Length1").
void fontSizes(const std::string& pdf, const std::string& package) {
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<long> subsets;
    // The label with its blank is 9 characters, so "/Length1 21512" is read from the 2 onwards.
    // Each embedded font program that carries the entry adds one size, and a PDF without any adds
    // nothing to the line.
    for (size_t at = bytes.find("/Length1 "); at != std::string::npos; at = bytes.find("/Length1 ", at + 1))
        subsets.push_back(std::atol(bytes.c_str() + at + 9));
    const ProgramOutput listing = runProgram({onPath("unzip"), "-l", package});
    long font = 0;
    std::istringstream lines(listing.text);
    // A row of unzip's listing starts with the file's unpacked size, which atol reads. If the
    // package held several such fonts, the last one listed would be shown.
    for (std::string line; std::getline(lines, line);)
        if (line.find(".odttf") != std::string::npos)
            font = std::atol(line.c_str());
    std::printf("  embedded font (DejaVu Sans, \".odttf\" in the job): %ld bytes in the job", font);
    for (long size : subsets)
        std::printf(", %ld bytes as the PDF's subset", size);
    std::printf("\n");
}

bool savePdf(unsigned job, const std::string& pdf) {
    const std::vector<uint8_t> bytes = QvPlatform::Spooler::jobData(job);
    PdlData parts;
    if (!splitPdlData(std::string(bytes.begin(), bytes.end()), parts)) {
        std::fprintf(stderr, "qvdemo: spooler job %u holds no whole PDF\n", job);
        return false;
    }
    std::ofstream out(pdf, std::ios::binary);
    // Flushed before the stream's state is taken, so a failed write counts as well as a failed
    // open.
    return static_cast<bool>((out << parts.pdf).flush());
}

} // namespace

bool runMarkingDemo(const std::string& folder) {
    const std::string programs = programFolder();
    std::filesystem::create_directories(folder);
    createPrinter(programs);
    std::printf("Marking: the sample report through the marking subfilters of \"Demo Marking Printer\"\n");

    // The letterhead, printed once as an overlay job into the user's folder.
    const std::string overlay = std::string(kUserFolder) + "\\letterhead.opa";
    Settings overlayJob = common();
    overlayJob.insert(overlayJob.end(), {{"PrintJob", "Overlay"}, {"OverlayDestFileName", overlay}});
    if (!print(programs, programs + "/samples/letterhead.xps", overlayJob))
        return false;
    // A job that printed is no proof that the file was stored, so it is looked for under its host
    // path. Widening the name character by character is right only for plain ASCII, which
    // kUserFolder and the file name are.
    if (!std::filesystem::exists(QvPlatform::Paths::toHost(
            QvPlatform::Paths::full(std::wstring(overlay.begin(), overlay.end()))))) {
        std::fprintf(stderr, "qvdemo: the overlay job left no %s\n", overlay.c_str());
        return false;
    }
    std::printf("  overlay job: the letterhead stored as %s\n", overlay.c_str());

    // The report: black and white, watermark, the letterhead under every page, the pattern.
    Settings report = common();
    // These settings come on top of the common ones. The angle of 45 belongs together with the
    // directions that pageRow measures; another angle would need other numbers there.
    report.insert(report.end(), {{"Watermark", "Watermark"},
                                 {"WatermarkText", "CONFIDENTIAL"},
                                 {"WatermarkTextAngle", "45"},
                                 {"WatermarkTextTransparency", "50"},
                                 {"WatermarkTextWidth", "C"},
                                 {"WatermarkTextHeight", "C"},
                                 {"OverlaySourceFileName", overlay},
                                 {"OverlayImage", "OverlayImage"},
                                 {"OverlayLayering", "Underlay"},
                                 {"HspOn", "On"},
                                 {"HspText1", "COPY"},
                                 {"HspFont", "DejaVu Sans"},
                                 {"HspFontSize", "48"},
                                 {"HspPos", "Center"},
                                 {"HspRepeat", "1"}});
    const std::string package = programs + "/samples/marking.xps";
    const unsigned job = print(programs, package, report);
    if (!job)
        return false;
    const std::string pdf = folder + "/job-" + std::to_string(job) + ".pdf";
    if (!savePdf(job, pdf))
        return false;

    std::printf("\n  page  %-22s %-22s %-22s %-20s %s\n", "watermark", "letterhead overlay",
                "security pattern", "photo in grey", "all grey");
    // Pages count from 1, as pdftoppm numbers them.
    for (int page = 1; page <= pageCount(pdf); ++page)
        pageRow(page, pagePicture(pdf, page));
    std::printf("\n");
    fontSizes(pdf, package);

    const std::string picture = folder + "/job-" + std::to_string(job) + "-page1";
    // With -singlefile pdftoppm adds no page number to the name, so the picture is exactly the
    // path printed below with ".png" added.
    runProgram({onPath("pdftoppm"), "-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", pdf, picture});
    std::printf("\n  PDF: %s\n  page 1: %s.png\n", pdf.c_str(), picture.c_str());
    return true;
}
