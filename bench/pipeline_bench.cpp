// Pages of 1,000 and 10,000 nodes made through the node factory and pushed through a
// controller without subfilters to a writer that walks each page and discards it, against the
// same job done plainly in the same run: the same nodes, with the same attribute texts, built
// from the same start and end events into a tree of standard containers with an index of the
// page's nodes, walked node by node and dropped. The XML parse and write of the same page is
// printed beside it, as what reading the page from markup would cost.
#include "core/BackingStore.h"
#include "dom/Attribute.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"
#include "services/DomXmlParser.h"
#include "services/XMLWriter.h"

#include "bench/support/PlainXml.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// The plain page road: a tree of standard containers built from start and end events, the
// page's nodes listed as they join, walked by the writer and dropped at the page's end.
class PlainRoad {
public:
    void start(const char* name, std::initializer_list<std::pair<const char*, std::string>> attributes) {
        auto node = std::make_unique<QvBench::PlainNode>();
        node->name = name;
        for (const auto& [key, value] : attributes)
            node->attributes.emplace_back(key, value);
        QvBench::PlainNode* raw = node.get();
        if (open_.empty())
            page_ = std::move(node);
        else
            open_.back()->children.push_back(std::move(node));
        index_.push_back(raw);
        open_.push_back(raw);
    }
    void end() {
        open_.pop_back();
        if (open_.empty())
            writePage();
    }
    size_t nodes = 0;

private:
    void writePage() {
        std::vector<const QvBench::PlainNode*> stack{page_.get()};
        while (!stack.empty()) {
            const QvBench::PlainNode* node = stack.back();
            stack.pop_back();
            ++nodes;
            for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
                stack.push_back(it->get());
        }
        index_.clear();
        page_.reset();
    }

    std::unique_ptr<QvBench::PlainNode> page_;
    std::vector<QvBench::PlainNode*> open_, index_;
};

// The page of pushPage, on the plain road.
void pushPlainPage(PlainRoad& road, int nodes) {
    road.start("FixedPage", {});
    for (int n = 1; n < nodes;) {
        road.start("Canvas", {{"RenderTransform", "1,0,0,1,0," + std::to_string(n)}});
        ++n;
        for (int k = 0; k < 49 && n < nodes; ++k, ++n) {
            road.start(k % 2 ? "Path" : "Glyphs",
                       {{k % 2 ? "Data" : "UnicodeString", "M 0,0 L 10,10 Z"}, {"Opacity", "0.5"}});
            road.end();
        }
        road.end();
    }
    road.end();
}

void PlainPages(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    PlainRoad road;
    for (auto _ : state)
        pushPlainPage(road, nodes);
    benchmark::DoNotOptimize(road.nodes);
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
BENCHMARK(PlainPages)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlPages)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (const char* nodes : {"1000", "10000"}) {
            const std::string n(nodes);
            r.printRatio(("controller page time / the same page on the plain road, " + n + " nodes").c_str(),
                         "ControllerPages/" + n, "PlainPages/" + n);
            r.printRatio(("controller page time / XML parse and write of the page, " + n + " nodes").c_str(),
                         "ControllerPages/" + n, "XmlPages/" + n);
        }
    });
}
