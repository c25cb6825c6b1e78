// The dialogs of the base package: the bypass-tray confirmation that code outside the tabs opens
// comes from the package's own document, and the tab paper document holds its dialog's controls.
#include "tests/fixture/StdPanelsFixture.h"

#include "bypass/BypassDialog.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/statics/Label.h"
#include "ui/components/text/FloatTextBox.h"

#include <gtest/gtest.h>

using namespace Qvist;

namespace {

class PackageDialogs : public QvTesting::StdPanelsFixture {};

TEST_F(PackageDialogs, TheBypassConfirmationOpensThePackagesDocumentAndAsksAgainNextTime) {
    // A headless host: its peers trace their calls, which is how the dialog's show is seen.
    host = std::make_unique<UIHost>(log, true);
    initqvist(host.get(), Printer(L"Office"));
    log->setLogLevel("error|warning|trace");
    modelValues()["PaperType"] = "Thick4";
    SmartPtr<XUL::GUI> parent(new XUL::GUI(host->getToolkit(), L"sheet", nullptr));
    log->clear();
    showBypassDialog(parent, *host);
    showBypassDialog(parent, *host);
    EXPECT_EQ(log->count("Entering Qvist::XUL::HeadlessModalDialog::show\n"), 2u) << log->text();
    // The package's check box starts unchecked: nothing is stored for the printer.
    EXPECT_FALSE(PrinterRegistry::exists(Printer(L"Office"), L"DoNotShowBypassConfirm"));
    log->setLogLevel("error|warning");
}

} // namespace

namespace {

// The tab paper document holds what its dialog finds: the stocks in their rows (the two
// Letter-tab stocks, the two A4-tab stocks, then "Custom"), the two lengths as decimal boxes, the
// unit buttons and the range labels; the rules start the job on the A4-tab stock in the regional
// unit.
TEST_F(PackageDialogs, TheTabPaperDocumentHasTheDialogsControlsAndTheRulesItsFeatures) {
    runHost("DocProp");
    SmartPtr<XUL::GUI> dialog = host->getGUI()->openSubDialog(L"chrome://base/content/dlg_tabpaper.xul");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(SmartPtr<XUL::SubDialog>(dialog->getRoot()));
    SmartPtr<XUL::ComboBox> stocks = dialog->findComponent(L"TabPaperManufacturer");
    ASSERT_TRUE(stocks);
    std::vector<std::wstring> ids;
    for (uint64_t i = 0; i < stocks->getData()->size(); ++i)
        ids.push_back(stocks->getData()->at(i).getId());
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"Blanks-USA-Copy-5", L"Blanks-USA-Copy-8", L"KOKUYO-A4-S",
                                              L"KING-JIM-A4-S", L"Custom"}));
    EXPECT_TRUE(SmartPtr<XUL::FloatTextBox>(dialog->findComponent(L"TabPaperExtension")));
    EXPECT_TRUE(SmartPtr<XUL::FloatTextBox>(dialog->findComponent(L"TabPaperShift")));
    for (const wchar_t* id : {L"Inch", L"MilliMeter"})
        EXPECT_TRUE(SmartPtr<XUL::Toggle>(dialog->findComponent(id))) << narrow(id);
    for (const wchar_t* id : {L"TabExtensionLabel1", L"TabExtensionLabel2", L"TabShiftLabel"})
        EXPECT_TRUE(SmartPtr<XUL::Label>(dialog->findComponent(id))) << narrow(id);
    EXPECT_EQ(modelValue("TabPaperManufacturer"), "KOKUYO-A4-S");
    EXPECT_EQ(modelValue("TabPaperExtension"), "12000");
    EXPECT_EQ(modelValue("TabPaperShift"), "12000");
    EXPECT_EQ(modelValue("TabPaperUnits"), "RegionUnits");
}

} // namespace
