// The drawer paper settings dialog opened headless on a printer with 10, 500 and 2,000 custom
// forms (document, custom forms, the features' announcements, the labels), against what the
// forms alone cost: the spooler's forms through getCustomForms and the same items appended to
// four list models, in the same run. Prints each opening as a ratio of its reference (target:
// within 2) and what the forms from 500 to 2,000 add to each, whose ratio is 1 when the opening
// grows with the forms as the reference does.
#include "DevDrawerSettings.h"
#include "core/Printer.h"
#include "forms/Forms.h"
#include "model/UIHost.h"
#include "properties/Transition.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"
#include "services/logger/NullLogger.h"
#include "testing/BuiltinForms.h"
#include "testing/DemoPrinterSetup.h"
#include "testing/PlatformRoot.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/xul/GUI.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

const wchar_t* const kPrinter = L"Bench";
const int kCounts[] = {10, 500, 2000};

// A printer whose driver folder holds the built base and device settings packages, and a headless
// host set up on it whose model family lists custom forms.
struct Printer_ {
    Printer_() {
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        QvTesting::addSpoolerPrinter(kPrinter);
        const std::filesystem::path folder = QvPlatform::Paths::toHost(L"C:\\drivers");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Qd6u.xml") << "<Configuration/>\n";
        const std::filesystem::path packages = std::filesystem::path(QV_BINARY_DIR) / "bin" / "packages";
        std::filesystem::copy_file(packages / "base.zip", folder / "Qd6ubase.zip");
        std::filesystem::copy_file(packages / "devicesettings.zip", folder / "Qd6udevicesettings.zip");
        host = std::make_unique<UIHost>(SmartPtr<Services::Logger>(new Services::NullLogger), true);
        initqvist(host.get(), Printer(kPrinter));
        SmartPtr<State::Transition> t(new State::Transition());
        t->addValueTransition("ModelSelection", PropertyValue("Dunmere"));
        t->addValueTransition("DrawersInitFlag", PropertyValue("True"));
        host->doTransition(t, false, false);
        owner = new XUL::GUI(host->getToolkit(), L"owner", nullptr);
    }
    QvTesting::PlatformRoot root;
    std::unique_ptr<UIHost> host;
    SmartPtr<XUL::GUI> owner;
    PropertyManager settings;
};

Printer_& printer() {
    static Printer_* made = new Printer_;
    return *made;
}

void useForms(int count) {
    printer();
    QvPlatform::Spooler::removeForms();
    std::vector<QvPlatform::Spooler::FormSetup> forms;
    for (int i = 0; i < count; ++i)
        forms.push_back(
            QvTesting::sheetForm(L"Bench form " + std::to_wstring(i), FORM_USER, 100000 + i, 150000));
    QvPlatform::Spooler::addForms(forms);
}

void DrawerDialogOpen(benchmark::State& state) {
    useForms(static_cast<int>(state.range(0)));
    Printer_& p = printer();
    SmartPtr<DevDrawerSettings> last;
    for (auto _ : state) {
        SmartPtr<DevDrawerSettings> dialog(new DevDrawerSettings(p.host.get(), p.owner, &p.settings));
        dialog->show();
        benchmark::DoNotOptimize(dialog.get());
        state.PauseTiming();
        last = dialog;
        state.ResumeTiming();
    }
    state.counters["forms"] = static_cast<double>(state.range(0));
    // The opening measured is the one that lists the forms (the last one's document is still open).
    SmartPtr<XUL::GUI> dialog =
        p.owner->findSubDialog(L"chrome://devicesettings/content/dlg_drawerSettings.xul");
    SmartPtr<XUL::ComboBox> box(dialog ? dialog->findComponent(L"Drawer4_PaperSize")
                                       : SmartPtr<XUL::Visible>());
    SmartPtr<XUL::DefaultListData> items(box ? box->getData() : nullptr);
    if (!items || items->size() < static_cast<uint64_t>(state.range(0)))
        state.SkipWithError("the dialog did not list the custom forms");
}

void CustomFormItems(benchmark::State& state) {
    useForms(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::vector<Form> forms = getCustomForms(Printer(kPrinter));
        for (int list = 0; list < 4; ++list) {
            SmartPtr<XUL::DefaultListData> items(new XUL::DefaultListData());
            for (const Form& form : forms)
                items->push_back(XUL::DefaultListItem(form.name, L"Custom_" + form.name));
            benchmark::DoNotOptimize(items.get());
        }
    }
}

} // namespace

BENCHMARK(DrawerDialogOpen)->Arg(10)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(CustomFormItems)->Arg(10)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (int count : kCounts) {
            const std::string arg = "/" + std::to_string(count);
            r.printRatio(("drawer dialog opened with " + std::to_string(count) +
                          " custom forms / getCustomForms and the items in four lists")
                             .c_str(),
                         "DrawerDialogOpen" + arg, "CustomFormItems" + arg);
        }
        // What each further form costs, the opening's against the reference's.
        const double opening = r.time("DrawerDialogOpen/2000") - r.time("DrawerDialogOpen/500");
        const double reference = r.time("CustomFormItems/2000") - r.time("CustomFormItems/500");
        if (opening > 0 && reference > 0)
            std::printf(
                "cost of the forms from 500 to 2,000, opening / reference (1 when linear alike): %.2f\n",
                opening / reference);
    });
}
