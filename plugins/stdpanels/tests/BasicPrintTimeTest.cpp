// The print-time prompt of the Basic tab, run by the printer's host in "PrePrint": when it is
// needed, what a cancelled job sub-dialog or private-print prompt leaves in the model, and that a
// cancelled job is not prompted again.
#include "tests/fixture/StdPanelsFixture.h"

#include <gtest/gtest.h>

using namespace Qvist;

namespace {

class BasicPrintTime : public QvTesting::StdPanelsFixture {
protected:
    // The Basic plug-in of the host's list.
    IPlugin& basicOfHost() {
        for (const SmartPtr<IPlugin>& plugin : host->getPluginList())
            if (plugin->getName() == "basic")
                return *plugin;
        throw std::runtime_error("no basic plug-in");
    }
    std::string value(const char* feature) { return settingText(host->model()->getValue(feature)); }
};

TEST_F(BasicPrintTime, AFreshPrinterHasNoPrivatePrintPasswordYet) {
    setUp();
    EXPECT_EQ(value("PrivatePrintPassword"), "");
}

TEST_F(BasicPrintTime, ThePromptAsksForWhatTheJobLacksAndKeepsTheUsersAnswer) {
    struct Case {
        const char* printJob;
        const char* password;
        bool cancelSubDialog, privatePrintOk;
        bool rootless;
        int privatePrompts;
        const char* cancelJob;
        const char* passwordAfter;
    };
    const Case cases[] = {
        // A cancelled job sub-dialog ends the prompt before the password is asked for.
        {"Private", "", true, true, true, 0, "True", ""},
        {"Private", "", false, true, true, 1, "False", "1234"},
        {"Private", "", false, false, true, 1, "True", ""},
        {"Private", "9999", false, true, false, 0, "False", "9999"},
        {"Normal", "", false, true, false, 0, "False", ""},
        {"Hold", "", true, true, false, 0, "True", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.printJob) + " \"" + c.password + "\"" +
                     (c.cancelSubDialog ? " sub-dialog cancelled" : "") +
                     (c.privatePrintOk ? "" : " prompt cancelled"));
        host.reset();
        leftBoxes.record = {};
        leftBoxes.record.cancelSubDialog = c.cancelSubDialog;
        leftBoxes.record.privatePrintOk = c.privatePrintOk;
        setUp();
        host->rootlessActivation();
        modelValues()["PrintJob"] = c.printJob;
        modelValues()["PrivatePrintPassword"] = c.password;
        EXPECT_EQ(basicOfHost().rootlessActivation(), c.rootless);
        runHost("PrePrint");
        EXPECT_EQ(leftBoxes.record.setups, (std::vector<std::string>{""}));
        EXPECT_EQ(leftBoxes.record.subDialogs, 1);
        EXPECT_EQ(leftBoxes.record.privatePrompts, c.privatePrompts);
        EXPECT_EQ(value("CancelJob"), c.cancelJob);
        EXPECT_EQ(value("PrivatePrintPassword"), c.passwordAfter);
    }
}

TEST_F(BasicPrintTime, ACancelledJobIsNotPromptedAgainInTheNextRun) {
    leftBoxes.record.cancelSubDialog = true;
    setUp();
    modelValues()["PrintJob"] = "Private";
    runHost("PrePrint");
    ASSERT_EQ(leftBoxes.record.subDialogs, 1);
    // Stored as the text the sub-dialogs store.
    EXPECT_TRUE(settingIs(host->model()->getValue("CancelJob"), "True"));

    runHost("PrePrint");
    EXPECT_EQ(leftBoxes.record.setups.size(), 1u);
    EXPECT_EQ(leftBoxes.record.subDialogs, 1);
    EXPECT_EQ(leftBoxes.record.privatePrompts, 0);
}

} // namespace
