// Job settings of 1,000 properties (the image-quality settings of an advanced profile among the
// other tabs' settings) made into a whole-level ticket by the image-quality plug-in and read back,
// against parsing the same ticket's text with the framework's schema parser and writing the tree
// with its XML writer, in the same run. Prints the conversion's time as a ratio of the reference
// (target: within 2), also in alternating rounds, and the share of it that is reading the
// fragment, which every call resolves anew.
#include "core/BackingStore.h"
#include "services/XMLWriter.h"
#include "testing/ImageQualityTicketPlugin.h"
#include "testing/PlatformRoot.h"
#include "ticket/SchemaParser.h"

#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/TicketText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace Qvist;

namespace {

QvTesting::ImageQualityTicketPlugin& iq() {
    static QvTesting::PlatformRoot root;
    static QvTesting::ImageQualityTicketPlugin* plugin =
        new QvTesting::ImageQualityTicketPlugin(QV_IMGTUNE_SCHEMA);
    return *plugin;
}

Property jobSettings() {
    Property settings;
    for (const auto& [name, value] : {std::pair<const char*, const char*>{"Color", "Color"},
                                      {"ModelNumber", "Ferrow 1155"},
                                      {"ImageQualityType", "Advanced"},
                                      {"ImageQualityProfile", "$IDS_IMAGE_QUALITY_DEFAULT_ADVANCED;"},
                                      {"PureBlack", "Text_Graphics"},
                                      {"PureGray", "True"},
                                      {"BlackOverPrint", "Text"},
                                      {"PostscriptOverPrint", "True"},
                                      {"ColourBalanceDetail", "True"},
                                      {"SharpnessOn", "True"},
                                      {"Sharpness", "-2"},
                                      {"CustRgbSrcProfile", "-1"},
                                      {"RgbSrcProfile", "2"},
                                      {"CmykSrcProfile", "1"},
                                      {"DestinationProfile", "3"},
                                      {"RenderingIntent", "Perceptual"},
                                      {"DeviceColourOnly", "False"},
                                      {"Smoothing", "True"},
                                      {"PrinterDarknessOn", "True"},
                                      {"PrinterDarkness", "1"}})
        settings[name] = value;
    int level = -4;
    for (const char* colour : {"Cyan", "Black", "Yellow", "Magenta"})
        for (const char* band : {"Low", "Mid", "High"})
            settings[std::string(colour) + band] = std::to_string(level++ % 5);
    for (const char* name : {"Contrast", "Saturation", "Brightness", "BackgroundAdjustment"})
        settings[name] = "-1";
    for (int i = 0; settings.size() < 1000; ++i)
        settings["OtherSetting" + std::to_string(i)] = "Value" + std::to_string(i);
    return settings;
}

// Settings to a whole-level ticket, and the ticket back into the settings.
void ConvertAndReadBack(benchmark::State& state) {
    ImageQualityPlugin& plugin = *iq().plugin;
    Property settings = jobSettings();
    for (auto _ : state) {
        SmartPtr<Dom::INode> ticket = plugin.convertPMtoPT(settings, PTLevelDefault);
        plugin.convertPTtoPM(ticket, settings);
        benchmark::DoNotOptimize(settings.exists("CyanLow"));
    }
}

QvBench::PairedRounds& rounds() {
    static QvBench::PairedRounds r;
    return r;
}

// Both sides in alternating rounds, ten of each job a round.
void InRounds(benchmark::State& state) {
    ImageQualityPlugin& plugin = *iq().plugin;
    Property settings = jobSettings();
    const std::string text = QvBench::textOf(plugin.convertPMtoPT(settings, PTLevelDefault));
    for (auto _ : state)
        rounds().round(
            [&] {
                for (int i = 0; i < 10; ++i)
                    plugin.convertPTtoPM(plugin.convertPMtoPT(settings, PTLevelDefault), settings);
            },
            [&] {
                for (int i = 0; i < 10; ++i)
                    benchmark::DoNotOptimize(QvBench::textOf(QvBench::parseTicket(text)).data());
            });
}

// The fragment as every conversion reads it: resolved from the package, and parsed when its
// text is not the one read last.
void ReadFragment(benchmark::State& state) {
    ImageQualityPlugin& plugin = *iq().plugin;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            plugin.sharedSchemaFromURL(L"chrome://imagequality/content/schema_imgquality.xml").get());
}

// The same ticket's text parsed into the framework's tree and written out again.
void ParseAndWrite(benchmark::State& state) {
    Property settings = jobSettings();
    const std::string text = QvBench::textOf(iq().plugin->convertPMtoPT(settings, PTLevelDefault));
    for (auto _ : state) {
        std::string written = QvBench::textOf(QvBench::parseTicket(text));
        benchmark::DoNotOptimize(written.data());
    }
}

} // namespace

BENCHMARK(ConvertAndReadBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseAndWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadFragment)->Unit(benchmark::kMicrosecond);
BENCHMARK(InRounds)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("1,000 settings to a ticket and back / parsing and writing the ticket",
                     "ConvertAndReadBack", "ParseAndWrite");
        rounds().print("1,000 settings to a ticket and back / parsing and writing the ticket");
        // Each round reads the fragment twice, once per direction, as every call must.
        r.printRatio("one reading of the fragment / parsing and writing the ticket", "ReadFragment",
                     "ParseAndWrite");
        const double reference = r.time("ParseAndWrite");
        if (reference > 0)
            std::printf("the conversion less its two readings of the fragment / parsing and writing the "
                        "ticket: %.2f\n",
                        (r.time("ConvertAndReadBack") - 2 * r.time("ReadFragment")) / reference);
    });
}
