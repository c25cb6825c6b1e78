// A print paper size pick on the Basic page of a printer with 2,000 custom paper forms: the pick's
// transition and the automatic zoom it sets off (with their reads of the printer's forms),
// against one getCustomForms of the same forms, measured in the same run and printed as a ratio.
#include "StdPanels.h"
#include "basic/BasicPlugin.h"
#include "core/File.h"
#include "core/Printer.h"
#include "forms/Forms.h"
#include "model/DriverConfiguration.h"
#include "model/UIHost.h"
#include "services/Archive.h"
#include "services/logger/NullLogger.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/xul/GUI.h"
#include "ui/xul/RootDocument.h"

#include "bench/support/RatioReporter.h"
#include "testing/DemoPrinterSetup.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Spooler.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

const wchar_t* const kPrinter = L"Bench";
constexpr int kForms = 2000;

// The printer with the driver's base package and its forms, a host on it and the Basic page set
// up in a GUI of its own, made once.
struct Page {
    std::unique_ptr<UIHost> host;
    SmartPtr<BasicPlugin> basic;
    SmartPtr<XUL::GUI> gui;
};

Page& page() {
    static Page* made = [] {
        SmartPtr<Services::Logger> logger(new Services::NullLogger);
        Services::Logger::setInstance(logger);
        QvTesting::addSpoolerPrinter(kPrinter);
        std::vector<QvPlatform::Spooler::FormSetup> forms;
        for (int i = 0; i < kForms; ++i) {
            QvPlatform::Spooler::FormSetup form;
            form.name = L"Form " + std::to_wstring(i);
            form.cx = 100000 + i * 50;
            form.cy = 148000 + i * 50;
            forms.push_back(form);
        }
        QvPlatform::Spooler::addForms(forms);
        const std::string folder = QvPlatform::Paths::toHost(L"C:\\drivers");
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::string(QV_BINARY_DIR) + "/bin/packages/base.zip",
                                   folder + "/Qd6ubase.zip",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
        auto* p = new Page;
        p->host = std::make_unique<UIHost>(logger, false);
        initqvist(p->host.get(), Printer(kPrinter));
        p->host->getConfig()["UIMode"] = "DocProp";
        SmartPtr<IPlugin> plugin(createPlugin(
            *p->host, PropertyManager(), "basic", "1.0",
            SmartPtr<Services::Library>(new Services::Archive(File(L"C:\\drivers\\Qd6ubase.zip")))));
        plugin->dropSelfReference();
        p->basic = SmartPtr<BasicPlugin>(dynamic_cast<BasicPlugin*>(plugin.get()));
        p->basic->setEnabled(true);
        p->gui = SmartPtr<XUL::GUI>(new XUL::GUI(p->host->getToolkit(), L"root_document", nullptr));
        p->gui->addDocumentPart(XUL::rootTabPanelPart());
        p->basic->configureUI(p->gui);
        p->gui->build();
        return p;
    }();
    return *made;
}

// Alternates A3 and A4, so that every pick changes the paper and the zoom.
void PrintSizePick(benchmark::State& state) {
    Page& p = page();
    SmartPtr<XUL::ComboBox> box = p.gui->findComponent(L"PrintPaperSize");
    SmartPtr<XUL::DefaultListData> list = box->getData();
    const int64_t picks[] = {static_cast<int64_t>(list->getIndex(L"A3")),
                             static_cast<int64_t>(list->getIndex(L"A4"))};
    size_t n = 0;
    for (auto _ : state)
        p.basic->onPrintPaperSizePicked(EventArg<XUL::ComboBox>(box, picks[n++ % 2]));
}

void GetCustomForms(benchmark::State& state) {
    page();
    for (auto _ : state) {
        std::vector<Form> forms = getCustomForms(Printer(kPrinter));
        benchmark::DoNotOptimize(forms.data());
    }
}

} // namespace

BENCHMARK(PrintSizePick)->Unit(benchmark::kMillisecond);
BENCHMARK(GetCustomForms)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio(
            "a print size pick with 2,000 custom forms / one getCustomForms of them (target: within 4x)",
            "PrintSizePick", "GetCustomForms");
    });
}
