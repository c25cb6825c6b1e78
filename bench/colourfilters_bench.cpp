// The colour subfilters over one page of 10,000 glyph runs (each filled by a solid colour
// brush) and 10,000 paths (each with a "Fill" colour and a solid stroke brush): black text,
// greyscale of text and of graphics, and opacity flattening in a black-and-white job, against a
// plain loop that does the same colour arithmetic over the same element lists through the
// page model's attributes (goal: within 2x). Then opacity flattening alone over a page of
// 10,000 paths of which 0, 10 and 1,000 are fully transparent: its time per path stays flat
// as the transparent ones grow (one gathering pass, then one prune each).
#include "colour/SubfilterBlackText.h"
#include "colour/SubfilterGrayscaleGraphics.h"
#include "colour/SubfilterGrayscaleText.h"
#include "colour/SubfilterOpacityFlatten.h"

#include "bench/support/RatioReporter.h"
#include "core/Colour.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "properties/PropertyValue.h"
#include "services/GrayFunc.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

constexpr int kElements = 10000;

SmartPtr<Dom::INode> node(const std::string& name) {
    return Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

std::string colourText(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "#FF%02X%02X%02X", i % 256, (i * 7) % 256, (i * 13) % 256);
    return text;
}

SmartPtr<Dom::INode> solid(const std::string& colour) {
    SmartPtr<Dom::INode> brush = node("SolidColorBrush");
    brush->setAttr("Color", colour);
    return brush;
}

SmartPtr<Dom::INode> holding(const std::string& name, SmartPtr<Dom::INode> value) {
    SmartPtr<Dom::INode> property = node(name);
    property->addChild(std::move(value));
    return property;
}

// The colour page: runs and paths alternating.
SmartPtr<Dom::INode> colourPage() {
    static SmartPtr<Dom::INode> page = [] {
        SmartPtr<Dom::INode> p = node("FixedPage");
        for (int i = 0; i < kElements; ++i) {
            SmartPtr<Dom::INode> run = node("Glyphs");
            run->addChild(holding("Glyphs.Fill", solid(colourText(i))));
            p->addChild(run);
            SmartPtr<Dom::INode> path = node("Path");
            path->setAttr("Data", "M 0,0 L 10,0 10,10 Z");
            path->setAttr("Fill", colourText(i + 1));
            path->addChild(holding("Path.Stroke", solid(colourText(i + 2))));
            p->addChild(path);
        }
        return p;
    }();
    return page;
}

// 10,000 paths, `transparent` of them of opacity 0, spread evenly.
SmartPtr<Dom::INode> pathPage(int transparent) {
    SmartPtr<Dom::INode> p = node("FixedPage");
    const int every = transparent > 0 ? kElements / transparent : kElements + 1;
    for (int i = 0; i < kElements; ++i) {
        SmartPtr<Dom::INode> path = node("Path");
        path->setAttr("Fill", "#FF000000");
        if (transparent > 0 && i % every == 0)
            path->setAttr("Opacity", "0");
        p->addChild(path);
    }
    return p;
}

// A copy of the page in a cache of its own for each iteration, made and dropped while the clock
// is stopped.
class FreshCaches {
public:
    FreshCaches(benchmark::State& state, SmartPtr<Dom::INode> page) : state_(state), page_(std::move(page)) {}
    SmartPtr<PageElementCache> next() {
        state_.PauseTiming();
        cache_ = new PageElementCache(page_->clone());
        state_.ResumeTiming();
        return cache_;
    }
    // The last one is dropped with the clock stopped too.
    void done() {
        state_.PauseTiming();
        cache_ = nullptr;
        state_.ResumeTiming();
    }

private:
    benchmark::State& state_;
    SmartPtr<Dom::INode> page_;
    SmartPtr<PageElementCache> cache_;
};

// A controller whose job prints black and white with all text black and format-1 greys, and
// the four subfilters in the driver's order.
struct ColourRoad {
    ColourRoad() {
        SmartPtr<Dom::JobNode> job = node("Job");
        job->setProperty("AllTextBlack", PropertyValue("true"), false);
        job->setProperty("Color", PropertyValue("Black-White"), false);
        job->setProperty("morwick.contextcolor.grayconversionformat", PropertyValue("1"), false);
        controller->startNode(job);
        filters = {new SubfilterBlackText(controller), new SubfilterGrayscaleText(controller),
                   new SubfilterGrayscaleGraphics(controller), new SubfilterOpacityFlatten(controller)};
        for (const SmartPtr<SubfilterCore>& f : filters) {
            controller->appendFilter(f);
            f->startJob();
        }
    }
    ~ColourRoad() { controller->clearPipeline(); }
    void run(const SmartPtr<PageElementCache>& cache) {
        for (const SmartPtr<SubfilterCore>& f : filters) {
            f->applyFilter(cache);
            f->getOutputBuffer().clear();
        }
    }
    SmartPtr<Controller> controller{new Controller(false)};
    std::vector<SmartPtr<SubfilterCore>> filters;
};

void FourSubfilters(benchmark::State& state) {
    ColourRoad road;
    FreshCaches caches(state, colourPage());
    for (auto _ : state) {
        road.run(caches.next());
        caches.done();
    }
}

// The same work written out: each run's brush made opaque black, each path's "Fill" and its
// stroke brush greyed, each element's and brush's opacity read.
void PlainLoop(benchmark::State& state) {
    const Services::GrayFunc grey(static_cast<double>(0.213f), static_cast<double>(0.715f));
    const auto greyed = [&](const Dom::Attribute& a) {
        Colour c = a.toColour();
        c.alpha() = 255;
        return Dom::Attribute(c.toGrayscale(grey));
    };
    FreshCaches caches(state, colourPage());
    for (auto _ : state) {
        SmartPtr<PageElementCache> cache = caches.next();
        for (const SmartPtr<Dom::INode>& run : cache->getElementList(5)) {
            SmartPtr<Dom::INode> brush = run->getChild(0)->getChild(0);
            brush->setAttr("Color", Dom::Attribute(Colour(0, 0, 0, 255)));
            brush->setAttr("Color", greyed(brush->getAttr("Color")));
        }
        for (const SmartPtr<Dom::INode>& path : cache->getElementList(13)) {
            path->setAttr("Fill", greyed(path->getAttr("Fill")));
            SmartPtr<Dom::INode> brush = path->getChild(0)->getChild(0);
            brush->setAttr("Color", greyed(brush->getAttr("Color")));
        }
        for (unsigned type : {3u, 5u, 13u, 10u})
            for (const SmartPtr<Dom::INode>& n : cache->getElementList(type))
                benchmark::DoNotOptimize(n->containsAttr("Opacity"));
        cache = nullptr;
        caches.done();
    }
}

void Flatten(benchmark::State& state) {
    ColourRoad road;
    FreshCaches caches(state, pathPage(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        road.filters.back()->applyFilter(caches.next());
        road.filters.back()->getOutputBuffer().clear();
        caches.done();
    }
}

} // namespace

BENCHMARK(FourSubfilters)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(Flatten)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("\nRatios:\n");
        r.printRatio("  four subfilters / plain loop (goal 2)", "FourSubfilters", "PlainLoop");
        // Linear: each further transparent path costs the same, and 1,000 of them cost far less
        // than the (k + 1) walks of the list that a walk restarting after each prune makes.
        const double t0 = r.time("Flatten/0"), t10 = r.time("Flatten/10"), t100 = r.time("Flatten/100"),
                     t1000 = r.time("Flatten/1000");
        if (t0 > 0 && t10 > 0 && t100 > 0 && t1000 > 0) {
            std::printf("  flattening, cost of each further transparent path (ms): 10 to 100: %.5f, "
                        "100 to 1,000: %.5f (linear: about equal)\n",
                        (t100 - t10) / 90, (t1000 - t100) / 900);
            std::printf("  flattening, 1,000 transparent / 1,001 walks of none: %.3f\n", t1000 / (1001 * t0));
        }
    });
}
