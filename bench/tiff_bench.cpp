// A 12-megapixel RGB LZW TIFF decoded through TiffImage::getRawImage against libtiff's own strip
// loop decoding the same file into memory, and compressLZW of 16 MB of text, noise and runs
// against libtiff's LZW codec encoding the same bytes. Each is reported as the ratio of the two
// times (1 means no slower than the library), with the two output sizes.
#include "resources/LZWByteStream.h"
#include "resources/TiffImage.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Pictures.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

using namespace Qvist;

namespace {

// 4000 by 3000 is 12,000,000 pixels, or 36,000,000 bytes at three bytes each. The buffer is
// 16,777,216 bytes, which fits the cast to unsigned in CompressLZW.
constexpr uint32_t kWidth = 4000;
constexpr uint32_t kHeight = 3000;
constexpr size_t kBufferSize = size_t{16} << 20;

// Encoded on the first call and kept until exit, so both decoders read the same bytes.
const std::string& scan() {
    static const std::string file = [] {
        QvTesting::TiffLayout layout;
        layout.width = kWidth;
        layout.height = kHeight;
        layout.compression = 5; // LZW
        // 3000 rows at 16 a strip give 188 strips: 187 full ones cover 2992 rows and the last
        // holds 8.
        layout.rowsPerStrip = 16;
        layout.pixels = QvTesting::texturedPage(kWidth, kHeight).pixels;
        return QvTesting::encodeTiff(layout);
    }();
    return file;
}

const std::string& buffer() {
    static const std::string bytes = QvTesting::mixedBytes(kBufferSize);
    return bytes;
}

void TiffGetRawImage(benchmark::State& state) {
    SmartPtr<BackingStore> file = QvTesting::storeWithText(scan());
    for (auto _ : state) {
        // A new object each pass makes every decode start from the file again, with nothing kept
        // by an earlier TiffImage. Only the backing store is shared.
        SmartPtr<TiffImage> tiff(new TiffImage("scan.tif", file));
        SmartPtr<Image> raw = tiff->getRawImage();
        // A null image marks the run as failed, so a quick failure cannot pass for a fast decode.
        if (!raw)
            state.SkipWithError("the scan did not decode");
        benchmark::DoNotOptimize(raw.get());
    }
}

void LibtiffStripLoop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(QvTesting::decodeTiffStrips(scan()).data());
}

// Carries the output size from CompressLZW to the report in main. Each pass overwrites it, and it
// stays 0 when that benchmark is filtered out.
size_t& ourSize() {
    static size_t size = 0;
    return size;
}

size_t& libtiffSize() {
    static size_t size = 0;
    return size;
}

void CompressLZW(benchmark::State& state) {
    // A private copy gives the call a writable pointer, while the shared bytes that LibtiffLZW
    // encodes stay as they were.
    std::string data = buffer();
    for (auto _ : state) {
        // A new store each pass, so the size read below belongs to one compression.
        SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
        compressLZW(data.data(), static_cast<unsigned>(data.size()), out);
        ourSize() = out->size();
        benchmark::DoNotOptimize(out.get());
    }
}

void LibtiffLZW(benchmark::State& state) {
    for (auto _ : state) {
        const std::string codes = QvTesting::encodeLzwStripWithLibtiff(buffer());
        libtiffSize() = codes.size();
        benchmark::DoNotOptimize(codes.data());
    }
}

} // namespace

// In registration order, TiffGetRawImage and CompressLZW build the shared inputs ahead of their
// loops, so the libtiff loops find them ready.
BENCHMARK(TiffGetRawImage)->Unit(benchmark::kMillisecond);
BENCHMARK(LibtiffStripLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(CompressLZW)->Unit(benchmark::kMillisecond);
BENCHMARK(LibtiffLZW)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("\nRatios (time of the framework / time of libtiff; goal 1.2):\n");
        // The last two arguments are the registered benchmark names; renaming a function means
        // changing them here too.
        r.printRatio("  TiffImage::getRawImage / libtiff strip loop", "TiffGetRawImage", "LibtiffStripLoop");
        r.printRatio("  compressLZW / libtiff LZW codec", "CompressLZW", "LibtiffLZW");
        std::printf("  LZW output of 16 MB: compressLZW %zu bytes, libtiff %zu bytes\n", ourSize(),
                    libtiffSize());
    });
}
