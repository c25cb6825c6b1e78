#include "DemoOutput.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

namespace DemoOutput {

namespace {

struct State {
    std::string folder;
    bool verbose = false;
    std::vector<std::pair<std::string, std::string>> files;
};

State& state() {
    static State s;
    return s;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

} // namespace

void setUp(const std::string& folder, bool verbose) {
    state().folder = folder;
    state().verbose = verbose;
}

bool verbose() {
    return state().verbose;
}

void trace(const std::string& name, const std::string& what, const std::vector<std::string>& lines) {
    if (state().verbose) {
        std::printf("  %s:\n", what.c_str());
        for (const std::string& line : lines)
            std::printf("    %s\n", line.c_str());
        return;
    }
    const std::string path = state().folder + "/traces/" + name + ".txt";
    std::error_code error;
    std::filesystem::create_directories(state().folder + "/traces", error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
    out.close();
    std::printf("  %s: %zu lines in traces/%s.txt\n", what.c_str(), lines.size(), name.c_str());
    wrote(path, what);
}

void traceText(const std::string& name, const std::string& what, const std::string& text) {
    trace(name, what, linesOf(text));
}

void wrote(const std::string& path, const std::string& what) {
    state().files.emplace_back(std::filesystem::weakly_canonical(path).string(), what);
}

bool printFiles() {
    bool ok = true;
    std::printf("\nFiles the demo wrote:\n");
    for (const auto& [path, what] : state().files) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (error) {
            std::fprintf(stderr, "qvdemo: %s (%s) is missing\n", path.c_str(), what.c_str());
            ok = false;
            continue;
        }
        std::printf("  %s  (%s, %ju bytes)\n", path.c_str(), what.c_str(), static_cast<uintmax_t>(size));
    }
    return ok;
}

} // namespace DemoOutput
