// The layout road: jobs of 10, 100 and 1,000 sample pages (testing/LayoutSample.h, 40 nodes a
// page) through a controller with the driver's subfilter library and a writer that discards
// every page, once with no library at all and once for each entry of the layout table
// (programs/demo/layouts/<name>.layout: the job settings of one layout, one file a layout).
//
// Figures, as CPU medians of one run:
// - the library's own cost per page with no layout asked: the "plain" road minus the road
//   without the library, against the reference tool of the plain entry (qpdf copying the same
//   pages drawn by cairo as a PDF), and its growth from 100 to 1,000 pages;
// - each other layout's own cost per input page: its road minus the plain road, against the
//   reference tool its entry names.
// - the poster's, the half turn's, the standard layout's, the blank backs', the n-up's ("4-up
//   with borders"), the booklet's and page scaling's own cost per input page, each subfilter
//   alone given the job's sample pages one at a time as they are built, and the document's end
//   (only its calls and the release of what it emitted are timed, not the making of its input
//   pages), against the reference tool of its entry ("poster 4", "reverse portrait", "covers
//   and interleave", "letterhead, blank backs", "4-up with borders", "booklet", "Letter pages
//   on A4, fitted"), and its growth from 100 to 1,000 pages; with the most pages the subfilter
//   held at once and the most heap it held over the job: the heap in use after each of its calls,
//   once the bench has let go of the page it gave and of what the call emitted (at the document's
//   end with the sheets it let out still held), above the heap in use before the first page (the
//   booklet's at 1,000 pages within 1.5x of that at 100), node blocks the thread keeps free left
//   out at both ends, and the most bytes its held pages had
//   in the spill file then. Each layout's cost per extra page
//   (from 100 to 1,000 pages) is also set against the reference's, so that neither side's start
//   counts, and again as the median of 9 alternating rounds, each timing both sides at 100 and at
//   1,000 pages (so that a change in the machine's load falls on both alike), and once more in
//   rounds with the pages it emitted and the page given let go outside the timed part (the
//   layout's own cost, without freeing the pages the bench built: the reference tools free
//   nothing a page);
// - the page mirror's CPU per child on one page of 1,000, 10,000 and 100,000 flat children,
//   which stays flat (within 1.25x from the smallest to the largest page);
// - each layout's most heap in use over one job of 10, 100 and 1,000 pages (sampled at each
//   page's end, above the heap in use before the job), which stays flat for a layout that holds
//   no more than a sheet's pages at a time.
// The folder an entry names as the driver's holds the watermark assistant under the entry's
// product prefix, as the demo's printer has it, so the watermark's outline is asked for once.
// A reference tool is an entry's comment line "#reference: <command>", where {pdf} or {ps}
// stands for the pages drawn by cairo as PDF or PostScript, {blank} for one blank Letter page as
// PDF, {n} for the page count and {out} for the output file; its CPU is the child process's own
// (user and system, its own children included), the median of five runs.
#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"
#include "testing/ChildProcess.h"
#include "testing/LayoutSample.h"
#include "testing/PlatformRoot.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include "SubfilterBlankPage.h"
#include "SubfilterPageLayoutNup.h"
#include "SubfilterPageLayoutPoster.h"
#include "SubfilterPageLayout_Booklet.h"
#include "SubfilterPageLayout_Standard.h"
#include "SubfilterPageMirror.h"
#include "SubfilterPageOrientationProc.h"
#include "SubfilterPageScale.h"

#include "dom/FixedPage.h"
#include "dom/NodeBlocks.h"
#include "dom/NodeFactory.h"
#include "pipeline/HeldPageSpill.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Qvist;

const int kPageCounts[] = {10, 100, 1000};
const int kChildCounts[] = {1000, 10000, 100000};
const char* const kPlain = "plain";

// A layout of the table: its settings and its reference tool's command.
struct Entry {
    std::string name;
    QvTesting::LayoutSettings settings;
    std::string reference;
};

std::vector<Entry> readEntries(const std::filesystem::path& folder) {
    std::vector<Entry> entries;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (item.path().extension() != ".layout")
            continue;
        Entry entry{item.path().stem().string(), {}, {}};
        std::ifstream in(item.path());
        const std::string referenceTag = "#reference:";
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with(referenceTag))
                entry.reference = line.substr(line.find_first_not_of(' ', referenceTag.size()));
            else if (size_t eq = line.find('='); !line.empty() && line[0] != '#' && eq != std::string::npos)
                entry.settings.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

// The writer at the end of the road: it takes every page and keeps nothing.
class DiscardingWriter : public SubfilterCore {
public:
    explicit DiscardingWriter(SmartPtr<Controller> c) : SubfilterCore("DiscardingWriter", WRITER, c) {}
};

// The job's settings, with the watermark assistant installed in the folder they name as the
// driver's ("orvelle.pdlwriter.path"), under their product prefix, as the demo's printer has it.
const QvTesting::LayoutSettings& jobSettings(const QvTesting::LayoutSettings& settings) {
    std::string folder, prefix;
    for (const auto& [name, value] : settings) {
        if (name == "orvelle.pdlwriter.path")
            folder = value;
        else if (name == "orvelle.ui.product.prefix")
            prefix = value;
    }
    if (!folder.empty()) {
        const std::filesystem::path host = QvPlatform::Paths::toHost(QvPlatform::fromUtf8(folder));
        std::filesystem::create_directories(host);
        if (!std::filesystem::exists(host / (prefix + "WM.exe")))
            std::filesystem::copy_file(std::filesystem::path(QvTesting::binDir()) / "WM.exe",
                                       host / (prefix + "WM.exe"));
    }
    return settings;
}

// One job of `pages` sample pages through the controller's stages as `assemble` builds them.
void runJob(const QvTesting::LayoutSettings& settings, int pages,
            const std::function<void(const SmartPtr<Controller>&)>& assemble) {
    SmartPtr<Controller> controller(new Controller(false));
    QvTesting::openLayoutJob(*controller, jobSettings(settings));
    assemble(controller);
    controller->startNode(Dom::NodeFactory::getInstance()->createNodeInstance("Document"));
    for (int n = 1; n <= pages; ++n)
        QvTesting::pushLayoutSamplePage(*controller, n);
    controller->endNode();
    controller->endNode();
    controller->clearPipeline();
}

// A subfilter measured alone, with the settings of a table entry.
struct Alone {
    const char* entry;
    SmartPtr<SubfilterCore> (*make)(SmartPtr<Controller>);
};
template <class F> SmartPtr<SubfilterCore> make(SmartPtr<Controller> c) {
    return SmartPtr<SubfilterCore>(new F(c));
}
const Alone kAlone[] = {{"poster 4", make<SubfilterPageLayoutPoster>},
                        {"reverse portrait", make<SubfilterPageOrientationProc>},
                        {"covers and interleave", make<SubfilterPageLayout_Standard>},
                        {"letterhead, blank backs", make<SubfilterBlankPage>},
                        {"4-up with borders", make<SubfilterPageLayoutNup>},
                        {"booklet", make<SubfilterPageLayout_Booklet>},
                        {"Letter pages on A4, fitted", make<SubfilterPageScale>}};

// The heap in use: the allocator's blocks in use, those it mapped on their own included, less
// the node blocks this thread keeps free for its next nodes. Those are free memory to the
// layout, kept or not: counted, a job would read low by what it takes from a store that
// earlier jobs filled. Each kept block is a heap block of a multiple of 16 bytes, which the
// allocator holds with 16 bytes more (its size word, rounded up).
double heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    const Dom::NodeBlocks::Kept kept = Dom::NodeBlocks::keptByThisThread();
    return double(info.uordblks + info.hblkhd) - double(kept.bytes + kept.blocks * 16);
}

// Of each subfilter measured alone, by page count: the most pages its work buffer held at once,
// the most heap it held over one job, and the most bytes its held pages had in the spill file.
std::map<std::string, std::map<int, size_t>> mostHeld;
std::map<std::string, std::map<int, double>> heapHeld;
std::map<std::string, std::map<int, size_t>> spillHeld;

// Keeps every page it is given, in place of passing it on: the sample's pages as the
// controller's intake builds them, for a subfilter to be measured on.
class PageKeeper : public SubfilterCore {
public:
    explicit PageKeeper(SmartPtr<Controller> c) : SubfilterCore("PageKeeper", PRE_SPLIT, c) {}
    void startJob() override { setEnabled(true); }
    void applyFilter(SmartPtr<PageElementCache> cache) override { pages.push_back(cache); }
    std::vector<SmartPtr<PageElementCache>> pages; // the page just built
};

// One job of the subfilter alone, on a job with the entry's settings, given the job's `pages`
// sample pages one at a time, each as the controller's intake has just built it; what it emits
// for a page is read back when held (as the controller reads each page it is given) and dropped
// at once. `timing(true)` starts and `timing(false)` stops the timed part: only its calls, the
// read-back and the drop; the pages are made, and released, outside it. `most` takes the most
// pages its work buffer held, the most heap it held and the most bytes in the spill file.
struct JobMost {
    size_t held = 0;
    double heap = 0;
    size_t spilled = 0;
    void heapNow(double before) {
        heap = std::max(heap, heapInUse() - before);
        spilled = std::max(spilled, HeldPageSpill::bytesSpilled());
    }
};

// With `releaseUntimed`, what the subfilter emitted and the page given are let go after the
// timed part of each call instead of inside it (the reference tools have no such step).
void aloneJob(const Alone* alone, const QvTesting::LayoutSettings& settings, int pages,
              const std::function<void(bool)>& timing, JobMost& most, bool releaseUntimed = false) {
    SmartPtr<Controller> controller(new Controller(false));
    QvTesting::openLayoutJob(*controller, jobSettings(settings));
    SmartPtr<PageKeeper> keeper(new PageKeeper(controller));
    controller->appendFilter(SmartPtr<SubfilterCore>(keeper.get()));
    SmartPtr<SubfilterCore> filter = alone->make(controller);
    controller->appendFilter(filter);
    controller->startNode(Dom::NodeFactory::getInstance()->createNodeInstance("Document"));
    std::vector<SmartPtr<PageElementCache>> letGo; // released once the timed part is done
    // What a call emitted, read back as the controller reads each page it is given. A page's
    // call emits a few pages, let go together (once the timed part is done with
    // `releaseUntimed`); the document's end emits its sheets, each read back and let go before
    // the next as the controller passes each on to the writer (outside the timed part with
    // `releaseUntimed`).
    auto emitted = [&filter, &timing, &letGo, releaseUntimed](bool documentEnd) {
        PageList& output = filter->getOutputBuffer();
        if (!documentEnd) {
            for (const SmartPtr<PageElementCache>& cache : output) {
                cache->inflate();
                if (releaseUntimed)
                    letGo.push_back(cache);
            }
            output.clear();
            return;
        }
        while (!output.empty()) {
            SmartPtr<PageElementCache> cache = std::move(output.front());
            output.pop_front();
            cache->inflate();
            if (releaseUntimed) {
                timing(false);
                cache = nullptr;
                timing(true);
            }
        }
    };
    const double before = heapInUse();
    for (int n = 1; n <= pages; ++n) {
        QvTesting::pushLayoutSamplePage(*controller, n);
        SmartPtr<PageElementCache> page = keeper->pages.back();
        keeper->pages.clear();
        timing(true);
        // As the controller does, a subfilter that holds pages gets each in its work buffer.
        if (filter->getUsingWorkBuffer())
            filter->getWorkBuffer().push_back(page);
        filter->processPage(page);
        emitted(false);
        if (releaseUntimed)
            letGo.push_back(page);
        page = nullptr;
        timing(false);
        letGo.clear();
        most.held = std::max(most.held, filter->getWorkBuffer().size());
        most.heapNow(before);
    }
    // The document's end, with the sheets it lets out.
    SmartPtr<PageElementCache> end(new PageElementCache);
    end->setEventMask(Controller::DOCUMENT_END);
    timing(true);
    filter->processPage(end);
    timing(false);
    most.heapNow(before);
    timing(true);
    emitted(true);
    timing(false);
    letGo.clear();
    controller->endNode();
    controller->endNode();
    controller->clearPipeline();
}

void aloneRoad(benchmark::State& state, const Alone* alone, const QvTesting::LayoutSettings* settings) {
    const int pages = static_cast<int>(state.range(0));
    JobMost most;
    for (auto _ : state) {
        state.PauseTiming();
        aloneJob(
            alone, *settings, pages, [&state](bool on) { on ? state.ResumeTiming() : state.PauseTiming(); },
            most);
        state.ResumeTiming();
    }
    mostHeld[alone->entry][pages] = most.held;
    heapHeld[alone->entry][pages] = most.heap;
    spillHeld[alone->entry][pages] = most.spilled;
}

// The thread's CPU seconds in the timed parts of one job of the subfilter alone. Run under
// callgrind with --collect-atstart=no, only the timed parts are counted, and each job's counts
// are dumped apart, named "<entry> alone, <pages> pages" (", released untimed" added for a job
// whose output is let go outside the timed parts).
double aloneSeconds(const Alone* alone, const QvTesting::LayoutSettings& settings, int pages,
                    bool releaseUntimed = false) {
    double seconds = 0, start = 0;
    JobMost most;
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    aloneJob(
        alone, settings, pages,
        [&](bool on) {
#ifdef CALLGRIND_TOGGLE_COLLECT
            if (!on)
                CALLGRIND_TOGGLE_COLLECT;
#endif
            on ? void(start = now()) : void(seconds += now() - start);
#ifdef CALLGRIND_TOGGLE_COLLECT
            if (on)
                CALLGRIND_TOGGLE_COLLECT;
#endif
        },
        most, releaseUntimed);
#ifdef CALLGRIND_DUMP_STATS_AT
    const std::string label = std::string(alone->entry) + " alone, " + std::to_string(pages) + " pages" +
                              (releaseUntimed ? ", released untimed" : "");
    CALLGRIND_DUMP_STATS_AT(label.c_str());
#endif
    return seconds;
}

void road(benchmark::State& state, const QvTesting::LayoutSettings* settings) {
    const int pages = static_cast<int>(state.range(0));
    for (auto _ : state)
        runJob(settings ? *settings : QvTesting::LayoutSettings{}, pages, [&](const SmartPtr<Controller>& c) {
            // The library's road; none at all without settings.
            if (settings)
                QvTesting::assembleLayoutStages(c, QvTesting::layoutDriverFolder());
            c->appendFilter(SmartPtr<SubfilterCore>(new DiscardingWriter(c)));
        });
    state.counters["pages/s"] =
        benchmark::Counter(double(state.iterations()) * pages, benchmark::Counter::kIsRate);
}

// One page of `state.range(0)` flat paths, filed in its cache, through the page mirror alone; the
// page is made and released outside the timing.
void mirrorChildren(benchmark::State& state) {
    const int children = static_cast<int>(state.range(0));
    SmartPtr<Controller> controller(new Controller(false));
    QvTesting::openLayoutJob(*controller, {{"MirrorImage", "MirrorImage"}});
    Dom::NodeFactory& factory = *Dom::NodeFactory::getInstance();
    controller->startNode(factory.createNodeInstance("Document"));
    SmartPtr<SubfilterPageMirror> mirror(new SubfilterPageMirror(controller));
    controller->appendFilter(SmartPtr<SubfilterCore>(mirror.get()));
    for (auto _ : state) {
        state.PauseTiming();
        SmartPtr<Dom::INode> page = factory.createNodeInstance("FixedPage");
        for (int i = 0; i < children; ++i)
            page->addChild(factory.createNodeInstance("Path"));
        SmartPtr<PageElementCache> cache(new PageElementCache(page));
        state.ResumeTiming();
        mirror->processPage(cache);
        state.PauseTiming();
        mirror->getOutputBuffer().clear();
        cache = nullptr;
        page = nullptr;
        state.ResumeTiming();
    }
    state.counters["children/s"] =
        benchmark::Counter(double(state.iterations()) * children, benchmark::Counter::kIsRate);
    controller->clearPipeline();
}

// The sample pages drawn by cairo, in points: the corner mark, ten ticks, the number and the
// foot line, as the road's pages have them.
void drawPages(cairo_surface_t* surface, int pages) {
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 72.0 / 600, 72.0 / 600);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    for (int n = 1; n <= pages; ++n) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, 150, 150);
        cairo_line_to(cr, 750, 150);
        cairo_line_to(cr, 150, 750);
        cairo_close_path(cr);
        cairo_fill(cr);
        for (int tick = 0; tick < 10; ++tick) {
            cairo_rectangle(cr, 1200 + tick * 300, 150, 20, 80);
            cairo_fill(cr);
        }
        const std::string digits = std::to_string(n), foot = "Page " + digits;
        cairo_set_source_rgb(cr, 32 / 255.0, 32 / 255.0, 32 / 255.0);
        cairo_set_font_size(cr, 2400);
        cairo_move_to(cr, 2550 - 700 * double(digits.size()), 4000);
        cairo_show_text(cr, digits.c_str());
        cairo_set_font_size(cr, 150);
        cairo_move_to(cr, 2250, 6300);
        cairo_show_text(cr, foot.c_str());
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// The sample of `pages` pages as a file of the kind ("pdf" or "ps"), made once.
std::string sampleFile(const std::string& kind, int pages) {
    const std::string file = QvTesting::currentRoot() + "/sample-" + std::to_string(pages) + "." + kind;
    if (!std::filesystem::exists(file))
        drawPages(kind == "ps" ? cairo_ps_surface_create(file.c_str(), 612, 792)
                               : cairo_pdf_surface_create(file.c_str(), 612, 792),
                  pages);
    return file;
}

// One blank Letter page as PDF, made once.
std::string blankFile() {
    const std::string file = QvTesting::currentRoot() + "/blank.pdf";
    if (!std::filesystem::exists(file)) {
        cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 612, 792);
        cairo_t* cr = cairo_create(surface);
        cairo_show_page(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    return file;
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

// The CPU seconds (user and system) of one run of the command, through the shell, its own
// output discarded; negative when it fails.
double childCpu(const std::string& command) {
    QvTesting::ChildProcess shell({"/bin/sh", "-c", command + " >/dev/null 2>&1"},
                                  QvTesting::ChildProcess::currentEnvironment(), "/dev/null");
    return shell.succeeded() ? shell.cpuSeconds() : -1;
}

// The reference command for the sample of `pages` pages.
std::string referenceCommand(const std::string& reference, int pages) {
    std::string command = reference;
    for (const char* kind : {"pdf", "ps"})
        if (command.find(std::string("{") + kind + "}") != std::string::npos)
            replaceAll(command, std::string("{") + kind + "}", sampleFile(kind, pages));
    replaceAll(command, "{blank}", blankFile());
    replaceAll(command, "{n}", std::to_string(pages));
    replaceAll(command, "{out}", QvTesting::currentRoot() + "/reference-out");
    return command;
}

// The reference command's CPU per page for the sample of `pages` pages, the median of five runs,
// in milliseconds; negative when it cannot run.
double referencePerPage(const std::string& reference, int pages) {
    const std::string command = referenceCommand(reference, pages);
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        const double cpu = childCpu(command);
        if (cpu < 0)
            return -1;
        runs.push_back(cpu);
    }
    std::sort(runs.begin(), runs.end());
    return runs[2] * 1e3 / pages;
}

// The writer of the memory runs: it drops every page, and notes the most heap in use at the end
// of any page.
class SamplingWriter : public SubfilterCore {
public:
    explicit SamplingWriter(SmartPtr<Controller> c, size_t& most)
        : SubfilterCore("SamplingWriter", WRITER, c), most_(most) {}
    void endPage() override { most_ = std::max(most_, mallinfo2().uordblks); }

private:
    size_t& most_;
};

// The most heap in use at a page's end over one job, above what was in use before it, by layout
// and page count, in bytes.
std::map<std::string, std::map<int, double>> heldBytes;

void held(benchmark::State& state, const Entry* entry) {
    const int pages = static_cast<int>(state.range(0));
    double most = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        size_t peak = before;
        runJob(entry->settings, pages, [&](const SmartPtr<Controller>& c) {
            QvTesting::assembleLayoutStages(c, QvTesting::layoutDriverFolder());
            c->appendFilter(SmartPtr<SubfilterCore>(new SamplingWriter(c, peak)));
        });
        most = std::max(most, double(peak - before));
    }
    heldBytes[entry->name][pages] = most;
    state.counters["held_KB"] = most / 1e3;
}

// The cost of one more page from 100 to 1,000 pages, of a side given per page at each count.
double perExtraPage(const std::map<int, double>& perPage) {
    return (perPage.at(1000) * 1000 - perPage.at(100) * 100) / 900;
}

void printExtraPage(const std::map<int, double>& cost, const std::map<int, double>& reference) {
    const double ours = perExtraPage(cost), theirs = perExtraPage(reference);
    std::printf(
        "  per extra page from 100 to 1000 pages: %.5f, reference %.5f, ratio %.3f (goal at most 1.0)\n",
        ours, theirs, theirs > 0 ? ours / theirs : 0);
}

// The subfilter's cost per extra page against the reference's, in alternating rounds: each round
// times both sides at 100 and at 1,000 pages, and takes the ratio of their differences; again
// with the pages it emitted let go outside the timed part.
void printExtraPageRounds(const Alone* alone, const QvTesting::LayoutSettings& settings,
                          const std::string& reference) {
    const std::string small = referenceCommand(reference, 100), large = referenceCommand(reference, 1000);
    QvBench::PairedRounds rounds, untimedRelease;
    for (int round = 0; round < 9; ++round) {
        rounds.measuredRound(
            [&] { return aloneSeconds(alone, settings, 1000) - aloneSeconds(alone, settings, 100); },
            [&] { return childCpu(large) - childCpu(small); });
        untimedRelease.measuredRound(
            [&] { return aloneSeconds(alone, settings, 1000, true) - aloneSeconds(alone, settings, 100, true); },
            [&] { return childCpu(large) - childCpu(small); });
    }
    rounds.print("  per extra page from 100 to 1000 pages, ours / reference,");
    untimedRelease.print("  the same, the pages it emitted and the page given let go untimed,");
}

std::string roadName(const std::string& what, int pages) {
    return "BM_Road/" + what + "/" + std::to_string(pages);
}

// The reference's CPU seconds for one more page from 100 to 1,000 pages, over one run of each.
double referenceExtraPage(const std::string& reference) {
    return (childCpu(referenceCommand(reference, 1000)) - childCpu(referenceCommand(reference, 100))) / 900;
}

// The CPU seconds of the process in one job through the library's road with the settings.
double roadSeconds(const QvTesting::LayoutSettings& settings, int pages) {
    const double start = QvBench::processAndChildrenCpuSeconds();
    runJob(settings, pages, [](const SmartPtr<Controller>& c) {
        QvTesting::assembleLayoutStages(c, QvTesting::layoutDriverFolder());
        c->appendFilter(SmartPtr<SubfilterCore>(new DiscardingWriter(c)));
    });
    return QvBench::processAndChildrenCpuSeconds() - start;
}

// The entry's road over the plain road, its cost per extra page from 100 to 1,000 pages against
// its reference's, in alternating rounds (the subfilter alone has its rounds line with its row).
void printRoadRounds(const Entry& entry, const Entry& plain) {
    QvBench::PairedRounds roadRounds;
    for (int i = 0; i < 7; ++i)
        roadRounds.measuredRound(
            [&] {
                return ((roadSeconds(entry.settings, 1000) - roadSeconds(plain.settings, 1000)) -
                        (roadSeconds(entry.settings, 100) - roadSeconds(plain.settings, 100))) /
                       900;
            },
            [&] { return referenceExtraPage(entry.reference); });
    std::printf("\n%s, cost per extra page from 100 to 1000 pages against \"%s\" (goal at most 1.0):\n",
                entry.name.c_str(), entry.reference.c_str());
    roadRounds.print("  its road over the plain road");
}

} // namespace

int main(int argc, char** argv) {
    // The libraries and the test filters lie in the build's bin folder beside this one.
    const std::filesystem::path bin =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
    setenv("QV_BIN_DIR", bin.c_str(), 0);
    static const std::vector<Entry> entries = readEntries(QV_SOURCE_DIR "/programs/demo/layouts");
    for (int pages : kPageCounts) {
        benchmark::RegisterBenchmark(roadName("nolibrary", pages).c_str(), road, nullptr)
            ->Arg(pages)
            ->Unit(benchmark::kMillisecond);
        for (const Entry& entry : entries)
            benchmark::RegisterBenchmark(roadName(entry.name, pages).c_str(), road, &entry.settings)
                ->Arg(pages)
                ->Unit(benchmark::kMillisecond);
    }
    for (int pages : kPageCounts) {
        for (const Alone& alone : kAlone)
            for (const Entry& entry : entries)
                if (entry.name == alone.entry)
                    benchmark::RegisterBenchmark(
                        ("BM_Alone/" + entry.name + "/" + std::to_string(pages)).c_str(), aloneRoad, &alone,
                        &entry.settings)
                        ->Arg(pages)
                        ->Unit(benchmark::kMillisecond);
    }
    for (const Entry& entry : entries)
        for (int pages : kPageCounts)
            benchmark::RegisterBenchmark(("BM_Held/" + entry.name).c_str(), held, &entry)
                ->Arg(pages)
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
    for (int children : kChildCounts)
        benchmark::RegisterBenchmark("BM_MirrorChildren", mirrorChildren)
            ->Arg(children)
            ->Unit(benchmark::kMillisecond);
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        // The CPU of one job in milliseconds, per input page.
        auto perPage = [&r](const std::string& what, int pages) {
            return r.time(roadName(what, pages) + "/" + std::to_string(pages)) / pages;
        };
        std::map<std::string, std::map<int, double>> own;
        for (const Entry& entry : entries) {
            std::printf("\n%s (%s): own CPU per input page, ms\n", entry.name.c_str(),
                        entry.name == kPlain ? "the library with no layout asked, over no library"
                                             : "over the plain road");
            std::map<int, double> reference;
            for (int pages : kPageCounts) {
                const double base = perPage(entry.name == kPlain ? "nolibrary" : kPlain, pages);
                const double cost = perPage(entry.name, pages) - base;
                own[entry.name][pages] = cost;
                reference[pages] = entry.reference.empty() ? -1 : referencePerPage(entry.reference, pages);
                std::printf("  %5d pages: %.5f", pages, cost);
                if (reference[pages] > 0)
                    std::printf(", reference \"%s\" %.5f, ratio %.3f", entry.reference.c_str(),
                                reference[pages], cost / reference[pages]);
                std::printf("\n");
            }
            if (reference[100] > 0 && reference[1000] > 0)
                printExtraPage(own[entry.name], reference);
            if (own[entry.name][100] > 0)
                std::printf("  per page at 1000 / at 100: %.3f (target at most 1.25)\n",
                            own[entry.name][1000] / own[entry.name][100]);
        }
        auto alonePerPage = [&r](const std::string& what, int pages) {
            const std::string n = std::to_string(pages);
            return r.time("BM_Alone/" + what + "/" + n + "/" + n) / pages;
        };
        for (const Alone& alone : kAlone) {
            auto entry = std::find_if(entries.begin(), entries.end(),
                                      [&](const Entry& e) { return e.name == alone.entry; });
            if (entry == entries.end())
                continue;
            std::printf("\n%s, the subfilter alone: own CPU per input page, ms\n", alone.entry);
            std::map<int, double> cost, reference;
            for (int pages : kPageCounts) {
                cost[pages] = alonePerPage(alone.entry, pages);
                reference[pages] = referencePerPage(entry->reference, pages);
                std::printf("  %5d pages: %.5f, reference %.5f, ratio %.3f\n", pages, cost[pages],
                            reference[pages], cost[pages] / reference[pages]);
            }
            printExtraPage(cost, reference);
            if (cost[100] > 0 && cost[1000] > 0) // the row was run
                printExtraPageRounds(&alone, entry->settings, entry->reference);
            if (cost[100] > 0)
                std::printf("  per page at 1000 / at 100: %.3f (target at most 1.25)\n",
                            cost[1000] / cost[100]);
            std::printf("  most pages held at once:");
            for (int pages : kPageCounts)
                std::printf(" %zu at %d pages;", mostHeld[alone.entry][pages], pages);
            std::printf("\n  most heap held over the job, MB:");
            for (int pages : kPageCounts)
                std::printf(" %.3f at %d pages;", heapHeld[alone.entry][pages] / 1e6, pages);
            if (heapHeld[alone.entry][100] > 0)
                std::printf(" at 1000 / at 100: %.3f (target at most 1.5)",
                            heapHeld[alone.entry][1000] / heapHeld[alone.entry][100]);
            std::printf("\n  most held in the spill file (out of the heap), MB:");
            for (int pages : kPageCounts)
                std::printf(" %.3f at %d pages;", spillHeld[alone.entry][pages] / 1e6, pages);
            std::printf("\n");
        }
        // The booklet's road in alternating rounds.
        for (const Alone& alone : kAlone) {
            auto entry = std::find_if(entries.begin(), entries.end(),
                                      [&](const Entry& e) { return e.name == alone.entry; });
            auto plain = std::find_if(entries.begin(), entries.end(),
                                      [](const Entry& e) { return e.name == kPlain; });
            if (std::string(alone.entry) == "booklet" && entry != entries.end() && plain != entries.end())
                printRoadRounds(*entry, *plain);
        }
        std::printf(
            "\nThe most heap in use at a page's end over one job, above the heap in use before it, KB\n");
        for (const Entry& entry : entries) {
            std::printf("  %-24s", entry.name.c_str());
            for (int pages : kPageCounts)
                std::printf(" %5d pages: %8.1f", pages, heldBytes[entry.name][pages] / 1e3);
            std::printf("\n");
        }
        std::printf("\npagemirror: CPU per child on one page of flat children, ns\n");
        std::map<int, double> perChild;
        for (int children : kChildCounts) {
            perChild[children] = r.time("BM_MirrorChildren/" + std::to_string(children)) * 1e6 / children;
            std::printf("  %6d children: %.2f\n", children, perChild[children]);
        }
        if (perChild[kChildCounts[0]] > 0)
            std::printf("  per child at %d / at %d: %.3f (target at most 1.25)\n", kChildCounts[2],
                        kChildCounts[0], perChild[kChildCounts[2]] / perChild[kChildCounts[0]]);
    });
}
