// An "Orientation" change redrawing the settings previews of four pages (each the common left
// box of the base package) on one host: cold, on a new host whose toolkit has read no picture yet,
// and warm, turning between portrait and landscape once every picture was read; against the BMP
// reader decoding the same files from memory alone (goal: cold within 1.5x).
#include "core/BackingStore.h"
#include "core/TextConv.h"
#include "model/UIHost.h"
#include "previews/BitmapPreview.h"
#include "properties/Transition.h"
#include "resources/BmpImage.h"
#include "services/logger/NullLogger.h"
#include "testing/ProfileRuleHost.h"
#include "ui/xul/GUI.h"

#include "PreviewPictures.h"
#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

const wchar_t* const kPrinter = L"PreviewBench";
const char* const kPages[] = {"basic", "finishing", "others", "imagequality"};

// The settings the layers read, as a sheet of 4-up with staples, punch holes and a watermark.
const std::pair<const char*, const char*> kSettings[] = {
    {"Nin1", "_4in1"},
    {"Nin1Direction", "L2R"},
    {"_2SidePrinting", "LongEdge"},
    {"Color", "Color"},
    {"PosterPrint", "None"},
    {"Staple", "UL"},
    {"HolePunch", "Left"},
    {"HolePunchUnit", "_2Holes"},
    {"PaperSize", "A4"},
    {"Watermark", "Watermark"},
    {"WatermarkOccurance", "PerPage"},
    {"FirstPageOnly", "False"},
    {"CopyHandling", "Sort"},
    {"PrintJob", "Normal"},
    {"ManualScaleValue", "100"},
};

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The base package: the rules of "Orientation", the left box and its strings, every picture
// (drawn once a run).
const std::vector<std::pair<std::string, std::string>>& baseFiles() {
    static const std::vector<std::pair<std::string, std::string>> files = [] {
        const std::string package = QvTesting::sourceDir() + "/plugins/stdpanels/package/";
        std::vector<std::pair<std::string, std::string>> made = {
            {"leftbox.xul", fileText(package + "leftbox.xul")},
            {"en-us/strings.dtd", fileText(package + "en-us/strings.dtd")}};
        for (const std::string& name : PreviewPictures::allNames()) {
            const std::vector<unsigned char> bytes = PreviewPictures::bmpBytes(PreviewPictures::draw(name));
            made.emplace_back("bitmaps/" + name, std::string(bytes.begin(), bytes.end()));
        }
        return made;
    }();
    return files;
}

const char* const kRules = "insert into features values (4096, 'Orientation', null, 'enum', 4097);"
                           "insert into atoms values (4097, 4096, 'Portrait', 1);"
                           "insert into atoms values (4098, 4096, 'Landscape', 1);";

// A preview that notes the files its layers are given.
class NotingPreview : public BitmapPreview {
public:
    explicit NotingPreview(std::set<std::string>* files) : files_(files) {}
    void updateImage(const std::string& file, const std::wstring& id) override {
        if (files_)
            files_->insert(file);
        BitmapPreview::updateImage(file, id);
    }

private:
    std::set<std::string>* files_;
};

// A host with four pages' previews bound, the settings set, the pictures not yet drawn.
struct Pages {
    SmartPtr<QvistObj> holder;
    std::vector<SmartPtr<XUL::GUI>> guis;
    std::vector<std::unique_ptr<NotingPreview>> previews;

    explicit Pages(std::set<std::string>* files = nullptr) {
        static QvTesting::PlatformRoot root;
        static const bool logger = [] {
            Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
            return true;
        }();
        (void)logger;
        holder = QvTesting::profileRuleHost(kPrinter, kRules, "<QvPropertyManager/>", baseFiles());
        UIHost& host = *holder->get();
        for (const char* page : kPages) {
            const std::string id = std::string(page) + "_common_leftbox";
            SmartPtr<XUL::GUI> gui(new XUL::GUI(host.getToolkit(), widen(page), nullptr));
            gui->addDocumentPart(QvTesting::storeOfText(
                "<vbox><documentref id=\"" + id + "\" href=\"chrome://base/content/leftbox.xul\"/></vbox>"));
            gui->build();
            guis.push_back(gui);
            previews.push_back(std::make_unique<NotingPreview>(files));
            previews.back()->setup(host, gui, id);
        }
        PropertyManager& values = host.model()->toPropManager();
        for (const auto& [feature, value] : kSettings)
            values[feature] = PropertyValue(std::string(value));
    }
    ~Pages() {
        previews.clear();
        guis.clear();
        UIHost::relinquish(holder);
    }
    // Has the host's toolkit read every picture one change shows, as the change itself would.
    void readPictures(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [name, bytes] : files)
            holder->get()->getToolkit()->loadImage(L"chrome://base/content/bitmaps/" + widen(name));
    }
    void turn(const char* orientation) {
        SmartPtr<State::Transition> t(new State::Transition());
        t->addValueTransition("Orientation", PropertyValue(std::string(orientation)));
        holder->get()->doTransition(t, false, true);
    }
};

void OrientationCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Pages pages;
            state.ResumeTiming();
            pages.turn("Landscape");
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void OrientationWarm(benchmark::State& state) {
    Pages pages;
    pages.turn("Landscape");
    pages.turn("Portrait");
    bool landscape = true;
    for (auto _ : state) {
        pages.turn(landscape ? "Landscape" : "Portrait");
        landscape = !landscape;
    }
}

// The files one change shows, by name, with their bytes.
const std::vector<std::pair<std::string, std::string>>& shownFiles() {
    static const std::vector<std::pair<std::string, std::string>> bytes = [] {
        std::set<std::string> files;
        {
            Pages pages(&files);
            pages.turn("Landscape");
        }
        std::vector<std::pair<std::string, std::string>> made;
        for (const std::string& name : files) {
            const std::vector<unsigned char> b = PreviewPictures::bmpBytes(PreviewPictures::draw(name));
            made.emplace_back(name, std::string(b.begin(), b.end()));
        }
        return made;
    }();
    return bytes;
}

// Each of them decoded once from memory by the BMP reader.
void decodeShownFiles() {
    for (const auto& [name, b] : shownFiles()) {
        SmartPtr<BmpImage> image(new BmpImage(name, QvTesting::storeOfText(b)));
        benchmark::DoNotOptimize(image->getRawImage());
    }
}

void DecodeFromMemory(benchmark::State& state) {
    shownFiles();
    for (auto _ : state)
        decodeShownFiles();
    state.counters["files"] = static_cast<double>(shownFiles().size());
}

QvBench::PairedRounds& coldRounds() {
    static QvBench::PairedRounds r;
    return r;
}

QvBench::PairedRounds& sameJobRounds() {
    static QvBench::PairedRounds r;
    return r;
}

QvBench::PairedRounds& readingFreeRounds() {
    static QvBench::PairedRounds r;
    return r;
}

// Seconds of the change back to "Landscape" on a host that showed it before, plus the decoding of
// its pictures from memory.
double warmWithDecoding(Pages& pages, const QvBench::PairedRounds& clock) {
    pages.turn("Portrait");
    const double start = clock.now();
    pages.turn("Landscape");
    decodeShownFiles();
    return clock.now() - start;
}

// The cold change on a new host and the decoding of its pictures, in alternating rounds; and the
// same cold change against the same job from memory: the change once more on that host, warm
// (every handler runs and sets its layer's picture again, none is read), plus the decoding of its
// pictures. Then the floor of the latter: the cold change on a new host whose toolkit read its
// pictures beforehand, plus their decoding from memory, against the same reference.
void ColdInRounds(benchmark::State& state) {
    shownFiles();
    QvBench::PairedRounds& same = sameJobRounds();
    QvBench::PairedRounds& readingFree = readingFreeRounds();
    for (auto _ : state) {
        {
            Pages pages;
            coldRounds().round([&] { pages.turn("Landscape"); }, [] { decodeShownFiles(); });
        }
        {
            Pages pages;
            const double start = same.now();
            pages.turn("Landscape");
            const double cold = same.now() - start;
            same.add(cold, warmWithDecoding(pages, same));
        }
        Pages pages;
        pages.readPictures(shownFiles());
        const double start = readingFree.now();
        pages.turn("Landscape");
        decodeShownFiles();
        const double cold = readingFree.now() - start;
        readingFree.add(cold, warmWithDecoding(pages, readingFree));
    }
}

} // namespace

BENCHMARK(OrientationCold)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(OrientationWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeFromMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(ColdInRounds)->Iterations(60)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("cold Orientation change of four previews / decoding its pictures from memory",
                     "OrientationCold/iterations:30", "DecodeFromMemory");
        r.printRatio("warm Orientation change of four previews / decoding its pictures from memory",
                     "OrientationWarm", "DecodeFromMemory");
        coldRounds().print("cold Orientation change of four previews / decoding its pictures from memory");
        std::printf("cold Orientation change of four previews / the change warm on the same host plus "
                    "decoding its pictures from memory, in rounds (median of %zu): %.2f\n",
                    sameJobRounds().rounds(), sameJobRounds().ratio());
        std::printf("cold Orientation change of four previews whose pictures were read beforehand, plus decoding "
                    "them from memory / the same reference, in rounds (median of %zu): %.2f\n",
                    readingFreeRounds().rounds(), readingFreeRounds().ratio());
    });
}
