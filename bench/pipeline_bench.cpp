// Pages of 1,000 and 10,000 nodes made through the node factory and pushed through a
// controller without subfilters to a writer that walks each page and discards it, in pages per
// second, against parsing the same page's XML into nodes and writing it back in the same run.
#include "core/BackingStore.h"
#include "dom/Attribute.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"
#include "services/DomXmlParser.h"
#include "services/XMLWriter.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Qvist;

namespace {

SmartPtr<Dom::INode> make(const char* name) {
    return Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

// Counts what it is given and keeps nothing.
class DiscardingWriter : public SubfilterCore {
public:
    explicit DiscardingWriter(SmartPtr<Controller> c) : SubfilterCore("Discard", WRITER, c) {}
    void startNode(SmartPtr<Dom::INode> node) override { ++nodes; }
    size_t nodes = 0;
};

// One page's content: canvases of 50 nodes, paths and glyph runs with a few attributes each.
void pushPage(Controller& controller, int nodes) {
    controller.startNode(make("FixedPage"));
    for (int n = 1; n < nodes;) {
        SmartPtr<Dom::INode> canvas = make("Canvas");
        canvas->setAttr("RenderTransform", Dom::Attribute("1,0,0,1,0," + std::to_string(n)));
        controller.startNode(canvas);
        ++n;
        for (int k = 0; k < 49 && n < nodes; ++k, ++n) {
            SmartPtr<Dom::INode> node = make(k % 2 ? "Path" : "Glyphs");
            node->setAttr(k % 2 ? "Data" : "UnicodeString", Dom::Attribute("M 0,0 L 10,10 Z"));
            node->setAttr("Opacity", Dom::Attribute("0.5"));
            controller.startNode(node);
            controller.endNode();
        }
        controller.endNode();
    }
    controller.endNode();
}

// The same page as XML text.
std::string pageXml(int nodes) {
    std::string xml = "<FixedPage>";
    for (int n = 1; n < nodes;) {
        xml += "<Canvas RenderTransform=\"1,0,0,1,0," + std::to_string(n) + "\">";
        ++n;
        for (int k = 0; k < 49 && n < nodes; ++k, ++n)
            xml += k % 2 ? "<Path Data=\"M 0,0 L 10,10 Z\" Opacity=\"0.5\"/>"
                         : "<Glyphs UnicodeString=\"M 0,0 L 10,10 Z\" Opacity=\"0.5\"/>";
        xml += "</Canvas>";
    }
    return xml + "</FixedPage>";
}

void ControllerPages(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    SmartPtr<Controller> controller(new Controller(false));
    controller->startNode(make("Job"));
    SmartPtr<DiscardingWriter> writer(new DiscardingWriter(controller));
    controller->appendFilter(SmartPtr<SubfilterCore>(writer.get()));
    controller->startNode(make("Document"));
    for (auto _ : state)
        pushPage(*controller, nodes);
    controller->endNode();
    controller->endNode();
    controller->clearPipeline();
    benchmark::DoNotOptimize(writer->nodes);
    state.SetItemsProcessed(state.iterations());
}

void XmlPages(benchmark::State& state) {
    const std::string xml = pageXml(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SmartPtr<BackingStore> in(new BackingStore(0, nullptr));
        in->write(xml.data(), xml.size());
        Services::DomXmlParser parser;
        parser.parse(in, -1);
        SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
        Services::XMLWriter(out, false).writeXML(parser.detachRoot());
        benchmark::DoNotOptimize(out->size());
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(ControllerPages)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlPages)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("controller page time / XML parse and write, 1,000 nodes", "ControllerPages/1000",
                     "XmlPages/1000");
        r.printRatio("controller page time / XML parse and write, 10,000 nodes", "ControllerPages/10000",
                     "XmlPages/10000");
    });
}
