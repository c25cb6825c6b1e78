// The picture of a one-touch template button: setTemplatePicture laying 17 preview layers over the
// default picture at the button's size (166 x 190) and at twice that (332 x 380), against a plain
// row loop that compares and copies the same bytes (the layers already decoded), measured in the
// same run and printed as ratios. Loading the layers from their package is measured apart.
#include "OneTouchPlugin.h"
#include "QuickProfile.h"
#include "core/File.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "dom/Node.h"
#include "model/UIHost.h"
#include "resources/RawImage.h"
#include "services/Archive.h"
#include "services/logger/NullLogger.h"
#include "ui/components/buttons/Button.h"

#include "bench/support/RatioReporter.h"
#include "testing/DemoPrinterSetup.h"

#include <qvplatform/Paths.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

const wchar_t* const kPrinter = L"Bench";
// The position in this array is the layer number: entryOf gives name i the picture i. The loops
// below use a literal 17, so a change in the number of names has to be made there too.
const char* const kLayers[] = {"preview_img_FCBooklet", "preview_img_ISDoc",       "preview_img_ILDoc",
                               "preview_img_IS",        "preview_img_IL",          "preview_img_PaperMain",
                               "preview_img_TabPaper",  "preview_img_DrawBorders", "preview_img_OVL",
                               "preview_img_WTM",       "preview_img_FCMain",      "preview_img_FCSub",
                               "preview_img_Folding",   "preview_img_Staple",      "preview_img_HolePunch",
                               "preview_img_BC",        "preview_img_HSP"};
// Pure red in the blue, green, red byte order of a 24-bit BMP. PlainRowLoop treats a pixel of this
// value as transparent, and layerBmp writes the same three bytes wherever a layer has no ink.
const char kKey[] = {'\x00', '\x00', '\xFF'};

// A 24-bit bottom-up BMP: the key colour with a band of its own colour, a different band per layer.
std::string layerBmp(int width, int height, int layer) {
    // BMP rows are padded to a multiple of four bytes: 166 pixels take 498 bytes and a stride of
    // 500, while 332 pixels take 996 and need no padding.
    const int stride = (width * 3 + 3) / 4 * 4;
    // 54 bytes are the 14 of the file header and the 40 of the info header. The zero fill also
    // supplies the row padding and the header fields not set below, among them the compression
    // field, where 0 means uncompressed.
    std::string file(54 + static_cast<size_t>(stride) * height, '\0');
    // Stores the value byte by byte, lowest first, as BMP requires whatever the byte order of the
    // host.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    // A positive height declares the rows as stored from the bottom up.
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            char* p = &file[54 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3];
            // Diagonal bands, 5 inked pixels in every 17. Layer 0 has ink where x + y is 0 to 4;
            // layer 1 is shifted by 7 and starts at x + y = 10, since 10 + 7 wraps to 0. As 17 is
            // prime, the 17 layers all get different shifts.
            const bool ink = (x + y + layer * 7) % 17 < 5;
            // Ink can't be mistaken for the key colour: green runs from 200 in layer 0 down to 56
            // in layer 16 and so is never 0.
            p[0] = ink ? static_cast<char>(layer * 13) : '\x00';
            p[1] = ink ? static_cast<char>(200 - layer * 9) : '\x00';
            p[2] = ink ? static_cast<char>(40 + layer) : '\xFF';
        }
    return file;
}

// The host part must match the name given to registerChromeLibrary, and the file name must match
// the entry written in setup: layer 3 at scale 2 is "layer3_2.bmp" in both.
std::wstring layerAddress(int layer, int scale) {
    return L"chrome://benchlayers/content/layer" + std::to_wstring(layer) + L"_" + std::to_wstring(scale) +
           L".bmp";
}

struct Setup {
    std::unique_ptr<UIHost> host;
    SmartPtr<OneTouchPlugin> plugin;
    SmartPtr<XUL::Button> button;
};

// Builds the shared state on the first call, through a lambda that initialises a static pointer;
// later calls return the same object. The object is never deleted, so host, plugin and button live
// until the process ends.
Setup& setup() {
    static Setup* made = [] {
        SmartPtr<Services::Logger> logger(new Services::NullLogger);
        Services::Logger::setInstance(logger);
        // The printer must be in the spooler before the host is initialised with it further down.
        QvTesting::addSpoolerPrinter(kPrinter);
        const std::string folder = QvPlatform::Paths::toHost(L"C:\\drivers");
        std::filesystem::create_directories(folder);
        // The packages are copied under the prefix "Qd6u", so "onetouch" becomes Qd6uonetouch.zip,
        // the file the plugin's library opens below. Overwriting replaces copies left by an
        // earlier run with those of the current build.
        for (const char* package : {"base", "onetouch"})
            std::filesystem::copy_file(std::string(QV_BINARY_DIR) + "/bin/packages/" + package + ".zip",
                                       folder + "/Qd6u" + package + ".zip",
                                       std::filesystem::copy_options::overwrite_existing);
        std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
        auto* s = new Setup;
        s->host = std::make_unique<UIHost>(logger, false);
        initqvist(s->host.get(), Printer(kPrinter));
        SmartPtr<IPlugin> plugin(createPlugin(
            *s->host, PropertyManager(), "onetouch", "1.0",
            SmartPtr<Services::Library>(new Services::Archive(File(L"C:\\drivers\\Qd6uonetouch.zip")))));
        plugin->dropSelfReference();
        // createPlugin hands back the general interface; the benchmark needs the concrete type to
        // call setTemplatePicture.
        s->plugin = SmartPtr<OneTouchPlugin>(dynamic_cast<OneTouchPlugin*>(plugin.get()));
        s->button = SmartPtr<XUL::Button>(new XUL::Button(s->host->getToolkit()));
        // The layers of both sizes, in a chrome package of their own.
        const File pictures(L"C:\\bench\\layers.zip");
        std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\bench"));
        {
            // The inner scope ends the writer's life after save, before a second Archive opens the
            // same file for reading.
            Services::Archive writer(pictures);
            for (int scale : {1, 2})
                for (int i = 0; i < 17; ++i) {
                    const std::string bmp = layerBmp(166 * scale, 190 * scale, i);
                    SmartPtr<BackingStore> store(new BackingStore());
                    store->write(bmp.data(), bmp.size());
                    // Back to the start, so that the archive takes the picture from its first
                    // byte.
                    store->seekStart(0);
                    writer.write("layer" + std::to_string(i) + "_" + std::to_string(scale) + ".bmp", store);
                }
            writer.save();
        }
        SmartPtr<Services::Library> archive(new Services::Archive(pictures));
        archive->load();
        s->host->getToolkit()->getURLResolver().registerChromeLibrary(L"benchlayers", archive);
        // Tries one layer per scale, so a wrong address or package ends the program here with a
        // message rather than in a benchmark that uses the image unchecked.
        for (int scale : {1, 2})
            if (!s->host->getToolkit()->loadImage(layerAddress(0, scale))) {
                std::fprintf(stderr, "the layers at scale %d cannot be loaded\n", scale);
                std::exit(1);
            }
        return s;
    }();
    return *made;
}

// Builds a profile entry as setTemplatePicture receives it: one parent item with a child per
// layer, whose id is the preview name and whose value is the picture's address.
SmartPtr<Dom::INode> entryOf(int scale) {
    SmartPtr<Dom::INode> entry(new Dom::Node("Item"));
    entry->setAttr("id", Dom::Attribute("prof000"));
    for (int i = 0; i < 17; ++i) {
        SmartPtr<Dom::INode> child(new Dom::Node("Item"));
        child->setAttr("id", Dom::Attribute(kLayers[i]));
        child->setAttr("value", Dom::Attribute(narrow(layerAddress(i, scale))));
        entry->addChild(child);
    }
    return entry;
}

void SetTemplatePicture(benchmark::State& state) {
    Setup& s = setup();
    const int scale = static_cast<int>(state.range(0));
    SmartPtr<Dom::INode> entry = entryOf(scale);
    s.plugin->setTemplatePicture(s.button, entry); // the layers loaded once, outside the timing
    for (auto _ : state)
        s.plugin->setTemplatePicture(s.button, entry);
}

// Loading and decoding the layers from the package, which a button does once per picture (a new
// toolkit each round, so every round reads anew).
void LoadLayers(benchmark::State& state) {
    // Called for its side effect as well: it writes the layers.zip that every round opens again.
    Setup& s = setup();
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The new toolkit and the opening of the package stay outside the timing; only the 17
        // image loads count.
        state.PauseTiming();
        SmartPtr<XUL::Toolkit> fresh(new XUL::Toolkit(s.host->getToolkit()->getLogger(), true));
        SmartPtr<Services::Library> package(new Services::Archive(File(L"C:\\bench\\layers.zip")));
        package->load();
        fresh->getURLResolver().registerChromeLibrary(L"benchlayers", package);
        state.ResumeTiming();
        for (int i = 0; i < 17; ++i)
            benchmark::DoNotOptimize(fresh->loadImage(layerAddress(i, scale))->getRawImage().get());
    }
}

// The same bytes through a plain loop: the layers' decoded rows, the key row, a compare and copy
// per pixel into one result row after another.
void PlainRowLoop(benchmark::State& state) {
    Setup& s = setup();
    const int scale = static_cast<int>(state.range(0));
    const size_t width = 166 * static_cast<size_t>(scale), height = 190 * static_cast<size_t>(scale);
    const size_t stride = width * 3;
    // Rows are copied out of the images before the timed loop, so the baseline carries no loading
    // or decoding cost.
    std::vector<std::vector<char>> layers;
    for (int i = 0; i < 17; ++i) {
        SmartPtr<RawImage> raw(s.host->getToolkit()->loadImage(layerAddress(i, scale))->getRawImage());
        std::vector<char> rows(stride * height);
        raw->getImageData()->read(rows.data(), rows.size());
        layers.push_back(std::move(rows));
    }
    std::vector<char> keyRow(stride);
    for (size_t x = 0; x < stride; x += 3)
        std::memcpy(keyRow.data() + x, kKey, 3);
    // An even grey stands in for the default picture under the first layer.
    std::vector<char> below(stride * height, '\x7f');
    std::vector<char> above(stride * height);
    for (auto _ : state) {
        for (const std::vector<char>& layer : layers) {
            for (size_t y = 0; y < height; ++y) {
                char* out = above.data() + y * stride;
                // This copy leaves no trace in the result, because the next one overwrites the
                // whole row; it only adds to the bytes moved.
                std::memcpy(out, keyRow.data(), stride);
                std::memcpy(out, below.data() + y * stride, stride);
                const char* in = layer.data() + y * stride;
                // A pixel of the key colour is skipped and keeps what lies below; any other
                // replaces it. About 12 of 17 pixels are skipped in these layers.
                for (size_t x = 0; x < stride; x += 3)
                    if (std::memcmp(in + x, kKey, 3) != 0)
                        std::memcpy(out + x, in + x, 3);
            }
            // The finished picture becomes the background of the next layer without a copy, so
            // after the last layer the result is in `below`. It also carries over into the next
            // iteration, which does the same work whatever the background holds.
            below.swap(above);
        }
        benchmark::DoNotOptimize(below.data());
    }
}

} // namespace

// The argument is the scale, not a size: 1 stands for 166 x 190 and 2 for 332 x 380.
BENCHMARK(SetTemplatePicture)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRowLoop)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLayers)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio(
            "setTemplatePicture, 17 layers at 166 x 190 / a plain row loop over the same bytes (goal: "
            "within 2x)",
            "SetTemplatePicture/1", "PlainRowLoop/1");
        r.printRatio(
            "setTemplatePicture, 17 layers at 332 x 380 / a plain row loop over the same bytes (goal: "
            "within 2x)",
            "SetTemplatePicture/2", "PlainRowLoop/2");
        // Loading is compared at scale 1 only; LoadLayers/2 is timed but gets no ratio.
        r.printRatio("loading the 17 layers at 166 x 190 from their package / the plain row loop",
                     "LoadLayers/1", "PlainRowLoop/1");
    });
}
