// 12-megapixel JPEG XR files (24bppBGR and 48bppRGB, made by the codec's own encoder tool)
// decoded through WdpImage::getRawImage against the codec decoding them to 24bppRGB with its own
// format converter, reported as the ratio of the two CPU times (goal 1.2), medians of repetitions
// and of alternating rounds. WdpImage decodes in a child process, so both sides are timed by the
// CPU of the process and its children. A 1-megapixel file with an
// embedded sRGB profile, whose every pixel goes through the colour system one at a time, is
// reported beside lcms2 transforming the same rows whole.
#include "resources/RawImage.h"
#include "resources/WdpImage.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Command.h"
#include "testing/Pictures.h"

#include "bench/support/JxrReference.h"
#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"

#include "qvplatform/ColourSystem.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

constexpr uint32_t kWidth = 4000;
constexpr uint32_t kHeight = 3000;
constexpr uint32_t kManagedWidth = 1000;
constexpr uint32_t kManagedHeight = 1000;

std::string le(unsigned v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += char((v >> (8 * i)) & 0xFF);
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The picture encoded losslessly by the codec's tool from a BMP (24bppBGR) or a 16-bit PNM
// (48bppRGB, samples in host order as the tool reads them).
std::string encode(const QvTesting::Picture& p, bool deep) {
    char dir[] = "/tmp/wdpbenchXXXXXX";
    if (!mkdtemp(dir))
        return {};
    std::string source;
    if (deep) {
        source = "P6\n" + std::to_string(p.width) + " " + std::to_string(p.height) + "\n65535\n";
        for (uint8_t v : p.pixels)
            source += le(v * 257u, 2);
    } else {
        const size_t stride = (size_t(p.width) * 3 + 3) / 4 * 4;
        std::string data;
        for (uint32_t y = p.height; y-- > 0;) {
            std::string row;
            for (uint32_t x = 0; x < p.width; ++x) {
                const uint8_t* px = &p.pixels[(size_t(y) * p.width + x) * 3];
                row += std::string{char(px[2]), char(px[1]), char(px[0])};
            }
            data += row + std::string(stride - row.size(), '\0');
        }
        source = "BM" + le(54 + unsigned(data.size()), 4) + le(0, 4) + le(54, 4) + le(40, 4) +
                 le(p.width, 4) + le(p.height, 4) + le(1, 2) + le(24, 2) + le(0, 4) +
                 le(unsigned(data.size()), 4) + le(3780, 4) + le(3780, 4) + le(0, 4) + le(0, 4) + data;
    }
    const std::string in = std::string(dir) + (deep ? "/in.pnm" : "/in.bmp"),
                      out = std::string(dir) + "/out.jxr";
    std::ofstream(in, std::ios::binary) << source;
    QvTesting::run("JxrEncApp -i " + in + " -o " + out + " -c " + (deep ? "10" : "0") + " >/dev/null 2>&1");
    std::string file = readFile(out);
    QvTesting::run(std::string("rm -rf ") + dir);
    return file;
}

const std::string& bgrFile() {
    static const std::string file = encode(QvTesting::texturedPage(kWidth, kHeight), false);
    return file;
}

const std::string& rgb48File() {
    static const std::string file = encode(QvTesting::texturedPage(kWidth, kHeight), true);
    return file;
}

std::vector<uint8_t> srgbProfile() {
    return QvPlatform::ColourSystem::makeProfile(0x52474220); // 'RGB '
}

// The file with the profile added to its directory as the ICC tag (0x8773).
std::string withProfile(const std::string& file, const std::vector<uint8_t>& profile) {
    auto at = [&](size_t offset, int size) {
        unsigned v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = (v << 8) | uint8_t(file[offset + size_t(i)]);
        return v;
    };
    const size_t ifd = at(4, 4);
    const unsigned count = at(ifd, 2);
    std::vector<std::string> entries;
    for (unsigned i = 0; i < count; ++i)
        entries.push_back(file.substr(ifd + 2 + 12 * i, 12));
    std::string out = file + std::string(file.size() % 2, '\0');
    const size_t newIfd = out.size(), profileAt = newIfd + 2 + 12 * (count + 1) + 4;
    entries.push_back(le(0x8773, 2) + le(7, 2) + le(unsigned(profile.size()), 4) +
                      le(unsigned(profileAt), 4));
    std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        return (uint8_t(a[1]) << 8 | uint8_t(a[0])) < (uint8_t(b[1]) << 8 | uint8_t(b[0]));
    });
    out += le(count + 1, 2);
    for (const std::string& e : entries)
        out += e;
    out += le(0, 4) + std::string(profile.begin(), profile.end());
    out.replace(4, 4, le(unsigned(newIfd), 4));
    return out;
}

const std::string& managedFile() {
    static const std::string file =
        withProfile(encode(QvTesting::texturedPage(kManagedWidth, kManagedHeight), false), srgbProfile());
    return file;
}

// One decode each way; false when it failed.
bool wdpImageDecode(const SmartPtr<BackingStore>& file) {
    SmartPtr<WdpImage> image(new WdpImage("photo", file, nullptr));
    SmartPtr<Image> raw = image->getRawImage();
    benchmark::DoNotOptimize(raw.get());
    return raw != nullptr;
}

bool jxrlibDecode(const std::string& bytes) {
    std::vector<uint8_t> rows = QvBench::decodeWithJxrlibToRgb24(bytes);
    benchmark::DoNotOptimize(rows.data());
    return !rows.empty();
}

// Timed by the CPU of this process and its children: WdpImage decodes in a child process.
template <class Decode> void timeDecodes(benchmark::State& state, Decode&& decode) {
    for (auto _ : state) {
        const double start = QvBench::processAndChildrenCpuSeconds();
        if (!decode())
            state.SkipWithError("the file did not decode");
        state.SetIterationTime(QvBench::processAndChildrenCpuSeconds() - start);
    }
}

void decodeThroughWdpImage(benchmark::State& state, const std::string& bytes) {
    SmartPtr<BackingStore> file = QvTesting::storeWithText(bytes);
    timeDecodes(state, [&] { return wdpImageDecode(file); });
}

void decodeThroughJxrlib(benchmark::State& state, const std::string& bytes) {
    timeDecodes(state, [&] { return jxrlibDecode(bytes); });
}

// Both decodes of a file in alternating rounds, by the same clock.
void decodeRounds(const std::string& bytes, const char* label) {
    SmartPtr<BackingStore> file = QvTesting::storeWithText(bytes);
    QvBench::PairedRounds rounds(QvBench::PairedRounds::Clock::ProcessAndChildren);
    for (int i = 0; i < 12; ++i)
        rounds.round([&] { wdpImageDecode(file); }, [&] { jxrlibDecode(bytes); });
    rounds.print(label);
}

void WdpBgr24(benchmark::State& state) {
    decodeThroughWdpImage(state, bgrFile());
}
void JxrlibBgr24(benchmark::State& state) {
    decodeThroughJxrlib(state, bgrFile());
}
void WdpRgb48(benchmark::State& state) {
    decodeThroughWdpImage(state, rgb48File());
}
void JxrlibRgb48(benchmark::State& state) {
    decodeThroughJxrlib(state, rgb48File());
}
void WdpWithProfile(benchmark::State& state) {
    decodeThroughWdpImage(state, managedFile());
}

// lcms2 turning the decoded rows of the profiled file from sRGB to sRGB, the whole frame in one
// call, as a bound on what colour management costs.
void Lcms2WholeRows(benchmark::State& state) {
    std::vector<uint8_t> rows = QvBench::decodeWithJxrlibToRgb24(managedFile());
    const std::vector<uint8_t> profile = srgbProfile();
    cmsHPROFILE from = cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size()));
    cmsHPROFILE to = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform = cmsCreateTransform(from, TYPE_RGB_8, to, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    std::vector<uint8_t> out(rows.size());
    for (auto _ : state) {
        cmsDoTransform(transform, rows.data(), out.data(), cmsUInt32Number(rows.size() / 3));
        benchmark::DoNotOptimize(out.data());
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(from);
    cmsCloseProfile(to);
}

} // namespace

BENCHMARK(WdpBgr24)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(JxrlibBgr24)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WdpRgb48)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(JxrlibRgb48)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WdpWithProfile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Lcms2WholeRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("\nRatios (CPU time of WdpImage with its decoding child / of the codec's own decoder;"
                    " goal 1.2):\n");
        r.printRatio("  24bppBGR, 12 MP", "WdpBgr24/manual_time", "JxrlibBgr24/manual_time");
        r.printRatio("  48bppRGB, 12 MP", "WdpRgb48/manual_time", "JxrlibRgb48/manual_time");
        decodeRounds(bgrFile(), "  24bppBGR, 12 MP,");
        decodeRounds(rgb48File(), "  48bppRGB, 12 MP,");
        std::printf(
            "With an embedded profile, 1 MP (decode and per-pixel colour system / lcms2 whole rows):\n");
        r.printRatio("  WdpImage with profile / lcms2 transform alone", "WdpWithProfile/manual_time",
                     "Lcms2WholeRows");
    });
}
