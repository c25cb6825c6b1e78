// Alternative printing at print time in a "PrePrint" host on the Win32 peers: the request for the
// prompt, the prompt over a device that does not answer (OK and Cancel), a device that answers,
// the jobs and printers that never get a prompt, and where the prompt goes among the other
// print-time prompts.
#include "support/TandemFixture.h"

#include "testing/HttpServer.h"

#include "core/PrinterRegistry.h"
#include "core/SignalTarget.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/SettingText.h"
#include "qvplatform/WinInet.h"

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace QvTesting {
namespace {

class AlternativePrinting : public TandemFixture {
protected:
    void SetUp() override {
        TandemFixture::SetUp();
        QvPlatform::WinInet::reset();
        // The device is down: nothing listens on the port.
        HttpServer gone;
        downPort = gone.port();
    }
    void TearDown() override {
        QvPlatform::WinInet::reset();
        TandemFixture::TearDown();
    }
    // The print-time settings of a held "xDRL" job, then `change`.
    // The printer's port names its device on loopback only once the host is set up: the set-up
    // would ask the device for its status first.
    void prepare(UIHost& h, int devicePort, const std::vector<std::pair<const char*, const char*>>& change = {}) {
        QvPlatform::Spooler::removePrinter(L"Office");
        addPrinter(L"Office", L"127.0.0.1");
        PrinterRegistry(L"Office", L"ALTERNATIVE").setValue(alternative);
        PropertyManager& config = h.getConfig();
        config["orvelle.alternative.enable"] = true;
        config["orvelle.alivemon.number"] = devicePort;
        config["orvelle.alivemon.timeout"] = 2000;
        config["orvelle.alivemon.retry"] = 0;
        PropertyManager& values = h.model()->toPropManager();
        values["Product"] = "xDRL";
        values["PrintJob"] = "Hold";
        values["TandemPrintOn"] = "False";
        for (const auto& [feature, value] : change)
            values[feature] = value;
    }
    // The print-time host: asked first whether it wants its interface, then run with every message
    // box answered `answer`. Whether it was wanted.
    bool printTime(int devicePort, int answer, const std::vector<std::pair<const char*, const char*>>& change = {},
                   bool noValue = false) {
        bool wanted = false;
        QvPlatform::Spooler::removePrinter(L"Office");
        addPrinter(L"Office", L"IP_10.0.0.5");
        Win::installScriptedUser([answer](const Win::LoopTurn& turn) {
            if (turn.loop == "MessageBox")
                Win::answerMessageBox(answer);
        });
        runHost("PrePrint", [&](UIHost& h) {
            prepare(h, devicePort, change);
            if (noValue)
                PrinterRegistry(L"Office", L"ALTERNATIVE").remove();
            wanted = h.rootlessActivation();
        });
        Win::installScriptedUser({});
        return wanted;
    }
    bool inModel(const char* feature) { return modelValues().exists(feature); }

    int downPort = 0;
    std::wstring alternative = L"Partner A";
};

TEST_F(AlternativePrinting, OkOnADeviceThatDoesNotAnswerSendsTheJobToTheAlternativePrinter) {
    EXPECT_TRUE(printTime(downPort, IDOK));
    const auto boxes = Win::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"The printer does not answer.\nPrint the job on the alternative printer? Cancel cancels "
                             L"the job.\nAlternative printer: Partner A");
    EXPECT_EQ(boxes[0].caption, L"Confirm");
    EXPECT_EQ(boxes[0].style, UINT(MB_ICONINFORMATION | MB_OKCANCEL | MB_SETFOREGROUND));
    EXPECT_EQ(modelValue("pluginTandemPrint"), "True");
    EXPECT_EQ(modelValue("DoAlternativePrinting"), "True");
    EXPECT_EQ(modelValue("AlternativePrinter"), "Partner A");
    EXPECT_FALSE(inModel("PopupAlternativePrinting"));
    EXPECT_NE(modelValue("CancelJob"), "True");
    // The first run asked once; the second saw no request for the prompt any more.
    EXPECT_EQ(QvPlatform::WinInet::requests().size(), 1u);
    // The job printed with the answer goes to the alternative printer instead.
    QvPlatform::Spooler::removePrinter(L"Office");
    addPrinter(L"Office", L"IP_10.0.0.5");
    const CommandResult printed =
        renderJob({{"TandemPrintOn", "False"},
                   {"DoAlternativePrinting", modelValue("DoAlternativePrinting")},
                   {"AlternativePrinter", modelValue("AlternativePrinter")},
                   {"NumberOfCopies", "2"}});
    ASSERT_EQ(printed.status, 0) << printed.out;
    EXPECT_EQ(copiesOn(L"Partner A"), std::vector<std::string>{"2"}) << printed.out;
    for (const std::string& copies : copiesOn(L"Office"))
        EXPECT_EQ(copies, "");
}

TEST_F(AlternativePrinting, CancelCancelsTheJobAndDropsTheAlternative) {
    EXPECT_TRUE(printTime(downPort, IDCANCEL));
    EXPECT_EQ(Win::messageBoxes().size(), 1u);
    EXPECT_EQ(modelValue("CancelJob"), "True");
    EXPECT_FALSE(inModel("DoAlternativePrinting"));
    EXPECT_FALSE(inModel("AlternativePrinter"));
    EXPECT_FALSE(inModel("PopupAlternativePrinting"));
}

TEST_F(AlternativePrinting, ADeviceThatAnswersShowsNothingAndKeepsTheRequest) {
    HttpServer device;
    device.script("/", HttpServer::Answer{200});
    EXPECT_TRUE(printTime(device.port(), IDOK));
    EXPECT_TRUE(Win::messageBoxes().empty());
    EXPECT_EQ(modelValue("PopupAlternativePrinting"), "True");
    EXPECT_EQ(modelValue("AlternativePrinter"), "Partner A");
    EXPECT_FALSE(inModel("DoAlternativePrinting"));
    // Both connections of the prompt probed.
    EXPECT_EQ(device.requestCount("/"), 2u);
}

TEST_F(AlternativePrinting, JobsAndPrintersThatGetNoPrompt) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> change;
        const wchar_t* alternative; // the printer data's value; null: none
        const char* exists;         // "AlternativePrinterExist" afterwards; null: not set
    };
    const Case cases[] = {
        {"brand PEL", {{"Product", "PEL"}}, L"Partner A", nullptr},
        {"brand Zenlore", {{"Product", "Zenlore"}}, L"Partner A", nullptr},
        {"a normal job", {{"PrintJob", "Normal"}}, L"Partner A", nullptr},
        {"tandem printing on", {{"TandemPrintOn", "True"}}, L"Partner A", nullptr},
        {"the printer itself", {}, L"Office", "False"},
        {"a printer that cannot be opened", {}, L"Nowhere", "False"},
        {"an empty name", {}, L"", "False"},
        {"no value", {}, nullptr, "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Win::reset();
        alternative = c.alternative ? c.alternative : L"";
        EXPECT_FALSE(printTime(downPort, IDOK, c.change, c.alternative == nullptr));
        EXPECT_TRUE(Win::messageBoxes().empty());
        EXPECT_EQ(modelValue("pluginTandemPrint"), "True");
        EXPECT_FALSE(inModel("PopupAlternativePrinting"));
        EXPECT_FALSE(inModel("AlternativePrinter"));
        EXPECT_EQ(inModel("AlternativePrinterExist"), c.exists != nullptr);
        if (c.exists) {
            EXPECT_EQ(modelValue("AlternativePrinterExist"), c.exists);
        }
        sheet.destroyPages();
        plugin = nullptr;
        host.reset();
    }
}

TEST_F(AlternativePrinting, ADisabledPluginAnswersFalseAndSetsNothing) {
    setUp();
    prepare(*host, downPort);
    SmartPtr<TandemPrintPlugin> made = makePlugin();
    made->setEnabled(false);
    EXPECT_FALSE(made->rootlessActivation());
    EXPECT_EQ(modelValue("pluginTandemPrint"), "False"); // the rules' default, never set
    EXPECT_FALSE(inModel("PopupAlternativePrinting"));
    EXPECT_FALSE(inModel("AlternativePrinterExist"));
    // And it connects nothing at print time.
    host->getConfig()["UIMode"] = "PrePrint";
    SmartPtr<XUL::GUI> tree(new XUL::GUI(host->getToolkit(), L"tree", nullptr));
    made->configureUI(tree);
    EXPECT_EQ(tree->built.size(), 0u);
}

// A built handler of its own that notes how many probes ran before it.
class Recorder : public SignalTarget {
public:
    void seen(SmartPtr<XUL::GUI>) { probes.push_back(QvPlatform::WinInet::requests().size()); }
    std::vector<size_t> probes;
};

TEST_F(AlternativePrinting, ThePromptGoesAfterTheOtherPromptsAndOnceMoreAtTheEnd) {
    HttpServer device;
    device.script("/", HttpServer::Answer{200});
    const struct {
        const char* authentication;
        const char* oneTouch;
        size_t handlers;
        size_t index;
    } cases[] = {
        {"True", "True", 3, 2}, {"False", "True", 3, 1}, {"True", "False", 3, 0}, {"False", "False", 3, 0},
        {"true", "True", 3, 1}, {"True", "True", 1, 1},  {"True", "True", 0, 0},
    };
    setUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.authentication) + " " + c.oneTouch + " over " + std::to_string(c.handlers));
        prepare(*host, device.port(),
                {{"UseUserAuthentication", c.authentication}, {"OneTouchShowDlg", c.oneTouch}, {"CancelJob", "False"}});
        host->getConfig()["UIMode"] = "PrePrint";
        SmartPtr<TandemPrintPlugin> made = makePlugin();
        ASSERT_TRUE(made->rootlessActivation());
        SmartPtr<XUL::GUI> tree(new XUL::GUI(host->getToolkit(), L"tree", nullptr));
        Recorder recorder;
        for (size_t i = 0; i < c.handlers; ++i)
            tree->built.connect(&recorder, &Recorder::seen);
        made->configureUI(tree);
        ASSERT_EQ(tree->built.size(), c.handlers + 2);
        QvPlatform::WinInet::reset();
        tree->built.emit(tree);
        // The handlers before the prompt saw no probe, those after it one; the last probe ran
        // after them all.
        std::vector<size_t> expected(c.handlers, 1);
        std::fill(expected.begin(), expected.begin() + long(c.index), 0);
        EXPECT_EQ(recorder.probes, expected);
        EXPECT_EQ(QvPlatform::WinInet::requests().size(), 2u);
    }
    // A job already cancelled connects nothing.
    prepare(*host, device.port(), {{"CancelJob", "True"}});
    SmartPtr<TandemPrintPlugin> made = makePlugin();
    SmartPtr<XUL::GUI> tree(new XUL::GUI(host->getToolkit(), L"tree", nullptr));
    made->configureUI(tree);
    EXPECT_EQ(tree->built.size(), 0u);
}

} // namespace
} // namespace QvTesting
