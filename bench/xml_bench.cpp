// Parsing a 10 MB document into a node tree and writing it back, against expat's bare
// callbacks over the same bytes.
#include "core/BackingStore.h"
#include "services/DomXmlParser.h"
#include "services/XMLWriter.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>

namespace {

const std::string& document() {
    static const std::string doc = [] {
        std::string d = "<FixedPage Width=\"816\" Height=\"1056\">";
        int i = 0;
        while (d.size() < 10u * 1024 * 1024) {
            d +=
                "<Path Data=\"M 10," + std::to_string(i) + " L 20,30 Z\" Fill=\"#FF00" +
                std::to_string(i % 10) +
                "000\"><Path.RenderTransform><MatrixTransform Matrix=\"1,0,0,1,0,0\"/></Path.RenderTransform>"
                "</Path><Glyphs UnicodeString=\"text &amp; more " +
                std::to_string(i) + "\" OriginX=\"1\" OriginY=\"2\"/>\n";
            ++i;
        }
        return d + "</FixedPage>";
    }();
    return doc;
}

void BM_ExpatBare(benchmark::State& state) {
    const std::string& doc = document();
    for (auto _ : state) {
        XML_Parser p = XML_ParserCreate("utf-8");
        XML_SetElementHandler(
            p, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(p, [](void*, const XML_Char*, int) {});
        XML_Parse(p, doc.data(), static_cast<int>(doc.size()), 1);
        XML_ParserFree(p);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

void BM_TreeParseAndWrite(benchmark::State& state) {
    const std::string& doc = document();
    Qvist::SmartPtr<Qvist::BackingStore> in(new Qvist::BackingStore(0, nullptr));
    in->write(doc.data(), doc.size());
    for (auto _ : state) {
        Qvist::Services::DomXmlParser parser;
        parser.parse(in, -1);
        Qvist::SmartPtr<Qvist::BackingStore> out(new Qvist::BackingStore(0, nullptr));
        Qvist::Services::XMLWriter(out, false).writeXML(parser.detachRoot());
        benchmark::DoNotOptimize(out->size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

} // namespace

BENCHMARK(BM_ExpatBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeParseAndWrite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("tree parse + write / bare expat", "BM_TreeParseAndWrite", "BM_ExpatBare");
    });
}
