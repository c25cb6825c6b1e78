// Writing and reading a job archive of 200 pages of 1,000 nodes each, with a few resources
// shared across the pages, stored and compressed, against the same job done plainly in the same
// run: the same pages as plain trees serialised and zipped into memory with minizip, and the
// parts of the archive the framework wrote, zipped alike, read back with minizip and expat into
// plain trees; and the bytes one read of a 1,000-page job takes, the figure the reader's budget
// is set against.
#include "core/BackingStore.h"
#include "dom/Attribute.h"
#include "dom/NodeFactory.h"
#include "dom/ScopeNode.h"
#include "pipeline/Controller.h"
#include "resources/NodeResource.h"
#include "services/OPAReader.h"
#include "services/OPAWriter.h"

#include "bench/support/PairedRounds.h"
#include "bench/support/PlainJobArchive.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Qvist;
using namespace Qvist::Services;

namespace {

constexpr int PAGES = 200;
constexpr int NODES = 1000;

SmartPtr<Dom::INode> make(const char* name) {
    return Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

// The job: pages of canvases, paths and glyph runs; every tenth path uses one of three
// resources.
struct Job {
    std::vector<SmartPtr<Dom::INode>> pages;
    std::vector<SmartPtr<Resource>> resources;
    Job() {
        for (int r = 0; r < 3; ++r) {
            SmartPtr<Dom::INode> tree = make("Canvas");
            tree->setAttr("Opacity", Dom::Attribute(0.25 * (r + 1)));
            resources.push_back(new NodeResource("res/shared" + std::to_string(r) + ".xml", tree));
        }
        for (int p = 0; p < PAGES; ++p) {
            SmartPtr<Dom::INode> page = make("FixedPage");
            SmartPtr<Dom::INode> canvas;
            for (int n = 1; n < NODES; ++n) {
                if (n % 50 == 1) {
                    canvas = make("Canvas");
                    canvas->setAttr("RenderTransform", Dom::Attribute(Matrix(1, 0, 0, 1, n, p)));
                    page->addChild(canvas);
                    continue;
                }
                SmartPtr<Dom::INode> node = make(n % 2 ? "Path" : "Glyphs");
                if (n % 2) {
                    node->setAttr("Data", Dom::Attribute("M " + std::to_string(n) + ",0 L 100,100 Z"));
                    node->setAttr("StrokeThickness", Dom::Attribute(0.5 + n));
                    if (n % 10 == 1)
                        node->setAttr("Clip", Dom::Attribute(static_cast<RefCount*>(resources[n % 3].get())));
                } else {
                    node->setAttr("UnicodeString", Dom::Attribute("text of node " + std::to_string(n)));
                    node->setAttr("OriginX", Dom::Attribute(n * 1.5));
                }
                canvas->addChild(node);
            }
            pages.push_back(page);
        }
    }
};

const Job& job() {
    static Job j;
    return j;
}

void writeTree(OPAWriter& writer, const SmartPtr<Dom::INode>& node) {
    writer.startNode(node);
    for (size_t i = 0; i < node->getNumChildren(); ++i)
        writeTree(writer, node->getChild(i));
    writer.endNode(node);
}

// The job's pages `rounds` times over.
SmartPtr<BackingStore> writeJob(bool compress, int rounds = 1) {
    OPAWriter writer(nullptr, compress);
    writer.startJob();
    writer.startDocument();
    for (int round = 0; round < rounds; ++round)
        for (const SmartPtr<Dom::INode>& page : job().pages) {
            writer.startPage();
            writeTree(writer, page);
            writer.endPage();
        }
    writer.endDocument();
    writer.endJob();
    return writer.write();
}

const SmartPtr<BackingStore>& archive(bool compress) {
    static SmartPtr<BackingStore> stored = writeJob(false), packed = writeJob(true);
    return compress ? packed : stored;
}

class Discard : public OPAProcessor {
public:
    void sendNode(SmartPtr<Dom::INode> node) override { benchmark::DoNotOptimize(node.get()); }
};

void OpaWrite(benchmark::State& state) {
    job();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeJob(state.range(0) != 0)->size());
}

void OpaRead(benchmark::State& state) {
    const SmartPtr<BackingStore>& bytes = archive(state.range(0) != 0);
    for (auto _ : state) {
        Discard discard;
        SmartPtr<OPAReader> reader(new OPAReader);
        if (!reader->read(bytes, &discard))
            state.SkipWithError("the archive did not read");
    }
}

// The same job as plain trees: the same pages, attributes and shared resources.
QvBench::PlainJobNode plainOf(const SmartPtr<Dom::INode>& node,
                              std::map<const Resource*, std::shared_ptr<QvBench::PlainResource>>& resources) {
    QvBench::PlainJobNode plain;
    plain.name = node->getName();
    for (int i = 0; i < node->getAttrNum(); ++i) {
        const Dom::Attribute& a = node->getAttr(i);
        QvBench::PlainValue value;
        if (a.getType() == Dom::ATTR_DOUBLE) {
            value = a.toReal();
        } else if (a.getType() == Dom::ATTR_MATRIX) {
            const Matrix m = a.toMatrix();
            value = QvBench::PlainMatrix{m(0, 0), m(0, 1), m(1, 0), m(1, 1), m(2, 0), m(2, 1)};
        } else if (SmartPtr<Resource> r = a.toResource()) {
            auto& kept = resources[r.get()];
            if (!kept) {
                kept = std::make_shared<QvBench::PlainResource>();
                kept->id = r->getId();
                kept->tree = std::make_unique<QvBench::PlainJobNode>(plainOf(r->getXMLRepr(), resources));
            }
            value = kept;
        } else {
            value = a.toString();
        }
        plain.attributes.emplace_back(node->getAttrName(i), std::move(value));
    }
    for (size_t i = 0; i < node->getNumChildren(); ++i)
        plain.children.push_back(plainOf(node->getChild(i), resources));
    return plain;
}

const QvBench::PlainJob& plainJob() {
    static QvBench::PlainJob plain = [] {
        QvBench::PlainJob out;
        std::map<const Resource*, std::shared_ptr<QvBench::PlainResource>> resources;
        for (const SmartPtr<Dom::INode>& page : job().pages)
            out.pages.push_back(plainOf(page, resources));
        for (const auto& [resource, kept] : resources)
            out.resources.push_back(kept);
        return out;
    }();
    return plain;
}

// The reference deflates at zlib's default level, as the archive's compressed parts are.
int levelOf(const benchmark::State& state) {
    return state.range(0) ? Z_DEFAULT_COMPRESSION : 0;
}

void PlainZipWrite(benchmark::State& state) {
    plainJob();
    for (auto _ : state) {
        QvBench::MemoryZipFile zip;
        QvBench::PlainJobArchive::write(plainJob(), levelOf(state), zip);
        benchmark::DoNotOptimize(zip.bytes.size());
    }
}

// The reference reads the parts of the very archive OpaRead reads, zipped with minizip.
void PlainZipRead(benchmark::State& state) {
    QvBench::MemoryZipFile zip;
    QvBench::PlainJobArchive::write(QvBench::partsOf(contentsOf(archive(state.range(0) != 0))),
                                    levelOf(state), zip);
    for (auto _ : state) {
        size_t pages = 0;
        if (!QvBench::PlainJobArchive::read(zip, [&](const QvBench::PlainJobNode& page) {
                benchmark::DoNotOptimize(&page);
                ++pages;
            }) ||
            pages != PAGES)
            state.SkipWithError("the zip did not read");
    }
}

// Each of the four against its reference in alternating rounds of one job a side: write stored,
// write compressed, read stored, read compressed.
QvBench::PairedRounds& archiveRounds(int which) {
    static QvBench::PairedRounds rounds[4];
    return rounds[which];
}

void WriteInRounds(benchmark::State& state) {
    const bool compress = state.range(0) != 0;
    job();
    plainJob();
    for (auto _ : state)
        archiveRounds(compress ? 1 : 0)
            .round([&] { benchmark::DoNotOptimize(writeJob(compress)->size()); },
                   [&] {
                       QvBench::MemoryZipFile zip;
                       QvBench::PlainJobArchive::write(plainJob(), levelOf(state), zip);
                       benchmark::DoNotOptimize(zip.bytes.size());
                   });
}

void ReadInRounds(benchmark::State& state) {
    const SmartPtr<BackingStore>& bytes = archive(state.range(0) != 0);
    QvBench::MemoryZipFile zip;
    QvBench::PlainJobArchive::write(QvBench::partsOf(contentsOf(bytes)), levelOf(state), zip);
    for (auto _ : state)
        archiveRounds(state.range(0) ? 3 : 2)
            .round(
                [&] {
                    Discard discard;
                    SmartPtr<OPAReader> reader(new OPAReader);
                    benchmark::DoNotOptimize(reader->read(bytes, &discard));
                },
                [&] {
                    benchmark::DoNotOptimize(QvBench::PlainJobArchive::read(
                        zip, [&](const QvBench::PlainJobNode& page) { benchmark::DoNotOptimize(&page); }));
                });
}

// What one read of a 1,000-page job of these pages takes, against the reader's budget.
void printThousandPageFigures() {
    const SmartPtr<BackingStore> bytes = writeJob(true, 1000 / PAGES);
    Discard discard;
    SmartPtr<OPAReader> reader(new OPAReader);
    const bool read = reader->read(bytes, &discard);
    std::printf("a %d-page job of %d-node pages, compressed: %zu bytes of archive; one read takes %llu bytes "
                "(%s; budget %llu, %zu nodes a page at most)\n",
                1000, NODES, bytes->size(), static_cast<unsigned long long>(reader->bytesRead()),
                read ? "read" : "NOT read", static_cast<unsigned long long>(OPAReader::kMaxBytesPerRead),
                OPAReader::kMaxPageNodes);
}

} // namespace

BENCHMARK(OpaWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainZipWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OpaRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainZipRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteInRounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadInRounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("OPA write stored / plain tree to minizip stored", "OpaWrite/0", "PlainZipWrite/0");
        r.printRatio("OPA write compressed / plain tree to minizip deflated", "OpaWrite/1", "PlainZipWrite/1");
        r.printRatio("OPA read stored / minizip and expat to plain tree, stored", "OpaRead/0", "PlainZipRead/0");
        r.printRatio("OPA read compressed / minizip and expat to plain tree, deflated", "OpaRead/1",
                     "PlainZipRead/1");
        const char* labels[] = {"OPA write stored / plain tree to minizip stored",
                                "OPA write compressed / plain tree to minizip deflated",
                                "OPA read stored / minizip and expat to plain tree, stored",
                                "OPA read compressed / minizip and expat to plain tree, deflated"};
        for (int i = 0; i < 4; ++i)
            archiveRounds(i).print(labels[i]);
        printThousandPageFigures();
    });
}
