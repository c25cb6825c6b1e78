// Filing a generated user-interface document (a main part of 10,000 elements and 20 overlays
// that merge into nested ids) against expat's bare callbacks over the same bytes; an overlay
// matching all 4,000 ids of its main part against the same; a part of 4,000 "xul-localise"
// instructions naming one DTD against one load of that DTD; and finding widgets among 10,000 ids
// against a std::unordered_map.
#include "core/BackingStore.h"
#include "core/TextConv.h"
#include "services/Localise.h"
#include "ui/components/Toolkit.h"
#include "ui/components/statics/Label.h"
#include "ui/xul/GUI.h"

#include "bench/support/RatioReporter.h"
#include "testing/ChromeFiles.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Qvist::SmartPtr;

// 100 pages of one tab page and 99 labels each make the 10,000 elements; the root window comes on
// top.
constexpr int kPages = 100;
constexpr int kPerPage = 99; // with the pages, 10,000 elements
constexpr int kOverlays = 20;

const std::string& mainPart() {
    static const std::string doc = [] {
        std::string d = "<window id=\"root\">";
        for (int p = 0; p < kPages; ++p) {
            d += "<tabpage id=\"page" + std::to_string(p) + "\">";
            for (int i = 0; i < kPerPage; ++i)
                d += "<label id=\"l" + std::to_string(p) + "_" + std::to_string(i) + "\" value=\"text\"/>";
            d += "</tabpage>";
        }
        return d + "</window>";
    }();
    return doc;
}

// Each overlay lands on one page: it changes a label there and adds three.
const std::vector<std::string>& overlays() {
    static const std::vector<std::string> parts = [] {
        std::vector<std::string> v;
        for (int o = 0; o < kOverlays; ++o) {
            // Overlay 3 goes to "page15" and changes "l15_7". The last one goes to page 95, so
            // kPages must stay above 95 and kPerPage above 7 for every overlay to find its
            // targets.
            const std::string page = std::to_string(o * 5);
            std::string d =
                "<overlay id=\"page" + page + "\"><label id=\"l" + page + "_7\" value=\"changed\"/>";
            for (int i = 0; i < 3; ++i)
                d += "<label id=\"extra" + std::to_string(o) + "_" + std::to_string(i) + "\" value=\"new\"/>";
            v.push_back(d + "</overlay>");
        }
        return v;
    }();
    return parts;
}

SmartPtr<Qvist::BackingStore> storeOf(const std::string& text) {
    SmartPtr<Qvist::BackingStore> s(new Qvist::BackingStore(0, nullptr));
    s->write(text.data(), text.size());
    // Rewinds after the write, so that reading starts at the first byte.
    s->seekStart(0);
    return s;
}

// The reference for the loader: a full parse whose handlers do nothing. Each text needs a parser
// of its own, because the final flag of 1 closes the document.
void expatParse(const std::string& text) {
    XML_Parser p = XML_ParserCreate("utf-8");
    XML_SetElementHandler(
        p, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(p, [](void*, const XML_Char*, int) {});
    XML_Parse(p, text.data(), static_cast<int>(text.size()), 1);
    XML_ParserFree(p);
}

void BM_ExpatBare(benchmark::State& state) {
    for (auto _ : state) {
        expatParse(mainPart());
        for (const std::string& o : overlays())
            expatParse(o);
    }
}

void BM_LoaderParts(benchmark::State& state) {
    SmartPtr<Qvist::XUL::Toolkit> toolkit(new Qvist::XUL::Toolkit(nullptr, true));
    for (auto _ : state) {
        // The stores are filled with the clock stopped, because the expat side reads the strings
        // directly and has no such copy to make.
        state.PauseTiming();
        // The main part goes in first, so that the ids the overlays name are already filed when
        // they arrive.
        std::vector<SmartPtr<Qvist::BackingStore>> stores{storeOf(mainPart())};
        for (const std::string& o : overlays())
            stores.push_back(storeOf(o));
        state.ResumeTiming();
        // A new GUI for each pass, so that every pass files the parts into an empty one; the
        // toolkit is made once, outside the loop.
        SmartPtr<Qvist::XUL::GUI> gui(new Qvist::XUL::GUI(toolkit, L"bench", nullptr));
        for (auto& s : stores)
            gui->addDocumentPart(s);
        benchmark::DoNotOptimize(gui.get());
    }
}

constexpr int kMatchingIds = 4000;

// A main part of 4,000 ids and an overlay that matches each of them (in the other order), giving
// it an attribute and a child: 230 KB in all.
const std::vector<std::string>& matchingParts() {
    static const std::vector<std::string> parts = [] {
        std::string main = "<window id=\"w\">", overlay = "<overlay id=\"w\">";
        for (int i = 0; i < kMatchingIds; ++i) {
            // The overlay runs backwards: the first main element is "i0" while the first overlay
            // element is "i3999". A search that starts at the front of the main part would
            // therefore have to go furthest for the first match, so slow lookups show up in the
            // time.
            const std::string n = std::to_string(i), back = std::to_string(kMatchingIds - 1 - i);
            main += "<box id=\"i" + n + "\" flex=\"1\"/>";
            overlay += "<box id=\"i" + back + "\" label=\"" + back + "\"><label id=\"c" + back + "\"/></box>";
        }
        // Order matters to the loop that files these: the main part is first and the overlay
        // second.
        return std::vector<std::string>{main + "</window>", overlay + "</overlay>"};
    }();
    return parts;
}

void BM_ExpatMatchingIds(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& part : matchingParts())
            expatParse(part);
}

void BM_LoaderMatchingIds(benchmark::State& state) {
    SmartPtr<Qvist::XUL::Toolkit> toolkit(new Qvist::XUL::Toolkit(nullptr, true));
    for (auto _ : state) {
        SmartPtr<Qvist::XUL::GUI> gui(new Qvist::XUL::GUI(toolkit, L"bench", nullptr));
        for (const std::string& part : matchingParts())
            gui->addDocumentPart(storeOf(part));
        benchmark::DoNotOptimize(gui.get());
    }
}

constexpr int kInstructions = 4000;

// A DTD of 1,200 entities (70 KB).
const std::string& dtdText() {
    // The entities run from text0 to text1199, each with its number in the value, so that no two
    // are alike.
    static const std::string dtd = [] {
        std::string d;
        for (int i = 0; i < 1200; ++i)
            d += "<!ENTITY text" + std::to_string(i) + " \"A localised text of some length, " +
                 std::to_string(i) + "\">\n";
        return d;
    }();
    return dtd;
}

void BM_LocaliseOneDTD(benchmark::State& state) {
    for (auto _ : state) {
        // A new table for each pass, so that each load starts from nothing.
        Qvist::Services::Localise table;
        table.load(storeOf(dtdText()));
        benchmark::DoNotOptimize(&table);
    }
}

void BM_LoaderInstructionsNamingOneDTD(benchmark::State& state) {
    SmartPtr<Qvist::XUL::Toolkit> toolkit(new Qvist::XUL::Toolkit(nullptr, true));
    // The package name and file name given here must match the address in the instructions below,
    // or these would name a file that is not served.
    QvTesting::serveChromeFiles(*toolkit, L"bench", {{"strings.dtd", dtdText()}});
    std::string part;
    // All the instructions are the same line. Against one load of the DTD, a ratio of a few units
    // means that the file is not loaded anew for each, whereas 4,000 loads would push it towards
    // 4,000.
    for (int i = 0; i < kInstructions; ++i)
        part += "<?xul-localise src=\"chrome://bench/content/strings.dtd\"?>\n";
    // The instructions stand before the root element, and the text needs a root to be a complete
    // XML document.
    part += "<window id=\"w\"/>";
    for (auto _ : state) {
        SmartPtr<Qvist::XUL::GUI> gui(new Qvist::XUL::GUI(toolkit, L"bench", nullptr));
        gui->addDocumentPart(storeOf(part));
        benchmark::DoNotOptimize(gui.get());
    }
}

constexpr int kIds = 10000;

std::vector<std::wstring> ids() {
    std::vector<std::wstring> v;
    // 7919 shares no factor with 10,000, so i * 7919 % 10000 takes each value from 0 to 9,999
    // once: the ids are unique but out of order, starting 0, 7919, 5838. The largest product,
    // about 79 million, still fits an int.
    for (int i = 0; i < kIds; ++i)
        v.push_back(L"widget" + std::to_wstring(i * 7919 % kIds));
    return v;
}

void BM_FindComponent(benchmark::State& state) {
    SmartPtr<Qvist::XUL::Toolkit> toolkit(new Qvist::XUL::Toolkit(nullptr, true));
    SmartPtr<Qvist::XUL::GUI> gui(new Qvist::XUL::GUI(toolkit, L"bench", nullptr));
    // Holds a counted reference to each label through the timed loop, since addId is passed a
    // plain pointer.
    std::vector<SmartPtr<Qvist::XUL::Visible>> widgets;
    const std::vector<std::wstring> names = ids();
    for (const std::wstring& id : names) {
        widgets.push_back(new Qvist::XUL::Label(toolkit));
        gui->addId(id, widgets.back().get());
    }
    // Every name looked up was added above, so this times hits and not misses.
    for (auto _ : state)
        for (const std::wstring& id : names)
            benchmark::DoNotOptimize(gui->findComponent(id).get());
    // One pass makes 10,000 lookups, so the reported rate is in lookups.
    state.SetItemsProcessed(state.iterations() * kIds);
}

void BM_UnorderedMap(benchmark::State& state) {
    SmartPtr<Qvist::XUL::Toolkit> toolkit(new Qvist::XUL::Toolkit(nullptr, true));
    // The table stores plain pointers; the vector below keeps the labels alive.
    std::unordered_map<std::wstring, Qvist::XUL::Visible*> table;
    std::vector<SmartPtr<Qvist::XUL::Visible>> widgets;
    const std::vector<std::wstring> names = ids();
    for (const std::wstring& id : names) {
        widgets.push_back(new Qvist::XUL::Label(toolkit));
        table[id] = widgets.back().get();
    }
    for (auto _ : state)
        for (const std::wstring& id : names) {
            auto it = table.find(id);
            // The hit is wrapped in a counted pointer, so that the reference pays for handing out
            // a widget as well as for finding it. The null case is never taken here, since every
            // id is in the table.
            benchmark::DoNotOptimize(
                SmartPtr<Qvist::XUL::Visible>(it == table.end() ? nullptr : it->second).get());
        }
    state.SetItemsProcessed(state.iterations() * kIds);
}

} // namespace

BENCHMARK(BM_ExpatBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoaderParts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpatMatchingIds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoaderMatchingIds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocaliseOneDTD)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoaderInstructionsNamingOneDTD)->Unit(benchmark::kMillisecond);
// The lookups are reported in microseconds, as a pass is much shorter than one that files a
// document.
BENCHMARK(BM_FindComponent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnorderedMap)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("main part + 20 overlays filed / bare expat", "BM_LoaderParts", "BM_ExpatBare");
        r.printRatio("an overlay matching 4,000 ids filed / bare expat", "BM_LoaderMatchingIds",
                     "BM_ExpatMatchingIds");
        r.printRatio("4,000 instructions naming one DTD / one load of it",
                     "BM_LoaderInstructionsNamingOneDTD", "BM_LocaliseOneDTD");
        r.printRatio("findComponent / unordered_map", "BM_FindComponent", "BM_UnorderedMap");
    });
}
