/*
 * Puts three libraries into the driver folder, has the qvrender program print the sample package,
 * and lists the pages found in the resulting spooler job. runPrintJob leads: the copying comes
 * first so that the libraries are in place when renderSampleJob starts qvrender. The job id read
 * from qvrender's output is the only link between the two halves, since it is what fetches the
 * job's bytes back from the spooler for showPages. Programs, libraries and sample are all looked
 * up beside the running executable, not in the current directory.
 */
#include "PrintJob.h"

#include "PageSummary.h"
#include "ProgramRun.h"
#include "core/TextConv.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Spooler.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3";

struct Library {
    const char* file;
    const char* role;
};
// The copy loop takes each file from the executable's folder, so a library added here has to be
// there too. The roles are only printed.
const Library kLibraries[] = {
    {"qvdemosf_reverse.dll", "holds a document's pages and gives them back in reverse order at its end"},
    {"qvdemosf_mark.dll", "adds a mark to every page: a small red square, top right"},
    {"qvpagemodel.dll", "the writer: page-model XML of every page, to the spooler"},
};

// The tens digit decides first, so 11, 12 and 13 get "th"; otherwise last digits 0 to 3 index the
// table. 22 has tens digit 2 and last digit 2, which gives "22nd".
std::string ordinal(size_t n) {
    static const char* const endings[] = {"th", "st", "nd", "rd"};
    return std::to_string(n) + (n % 100 / 10 != 1 && n % 10 < 4 ? endings[n % 10] : "th");
}

std::string plural(unsigned n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void showPages(const std::string& data) {
    const std::vector<PageSummary> pages = summarisePages(data);
    for (size_t i = 0; i < pages.size(); ++i) {
        const PageSummary& page = pages[i];
        std::printf("  %-4s page %s of the sample%s: %s, %s, %s, %s; %zu bytes\n", ordinal(i + 1).c_str(),
                    page.number.empty() ? "?" : page.number.c_str(), page.marked ? ", marked" : "",
                    plural(page.canvases, "canvas", "canvases").c_str(),
                    plural(page.paths, "path", "paths").c_str(),
                    plural(page.glyphRuns, "glyph run", "glyph runs").c_str(),
                    plural(page.brushes, "brush", "brushes").c_str(), page.bytes);
    }
}

} // namespace

unsigned renderSampleJob(const std::wstring& printer, std::string* output) {
    const std::string programs = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    const ProgramOutput render =
        runProgram({programs + "/qvrender", Qvist::narrow(printer), programs + "/samples/report.xps"});
    unsigned job = 0;
    // The id counts only when qvrender exited with 0 and its output begins with "job " and a
    // number. Zero is refused because callers read it as failure.
    if (render.status != 0 || std::sscanf(render.text.c_str(), "job %u", &job) != 1 || job == 0) {
        std::fprintf(stderr, "qvdemo: the print job failed (qvrender: status %d)\n", render.status);
        return 0;
    }
    // Reached on success only: after a failure the caller's string keeps its old content.
    if (output)
        *output = render.text;
    return job;
}

bool runPrintJob(const std::wstring& printer, const std::string& root) {
    const std::string programs = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    const std::string folder = QvPlatform::Paths::toHost(kDriverFolder);
    std::filesystem::create_directories(folder);
    std::printf("\nPrint job: the driver folder %s gets\n", Qvist::narrow(kDriverFolder).c_str());
    for (const Library& library : kLibraries) {
        // Overwriting lets the demo run again over a folder that an earlier run filled.
        std::filesystem::copy_file(programs + "/" + library.file, folder + "/" + library.file,
                                   std::filesystem::copy_options::overwrite_existing);
        std::printf("    %-21s %s\n", library.file, library.role);
    }
    std::printf(
        "  qvrender prints samples/report.xps (one document of four pages) on a threaded controller:\n");
    std::string output;
    const unsigned job = renderSampleJob(printer, &output);
    // renderSampleJob has already written the reason to standard error.
    if (!job)
        return false;
    if (output.find("writer thread: stopped") != std::string::npos)
        std::printf(
            "  the controller stopped using its writer thread when the held pages came out together,\n"
            "  and wrote them on the pipeline thread\n");
    const std::vector<uint8_t> bytes = QvPlatform::Spooler::jobData(job);
    const std::string data(bytes.begin(), bytes.end());
    std::printf("  the pages of spooler job %u, in the order they came out:\n", job);
    showPages(data);
    std::printf("  spooler job %u: %zu bytes; its data: QV_PLATFORM_ROOT=%s %s/qvspool job-data %u\n", job,
                data.size(), root.c_str(), programs.c_str(), job);
    return true;
}
