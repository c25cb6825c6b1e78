// Building a generated user-interface document of 5,000 elements into widgets and laying it out
// the first time, against only parsing and filing the same document, reported as the ratio of
// their times (above 1: building and layout cost that many times the parse).
#include "core/BackingStore.h"
#include "ui/components/Toolkit.h"
#include "ui/components/base/Visible.h"
#include "ui/xul/GUI.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Qvist::SmartPtr;

constexpr int kGroups = 250; // each a group box holding 19 elements: 5,000 elements below the root

const std::string& document() {
    static const std::string doc = [] {
        std::string d = "<dialog id=\"root\" title=\"Settings\">";
        // Each round adds 20 elements: the group box, three rows of a box with three widgets (12),
        // a menu list with two items (3), and four single widgets.
        for (int g = 0; g < kGroups; ++g) {
            const std::string n = std::to_string(g);
            d += "<groupbox id=\"g" + n + "\" label=\"Group " + n + "\" orient=\"vertical\" gap=\"2\">";
            for (int i = 0; i < 3; ++i) {
                // For group 7 and row 2 this is "7_2", which gives the ids "t7_2" and "c7_2",
                // unique across the document.
                const std::string id = n + "_" + std::to_string(i);
                d += "<hbox margins=\"2,2,2,2\"><label value=\"Item " + id + "\" flex=\"1\"/>";
                d += "<textbox id=\"t" + id + "\" value=\"" + id + "\" width=\"60\"/>";
                d += "<checkbox id=\"c" + id + "\" label=\"On\" checked=\"true\"/></hbox>";
            }
            d += "<menulist id=\"m" + n +
                 "\" selectedIndex=\"1\"><menuitem label=\"A\" value=\"a\"/>"
                 "<menuitem label=\"B\" value=\"b\"/></menulist><spinner "
                 "value=\"3\"/><separator/><spacer/><label value=\"End\"/>";
            d += "</groupbox>";
        }
        return d + "</dialog>";
    }();
    return doc;
}

SmartPtr<Qvist::BackingStore> store() {
    SmartPtr<Qvist::BackingStore> s(new Qvist::BackingStore(0, nullptr));
    s->write(document().data(), document().size());
    // Rewinds the store after the write, so that the loader starts at the first byte.
    s->seekStart(0);
    return s;
}

SmartPtr<Qvist::XUL::Toolkit> toolkit() {
    // Both benchmarks share one toolkit, so making it is not repeated in every pass.
    static SmartPtr<Qvist::XUL::Toolkit> kit(new Qvist::XUL::Toolkit(nullptr, true));
    return kit;
}

void BM_ParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        SmartPtr<Qvist::XUL::GUI> gui(new Qvist::XUL::GUI(toolkit(), L"bench", nullptr));
        // The part is filed but never built. Filling the store and freeing the GUI are timed here
        // as they are in the other benchmark.
        gui->addDocumentPart(store());
        benchmark::DoNotOptimize(gui.get());
    }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_BuildAndLayout(benchmark::State& state) {
    for (auto _ : state) {
        SmartPtr<Qvist::XUL::GUI> gui(new Qvist::XUL::GUI(toolkit(), L"bench", nullptr));
        gui->addDocumentPart(store());
        // Needs the part that was just added, and comes before the root is asked for.
        gui->build();
        SmartPtr<Qvist::XUL::Visible> root = gui->getRoot();
        root->invalidateTree();
        // No window sets a size here, so the root is given the one it prefers, and this must be
        // done before validate lays the tree out.
        root->setActualSize(root->getPreferredSize());
        root->validate();
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_BuildAndLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        // The first time includes the parse as well, so a ratio of 3 leaves about two parse times
        // for building and layout.
        r.printRatio("5,000-element document built and laid out vs parsed alone (time ratio)",
                     "BM_BuildAndLayout", "BM_ParseOnly");
    });
}
