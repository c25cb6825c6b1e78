// Placing an overlay of 10,000 paths and an image on 100 pages: the overlay use subfilter reads
// the overlay file once and gives each page a copy of its tree, against the page-model XML
// reader building the same 10,000 nodes afresh for each page (goal: at most the reader's time).
#include "overlays/SubfilterOverlayUse.h"

#include "bench/support/RatioReporter.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "dom/ImageBrush.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "properties/PropertyValue.h"
#include "resources/PngImage.h"
#include "services/FileBackingStoreIO.h"
#include "services/OPAWriter.h"
#include "testing/LayoutSample.h"
#include "testing/Pictures.h"

#include "PageModelXml.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

using namespace Qvist;

namespace {

constexpr int kNodes = 10000;
constexpr int kPages = 100;
const std::string kFile = "C:\\Users\\user\\AppData\\Local\\Orvelle\\bench.opa";

SmartPtr<Dom::INode> node(const std::string& name) {
    return Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

// The overlay's canvas: a path filled with a PNG, then paths up to 10,000 nodes.
SmartPtr<Dom::INode> overlayCanvas() {
    SmartPtr<Dom::INode> canvas = node("Canvas");
    SmartPtr<Dom::INode> logo = node("Path");
    logo->setAttr("Data", "M 0,0 L 600,0 600,300 0,300 Z");
    SmartPtr<Dom::INode> fill = node("Path.Fill");
    SmartPtr<Dom::INode> brush = node("ImageBrush");
    const std::string png = QvTesting::encodePng(QvTesting::pattern(256, 128, 3));
    SmartPtr<BackingStore> store(new BackingStore(0));
    store->write(png.data(), png.size());
    dynamic_cast<Dom::ImageBrush*>(brush.get())
        ->setImageResource(SmartPtr<Resource>(new PngImage("logo.png", store, 96.0f)));
    fill->addChild(brush);
    logo->addChild(fill);
    canvas->addChild(logo);
    for (int i = 3; i < kNodes; ++i) {
        SmartPtr<Dom::INode> path = node("Path");
        path->setAttr("Data", "M " + std::to_string(i % 5000) + ",10 L 20,20 30,10 Z");
        path->setAttr("Fill", std::string("#FF202020"));
        canvas->addChild(path);
    }
    return canvas;
}

void writeTree(Services::OPAWriter& writer, const SmartPtr<Dom::INode>& n) {
    writer.startNode(n);
    for (size_t i = 0; i < n->getNumChildren(); ++i)
        writeTree(writer, n->getChild(i));
    writer.endNode(n);
}

// The overlay file and the same canvas as page-model XML, made once.
const std::string& canvasXml() {
    static const std::string xml = [] {
        const SmartPtr<Dom::INode> canvas = overlayCanvas();
        SmartPtr<Services::OPAWriter> writer(new Services::OPAWriter(nullptr));
        writer->startJob();
        writer->startDocument();
        writer->startPage();
        writeTree(*writer, canvas);
        writer->endPage();
        writer->endDocument();
        writer->endJob();
        SmartPtr<BackingStore> archive(new BackingStore(0));
        writer->write(archive);
        SmartPtr<Services::FileBackingStoreIO> io(new Services::FileBackingStoreIO(kFile, false));
        io->write(archive);
        return QvRender::pageModelXml(canvas);
    }();
    return xml;
}

SmartPtr<Dom::FixedPage> blankPage() {
    SmartPtr<Dom::INode> n = node("FixedPage");
    return SmartPtr<Dom::FixedPage>(dynamic_cast<Dom::FixedPage*>(n.get()));
}

void OverlayUse(benchmark::State& state) {
    canvasXml();
    for (auto _ : state) {
        SmartPtr<Controller> controller(new Controller(false));
        QvTesting::openLayoutJob(*controller,
                                 {{"OverlaySourceFileName", kFile},
                                  {"OverlayImage", "OverlayImage"},
                                  {"orvelle.user.path", "C:\\Users\\user\\AppData\\Local\\Orvelle"}});
        controller->startNode(node("Document"));
        SmartPtr<SubfilterOverlayUse> filter(new SubfilterOverlayUse(controller));
        controller->appendFilter(SmartPtr<SubfilterCore>(filter.get()));
        size_t placed = 0;
        for (int p = 0; p < kPages; ++p) {
            SmartPtr<Dom::FixedPage> page = blankPage();
            page->setScopeParent(SmartPtr<Dom::ScopeNode>(controller->getDocument().get()));
            filter->processPage(SmartPtr<PageElementCache>(new PageElementCache(page)));
            placed += page->getNumChildren();
            filter->getOutputBuffer().clear();
        }
        if (placed != kPages || filter->filesRead() != 1)
            state.SkipWithError("the overlay was not placed on every page");
        controller->clearPipeline();
    }
}

void XmlReaderPerPage(benchmark::State& state) {
    const std::string& xml = canvasXml();
    for (auto _ : state) {
        for (int p = 0; p < kPages; ++p) {
            std::vector<SmartPtr<Dom::INode>> open;
            SmartPtr<Dom::INode> root;
            QvRender::PageModelReader reader(
                [&](SmartPtr<Dom::INode> n) {
                    if (!open.empty())
                        open.back()->addChild(n);
                    else
                        root = n;
                    open.push_back(n);
                },
                [&] { open.pop_back(); });
            std::istringstream in(xml);
            reader.read(in);
            SmartPtr<Dom::FixedPage> page = blankPage();
            page->addChild(root, 0);
            benchmark::DoNotOptimize(page.get());
        }
    }
}

} // namespace

BENCHMARK(OverlayUse)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlReaderPerPage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("\nRatios:\n");
        r.printRatio("  one read and a copy per page / the XML reader per page (goal at most 1)",
                     "OverlayUse", "XmlReaderPerPage");
    });
}
