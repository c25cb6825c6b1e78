// A job's printer data through a unicast spooler stream onto the spooler stand-in, in writes of
// 1, 100 and 65,536 bytes with caches of 0, 4 KiB and 64 KiB, against fwrite onto a file with a
// setvbuf buffer of the same size, measured in the same run and printed as ratios with the
// number of WritePrinter calls the stream made.
#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"
#include "pdlsupport/UnicastSpoolerOStream.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"

#include "bench/support/BenchPrinter.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace Qvist;
using QvBench::benchPrinter;
namespace Spooler = QvPlatform::Spooler;

namespace {

// 256 MiB, that is 268,435,456 bytes.
constexpr size_t kTotal = size_t(256) << 20;
// An unbuffered stream calls the spooler once per write; a quarter of a million calls per run
// keeps those cells to seconds, and the ratio is per byte either way.
constexpr size_t kMostUnbufferedWrites = size_t(1) << 18;

// Combined with the cache sizes these give nine cells. Writes of 100 bytes don't divide a
// 4,096-byte cache evenly: 40 of them leave 96 bytes.
const int kWriteSizes[] = {1, 100, 65536};
const int kCacheSizes[] = {0, 4096, 65536};

size_t volume(size_t writeSize, int cacheSize) {
    // Without a cache, 1-byte writes stop at 262,144 bytes and 100-byte writes at 26,214,400,
    // while 65,536-byte writes reach kTotal after 4,096 calls, well under the limit.
    return cacheSize == 0 ? std::min(kTotal, writeSize * kMostUnbufferedWrites) : kTotal;
}

std::vector<char> chunkOf(size_t n) {
    std::vector<char> chunk(n);
    for (size_t i = 0; i < n; ++i)
        chunk[i] = static_cast<char>(i * 131 + 7);
    return chunk;
}

// Follows the library's naming of a benchmark with two arguments, such as "Unicast/100/4096", so
// one string finds both the measured time and the call count.
std::string cellName(const char* kind, int writeSize, int cacheSize) {
    return std::string(kind) + "/" + std::to_string(writeSize) + "/" + std::to_string(cacheSize);
}

// Filled by Unicast while the benchmarks run and read by the report in main afterwards.
std::map<std::string, size_t>& spoolerCalls() {
    static std::map<std::string, size_t> calls;
    return calls;
}

// The strings are local and writable because DOC_INFO_1W takes non-const pointers. The returned
// job number is what endJob needs to delete the job.
DWORD startJob(Printer& printer) {
    std::wstring name = L"bench", type = L"RAW";
    DOC_INFO_1W info{name.data(), nullptr, type.data()};
    return SpoolSSWrapper::getInstance()->StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
}

// Ends the document first, then deletes the job, so the data of one iteration doesn't pile up in
// the queue for the next.
void endJob(Printer& printer, DWORD job) {
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    spooler->EndDocPrinter(printer);
    spooler->SetJobW(printer, job, 0, nullptr, JOB_CONTROL_DELETE);
}

void Unicast(benchmark::State& state) {
    const size_t writeSize = static_cast<size_t>(state.range(0));
    const int cacheSize = static_cast<int>(state.range(1));
    const size_t total = volume(writeSize, cacheSize);
    const auto chunk = chunkOf(writeSize);
    Printer printer = benchPrinter();
    size_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DWORD job = startJob(printer);
        // Cleared after the job has started and before the stream exists, so the count covers this
        // iteration's stream alone.
        Spooler::clearCalls();
        state.ResumeTiming();
        {
            // The inner scope destroys the stream while the clock runs and before the calls are
            // counted, so whatever its destructor does is included, as fclose is for the file.
            UnicastSpoolerOStream stream(printer, false, cacheSize);
            // Only whole chunks are written: with a cache, 100-byte writes take 2,684,355 rounds
            // and end 44 bytes past the total. The file loop does the same, so the two stay
            // comparable.
            for (size_t done = 0; done < total; done += writeSize)
                stream.write(chunk.data(), writeSize);
        }
        state.PauseTiming();
        // Overwritten in each iteration, so the figure kept is that of one run, not a sum.
        calls = Spooler::callsOf("WritePrinter").size();
        endJob(printer, job);
        state.ResumeTiming();
    }
    spoolerCalls()[cellName("Unicast", static_cast<int>(writeSize), cacheSize)] = calls;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
}

void BufferedFile(benchmark::State& state) {
    const size_t writeSize = static_cast<size_t>(state.range(0));
    const int cacheSize = static_cast<int>(state.range(1));
    const size_t total = volume(writeSize, cacheSize);
    const auto chunk = chunkOf(writeSize);
    const std::string path = QvPlatform::Paths::toHost(L"C:\\spoolbench.out");
    // Declared outside the loop because the FILE uses it until fclose. It holds at least one byte,
    // even when there is no cache.
    std::vector<char> buffer(static_cast<size_t>(cacheSize ? cacheSize : 1));
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot open the reference file");
            return;
        }
        // Must come after fopen and before the first write. With _IONBF the buffer and its size
        // play no part.
        std::setvbuf(f, cacheSize ? buffer.data() : nullptr, cacheSize ? _IOFBF : _IONBF, buffer.size());
        for (size_t done = 0; done < total; done += writeSize)
            std::fwrite(chunk.data(), 1, writeSize, f);
        std::fclose(f);
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(total));
}

// Applied to both benchmarks, so each Unicast cell has a BufferedFile partner. The write size
// comes first, as range(0), and the cache second, as range(1).
void cells(benchmark::internal::Benchmark* b) {
    for (int cache : kCacheSizes)
        for (int size : kWriteSizes)
            b->Args({size, cache});
}

BENCHMARK(Unicast)->Apply(cells)->Unit(benchmark::kMillisecond);
BENCHMARK(BufferedFile)->Apply(cells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf(
            "Unicast spooler stream against fwrite with the same buffer (CPU time ratio; WritePrinter "
            "calls per run):\n");
        for (int cache : kCacheSizes)
            for (int size : kWriteSizes) {
                std::string cell = cellName("Unicast", size, cache);
                // A cell without a measured time, for example one left out by a filter, gets no
                // lines in the report.
                if (r.time(cell) <= 0)
                    continue;
                std::string label =
                    "  writes of " + std::to_string(size) + " bytes, cache " + std::to_string(cache);
                r.printRatio(label.c_str(), cell, cellName("BufferedFile", size, cache));
                std::printf("    %zu WritePrinter calls for %zu bytes\n", spoolerCalls()[cell],
                            volume(size_t(size), cache));
            }
    });
}
