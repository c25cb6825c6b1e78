// Sequential writing and reading through a backing store, against stdio doing the same job in
// the same run, printed as ratios: the memory store against fwrite into and fread out of a
// memory stream of the same bytes (open_memstream, fmemopen), the spilled store against fwrite
// and fread of a temporary file. A plain vector append and memcpy are extra lines.
#include "core/BackingStore.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using Qvist::BackingStore;
using Qvist::SmartPtr;

namespace {

constexpr size_t kTotal = size_t(64) << 20;

std::vector<char> chunkOf(size_t n) {
    std::vector<char> chunk(n);
    for (size_t i = 0; i < n; ++i)
        chunk[i] = static_cast<char>(i * 131 + 7);
    return chunk;
}

void bytesDone(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kTotal));
}

// ---- references ----

void MemoryWrite(benchmark::State& state) {
    const auto chunk = chunkOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<char> out;
        for (size_t done = 0; done < kTotal; done += chunk.size())
            out.insert(out.end(), chunk.begin(), chunk.end());
        benchmark::DoNotOptimize(out.data());
    }
    bytesDone(state);
}

void MemoryRead(benchmark::State& state) {
    std::vector<char> chunk(static_cast<size_t>(state.range(0)));
    std::vector<char> all(kTotal, 'x');
    for (auto _ : state) {
        for (size_t done = 0; done < kTotal; done += chunk.size())
            std::memcpy(chunk.data(), all.data() + done, chunk.size());
        benchmark::DoNotOptimize(chunk.data());
    }
    bytesDone(state);
}

void writeAll(FILE* f, const std::vector<char>& chunk) {
    for (size_t done = 0; done < kTotal; done += chunk.size())
        std::fwrite(chunk.data(), 1, chunk.size(), f);
}

// Reads kTotal bytes of `f` from its start in chunks, each iteration; closes it.
void readAll(benchmark::State& state, FILE* f, std::vector<char>& chunk) {
    for (auto _ : state) {
        std::fseek(f, 0, SEEK_SET);
        for (size_t done = 0; done < kTotal; done += chunk.size())
            benchmark::DoNotOptimize(std::fread(chunk.data(), 1, chunk.size(), f));
    }
    std::fclose(f);
    bytesDone(state);
}

// fwrite of the chunks into a stream over a growing memory buffer: what the memory store does.
void MemStreamWrite(benchmark::State& state) {
    const auto chunk = chunkOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        char* buffer = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&buffer, &size);
        writeAll(f, chunk);
        std::fclose(f);
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
    }
    bytesDone(state);
}

// fread of the chunks from a stream over the written bytes in memory.
void MemStreamRead(benchmark::State& state) {
    std::vector<char> chunk = chunkOf(static_cast<size_t>(state.range(0)));
    std::vector<char> all(kTotal, 'x');
    readAll(state, fmemopen(all.data(), all.size(), "rb"), chunk);
}

void FileWrite(benchmark::State& state) {
    const auto chunk = chunkOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        FILE* f = std::tmpfile();
        writeAll(f, chunk);
        std::fflush(f);
        std::fclose(f);
    }
    bytesDone(state);
}

void FileRead(benchmark::State& state) {
    std::vector<char> chunk = chunkOf(static_cast<size_t>(state.range(0)));
    FILE* f = std::tmpfile();
    writeAll(f, chunk);
    std::fflush(f);
    readAll(state, f, chunk);
}

// ---- the backing store ----

// A new stream, spilled to its temporary store first when asked, with kTotal bytes written to it
// in chunks.
SmartPtr<BackingStore> written(const std::vector<char>& chunk, bool spilled) {
    SmartPtr<BackingStore> bs(new BackingStore(0, nullptr));
    if (spilled)
        bs->deflate(true, nullptr);
    for (size_t done = 0; done < kTotal; done += chunk.size())
        bs->write(chunk.data(), chunk.size());
    return bs;
}

void writeBench(benchmark::State& state, bool spilled) {
    const auto chunk = chunkOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(written(chunk, spilled)->size());
    bytesDone(state);
}

void readBench(benchmark::State& state, bool spilled) {
    std::vector<char> chunk = chunkOf(static_cast<size_t>(state.range(0)));
    SmartPtr<BackingStore> bs = written(chunk, spilled);
    for (auto _ : state) {
        bs->seekStart(0);
        for (size_t done = 0; done < kTotal; done += chunk.size())
            benchmark::DoNotOptimize(bs->read(chunk.data(), chunk.size()));
    }
    bytesDone(state);
}

void BackingStoreWrite(benchmark::State& state) {
    writeBench(state, false);
}

void BackingStoreRead(benchmark::State& state) {
    readBench(state, false);
}

// Writes and reads of a stream whose content went to its temporary store: the window slides.
void BackingStoreSpilledWrite(benchmark::State& state) {
    writeBench(state, true);
}

void BackingStoreSpilledRead(benchmark::State& state) {
    readBench(state, true);
}

} // namespace

#define QV_SIZES ->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond)
BENCHMARK(MemoryWrite) QV_SIZES;
BENCHMARK(MemoryRead) QV_SIZES;
BENCHMARK(MemStreamWrite) QV_SIZES;
BENCHMARK(MemStreamRead) QV_SIZES;
BENCHMARK(FileWrite) QV_SIZES;
BENCHMARK(FileRead) QV_SIZES;
BENCHMARK(BackingStoreWrite) QV_SIZES;
BENCHMARK(BackingStoreRead) QV_SIZES;
BENCHMARK(BackingStoreSpilledWrite) QV_SIZES;
BENCHMARK(BackingStoreSpilledRead) QV_SIZES;

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("\nRatios (time of the backing store / time of stdio doing the same job; below 1 is "
                    "faster):\n");
        const char* pairs[][2] = {
            {"BackingStoreWrite", "MemStreamWrite"},   {"BackingStoreRead", "MemStreamRead"},
            {"BackingStoreSpilledWrite", "FileWrite"}, {"BackingStoreSpilledRead", "FileRead"},
            {"BackingStoreWrite", "MemoryWrite"},      {"BackingStoreRead", "MemoryRead"},
        };
        for (const char* chunk : {"4096", "65536"})
            for (const auto& p : pairs) {
                std::string a = std::string(p[0]) + "/" + chunk, b = std::string(p[1]) + "/" + chunk;
                const bool extra = std::string(p[1]).starts_with("Memory");
                r.printRatio(("  " + a + " / " + b + (extra ? " (extra)" : "")).c_str(), a, b);
            }
    });
}
