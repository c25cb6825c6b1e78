// The bypass-tray confirmation on a headless host whose "base" package holds the dialog: when it
// is shown, what its toggle stores for the printer, and when it stays away.
#include "tests/model/UIHostFixture.h"

#include "bypass/BypassDialog.h"
#include "qvplatform/Spooler.h"
#include "ui/xul/GUI.h"

#include <gtest/gtest.h>

using namespace Qvist;

namespace {

constexpr const wchar_t* kDoNotShow = L"DoNotShowBypassConfirm";

std::string confirmDocument(bool noAgain) {
    return std::string("<modaldialog id=\"confirmbypass\" title=\"Bypass tray\">"
                       "<label value=\"Paper is fed from the bypass tray.\"/>"
                       "<checkbox id=\"bypass_noagain\" label=\"Do not ask again\" checked=\"") +
           (noAgain ? "true" : "false") + "\"/></modaldialog>";
}

class BypassDialog : public QvTesting::UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        // The headless peers trace their calls: the dialog's show is how a test sees it.
        log->setLogLevel("error|warning|trace");
    }

    // The "base" package with the dialog, its toggle on or off (once per test: open packages
    // are shared by path).
    void writeDialogPackage(bool noAgain) {
        writeBasePackage("", {{"dlg_confirmbypass.xul", confirmDocument(noAgain)}});
    }
    // A headless host whose settings need the bypass tray (or not), and the sheet's GUI to open
    // the dialog from.
    UIHost& headlessHost(const char* paperType = "Thick4") {
        host = std::make_unique<UIHost>(log, true);
        initqvist(host.get(), Printer(L"Office"));
        host->model()->toPropManager()["PaperType"] = PropertyValue(std::string(paperType));
        sheet = new XUL::GUI(host->getToolkit(), L"sheet", nullptr);
        log->clear();
        return *host;
    }
    size_t dialogsShown() { return log->count("Entering Qvist::XUL::HeadlessModalDialog::show\n"); }
    static bool doNotShowStored() { return PrinterRegistry::exists(Printer(L"Office"), kDoNotShow); }

    SmartPtr<XUL::GUI> sheet;
};

TEST_F(BypassDialog, TheToggleOnStopsLaterConfirmations) {
    writeDialogPackage(true);
    UIHost& h = headlessHost();
    showBypassDialog(sheet, h);
    EXPECT_EQ(dialogsShown(), 1u) << log->text();
    ASSERT_TRUE(doNotShowStored());
    PrinterRegistry stored(Printer(L"Office"), kDoNotShow);
    EXPECT_EQ(stored.getDwordValue(), 1u);

    showBypassDialog(sheet, h);
    EXPECT_EQ(dialogsShown(), 1u) << "asked again";
}

TEST_F(BypassDialog, WithTheToggleOffItAsksEachTime) {
    writeDialogPackage(false);
    UIHost& h = headlessHost();
    showBypassDialog(sheet, h);
    showBypassDialog(sheet, h);
    EXPECT_EQ(dialogsShown(), 2u) << log->text();
    EXPECT_FALSE(doNotShowStored());
}

TEST_F(BypassDialog, NoDialogWhenItIsNotTheUsersChoiceOrNotNeeded) {
    struct Case {
        const char* name;
        const char* paperType;
        bool loading;
        bool stored; // "DoNotShowBypassConfirm" is already there, as a text
    };
    const Case cases[] = {
        {"settings are being loaded", "Thick4", true, false},
        {"the value exists in another form", "Thick4", false, true},
        {"the bypass tray is not needed", "Plain", false, false},
    };
    writeDialogPackage(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterRegistry::remove(Printer(L"Office"), kDoNotShow);
        if (c.stored)
            PrinterRegistry(L"Office", kDoNotShow).setValue(std::wstring(L"no"));
        UIHost& h = headlessHost(c.paperType);
        if (c.loading)
            h.isLoadingSettings(true);

        showBypassDialog(sheet, h);

        EXPECT_EQ(dialogsShown(), 0u) << log->text();
        EXPECT_EQ(doNotShowStored(), c.stored);
    }
}

TEST_F(BypassDialog, LoadsNestSoTheDialogWaitsForTheOuterOneToEnd) {
    writeDialogPackage(false);
    UIHost& h = headlessHost();
    h.isLoadingSettings(true);
    h.isLoadingSettings(true);
    h.isLoadingSettings(false);
    showBypassDialog(sheet, h);
    EXPECT_EQ(dialogsShown(), 0u);
    h.isLoadingSettings(false);
    showBypassDialog(sheet, h);
    EXPECT_EQ(dialogsShown(), 1u);
}

TEST_F(BypassDialog, ARefusedWriteIsLogged) {
    writeDialogPackage(true);
    UIHost& h = headlessHost();
    QvPlatform::Spooler::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, -1);
    QvPlatform::Spooler::failCall("SetPrinterDataExW", ERROR_ACCESS_DENIED, -1);
    showBypassDialog(sheet, h);
    QvPlatform::Spooler::clearFailures();
    EXPECT_EQ(dialogsShown(), 1u);
    EXPECT_FALSE(doNotShowStored());
    EXPECT_EQ(log->count("showBypassDialog: "), 1u) << log->text();
}

TEST_F(BypassDialog, AMissingDocumentReachesTheCaller) {
    writeBasePackage();
    UIHost& h = headlessHost();
    EXPECT_ANY_THROW(showBypassDialog(sheet, h));
    EXPECT_FALSE(doNotShowStored());
}

} // namespace
