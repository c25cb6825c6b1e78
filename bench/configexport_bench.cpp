// The configuration archive of the Others page over 100 MB of user data (a PDL folder of 200
// files, half text-like, half incompressible): the export's archive of the folder (the settings
// document, the folder added as the export adds it, saved) against `zip -9 -r` of the same
// folder, and the import's checked unpack into the user folder against `unzip` of `zip`'s
// archive, in the same run. Prints each as a ratio of the tool's time (target: within 1.5).
#include "core/BackingStore.h"
#include "core/File.h"
#include "others/ConfigurationUnpack.h"
#include "services/Archive.h"

#include <qvplatform.h>
#include <qvplatform/Paths.h>

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Qvist;
namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 200;
constexpr size_t kFileBytes = 512 * 1024; // 200 x 512 KiB = 100 MiB
const wchar_t* const kBase = L"C:\\Users\\bench\\data";
const wchar_t* const kUser = L"C:\\Users\\bench\\user";
const wchar_t* const kExport = L"C:\\Users\\bench\\export.cfu";
const wchar_t* const kPrefix = L"Qd6u";

std::string host(const wchar_t* path) {
    return QvPlatform::Paths::toHost(path);
}

// The user data, made once: the PDL folder "PCL6" with its files, and the settings document.
void makeUserData() {
    static const bool made = [] {
        const fs::path folder = fs::path(host(kBase)) / "PCL6";
        fs::create_directories(folder);
        uint64_t seed = 88172645463325252ull;
        std::string bytes(kFileBytes, '\0');
        for (int i = 0; i < kFiles; ++i) {
            if (i % 2 == 0) {
                std::string line;
                for (size_t at = 0; at < bytes.size(); at += line.size()) {
                    line = "form " + std::to_string(i) + " overlay line " + std::to_string(at) + "\n";
                    bytes.replace(at, std::min(line.size(), bytes.size() - at), line, 0,
                                  std::min(line.size(), bytes.size() - at));
                }
            } else {
                for (char& c : bytes) {
                    seed ^= seed << 13;
                    seed ^= seed >> 7;
                    seed ^= seed << 17;
                    c = static_cast<char>(seed);
                }
            }
            std::ofstream(folder / fs::path("data" + std::to_string(i) + ".bin"), std::ios::binary) << bytes;
        }
        std::ofstream(fs::path(host(kBase)) / fs::path("Qd6uconf_export.xml")) << "<QvPropertyManager/>";
        return true;
    }();
    (void)made;
}

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0)
        std::abort();
}

void ExportArchive(benchmark::State& state) {
    makeUserData();
    for (auto _ : state) {
        File(kExport).remove();
        SmartPtr<Services::Archive> archive(new Services::Archive(File(kExport)));
        archive->add(File(kBase) / L"Qd6uconf_export.xml", File(kBase));
        archive->add(File(kBase) / L"PCL6", File(kBase));
        archive->save();
    }
}

void ZipFolder(benchmark::State& state) {
    makeUserData();
    const std::string zip = host(kBase) + "/../reference.zip";
    for (auto _ : state)
        run("cd '" + host(kBase) + "' && rm -f '" + zip + "' && zip -9 -r -q '" + zip +
            "' Qd6uconf_export.xml PCL6");
}

void ImportArchive(benchmark::State& state) {
    makeUserData();
    if (!File(kExport).exists()) {
        SmartPtr<Services::Archive> archive(new Services::Archive(File(kExport)));
        archive->add(File(kBase) / L"Qd6uconf_export.xml", File(kBase));
        archive->add(File(kBase) / L"PCL6", File(kBase));
        archive->save();
    }
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(host(kUser));
        fs::create_directories(host(kUser));
        state.ResumeTiming();
        unpackConfiguration(File(kExport), File(kUser), kPrefix);
    }
    // The figure counts only when the whole folder came in.
    uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(host(kUser)) / "PCL6"))
        bytes += entry.file_size();
    if (bytes != kFiles * kFileBytes)
        state.SkipWithError("the import did not unpack the whole folder");
}

void Unzip(benchmark::State& state) {
    makeUserData();
    const std::string zip = host(kBase) + "/../reference.zip";
    if (!fs::exists(zip))
        run("cd '" + host(kBase) + "' && zip -9 -r -q '" + zip + "' Qd6uconf_export.xml PCL6");
    const std::string out = host(kUser) + "-unzip";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
        run("unzip -q -o '" + zip + "' -d '" + out + "'");
    }
}

// The tools run in processes of their own: every figure is wall time.
BENCHMARK(ZipFolder)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ExportArchive)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Unzip)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ImportArchive)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("export of 100 MB of user data / zip -9 -r", "ExportArchive/iterations:1/real_time",
                     "ZipFolder/iterations:1/real_time");
        r.printRatio("import of 100 MB of user data / unzip", "ImportArchive/iterations:1/real_time",
                     "Unzip/iterations:1/real_time");
    });
}
