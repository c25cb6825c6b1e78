// Writing and reading a job archive of 200 pages of 1,000 nodes each, with a few resources
// shared across the pages, stored and compressed, against minizip writing and reading the same
// part bytes as the entries of a zip file in the same run; and the bytes one read of a 1,000-page
// job takes, the figure the reader's budget is set against.
#include "core/BackingStore.h"
#include "core/LittleEndian.h"
#include "dom/Attribute.h"
#include "dom/NodeFactory.h"
#include "dom/ScopeNode.h"
#include "pipeline/Controller.h"
#include "resources/NodeResource.h"
#include "services/OPAReader.h"
#include "services/OPAWriter.h"

#include <qvplatform.h>

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>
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

// The parts of the stored archive, by name and bytes, read from its directory.
const std::vector<std::pair<std::string, std::string>>& parts() {
    static std::vector<std::pair<std::string, std::string>> all = [] {
        std::string bytes = contentsOf(archive(false));
        auto at = [&](size_t pos) {
            return LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(bytes.data() + pos));
        };
        std::vector<std::pair<std::string, std::string>> out;
        size_t pos = at(bytes.size() - 4);
        const uint32_t count = at(pos + 4);
        pos += 8;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t full = at(pos + 8), offset = at(pos + 12), nameLength = at(pos + 16);
            std::string name = bytes.substr(pos + 20, nameLength);
            out.emplace_back(name, bytes.substr(offset + 20 + nameLength, full));
            pos += 20 + nameLength;
        }
        return out;
    }();
    return all;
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

std::string zipPath(int level) {
    std::filesystem::create_directories(QvPlatform::root());
    return QvPlatform::root() + "/parts" + std::to_string(level) + ".zip";
}

void writeZip(int level) {
    zipFile zip = zipOpen64(zipPath(level).c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, bytes] : parts()) {
        zip_fileinfo info{};
        zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, level ? Z_DEFLATED : 0,
                            level);
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

void ZipWrite(benchmark::State& state) {
    parts();
    for (auto _ : state)
        writeZip(static_cast<int>(state.range(0)));
}

void ZipRead(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    writeZip(level);
    std::vector<char> buffer(65536);
    for (auto _ : state) {
        unzFile zip = unzOpen64(zipPath(level).c_str());
        size_t total = 0;
        for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
            unzOpenCurrentFile(zip);
            for (int n;
                 (n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;)
                total += static_cast<size_t>(n);
            unzCloseCurrentFile(zip);
        }
        unzClose(zip);
        benchmark::DoNotOptimize(total);
    }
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
BENCHMARK(ZipWrite)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(OpaRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ZipRead)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("OPA write stored / minizip write stored", "OpaWrite/0", "ZipWrite/0");
        r.printRatio("OPA write compressed / minizip write deflated", "OpaWrite/1", "ZipWrite/6");
        r.printRatio("OPA read stored (pages rebuilt) / minizip read stored", "OpaRead/0", "ZipRead/0");
        r.printRatio("OPA read compressed (pages rebuilt) / minizip read deflated", "OpaRead/1", "ZipRead/6");
        printThousandPageFigures();
    });
}
