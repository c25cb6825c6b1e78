// The Basic settings of a private job on custom paper made into a whole-level print ticket and
// read back through the base package's schema document, against parsing the same ticket's text
// with the framework's schema parser and writing the tree with its XML writer, in the same run.
// Prints the conversion's time as a ratio of the reference (target: within 4), and how often the
// schema document was parsed (once).
#include "core/BackingStore.h"
#include "core/Scramble.h"
#include "services/XMLWriter.h"
#include "testing/BasicTicketPlugin.h"
#include "testing/PlatformRoot.h"
#include "ticket/SchemaParser.h"

#include "bench/support/RatioReporter.h"
#include "bench/support/TicketText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace Qvist;

namespace {

QvTesting::BasicTicketPlugin& basic() {
    static QvTesting::PlatformRoot root;
    static QvTesting::BasicTicketPlugin* plugin = new QvTesting::BasicTicketPlugin(QV_SOURCE_DIR);
    return *plugin;
}

Property jobSettings() {
    Property settings;
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"PaperSize", "Custom"},
                                      {"UserFormName", "UserForm12"},
                                      {"UserFormWidth", "100000"},
                                      {"UserFormHeight", "148000"},
                                      {"PaperSource", "Drawer2"},
                                      {"PaperType", "Thick1"},
                                      {"Color", "TwinColor"},
                                      {"ColorRenderMode", "TwinColorBlue"},
                                      {"Orientation", "Landscape"},
                                      {"NumberOfCopies", "3"},
                                      {"_2SidePrinting", "TwoSide"},
                                      {"Nin1", "_4in1"},
                                      {"ScaleType", "None"},
                                      {"Destination", "Inner"},
                                      {"PrintJob", "Private"},
                                      {"PrivatePrintPassword", Encrypt("1234")},
                                      {"EncryptionEnabled", "True"}})
        settings[name] = value;
    return settings;
}

// Settings to a whole-level ticket, and the ticket back into fresh settings.
void ConvertAndReadBack(benchmark::State& state) {
    BasicPlugin& plugin = *basic().plugin;
    for (auto _ : state) {
        Property settings = jobSettings();
        SmartPtr<Dom::INode> ticket = plugin.convertPMtoPT(settings, PTLevelDefault);
        Property back;
        plugin.convertPTtoPM(ticket, back);
        benchmark::DoNotOptimize(back.exists("PrintJob"));
    }
}

// The same ticket's text parsed into the framework's tree and written out again.
void ParseAndWrite(benchmark::State& state) {
    Property settings = jobSettings();
    const std::string text = QvBench::textOf(basic().plugin->convertPMtoPT(settings, PTLevelDefault));
    for (auto _ : state) {
        std::string written = QvBench::textOf(QvBench::parseTicket(text));
        benchmark::DoNotOptimize(written.data());
    }
}

} // namespace

BENCHMARK(ConvertAndReadBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseAndWrite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("a whole-level ticket made and read back / parsing and writing it", "ConvertAndReadBack",
                     "ParseAndWrite");
        // Every plug-in of the process shares one document: the same tree on every request.
        const bool once = basic().plugin->getSchema().get() == basic().plugin->getSchema().get();
        std::printf("the schema document: %s\n",
                    once ? "parsed once, shared by every request" : "parsed again");
    });
}
