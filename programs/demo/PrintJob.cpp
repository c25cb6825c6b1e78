#include "PrintJob.h"

#include "PageSummary.h"
#include "core/TextConv.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Spooler.h>

#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3";

struct Library {
    const char* file;
    const char* role;
};
const Library kLibraries[] = {
    {"qvdemosf_reverse.dll", "holds a document's pages and gives them back in reverse order at its end"},
    {"qvdemosf_mark.dll", "adds a mark to every page: a small red square, top right"},
    {"qvpagemodel.dll", "the writer: page-model XML of every page, to the spooler"},
};

struct Output {
    int status = -1;
    std::string text; // standard output; standard error stays the demo's
};

// Runs a program with its arguments as given (no shell) and collects its standard output.
Output run(const std::vector<std::string>& args) {
    Output out;
    int pipe[2];
    if (::pipe(pipe) != 0)
        return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        out.text.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        out.status = WEXITSTATUS(status);
    return out;
}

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

bool runPrintJob(const std::wstring& printer, const std::string& root) {
    const std::string programs = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    const std::string folder = QvPlatform::Paths::toHost(kDriverFolder);
    std::filesystem::create_directories(folder);
    std::printf("\nPrint job: the driver folder %s gets\n", Qvist::narrow(kDriverFolder).c_str());
    for (const Library& library : kLibraries) {
        std::filesystem::copy_file(programs + "/" + library.file, folder + "/" + library.file,
                                   std::filesystem::copy_options::overwrite_existing);
        std::printf("    %-21s %s\n", library.file, library.role);
    }
    const std::string sample = programs + "/samples/report.xps";
    std::printf(
        "  qvrender prints samples/report.xps (one document of four pages) on a threaded controller:\n");
    const Output render = run({programs + "/qvrender", Qvist::narrow(printer), sample});
    unsigned job = 0;
    if (render.status != 0 || std::sscanf(render.text.c_str(), "job %u", &job) != 1) {
        std::fprintf(stderr, "qvdemo: the print job failed (qvrender: status %d)\n", render.status);
        return false;
    }
    if (render.text.find("writer thread: stopped") != std::string::npos)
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
