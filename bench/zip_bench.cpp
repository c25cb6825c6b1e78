// Reading every entry of a 2,000-entry package through Archive, against minizip's own loop over
// the same file in the same run, for deflated and for stored entries.
#include "services/Archive.h"

#include <qvplatform.h>

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace Qvist;
using namespace Qvist::Services;

namespace {

// With 100 files to a folder, this makes the folders part0 to part19.
constexpr int ENTRIES = 2000;

// A package in the program's platform root: text-like entries of 200 bytes to 8 KiB, deflated
// or stored as they are (where the archive's own work is all that separates it from minizip).
struct Package {
    // Two names for one file: Archive opens the DOS path, which is meant to lead to drive_c under
    // the platform root, and minizip opens the host path.
    std::string dosPath;
    std::string hostPath;
    explicit Package(int method) {
        const std::string name = method == Z_DEFLATED ? "deflated.zip" : "stored.zip";
        // The folder must exist first, because zipOpen64 creates the file but not the directories
        // above it.
        std::filesystem::create_directories(QvPlatform::root() + "/drive_c");
        dosPath = "C:\\" + name;
        hostPath = QvPlatform::root() + "/drive_c/" + name;
        zipFile zip = zipOpen64(hostPath.c_str(), APPEND_STATUS_CREATE);
        std::string text;
        for (int i = 0; i < ENTRIES; ++i) {
            text.clear();
            // Spreads the sizes from 200 to 8,199 bytes without random numbers, so every run gets
            // the same package: entry 1 aims at 8,119 and entry 2 at 8,038. The last line may run
            // past the target.
            size_t size = 200 + (static_cast<size_t>(i) * 7919) % 8000;
            while (text.size() < size)
                text += "entry " + std::to_string(i) + " line " + std::to_string(text.size()) + "\n";
            std::string entry =
                "content/part" + std::to_string(i / 100) + "/file" + std::to_string(i) + ".xml";
            zip_fileinfo info{};
            zipOpenNewFileInZip(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                method == Z_DEFLATED ? 9 : 0);
            zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size()));
            zipCloseFileInZip(zip);
        }
        // Closing writes the central directory, without which neither reader could list the
        // entries.
        zipClose(zip, nullptr);
    }
};

const Package& package(int method) {
    // The first call writes both packages, whichever is asked for. The benchmarks call this before
    // their timed loops, so writing is not measured.
    static Package deflated(Z_DEFLATED), stored(0);
    return method == Z_DEFLATED ? deflated : stored;
}

void ArchiveReadAll(benchmark::State& state) {
    const Package& p = package(static_cast<int>(state.range(0)));
    // Widening character by character is enough, because the DOS path is plain ASCII.
    const std::wstring path(p.dosPath.begin(), p.dosPath.end());
    for (auto _ : state) {
        // A new archive for each pass, so that opening and loading are timed, as unzOpen64 is on
        // the other side.
        SmartPtr<Archive> archive(new Archive(File(path)));
        archive->load();
        size_t total = 0;
        for (const std::string& name : archive->getEntries())
            total += archive->read(name)->size();
        benchmark::DoNotOptimize(total);
    }
}

void MinizipReadAll(benchmark::State& state) {
    const Package& p = package(static_cast<int>(state.range(0)));
    // Larger than any entry, so one read takes an entry whole and the next returns 0, which ends
    // the loop; a negative error code would end it too.
    std::vector<char> buffer(65536);
    for (auto _ : state) {
        unzFile zip = unzOpen64(p.hostPath.c_str());
        size_t total = 0;
        for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
            char name[256];
            unz_file_info64 info;
            unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
            unzOpenCurrentFile(zip);
            // A new string for each entry, so the reference also pays for handing out the content
            // in memory of its own.
            std::string content;
            int n;
            while ((n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
                content.append(buffer.data(), static_cast<size_t>(n));
            unzCloseCurrentFile(zip);
            total += content.size();
        }
        unzClose(zip);
        benchmark::DoNotOptimize(total);
    }
}

// The argument is the entries' compression method: 8 deflated, 0 stored.
BENCHMARK(MinizipReadAll)->Arg(Z_DEFLATED)->Arg(0)->Unit(benchmark::kMillisecond);
// The library adds the argument to the name, giving "ArchiveReadAll/8" and "ArchiveReadAll/0".
BENCHMARK(ArchiveReadAll)->Arg(Z_DEFLATED)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (const auto& [method, label] : {std::pair{Z_DEFLATED, "deflated"}, std::pair{0, "stored"}}) {
            const std::string text =
                "Archive / minizip loop, " + std::to_string(ENTRIES) + " " + label + " entries";
            // Rebuilds those suffixes from the method, so the methods listed here must be the ones
            // registered above.
            const std::string arg = "/" + std::to_string(method);
            r.printRatio(text.c_str(), "ArchiveReadAll" + arg, "MinizipReadAll" + arg);
        }
    });
}
