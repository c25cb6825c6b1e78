// The Basic tab's clean-up of the user's customisation packages over a folder of 100 current
// packages (each judged and kept), against minizip opening each package and reading its manifest
// in the same run. Prints the clean-up's time as a ratio of minizip's (target: within 1.5).
#include "basic/CustomisationPackages.h"
#include "core/File.h"
#include "services/logger/NullLogger.h"

#include <qvplatform.h>
#include <qvplatform/Spooler.h>

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

// The ratio's label in main spells out this count as text, so the two have to change together.
constexpr int kPackages = 100;
constexpr const wchar_t* kUser = L"C:\\Users\\bench\\Qvist";
// Ends in the same P1 that setUp stores as "printer.id".
constexpr const wchar_t* kLocal = L"C:\\Users\\bench\\Qvist\\local\\custom\\P1";
const wchar_t* const kPrinter = L"Bench Printer";

// The clean-up is handed the Windows form of this folder, while std::filesystem and minizip need
// the host's form of the same place.
std::string localFolder() {
    return QvPlatform::Paths::toHost(kLocal);
}

// A package as the download service leaves one: a manifest naming two plug-ins that support
// drivers up to 9.0, their library and a rule file.
void writePackage(const std::string& path) {
    const std::string manifest =
        "<PluginGroup name=\"cust\">"
        "<Plugin name=\"basic\" version=\"3.2.0.0\" maximumDrvSupport=\"9.0.0.0\"><Library name=\"c.dll\"/>"
        "<Property name=\"rulefile\" value=\"rules/basic.db\"/></Plugin>"
        "<Plugin name=\"others\" version=\"3.2.0.0\" maximumDrvSupport=\"9.0.0.0\"><Library name=\"c.dll\"/>"
        "</Plugin></PluginGroup>";
    const std::string library(64 * 1024, 'L');
    const std::string rules(32 * 1024, 'R');
    // Create mode replaces an existing archive, so a package left by an earlier run is written
    // afresh instead of gaining duplicate entries.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // The first pair spells out its type so that the two bare brace lists after it can take it.
    // The pointers avoid copying the strings, which outlive the loop.
    for (const auto& [name, bytes] : {std::pair<const char*, const std::string*>{"plugins.info", &manifest},
                                      {"c.dll", &library},
                                      {"rules/basic.db", &rules}}) {
        zip_fileinfo info{};
        // minizip writes one entry at a time: open, write and close have to finish before the next
        // name is opened.
        zipOpenNewFileInZip(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
        zipWriteInFileInZip(zip, bytes->data(), static_cast<unsigned>(bytes->size()));
        zipCloseFileInZip(zip);
    }
    // Writes the central directory, without which the archive can't be opened for reading.
    zipClose(zip, nullptr);
}

// The printer (driver 3.2.5.1) and the folder of packages, made once.
const PropertyManager& setUp() {
    // The benchmark library may call each function several times while it settles the iteration
    // count; the static's initialiser still runs once, whichever benchmark comes first.
    static PropertyManager config = [] {
        QvPlatform::Spooler::DriverSetup driver;
        driver.name = L"Bench Driver";
        driver.driverPath = L"C:\\drivers\\bench.dll";
        driver.driverVersion = 0x0003000200050001ull;
        QvPlatform::Spooler::addDriver(driver);
        QvPlatform::Spooler::PrinterSetup printer;
        printer.name = kPrinter;
        printer.driver = driver.name;
        printer.port = L"LPT1:";
        QvPlatform::Spooler::addPrinter(printer);
        std::filesystem::create_directories(localFolder());
        for (int i = 0; i < kPackages; ++i)
            writePackage(localFolder() + "/package" + std::to_string(i) + ".zip");
        PropertyManager values;
        values["orvelle.user.path"] = std::wstring(kUser);
        values["orvelle.user.localcust.path"] = std::wstring(kLocal);
        values["orvelle.printer.name"] = std::wstring(kPrinter);
        values["printer.id"] = L"P1";
        return values;
    }();
    return config;
}

void CleanUp(benchmark::State& state) {
    const PropertyManager& config = setUp();
    Services::NullLogger log;
    // Iterations share one folder without refilling it, which is a fair measure only while the
    // packages are kept: a removed one would leave later iterations less work.
    for (auto _ : state)
        cleanCustomisationPackages(config, log);
    // The packages have identical contents, so the first stands for the rest. If it is gone, the
    // benchmark reports an error instead of a time.
    if (!std::filesystem::exists(localFolder() + "/package0.zip"))
        state.SkipWithError("the clean-up removed current packages");
}

void MinizipManifests(benchmark::State& state) {
    setUp();
    // Allocated outside the measured loop. The manifest is far smaller than 64 KiB, so one read
    // fetches it and the next returns 0, ending the inner loop.
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        size_t total = 0;
        for (const auto& entry : std::filesystem::directory_iterator(localFolder())) {
            unzFile zip = unzOpen64(entry.path().c_str());
            // Locating makes the manifest the current entry, which is the one the open then acts
            // on, so the order of the two tests matters.
            if (unzLocateFile(zip, "plugins.info", 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
                for (int n;
                     (n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;)
                    total += static_cast<size_t>(n);
                unzCloseCurrentFile(zip);
            }
            unzClose(zip);
        }
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

BENCHMARK(CleanUp)->Unit(benchmark::kMillisecond);
BENCHMARK(MinizipManifests)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        // The converter of names to times is the registration above: both strings have to match
        // the functions given to BENCHMARK.
        r.printRatio("clean-up of 100 current packages / minizip reading their manifests", "CleanUp",
                     "MinizipManifests");
    });
}
