// The page road: a job of 1,000 Letter pages read from page-model XML by the rendering stand-in's
// job run (what bin/qvrender runs, on its writer thread) and written by the PDF writer library
// through the printer stream to a printer of the spooler stand-in. Prints the WritePrinter calls
// a page and the bytes a call, the CPU time of the job (every thread of the process), and the
// spooler's share of it: the same calls, of the same sizes, made on a document of their own.
#include "Renderer.h"
#include "WriterChoice.h"

#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"
#include "testing/PlatformRoot.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <winspool.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace Spooler = QvPlatform::Spooler;

constexpr int kPages = 1000;
const wchar_t* const kPrinter = L"Road";

// A page of the job: a corner triangle, ten ticks along the top, a few bars, the page number
// large in the middle and "Page N" at the foot, as page-model XML at 600 dpi.
std::string pageXml(int number) {
    std::string page = "<FixedPage Width=\"[DOUBLE]5100\" Height=\"[DOUBLE]6600\">"
                       "<Path Data=\"[STRING]M 150,150 L 750,150 150,750 Z\" Fill=\"[COLOUR]#FF000000\"/>";
    for (int tick = 0; tick < 10; ++tick) {
        const std::string x = std::to_string(1000 + tick * 350);
        page += "<Path Data=\"[STRING]M " + x + ",100 h 20 v 200 h -20 Z\" Fill=\"[COLOUR]#FF202020\"/>";
    }
    for (int bar = 0; bar < 8; ++bar) {
        const std::string y = std::to_string(1200 + bar * 500);
        page += "<Path Data=\"[STRING]M 600," + y + " h 3900 v 300 h -3900 Z\" Fill=\"[COLOUR]#FF" +
                (bar % 2 ? "3060C0" : "C06030") + "\"/>";
    }
    const std::string digits = std::to_string(number);
    page += "<Glyphs UnicodeString=\"[STRING]" + digits +
            "\" FontRenderingEmSize=\"[DOUBLE]600\" OriginX=\"[DOUBLE]2200\" OriginY=\"[DOUBLE]3500\" "
            "Fill=\"[COLOUR]#FF000000\"/>"
            "<Glyphs UnicodeString=\"[STRING]Page " +
            digits +
            "\" FontRenderingEmSize=\"[DOUBLE]80\" OriginX=\"[DOUBLE]2300\" OriginY=\"[DOUBLE]6300\" "
            "Fill=\"[COLOUR]#FF000000\"/></FixedPage>";
    return page;
}

// The job file (host path) in the program's platform root, made on first use.
const std::string& jobFile() {
    static const std::string path = [] {
        const std::string file = QvTesting::currentRoot() + "/road.xml";
        std::ofstream out(file, std::ios::binary);
        out << "<Job><Document>";
        for (int page = 1; page <= kPages; ++page)
            out << pageXml(page);
        out << "</Document></Job>";
        return file;
    }();
    return path;
}

// The printer "Road", whose driver configuration names the PDF writer, made on first use.
void setUpPrinter() {
    static bool made = false;
    if (made)
        return;
    Spooler::DriverSetup driver;
    driver.name = L"Road Driver";
    driver.driverPath = L"C:\\drivers\\road\\kvdrv.dll";
    driver.dataFile = L"C:\\drivers\\road\\x.xml";
    Spooler::addDriver(driver);
    Spooler::PrinterSetup printer;
    printer.name = kPrinter;
    printer.driver = driver.name;
    Spooler::addPrinter(printer);
    const std::filesystem::path folder = QvPlatform::Paths::toHost(L"C:\\drivers\\road");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Qd6u.xml") << "<Configuration><Context name=\"pdf\"/></Configuration>";
    made = true;
}

QvRender::RenderOptions roadOptions() {
    setUpPrinter();
    QvRender::RenderOptions options;
    options.printer = kPrinter;
    options.input = jobFile();
    options.writerLibrary = QvPlatform::Paths::toWindows(
        QvRender::chooseWriterLibrary(Qvist::Printer(kPrinter), QV_BINARY_DIR "/bin").string());
    return options;
}

// The byte counts of the last road job's WritePrinter calls, for the spooler's share.
std::vector<uint32_t>& roadWrites() {
    static std::vector<uint32_t> sizes;
    return sizes;
}

void PageRoad(benchmark::State& state) {
    const QvRender::RenderOptions options = roadOptions();
    std::vector<uint32_t> sizes;
    for (auto _ : state) {
        Spooler::clearCalls();
        const QvRender::RenderResult result = QvRender::renderJob(options);
        benchmark::DoNotOptimize(result.job);
        state.PauseTiming();
        sizes.clear();
        for (const Spooler::Call& call : Spooler::callsOf("WritePrinter"))
            sizes.push_back(call.bytes);
        Qvist::Printer printer(kPrinter);
        Qvist::SpoolSSWrapper::getInstance()->SetJobW(printer, result.job, 0, nullptr, JOB_CONTROL_DELETE);
        state.ResumeTiming();
    }
    uint64_t bytes = 0;
    for (uint32_t size : sizes)
        bytes += size;
    state.counters["writes/page"] = static_cast<double>(sizes.size()) / kPages;
    state.counters["bytes/write"] = sizes.empty() ? 0.0 : static_cast<double>(bytes) / sizes.size();
    roadWrites() = sizes;
}

// The spooler's part of the road: a document of the road's WritePrinter calls, each of the size
// the road gave it.
void SpoolerWrites(benchmark::State& state) {
    setUpPrinter();
    const std::vector<uint32_t>& sizes = roadWrites();
    uint32_t largest = 0;
    for (uint32_t size : sizes)
        largest = std::max(largest, size);
    std::vector<char> bytes(largest, 'x');
    Qvist::Printer printer(kPrinter);
    Qvist::SpoolSSWrapper& spooler = *Qvist::SpoolSSWrapper::getInstance();
    for (auto _ : state) {
        std::wstring name = L"writes", type = L"RAW";
        DOC_INFO_1W info{};
        info.pDocName = name.data();
        info.pDatatype = type.data();
        const DWORD job = spooler.StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
        for (uint32_t size : sizes) {
            DWORD written = 0;
            spooler.WritePrinter(printer, bytes.data(), size, &written);
        }
        spooler.EndDocPrinter(printer);
        state.PauseTiming();
        spooler.SetJobW(printer, job, 0, nullptr, JOB_CONTROL_DELETE);
        Spooler::clearCalls();
        state.ResumeTiming();
    }
    state.counters["writes"] = static_cast<double>(sizes.size());
}

} // namespace

BENCHMARK(PageRoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(SpoolerWrites)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        const double road = r.time("PageRoad/iterations:1/process_time");
        const std::vector<uint32_t>& sizes = roadWrites();
        std::printf("\nThe page road, %d pages through the PDF writer: %.2f WritePrinter calls a page, "
                    "CPU %.0f ms a job\n",
                    kPages, static_cast<double>(sizes.size()) / kPages, road);
        r.printRatio("The spooler's share (the road's WritePrinter calls on their own / the road)",
                     "SpoolerWrites/process_time", "PageRoad/iterations:1/process_time");
    });
}
