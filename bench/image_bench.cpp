// Toolkit::loadImage of paths it has not seen (resolved from a chrome package, decoded, cached)
// against the bare libraries decoding the same bytes; 12-megapixel page images decoded through
// getRawImage against the libraries decoding the same file into memory; and PngImage::compress
// at its level 9 against libpng writing the same rows with the same settings. Each is reported
// as the ratio of the two times (1 means the framework costs nothing over the library).
#include "core/File.h"
#include "core/TextConv.h"
#include "resources/JpegImage.h"
#include "resources/PngImage.h"
#include "resources/RawImage.h"
#include "services/Archive.h"
#include "testing/Pictures.h"
#include "ui/components/Toolkit.h"

#include "qvplatform/Paths.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

using namespace Qvist;

namespace {

// Each kind of picture gets this many names in the package, so one toolkit can serve 256 loads
// before a path has to repeat.
constexpr int kEntries = 256;
constexpr uint32_t kSide = 256;

// The members' initialisers do the encoding, so constructing one encodes both pictures. The PNG
// has four components a pixel and the JPEG three, both 256 by 256.
struct Pictures {
    std::string png = QvTesting::encodePng(QvTesting::pattern(kSide, kSide, 4));
    std::string jpeg = QvTesting::encodeJpeg(QvTesting::pattern(kSide, kSide, 3));
    std::wstring package;
};

// The store is rewound after the write, so that a reader starts at the first byte.
SmartPtr<BackingStore> storeOf(const std::string& bytes) {
    SmartPtr<BackingStore> store(new BackingStore());
    store->write(bytes.data(), bytes.size());
    store->seekStart(0);
    return store;
}

// A package holding each picture under kEntries names.
const Pictures& pictures() {
    // The lambda runs on the first call only; later calls return the same object, so the package
    // is written once per process.
    static const Pictures p = [] {
        Pictures made;
        made.package = L"C:\\bench\\pictures.zip";
        // The package path is in Windows form, so it is mapped to the host's before its folder is
        // made, which must exist by the time the archive is saved.
        std::filesystem::create_directories(
            std::filesystem::path(QvPlatform::Paths::toHost(made.package)).parent_path());
        SmartPtr<Services::Archive> archive(new Services::Archive(File(made.package)));
        for (int i = 0; i < kEntries; ++i) {
            // The bytes are the same under each name: p0.png to p255.png, and j0.jpg to j255.jpg.
            // Only the path differs, so each load decodes equal work.
            archive->write("p" + std::to_string(i) + ".png", storeOf(made.png));
            archive->write("j" + std::to_string(i) + ".jpg", storeOf(made.jpeg));
        }
        archive->save();
        return made;
    }();
    return p;
}

SmartPtr<XUL::Toolkit> freshToolkit() {
    SmartPtr<XUL::Toolkit> toolkit(new XUL::Toolkit(nullptr, false));
    SmartPtr<Services::Library> archive(new Services::Archive(File(pictures().package)));
    archive->load();
    toolkit->getURLResolver().registerChromeLibrary(L"bench", archive);
    return toolkit;
}

// `prefix` and `ext` choose the kind of entry and come from the BENCHMARK_CAPTURE lines: "p" and
// ".png", or "j" and ".jpg".
void BM_loadImage(benchmark::State& state, std::string prefix, std::string ext) {
    pictures();
    SmartPtr<XUL::Toolkit> toolkit = freshToolkit();
    int next = 0;
    for (auto _ : state) {
        // All 256 names have been used, and another pass would time the toolkit's cache instead of
        // decoding. The toolkit is replaced with the clock stopped, and counting restarts at 0.
        if (next == kEntries) {
            state.PauseTiming();
            toolkit = freshToolkit();
            next = 0;
            state.ResumeTiming();
        }
        const std::wstring path = L"chrome://bench/content/" + widen(prefix + std::to_string(next++) + ext);
        SmartPtr<Image> image = toolkit->loadImage(path);
        if (!image)
            state.SkipWithError("the picture did not load");
        benchmark::DoNotOptimize(image.get());
    }
}

// The file is fetched before the loop, so encoding the picture and writing the package are not
// timed.
void BM_libpng(benchmark::State& state) {
    const std::string& file = pictures().png;
    for (auto _ : state)
        benchmark::DoNotOptimize(QvTesting::decodePngWithLibpng(file).pixels.data());
}

void BM_libjpeg(benchmark::State& state) {
    const std::string& file = pictures().jpeg;
    for (auto _ : state)
        benchmark::DoNotOptimize(QvTesting::decodeJpegWithLibjpeg(file).pixels.data());
}

// A 12-megapixel page.
constexpr uint32_t kPageWidth = 4000;
constexpr uint32_t kPageHeight = 3000;

// One picture in the forms the page benchmarks need: bare pixels for libpng's writer, the two
// encoded files for the decoders, and a RawImage for PngImage::compress. Both sides of a ratio
// thus work on the same content.
struct Page {
    QvTesting::Picture picture;
    std::string png;
    std::string jpeg;
    SmartPtr<RawImage> raw;
};

const Page& page() {
    static const Page p = [] {
        Page made;
        made.picture = QvTesting::texturedPage(kPageWidth, kPageHeight);
        made.png = QvTesting::encodePng(made.picture);
        made.jpeg = QvTesting::encodeJpeg(made.picture, 90);
        made.raw = new RawImage("page.rim", size_t{0});
        // Size and format are set before the header is written, and the pixels follow it: 4000 x
        // 3000 x 3 = 36,000,000 bytes.
        made.raw->setWidth(kPageWidth);
        made.raw->setHeight(kPageHeight);
        made.raw->setComponents(3);
        made.raw->setBPC(8);
        made.raw->setColourMode(RGB);
        made.raw->writeHeader();
        made.raw->writeImageData(made.picture.pixels.data(), made.picture.pixels.size());
        return made;
    }();
    return p;
}

// Opens the page's file as `Kind` and decodes it through getRawImage.
template <class Kind> SmartPtr<Image> decodeAs(SmartPtr<BackingStore> file);
// A new PngImage is made for each call, so no iteration starts from an object that has already
// decoded; only the backing store is shared.
template <> SmartPtr<Image> decodeAs<PngImage>(SmartPtr<BackingStore> file) {
    return SmartPtr<PngImage>(new PngImage("page.png", file, 96.0f))->getRawImage();
}
template <> SmartPtr<Image> decodeAs<JpegImage>(SmartPtr<BackingStore> file) {
    return SmartPtr<JpegImage>(new JpegImage("page.jpg", file))->getRawImage();
}

// The file is copied into a store before the loop, which also builds the page outside the timing.
template <class Kind> void BM_GetRawImage(benchmark::State& state) {
    SmartPtr<BackingStore> file = storeOf(std::is_same_v<Kind, PngImage> ? page().png : page().jpeg);
    for (auto _ : state) {
        SmartPtr<Image> raw = decodeAs<Kind>(file);
        if (!raw)
            state.SkipWithError("the page did not decode");
        benchmark::DoNotOptimize(raw.get());
    }
}

// The decoded picture is a temporary that lives to the end of the statement, so its pixels still
// exist when DoNotOptimize takes their address.
void BM_LibpngDecodePage(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(QvTesting::decodePngWithLibpng(page().png).pixels.data());
}

void BM_LibjpegDecodePage(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(QvTesting::decodeJpegWithLibjpeg(page().jpeg).pixels.data());
}

void BM_PngCompress(benchmark::State& state) {
    SmartPtr<RawImage> raw = page().raw;
    for (auto _ : state) {
        SmartPtr<Image> png = PngImage::compress(raw, 96.0f);
        if (!png)
            state.SkipWithError("the page did not encode");
        benchmark::DoNotOptimize(png.get());
    }
}

// The io pointer is the string libpngWrite hands to png_set_write_fn; libpng calls this for each
// piece of output, in order.
void appendTo(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Output is already in memory. A null flush function would make libpng fall back to its default,
// which takes the io pointer for a FILE*.
void flushNothing(png_structp) {}

// libpng writing the page's rows with the settings of PngImage::compress.
bool libpngWrite(const QvTesting::Picture& picture, std::string* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng's default error handling jumps back here, where both structs are released and the
    // failure is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendTo, flushNothing);
    // The zlib settings must be in place before the first row, when libpng sets up its deflate
    // stream.
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 8);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_set_compression_window_bits(png, 15);
    png_set_compression_method(png, 8);
    png_set_compression_buffer_size(png, 8192);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // 96 dpi in pixels per metre: 96 / 0.0254 = 3779.5, rounded to 3780, matching the 96.0f given
    // to PngImage::compress.
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    png_write_flush(png);
    // Rows are packed without padding: at 4000 pixels a row takes 12,000 bytes, and the last one,
    // y = 2999, starts at 35,988,000.
    const size_t rowBytes = size_t(picture.width) * 3;
    for (uint32_t y = 0; y < picture.height; ++y)
        png_write_row(png, picture.pixels.data() + rowBytes * y);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The string starts empty in each iteration, so its growth is part of the time.
void BM_LibpngWritePage(benchmark::State& state) {
    for (auto _ : state) {
        std::string out;
        if (!libpngWrite(page().picture, &out))
            state.SkipWithError("libpng did not write the page");
        benchmark::DoNotOptimize(out.data());
    }
}

} // namespace

BENCHMARK(BM_GetRawImage<PngImage>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngDecodePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetRawImage<JpegImage>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegDecodePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngWritePage)->Unit(benchmark::kMillisecond);
// The second argument becomes part of the benchmark's name, here "BM_loadImage/png", which main
// uses to find the result.
BENCHMARK_CAPTURE(BM_loadImage, png, std::string("p"), std::string(".png"));
BENCHMARK_CAPTURE(BM_loadImage, jpeg, std::string("j"), std::string(".jpg"));
BENCHMARK(BM_libpng);
BENCHMARK(BM_libjpeg);

// Results are looked up by registered name, template argument included, so renaming a benchmark
// means changing its string here too. The framework's time comes first in each pair, the library's
// second.
int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("loadImage png / libpng", "BM_loadImage/png", "BM_libpng");
        r.printRatio("loadImage jpeg / libjpeg", "BM_loadImage/jpeg", "BM_libjpeg");
        std::printf("12-megapixel pages (goal 1.2):\n");
        r.printRatio("  PNG getRawImage / libpng decode", "BM_GetRawImage<PngImage>", "BM_LibpngDecodePage");
        r.printRatio("  JPEG getRawImage / libjpeg decode", "BM_GetRawImage<JpegImage>",
                     "BM_LibjpegDecodePage");
        r.printRatio("  PngImage::compress / libpng write", "BM_PngCompress", "BM_LibpngWritePage");
    });
}
