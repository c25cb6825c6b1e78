// Reading a 10 MB document into the framework's node tree and writing it back, each half
// and the whole, against the same job done into a plain tree of standard containers, and
// what each tree holds in memory against the document's size.
#include "core/BackingStore.h"
#include "services/DomXmlParser.h"
#include "services/XMLWriter.h"

#include "bench/support/HeapMeter.h"
#include "bench/support/PlainXml.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <string>

namespace {

using Qvist::BackingStore;
using Qvist::SmartPtr;

// The text is built on the first call and shared afterwards. main calls this before it starts the
// benchmarks, so building it falls in none of their timings.
const std::string& document() {
    static const std::string doc = [] {
        std::string d = "<FixedPage Width=\"816\" Height=\"1056\">";
        int i = 0;
        // The loop ends once the text has reached 10 MiB, so the document is longer by part of one
        // round and the closing tag. A round adds a path with two nested levels and a glyph run;
        // for i = 12 the path's fill is "#FF002000". The "&amp;" makes readers decode and writers
        // escape again, and the line end puts character data between elements.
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

// Gives the framework's parser its input as a store; the plain reader takes the string itself. The
// parse loops use one store for all their passes and do not rewind it, so they depend on parse()
// with -1 reading it from the start each time.
SmartPtr<BackingStore> documentStore() {
    SmartPtr<BackingStore> in(new BackingStore(0, nullptr));
    in->write(document().data(), document().size());
    return in;
}

SmartPtr<Qvist::Dom::INode> parseTree(const SmartPtr<BackingStore>& in) {
    Qvist::Services::DomXmlParser parser;
    // The parser is local and ends with this function, so the root is detached to let the tree
    // outlive it.
    parser.parse(in, -1);
    return parser.detachRoot();
}

// Each call writes into a new, empty store, so growing the output is part of the cost. The size is
// returned so that the benchmark has a result to keep.
size_t writeTree(const SmartPtr<Qvist::Dom::INode>& root) {
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    Qvist::Services::XMLWriter(out, false).writeXML(root);
    return out->size();
}

// Uses the same writer settings as writeTree, so the check in main covers the output that is
// timed. The text is copied by length while the store still holds its buffer.
std::string writtenText(const SmartPtr<Qvist::Dom::INode>& root) {
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    Qvist::Services::XMLWriter(out, false).writeXML(root);
    size_t n = 0;
    const char* p = out->getBuffer(&n);
    return std::string(p, n);
}

// The floor for reading: expat calls handlers that do nothing, so no tree is built. A new parser
// is made for each pass because the final flag of 1 ends its document.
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

// Parse-only runs include dropping the tree: freeing is part of what a tree costs.
void BM_TreeParse(benchmark::State& state) {
    // The store is filled before the loop, so copying the 10 MiB into it is not timed.
    SmartPtr<BackingStore> in = documentStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseTree(in).get());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}

void BM_PlainParse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(QvBench::PlainReader::parse(document()).get());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}

void BM_TreeWrite(benchmark::State& state) {
    // One tree serves all the passes, so the loop times writing alone. The passes are comparable
    // as long as writing leaves the tree as it was.
    SmartPtr<Qvist::Dom::INode> root = parseTree(documentStore());
    for (auto _ : state)
        benchmark::DoNotOptimize(writeTree(root));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}

void BM_PlainWrite(benchmark::State& state) {
    auto root = QvBench::PlainReader::parse(document());
    for (auto _ : state)
        benchmark::DoNotOptimize(QvBench::PlainWriter::write(*root).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}

void BM_TreeParseAndWrite(benchmark::State& state) {
    SmartPtr<BackingStore> in = documentStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeTree(parseTree(in)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}

void BM_PlainParseAndWrite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            QvBench::PlainWriter::write(*QvBench::PlainReader::parse(document())).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}

// A credential-sized document holding one 20 MiB value: its cost grows with the value's length
// only when the value reaches expat whole.
const std::string& longValueDocument() {
    // The shift gives 20,971,520 characters in a single attribute, so the cost of the elements
    // around it hardly counts.
    static const std::string doc = "<QvPropertyManager><Item id=\"NICKNAME\" value=\"" +
                                   std::string(20u << 20, 'n') + "\"/></QvPropertyManager>";
    return doc;
}

void BM_TreeParseLongValue(benchmark::State& state) {
    SmartPtr<BackingStore> in(new BackingStore(0, nullptr));
    // The store is filled outside the loop, as for the larger document, and read again in each
    // pass.
    in->write(longValueDocument().data(), longValueDocument().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseTree(in).get());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * longValueDocument().size()));
}

void BM_PlainParseLongValue(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(QvBench::PlainReader::parse(longValueDocument()).get());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * longValueDocument().size()));
}

// Counts the node itself and everything below it, so a leaf gives 1. It recurses once per level,
// which stays shallow here: the generated document nests its elements four deep.
size_t countNodes(const Qvist::Dom::INode& node) {
    size_t n = 1;
    for (size_t i = 0; i < node.getNumChildren(); ++i)
        n += countNodes(*node.getChild(i));
    return n;
}

// The counterpart for the plain tree; printMemory picks the overload by the type its parse
// function returns.
size_t countNodes(const QvBench::PlainNode& node) {
    size_t n = 1;
    for (const auto& child : node.children)
        n += countNodes(*child);
    return n;
}

// The heap a tree holds once read, and the most held while reading it, per byte of document,
// and what the tree holds per node.
template <class Parse> void printMemory(const char* label, Parse parse) {
    // Whatever exists before this call stays out of the figures, so the document and any input
    // store must be made beforehand.
    QvBench::HeapMeter::start();
    {
        auto root = parse();
        // The meter stops while the root is still held, so the live figure is the tree that
        // remains, while the peak also takes in what the parser used on the way. For example,
        // 42,000,000 live bytes for a document of 10,500,000 print as 4.00.
        QvBench::HeapMeter::stop();
        double live = static_cast<double>(QvBench::HeapMeter::live());
        double size = static_cast<double>(document().size());
        std::printf("%s: tree %.2f x document, peak while reading %.2f x document, %.0f bytes per node\n",
                    label, live / size, static_cast<double>(QvBench::HeapMeter::peak()) / size,
                    live / static_cast<double>(countNodes(*root)));
    }
}

} // namespace

// The macro registers each function under its own name, and main asks for the results by the same
// text, so a rename has to be made in both places.
BENCHMARK(BM_ExpatBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeParseAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParseAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeParseLongValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParseLongValue)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Both sides do the same job: the same bytes come out.
    if (writtenText(parseTree(documentStore())) !=
        QvBench::PlainWriter::write(*QvBench::PlainReader::parse(document()))) {
        // A ratio between two different jobs would say nothing, so the program ends here before
        // measuring.
        std::fprintf(stderr, "the tree and the plain reference write different documents\n");
        return 1;
    }
    // Filled ahead of printMemory, so that the input's own bytes are not charged to the node tree.
    SmartPtr<BackingStore> in = documentStore();
    std::printf("document: %zu bytes\n", document().size());
    printMemory("node tree", [&] { return parseTree(in); });
    printMemory("plain tree", [] { return QvBench::PlainReader::parse(document()); });
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("tree parse / plain parse", "BM_TreeParse", "BM_PlainParse");
        r.printRatio("tree write / plain write", "BM_TreeWrite", "BM_PlainWrite");
        r.printRatio("tree parse + write / plain parse + write", "BM_TreeParseAndWrite",
                     "BM_PlainParseAndWrite");
        // This sets the whole job against a bare read that builds and writes nothing, so it shows
        // the cost of the tree and the output together.
        r.printRatio("tree parse + write / bare expat", "BM_TreeParseAndWrite", "BM_ExpatBare");
        r.printRatio("tree parse of one 20 MiB value / plain parse", "BM_TreeParseLongValue",
                     "BM_PlainParseLongValue");
    });
}
