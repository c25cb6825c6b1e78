/*
 * Prints one sample document once for each layout and tabulates what came out. For each entry,
 * printLayout runs qvrender, takes the job number from its output, fetches that job's bytes from
 * the spooler and writes the PDF part to a file; pdfFacts and listPages then read that file back.
 * The table of entries is read and filtered before the printer is created, so a wrong layout name
 * stops the run before anything is printed. The first layout that fails ends the run, leaving the
 * PDFs and rows already made.
 */
#include "LayoutDemo.h"

#include "DemoOutput.h"
#include "DemoPrinter.h"
#include "LayoutEntry.h"
#include "PdlData.h"
#include "PdfPages.h"
#include "ProgramRun.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Spooler.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const wchar_t* const kPrinter = L"Demo Layout Printer";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QvLayout";
// The driver prefix "Qd6u" names the subfilter library, and the driver configuration names the
// PDL writer for PDF.
const char* const kLibrary = "Qd6usf_stock.dll";
const char* const kConfiguration = "<Configuration><Context name=\"pdf\"/></Configuration>\n";
// Only for the texts and the "pages in" column: the number is not counted from the package, so it
// has to change together with the sample.
constexpr int kSamplePages = 16; // samples/layouts.xps

// The driver folder also holds the watermark assistant, under the product prefix.
void createPrinter(const std::string& programs) {
    addDemoPrinter(
        {kPrinter, L"Qvist Demo Layout Driver", L"LPT3:", kDriverFolder, L"Qd6u", {kLibrary}, kConfiguration},
        programs);
    // Copied after addDemoPrinter because copy_file needs the driver folder to be there;
    // overwriting lets the demo run again over an earlier one.
    std::filesystem::copy_file(programs + "/WM.exe",
                               std::filesystem::path(QvPlatform::Paths::toHost(kDriverFolder)) / "Qd6uWM.exe",
                               std::filesystem::copy_options::overwrite_existing);
}

struct PdfFacts {
    // The question marks stay when pdfinfo fails or leaves out the line.
    std::string pages = "?", sheet = "?";
};

// The page count and the first page's size in points, as pdfinfo gives them.
PdfFacts pdfFacts(const std::string& pdf) {
    PdfFacts facts;
    std::istringstream lines(runProgram({onPath("pdfinfo"), pdf}).text);
    for (std::string line; std::getline(lines, line);) {
        // Split at blanks: "Pages: 16" gives 16, and "Page size: 612 x 792 pts" gives a = 612, b =
        // x and c = 792, joined as "612 x 792". The second form reads key twice to pass over its
        // two-word label.
        std::istringstream words(line);
        std::string key, a, b, c;
        if (line.starts_with("Pages:") && words >> key >> a)
            facts.pages = a;
        else if (line.starts_with("Page size:") && words >> key >> key >> a >> b >> c)
            facts.sheet = a + " x " + c;
    }
    return facts;
}

std::string settingsText(const LayoutEntry& entry) {
    // Settings A=1 and B=2 give "A=1 B=2", in the order of the entry.
    std::string text;
    for (const auto& [name, value] : entry.settings)
        text += (text.empty() ? "" : " ") + name + "=" + value;
    return text.empty() ? "(none)" : text;
}

int samplePages(const LayoutEntry& entry) {
    return entry.samplePages > 0 ? entry.samplePages : kSamplePages;
}

// The sample package of the entry: the whole sample, or its first pages.
std::string samplePackage(const std::string& programs, const LayoutEntry& entry) {
    // An entry asking for 3 pages uses samples/layouts-3.xps, and one with 0 uses
    // samples/layouts.xps. The shorter package has to exist already, as nothing here cuts the
    // sample down.
    const std::string pages = entry.samplePages > 0 ? "-" + std::to_string(entry.samplePages) : "";
    return programs + "/samples/layouts" + pages + ".xps";
}

// Prints the sample with the entry's settings; the PDF's path, or "" when it fails.
std::string printLayout(const std::string& programs, const LayoutEntry& entry, const std::string& folder) {
    // The printer's name is written out as narrow text and must stay the same as kPrinter. The
    // settings follow the package as Name=Value arguments.
    std::vector<std::string> args = {programs + "/qvrender", "Demo Layout Printer",
                                     samplePackage(programs, entry)};
    for (const auto& [name, value] : entry.settings)
        args.push_back(name + "=" + value);
    const ProgramOutput render = runProgram(args);
    unsigned job = 0;
    // Success takes both an exit status of 0 and output that starts with the job number: "job 12"
    // gives 12. Any text in front of "job" makes the scan fail.
    if (render.status != 0 || std::sscanf(render.text.c_str(), "job %u", &job) != 1) {
        std::fprintf(stderr, "qvdemo: the layout \"%s\" failed (qvrender: status %d)\n", entry.name.c_str(),
                     render.status);
        return "";
    }
    const std::vector<uint8_t> bytes = QvPlatform::Spooler::jobData(job);
    PdlData parts;
    if (!splitPdlData(std::string(bytes.begin(), bytes.end()), parts)) {
        std::fprintf(stderr, "qvdemo: spooler job %u of the layout \"%s\" holds no whole PDF\n", job,
                     entry.name.c_str());
        return "";
    }
    const std::string pdf = folder + "/" + entry.name + ".pdf";
    std::ofstream out(pdf, std::ios::binary);
    // The flush pushes the buffered bytes out now, so a full disk is noticed here as well as a
    // file that could not be opened; the stream's destructor would say nothing.
    if (!(out << parts.pdf).flush()) {
        std::fprintf(stderr, "qvdemo: cannot write %s\n", pdf.c_str());
        return "";
    }
    return pdf;
}

// The row's output pages one a line: the sample page each carries (or "blank") and the paper
// its label names.
void listPages(const std::string& pdf) {
    int n = 0;
    for (const PdfPageFacts& page : pdfPageFacts(pdf)) {
        // A samplePage of 0 marks an output page that carries no sample page.
        const std::string sample = page.samplePage ? "page " + std::to_string(page.samplePage) : "blank";
        std::printf("      %3d  %-8s %s\n", ++n, sample.c_str(), page.paper.c_str());
    }
}

} // namespace

bool runLayoutDemo(const std::string& folder, const std::vector<std::string>& only, bool pageLists) {
    // Taken from the running program's own path, so samples and tools are found whatever the
    // current directory is.
    const std::string programs = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    std::vector<LayoutEntry> entries;
    if (!readLayoutEntries(programs + "/samples/layouts", entries))
        return false;
    if (!only.empty()) {
        // Names are checked against the whole table before anything is erased from it, and the
        // first unknown one ends the run.
        for (const std::string& name : only)
            if (std::none_of(entries.begin(), entries.end(),
                             [&](const LayoutEntry& e) { return e.name == name; })) {
                std::fprintf(stderr, "qvdemo: \"%s\" is no layout of the table\n", name.c_str());
                return false;
            }
        // What remains keeps the table's order, not the order of the names given, and a name given
        // twice is still printed once.
        std::erase_if(entries, [&](const LayoutEntry& e) {
            return std::find(only.begin(), only.end(), e.name) == only.end();
        });
    }
    std::error_code error;
    // The error_code form does not throw; a folder that could not be made shows up when
    // printLayout cannot write its PDF there.
    std::filesystem::create_directories(folder, error);
    createPrinter(programs);
    std::printf("Layouts: \"Demo Layout Printer\" has only the driver's subfilter library %s in its driver\n"
                "folder and the PDL writer stand-in; qvrender prints samples/layouts.xps (%d Letter pages)\n"
                "once for each layout (a layout may ask for the sample's first pages only).\n\n",
                kLibrary, kSamplePages);
    std::printf("  %-17s %-40s %8s %9s %-16s %s\n", "layout", "settings", "pages in", "pages out",
                "sheet (points)", "PDF");
    for (const LayoutEntry& entry : entries) {
        const std::string pdf = printLayout(programs, entry, folder);
        if (pdf.empty())
            return false;
        const PdfFacts facts = pdfFacts(pdf);
        std::printf("  %-17s %-40s %8d %9s %-16s %s\n", entry.name.c_str(), settingsText(entry).c_str(),
                    samplePages(entry), facts.pages.c_str(), facts.sheet.c_str(), pdf.c_str());
        // The page list needs both the caller's switch and the entry's own flag.
        if (pageLists && entry.listPages)
            listPages(pdf);
        DemoOutput::wrote(pdf, "the layout sample as \"" + entry.name + "\"");
    }
    return true;
}
