// Reading every entry of a 2,000-entry package through Archive, against minizip's own loop over
// the same file in the same run.
#include "services/Archive.h"

#include "testing/PlatformRoot.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::Services;

namespace {

constexpr int ENTRIES = 2000;

// A package in a private platform root: text-like entries of 200 bytes to 8 KiB, deflated.
struct Package {
    QvTesting::PlatformRoot platform;
    std::string root = platform.path();
    std::string hostPath;
    Package() {
        std::filesystem::create_directories(root + "/drive_c");
        hostPath = root + "/drive_c/package.zip";
        zipFile zip = zipOpen64(hostPath.c_str(), APPEND_STATUS_CREATE);
        std::string text;
        for (int i = 0; i < ENTRIES; ++i) {
            text.clear();
            size_t size = 200 + (static_cast<size_t>(i) * 7919) % 8000;
            while (text.size() < size)
                text += "entry " + std::to_string(i) + " line " + std::to_string(text.size()) + "\n";
            std::string name =
                "content/part" + std::to_string(i / 100) + "/file" + std::to_string(i) + ".xml";
            zip_fileinfo info{};
            zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9);
            zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
    }
};

const Package& package() {
    static Package p;
    return p;
}

void ArchiveReadAll(benchmark::State& state) {
    const Package& p = package();
    for (auto _ : state) {
        SmartPtr<Archive> archive(new Archive(File(std::wstring(L"C:\\package.zip"))));
        archive->load();
        size_t total = 0;
        for (const std::string& name : archive->getEntries())
            total += archive->read(name)->size();
        benchmark::DoNotOptimize(total);
    }
    (void)p;
}

void MinizipReadAll(benchmark::State& state) {
    const Package& p = package();
    std::vector<char> buffer(65536);
    for (auto _ : state) {
        unzFile zip = unzOpen64(p.hostPath.c_str());
        size_t total = 0;
        for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
            char name[256];
            unz_file_info64 info;
            unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
            unzOpenCurrentFile(zip);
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

BENCHMARK(MinizipReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveReadAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::string label = "Archive / minizip loop, " + std::to_string(ENTRIES) + " entries";
        r.printRatio(label.c_str(), "ArchiveReadAll", "MinizipReadAll");
    });
}
