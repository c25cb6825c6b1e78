// The add-printer plug-in's entry point, its set-up by "UIMode", the rule that enables
// "but_addPrinter", and the information dialog of a found printer.
#include "PrinterFinder.h"
#include "support/AddPrinterFixture.h"

#include "model/Model.h"
#include "ui/components/base/Container.h"
#include "ui/components/statics/Label.h"

namespace QvTesting {
namespace {

namespace Objects = Qvist::PrinterObjects;

using AddPrinterPluginSetUp = AddPrinterFixture;

// The name has to match to the letter: a change of case, a trailing blank or an empty name each
// give a null plug-in.
TEST_F(AddPrinterPluginSetUp, TheEntryPointAnswersExactlyItsName) {
    setUp();
    const struct {
        const char* name;
        bool made;
    } cases[] = {{"addprinter", true}, {"AddPrinter", false}, {"addprinter ", false}, {"", false}};
    for (const auto& c : cases) {
        Qvist::IPlugin* made = createPlugin(*host, Qvist::PropertyManager(), c.name, "1.0", nullptr);
        EXPECT_EQ(made != nullptr, c.made) << c.name;
        if (made) {
            // The name is read before the self reference is dropped, since the plug-in may be gone
            // after that.
            EXPECT_EQ(made->getName(), "addprinter");
            made->dropSelfReference();
        }
    }
}

// Keeping the tree and connecting to it are checked apart, because PrePrint does the first without
// the second. The enabled flag matters by mode too: a disabled plug-in ignores the tree in
// DocProp, yet in PDC it keeps and connects it.
TEST_F(AddPrinterPluginSetUp, ConfigureUIKeepsTheTreeAndConnectsByMode) {
    setUp();
    const struct {
        const char* mode;
        bool enabled;
        bool kept, connected;
    } cases[] = {
        {"DocProp", true, true, true},
        {"DocProp", false, false, false},
        {"PDC", false, true, true},
        {"PrePrint", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.enabled ? " enabled" : " disabled"));
        host->getConfig()["UIMode"] = c.mode;
        // The smart pointer takes its hold first, so the plug-in outlives the drop of its self
        // reference and goes at the end of the round.
        Qvist::SmartPtr<Qvist::IPlugin> made(
            createPlugin(*host, Qvist::PropertyManager(), "addprinter", "1.0", nullptr));
        made->dropSelfReference();
        auto& addPrinter = dynamic_cast<Qvist::AddPrinterPlugin&>(*made);
        addPrinter.setEnabled(c.enabled);
        // Each round has its own tree and button, so a connection made in an earlier round cannot
        // fill in the button of this one.
        Qvist::SmartPtr<Qvist::XUL::GUI> tree(new Qvist::XUL::GUI(host->getToolkit(), L"tree", nullptr));
        Qvist::SmartPtr<Qvist::XUL::Button> button(new Qvist::XUL::Button(host->getToolkit()));
        tree->addId(L"but_addPrinter", button.get());
        addPrinter.configureUI(tree);
        EXPECT_EQ(addPrinter.gui == tree, c.kept);
        // A connected plug-in takes the tree's button once it is built.
        tree->built.emit(tree);
        // An unconnected plug-in does not react to the signal, so its button stays different from
        // the tree's.
        EXPECT_EQ(addPrinter.showDialogButton == button, c.connected);
    }
}

class AddPrinterAvailability : public AddPrinterFixture {
protected:
    void SetUp() override {
        AddPrinterFixture::SetUp();
        runHost();
        ASSERT_TRUE(plugin);
        ASSERT_TRUE(plugin->showDialogButton);
        // The tests write the address and port type through this status, so one has to exist. A
        // status the host already has is kept.
        if (!host->getMFPStatus())
            host->initMFPStatus(false);
    }
};

// The rows show what outranks the port type: over USB, which alone gives no, either SNMPSupported
// "True" or the mode PDC gives yes. "False" does not help USB. Without such a word TCPIP and
// NETBIOS give yes, USB, LPT and an empty type give no, and LPR depends on the device answering.
TEST_F(AddPrinterAvailability, FollowsThePortTypeUnlessTheDeviceOrModeSaySo) {
    const struct {
        const char* snmpSupported; // null: not in the initial device settings
        const char* mode;
        const char* portType;
        bool available;
    } cases[] = {
        {nullptr, "DocProp", "TCPIP", true},
        {nullptr, "DocProp", "USB", false},
        {nullptr, "DocProp", "LPT", false},
        {nullptr, "DocProp", "", false},
        {"False", "DocProp", "USB", false},
        {"True", "DocProp", "USB", true},
        {nullptr, "PDC", "USB", true},
        {nullptr, "DocProp", "NETBIOS", true},
        // An LPR port whose device does not answer.
        {nullptr, "DocProp", "LPR", false},
    };
    // No agent listens at the address, so no answer can come however long a request waits.
    QvPlatform::setTimeoutScale(0.01);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.portType) + " " + c.mode);
        Qvist::PropertyManager& initial = host->getInitialDevSettings();
        // The host serves all the rounds, so a null has to remove the entry. If it were just
        // skipped, the "True" of the sixth row would stay in force and make the LPR row available.
        if (c.snmpSupported)
            initial["SNMPSupported"] = c.snmpSupported;
        else
            initial.remove("SNMPSupported");
        host->getConfig()["UIMode"] = c.mode;
        host->getMFPStatus()->setAddress("127.0.0.9");
        host->getMFPStatus()->setPortType(c.portType);
        EXPECT_EQ(plugin->isAddPrinterAvailable(), c.available);
    }
}

TEST_F(AddPrinterAvailability, NoSnmpCommunicationDisablesTheButtonAndAnyOtherValueAsksTheRuleAgain) {
    // This port type makes the rule say yes, so the button can come back on after the second
    // change. With USB it would stay disabled and the test could not tell the rule from the
    // setting.
    host->getMFPStatus()->setPortType("TCPIP");
    change("JobSNMPCommunication", "None");
    EXPECT_FALSE(plugin->showDialogButton->isEnabled());
    change("JobSNMPCommunication", "SNMPCommunication");
    EXPECT_TRUE(plugin->showDialogButton->isEnabled());
}

// The device answers with a name, a model and three trays only. It has no duplex object, which the
// test of the empty label relies on.
class PrinterInfoDialog : public AddPrinterFixture {
protected:
    void SetUp() override {
        AddPrinterFixture::SetUp();
        addDevice("127.0.0.1", [](SnmpAgent& a) {
            a.setString(Objects::kModel, "KESTROVA EX-VQ 2025C");
            a.setString(Objects::kName, "Reception");
            // The first and third trays hold the same paper with another between them, so dropping
            // only neighbouring repeats without sorting would still show A4 twice.
            a.setInteger(Objects::tray(1), 11);
            a.setInteger(Objects::tray(2), 6);
            a.setInteger(Objects::tray(3), 11);
        });
        connect();
        searchSettings();
        runHost();
        model("Product", "WQZ");
        model("ModelNumber", "UNIVERSAL");
    }
    // The papers the information dialog shows, read while it is on screen, at each opening.
    std::vector<std::vector<std::wstring>> openInfoTwice() {
        std::vector<std::vector<std::wstring>> shown;
        int opened = 0;
        // Opening the dialog blocks until it is closed, so the clicks must come from a script run
        // on the turns of its message loop, installed beforehand.
        QvPlatform::Windows::installScriptedUser([&](const QvPlatform::Windows::LoopTurn& turn) {
            if (!plugin->dialogGui || turn.loop == "MessageBox")
                return;
            if (turn.window == windowOf(plugin->dialogGui->getRoot())) {
                // The counter leads through the run: at 0 and 1 the information dialog is opened,
                // at 2 the OK button ends the add-printer dialog and lets the blocked call return.
                QvPlatform::Windows::click(
                    windowOf(opened++ < 2 ? plugin->printerInfoButton : plugin->okButton));
                return;
            }
            // Only the first turn of the information dialog's loop is used, so an opening adds one
            // list however many turns it takes.
            if (!turn.entry || !inInfoDialog(turn))
                return;
            // The information dialog, as it opens.
            Qvist::SmartPtr<Qvist::XUL::Visible> papers = findInfo(L"AvailablePapers");
            std::vector<std::wstring> labels;
            if (auto container = Qvist::SmartPtr<Qvist::XUL::Container>(papers))
                for (const auto& child : container->getChildren())
                    labels.push_back(Qvist::SmartPtr<Qvist::XUL::Label>(child)->getLabel());
            // A list is added even when it is empty, so the number of lists equals the number of
            // openings.
            shown.push_back(labels);
            QvPlatform::Windows::close(turn.window);
        });
        plugin->onShowAddPrinter(Qvist::EventArg<Qvist::XUL::Button>(plugin->showDialogButton));
        // The script refers to local variables of this method, so it must be replaced before they
        // go out of scope.
        QvPlatform::Windows::installScriptedUser({});
        return shown;
    }
    // Needs the add-printer dialog to exist; the scripts check dialogGui before they come here.
    // The result is null while the information dialog has not been made.
    Qvist::SmartPtr<Qvist::XUL::GUI> info() const {
        return plugin->dialogGui->findSubDialog(L"chrome://addprinter/content/dlg_printerinfo.xul");
    }
    Qvist::SmartPtr<Qvist::XUL::Visible> findInfo(const wchar_t* id) {
        return info() ? info()->findComponent(id) : nullptr;
    }
    bool inInfoDialog(const QvPlatform::Windows::LoopTurn& turn) const {
        return info() && turn.window == windowOf(info()->getRoot());
    }
};

TEST_F(PrinterInfoDialog, ShowsTheTraysPapersSortedOnceAndKeepsThemSoInTheRow) {
    const auto shown = openInfoTwice();
    const std::vector<std::wstring> papers{L"$IDS_CMBPS_A4;", L"$IDS_CMBPS_LT;"};
    // The second opening must show the same two labels, not a list grown by the first.
    EXPECT_EQ(shown, (std::vector<std::vector<std::wstring>>{papers, papers}));
    Qvist::SmartPtr<Qvist::PrintersListData> rows(plugin->networkPrinters->getData());
    // The row itself is checked as well: the trays' three answers A4, LT, A4 are reduced to two in
    // the stored data, not just on screen.
    EXPECT_EQ(rows->at(uint64_t(0)).papers, papers);
}

TEST_F(PrinterInfoDialog, ATextTheDeviceDidNotAnswerLeavesItsLabelEmpty) {
    int opened = 0;
    // Neither starting value can pass for the expected result, so the test also fails if the
    // information dialog never opens.
    std::wstring duplex = L"(not read)";
    size_t papers = 99;
    agents[0]->remove(Objects::tray(1));
    agents[0]->remove(Objects::tray(2));
    agents[0]->remove(Objects::tray(3));
    QvPlatform::Windows::installScriptedUser([&](const QvPlatform::Windows::LoopTurn& turn) {
        if (!plugin->dialogGui || turn.loop == "MessageBox")
            return;
        if (turn.window == windowOf(plugin->dialogGui->getRoot())) {
            // One opening here, then OK: the counter is 0 at the first click and 1 at the second.
            QvPlatform::Windows::click(windowOf(opened++ < 1 ? plugin->printerInfoButton : plugin->okButton));
            return;
        }
        if (!turn.entry || !inInfoDialog(turn))
            return;
        duplex = Qvist::SmartPtr<Qvist::XUL::Label>(findInfo(L"Duplex"))->getLabel();
        papers = Qvist::SmartPtr<Qvist::XUL::Container>(findInfo(L"AvailablePapers"))->getChildren().size();
        QvPlatform::Windows::close(turn.window);
    });
    plugin->onShowAddPrinter(Qvist::EventArg<Qvist::XUL::Button>(plugin->showDialogButton));
    // As in openInfoTwice, the script holds references to locals of this test and must not outlive
    // them.
    QvPlatform::Windows::installScriptedUser({});
    EXPECT_EQ(duplex, L"");
    EXPECT_EQ(papers, 0u);
}

} // namespace
} // namespace QvTesting
