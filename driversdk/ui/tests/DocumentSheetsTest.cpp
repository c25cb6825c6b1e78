// The document property sheets of an application's print dialog, opened through the driver UI
// entry by the print system's side: the caller's DEVMODE read into the sheet's host, the pages
// added through the print system's callback, a scripted user on the Win32 peers, the result
// written back into the caller's DEVMODE, and the life of the host across the three reasons.
#include "support/DocumentSheetFixture.h"

#include "PrinterUI.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListAttributes.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

using namespace Qvist;
using QvPrintSys::DocumentProperties;
namespace Win = QvPlatform::Windows;

namespace {

class DocumentSheets : public QvTesting::DocumentSheetFixture {
protected:
    static std::string value(UIHost& host, const char* feature) {
        return settingText(host.model()->getValue(feature));
    }

    // A user who picks `option` in the combo box of `feature` and presses OK; `seen` runs on the
    // first turn, while the sheet shows the settings the initialisation left.
    static Win::ScriptedUser pickAndPressOk(const std::wstring& feature, const std::wstring& option,
                                            std::function<void(UIHost&)> seen) {
        return Win::Script()
            .then([=](const Win::LoopTurn&) {
                SmartPtr<QvistObj> holder = sheetHost();
                UIHost& host = *holder->get();
                seen(host);
                SmartPtr<XUL::ComboBox> box = host.getGUI()->findComponent(feature);
                ASSERT_TRUE(box);
                const std::optional<uint64_t> row = XUL::ListAttributes::find(*box->getData(), option);
                ASSERT_TRUE(row);
                Win::chooseComboRow(dynamic_cast<XUL::Win32Peer&>(*box->getPeer()).getHWND(),
                                    static_cast<int>(*row));
            })
            .then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDOK); });
    }
};

TEST_F(DocumentSheets, TheUsersChoiceReachesTheCallersDevmodeAndNothingIsLeftBehind) {
    QvPrintSys::WholeDevmode devmode =
        callerDevmode({{"PaperSource", "Drawer1"}, {"PaperSize", "A4"}, {"OriginalPaperSize", "A4"}});
    DocumentProperties dialog(*entry, devmode);
    std::string paper, type, size;
    Win::installScriptedUser(pickAndPressOk(L"PaperSize", L"Legal", [&](UIHost& host) {
        paper = value(host, "PrintPaperSize");
        type = value(host, "PaperType");
        size = value(host, "PaperSize");
    }));
    const DocumentProperties::Outcome outcome = dialog.open();

    EXPECT_EQ(outcome.init, S_OK);
    EXPECT_EQ(outcome.sheet, 1);
    EXPECT_EQ(outcome.setResult, S_OK);
    EXPECT_EQ(outcome.destroy, S_OK);
    // The drawer's paper from the device settings, the DEVMODE's paper size as it was.
    EXPECT_EQ(paper, "A5");
    EXPECT_EQ(type, "Heavy");
    EXPECT_EQ(size, "A4");
    // The driver tab panel added the pages through the print system's callback.
    const auto& calls = dialog.sheet().calls;
    EXPECT_GE(std::count_if(calls.begin(), calls.end(),
                            [](const auto& call) { return call.first == Win::PrintSystemSheet::kAddPage; }),
              2);

    const PropertyManager written = read(devmode, true);
    EXPECT_EQ(settingText(written["PaperSize"]), "Legal");
    // The paper picked is the document's, which the public part names (5: Legal).
    EXPECT_EQ(settingText(written["OriginalPaperSize"]), "Legal");
    EXPECT_EQ(devmode.publicPart()->dmPaperSize, 5);
    EXPECT_EQ(settingText(written["PrintPaperSize"]), "A5");
    EXPECT_EQ(credentials.record.stores, 1);
    EXPECT_EQ(device->snmpSaves, 1);
    EXPECT_EQ(Win::censusReport(), "");
    EXPECT_TRUE(dialog.sheet().pages.empty());
}

TEST_F(DocumentSheets, OnlyADrawerSourceTakesTheDrawersPaper) {
    struct Case {
        const char* source;
        const char* paper;
        const char* type;
    };
    const Case cases[] = {
        {"Drawer1", "A5", "Heavy"},
        {"Auto", "Legal", "Plain"},
        {"Bypass", "Legal", "Plain"},
    };
    for (const Case& c : cases) {
        QvPrintSys::WholeDevmode devmode =
            callerDevmode({{"PaperSource", c.source}, {"PrintPaperSize", "Legal"}, {"PaperType", "Plain"}});
        DocumentProperties dialog(*entry, devmode);
        ASSERT_EQ(dialog.call(PROPSHEETUI_REASON_INIT), S_OK) << c.source;
        {
            SmartPtr<QvistObj> holder = sheetHost();
            EXPECT_EQ(value(*holder->get(), "PrintPaperSize"), c.paper) << c.source;
            EXPECT_EQ(value(*holder->get(), "PaperType"), c.type) << c.source;
        }
        EXPECT_EQ(destroy(dialog), S_OK) << c.source;
    }
}

TEST_F(DocumentSheets, APostcardTypeTheRulesChangeBecomesThePaperType) {
    struct Case {
        const char* name;
        const char* paperType;
        const char* postcard;
        const char* finalType;
    };
    const Case cases[] = {
        {"the rules turn the postcard type", "Thick", "False", "Thick1"},
        {"the postcard type stays False", "Plain", "False", "Plain"},
        {"a postcard type other than False", "Thick", "Thick1", "Thick"},
    };
    for (const Case& c : cases) {
        QvPrintSys::WholeDevmode devmode = callerDevmode(
            {{"PaperSource", "Auto"}, {"PaperType", c.paperType}, {"ThickPaperTypeForPostcard", c.postcard}});
        DocumentProperties dialog(*entry, devmode);
        ASSERT_EQ(dialog.call(PROPSHEETUI_REASON_INIT), S_OK) << c.name;
        {
            SmartPtr<QvistObj> holder = sheetHost();
            EXPECT_EQ(value(*holder->get(), "PaperType"), c.finalType) << c.name;
        }
        EXPECT_EQ(destroy(dialog), S_OK) << c.name;
    }
}

TEST_F(DocumentSheets, TheHostQuitsAndLeavesTheListOnlyAtTheLastDestruction) {
    QvPrintSys::WholeDevmode devmode = callerDevmode({});
    DocumentProperties first(*entry, devmode);
    DocumentProperties second(*entry, devmode);
    ASSERT_EQ(first.call(PROPSHEETUI_REASON_INIT), S_OK);
    SmartPtr<QvistObj> kept = sheetHost();
    UIHost& host = *kept->get();
    EXPECT_EQ(running(host), 1);
    ASSERT_EQ(second.call(PROPSHEETUI_REASON_INIT), S_OK);
    EXPECT_EQ(running(host), 2);
    EXPECT_EQ(settingText(std::as_const(host.getConfig())["UIMode"]), "DocProp");

    ASSERT_EQ(destroy(second), S_OK);
    EXPECT_EQ(running(host), 1);
    EXPECT_TRUE(host.getGUI()) << "no quit before the last sheet goes";
    EXPECT_EQ(sheetHost().get(), kept.get()) << "still listed";

    ASSERT_EQ(destroy(first), S_OK);
    EXPECT_EQ(running(host), 0);
    EXPECT_FALSE(host.getGUI()) << "the last destruction quits";
    EXPECT_FALSE(UIHost::relinquish(kept)) << "the host left the list";
    kept = nullptr;
    EXPECT_EQ(Win::censusReport(), "");
}

TEST_F(DocumentSheets, TwoThreadsGetTwoHosts) {
    QvPrintSys::WholeDevmode devmode = callerDevmode({});
    DocumentProperties mine(*entry, devmode);
    ASSERT_EQ(mine.call(PROPSHEETUI_REASON_INIT), S_OK);
    SmartPtr<QvistObj> own = sheetHost();

    const QvistObj* theirs = nullptr;
    long theirRunning = -1;
    HRESULT theirInit = E_FAIL, theirDestroy = E_FAIL;
    std::thread other([&] {
        QvPrintSys::WholeDevmode copy = devmode;
        DocumentProperties dialog(*entry, copy);
        theirInit = dialog.call(PROPSHEETUI_REASON_INIT);
        {
            SmartPtr<QvistObj> holder = sheetHost();
            theirs = holder.get();
            theirRunning = running(*holder->get());
        }
        theirDestroy = destroy(dialog);
    });
    other.join();
    EXPECT_EQ(theirInit, S_OK);
    EXPECT_EQ(theirDestroy, S_OK);
    EXPECT_NE(theirs, own.get());
    EXPECT_EQ(theirRunning, 1);
    EXPECT_EQ(running(*own->get()), 1);

    EXPECT_EQ(destroy(mine), S_OK);
}

TEST_F(DocumentSheets, AnotherReasonFailsAfterTheResultWasSet) {
    QvPrintSys::WholeDevmode devmode = callerDevmode({});
    DocumentProperties dialog(*entry, devmode);
    for (WORD reason : {WORD{PROPSHEETUI_REASON_GET_INFO_HEADER}, WORD{PROPSHEETUI_REASON_GET_ICON},
                        WORD{PROPSHEETUI_REASON_BEFORE_INIT}}) {
        SetLastError(0);
        EXPECT_EQ(dialog.call(reason), E_FAIL) << reason;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << reason;
        EXPECT_EQ(dialog.info().Result, static_cast<ULONG_PTR>(CPSUI_OK)) << reason;
    }
    SetLastError(0);
    EXPECT_EQ(entry->ui().DocumentPropertySheets(nullptr, 0), E_FAIL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(DocumentSheets, OnlySecureSupportOneOrTwoTurnsOnTheIdentificationAtSetResult) {
    const std::pair<const char*, bool> cases[] = {{"0", false}, {"1", true}, {"2", true}, {"3", false}};
    for (const auto& [kind, on] : cases) {
        QvPrintSys::WholeDevmode devmode = callerDevmode({});
        DocumentProperties dialog(*entry, devmode);
        ASSERT_EQ(dialog.call(PROPSHEETUI_REASON_INIT), S_OK) << kind;
        sheetHost()->get()->getConfig()["orvelle.supportss.enable"] = kind;
        const int before = credentials.record.pastrelCalls;
        EXPECT_EQ(dialog.call(PROPSHEETUI_REASON_SET_RESULT), S_OK) << kind;
        EXPECT_EQ(credentials.record.pastrelCalls - before, on ? 1 : 0) << kind;
        EXPECT_EQ(destroy(dialog), S_OK) << kind;
    }
}

// The device status of the sheet's host, set up through the entry's own device status routine.
class DocumentSheetDeviceStatus : public DocumentSheets {
protected:
    void SetUp() override {
        DocumentSheets::SetUp();
        device->printers[L"Office"] = {L"IP_10.0.0.5", L"10.0.0.5"};
        devmode = std::make_unique<QvPrintSys::WholeDevmode>(callerDevmode({}));
    }
    void TearDown() override {
        for (auto& dialog : dialogs)
            destroy(*dialog);
        dialogs.clear();
        DocumentSheets::TearDown();
    }
    // One more sheet opened on this thread; its host's status object.
    SmartPtr<MFPStatus> open() {
        dialogs.push_back(std::make_unique<DocumentProperties>(*entry, *devmode));
        EXPECT_EQ(dialogs.back()->call(PROPSHEETUI_REASON_INIT), S_OK);
        return sheetHost()->get()->getMFPStatus();
    }

    std::unique_ptr<QvPrintSys::WholeDevmode> devmode;
    std::vector<std::unique_ptr<DocumentProperties>> dialogs;
};

TEST_F(DocumentSheetDeviceStatus, AnUnchangedAddressKeepsTheObjectAndAChangedOneBringsTheSNMPSettings) {
    SmartPtr<MFPStatus> first = open();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getAddress(), "10.0.0.5");
    log->setLogLevel(~0);
    log->clear();
    EXPECT_EQ(open().get(), first.get());
    const std::string lines = log->text();
    EXPECT_NE(lines.find("Entering: Qvist::PrinterUI::initMFPStatus\n"), std::string::npos);
    EXPECT_NE(lines.find("Exiting: Qvist::PrinterUI::initMFPStatus\n"), std::string::npos);
    EXPECT_EQ(lines.find("Entering: initMFPStatus\n"), std::string::npos);

    device->printers[L"Office"].address = L"10.0.0.7";
    UIHost& host = *sheetHost()->get();
    QvTesting::scriptSNMPv3User(*device, host.getInitialDevSettings());
    SmartPtr<MFPStatus> replaced = open();
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced.get(), first.get());
    EXPECT_EQ(replaced->getAddress(), "10.0.0.7");
    for (const auto& [name, setting] : QvTesting::kSNMPv3UserSettings)
        EXPECT_EQ(value(host, name), setting) << name;
}

TEST_F(DocumentSheetDeviceStatus, SNMPOffForAllIsTurnedOnOnlyForAModifiedCustomisation) {
    // The first sheet's host has its device settings; the address changes for each case so that
    // a new object is made with SNMP off, which a modified customisation turns on again.
    open();
    UIHost& host = *sheetHost()->get();
    host.getInitialDevSettings()["SNMPForAll"] = "False";
    const std::pair<int, bool> cases[] = {{-1, false}, {0, false}, {1, true}};
    int address = 10;
    for (const auto& [modified, snmp] : cases) {
        host.getConfig().remove("orvelle.pdc.modified");
        if (modified >= 0)
            host.getConfig()["orvelle.pdc.modified"] = modified == 1;
        device->printers[L"Office"].address = L"10.0.0." + std::to_wstring(address++);
        SmartPtr<MFPStatus> status = open();
        ASSERT_TRUE(status) << modified;
        EXPECT_EQ(status->isSNMP(), snmp) << modified;
    }
}

} // namespace
