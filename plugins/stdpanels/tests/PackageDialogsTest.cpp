// The dialogs of the base package that code outside the tabs opens: the bypass-tray
// confirmation comes from the package's own document.
#include "tests/fixture/StdPanelsFixture.h"

#include "bypass/BypassDialog.h"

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
