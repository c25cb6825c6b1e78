// The device picture's set-up (the table "mfpbitmap.xml" of the base package's made-up families
// read through the toolkit's resolver) and one "ModelSelection" change that redraws it, against
// PropertyManager::load of the same bytes alone (goal: within 1.5x).
#include "core/BackingStore.h"
#include "core/TextConv.h"
#include "model/UIHost.h"
#include "previews/MFPBitmap.h"
#include "properties/PropertyManager.h"
#include "properties/Transition.h"
#include "services/logger/NullLogger.h"
#include "testing/ProfileRuleHost.h"
#include "ui/xul/GUI.h"

#include "DevicePictures.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

using namespace Qvist;

namespace {

std::string tableBytes() {
    SmartPtr<BackingStore> store = DevicePictures::table().save();
    std::string text(store->size(), '\0');
    store->seekStart(0);
    text.resize(store->read(text.data(), text.size()));
    return text;
}

const char* const kRules = "insert into features values (4096, 'ModelSelection', null, 'enum', 4097);"
                           "insert into atoms values (4097, 4096, 'Mervale', 1);"
                           "insert into atoms values (4098, 4096, 'Lomaris', 1);";

// The device-picture document's elements: the layers, the markers and the drawers' labels.
std::string document() {
    std::string doc = "<vbox><stack id=\"mfp_bitmap_stack\">";
    for (const char* id : {"img_MFP", "img_D1", "img_D2", "img_D3", "img_D4", "img_DLCF", "img_ELCF",
                           "img_FinPunchUnit", "img_JointUnit", "img_PaperSource", "img_Destination"})
        doc += std::string("<image id=\"") + id + "\"/>";
    for (const char* slot : {"Drawer1", "Drawer2", "Drawer3", "Drawer4", "LCF", "ExternalLCF"})
        doc += std::string("<image id=\"img_") + slot + "_PaperType\"/>";
    doc += "</stack>";
    for (const char* slot : {"Drawer1", "Drawer2", "Drawer3", "Drawer4", "LCF", "ExternalLCF"})
        doc += std::string("<label id=\"lbl_") + slot + "_PaperSize\" value=\"\"/>";
    return doc + "</vbox>";
}

struct Setting {
    SmartPtr<QvistObj> holder;
    SmartPtr<XUL::GUI> gui;
    std::string table = tableBytes();

    Setting() {
        static QvTesting::PlatformRoot root;
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        std::vector<std::pair<std::string, std::string>> files = {{"mfpbitmap.xml", table}};
        for (const std::string& name : DevicePictures::allNames()) {
            const std::vector<unsigned char> b = PreviewPictures::bmpBytes(DevicePictures::draw(name));
            files.emplace_back("bitmaps/" + name, std::string(b.begin(), b.end()));
        }
        holder = QvTesting::profileRuleHost(L"DevicePictureBench", kRules, "<QvPropertyManager/>", files);
        UIHost& host = *holder->get();
        PropertyManager& values = host.model()->toPropManager();
        for (const auto& [feature, value] : {std::pair{"Drawers", "Drawer1_2_3_4"},
                                             {"MervaleModel", "HIGH2"},
                                             {"DrawersInitFlag", "True"},
                                             {"Drawer1_PaperSize", "A4"}})
            values[feature] = PropertyValue(std::string(value));
        gui = new XUL::GUI(host.getToolkit(), L"page", nullptr);
        gui->addDocumentPart(QvTesting::storeOfText(document()));
        gui->build();
    }
};

Setting& setting() {
    static Setting s;
    return s;
}

void SetupAndModelChange(benchmark::State& state) {
    Setting& s = setting();
    UIHost& host = *s.holder->get();
    bool mervale = true;
    for (auto _ : state) {
        MFPBitmap picture;
        picture.setup(host, s.gui);
        SmartPtr<State::Transition> t(new State::Transition());
        t->addValueTransition("ModelSelection", PropertyValue(std::string(mervale ? "Mervale" : "Lomaris")));
        host.doTransition(t, false, true);
        mervale = !mervale;
    }
}

void LoadTableAlone(benchmark::State& state) {
    const std::string& table = setting().table;
    for (auto _ : state) {
        PropertyManager loaded;
        benchmark::DoNotOptimize(loaded.load(QvTesting::storeOfText(table)));
    }
    state.counters["bytes"] = static_cast<double>(table.size());
}

} // namespace

BENCHMARK(SetupAndModelChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadTableAlone)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio(
            "device picture set-up and one ModelSelection change / PropertyManager::load of its table",
            "SetupAndModelChange", "LoadTableAlone");
    });
}
