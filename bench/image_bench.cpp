// Toolkit::loadImage of paths it has not seen (resolved from a chrome package, decoded, cached)
// against the bare libraries decoding the same bytes, reported as the ratio of their times
// (1 means loading costs no more than decoding).
#include "core/File.h"
#include "core/TextConv.h"
#include "services/Archive.h"
#include "testing/Pictures.h"
#include "ui/components/Toolkit.h"

#include "qvplatform/Paths.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace Qvist;

namespace {

constexpr int kEntries = 256;
constexpr uint32_t kSide = 256;

struct Pictures {
    std::string png = QvTesting::encodePng(QvTesting::pattern(kSide, kSide, 4));
    std::string jpeg = QvTesting::encodeJpeg(QvTesting::pattern(kSide, kSide, 3));
    std::wstring package;
};

SmartPtr<BackingStore> storeOf(const std::string& bytes) {
    SmartPtr<BackingStore> store(new BackingStore());
    store->write(bytes.data(), bytes.size());
    store->seekStart(0);
    return store;
}

// A package holding each picture under kEntries names.
const Pictures& pictures() {
    static const Pictures p = [] {
        Pictures made;
        made.package = L"C:\\bench\\pictures.zip";
        std::filesystem::create_directories(
            std::filesystem::path(QvPlatform::Paths::toHost(made.package)).parent_path());
        SmartPtr<Services::Archive> archive(new Services::Archive(File(made.package)));
        for (int i = 0; i < kEntries; ++i) {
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

void BM_loadImage(benchmark::State& state, std::string prefix, std::string ext) {
    pictures();
    SmartPtr<XUL::Toolkit> toolkit = freshToolkit();
    int next = 0;
    for (auto _ : state) {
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

} // namespace

BENCHMARK_CAPTURE(BM_loadImage, png, std::string("p"), std::string(".png"));
BENCHMARK_CAPTURE(BM_loadImage, jpeg, std::string("j"), std::string(".jpg"));
BENCHMARK(BM_libpng);
BENCHMARK(BM_libjpeg);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("loadImage png / libpng", "BM_loadImage/png", "BM_libpng");
        r.printRatio("loadImage jpeg / libjpeg", "BM_loadImage/jpeg", "BM_libjpeg");
    });
}
