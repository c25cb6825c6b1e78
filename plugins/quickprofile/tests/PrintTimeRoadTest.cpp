// The print-time choice on the road a job takes: the print system's start of a document reaches
// the driver, whose pop-up thread runs the one-touch dialog in "PrePrint"; a scripted user there
// clicks a template, and the job's settings in the spooled job carry what it chose.
#include "DocumentEvents.h"
#include "support/DemoPrinter.h"
#include "support/JobParameters.h"

#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "qvplatform/Windows.h"
#include "ui/components/base/Visible.h"
#include "ui/xul/GUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Qvist;
using namespace QvPrintSys;
namespace Sp = QvPlatform::Spooler;
namespace Win = QvPlatform::Windows;

namespace {

// The job-time settings the DEVMODE keeps.
const char* const kJobRules = "insert into features values (21248, 'NumberOfCopies', null, 'int', 1);"
                              "insert into atoms values (21249, 21248, '#value', 1);"
                              "insert into features values (22016, 'CancelJob', null, 'enum', 22017);"
                              "insert into atoms values (22017, 22016, 'False', 1);"
                              "insert into atoms values (22018, 22016, 'True', 1);"
                              "insert into annotations values (21248, 'devmode', 'jobtime');";

// Unlike the other tests of the dialog, this one goes through a demo printer and a real print
// call. The click happens on another thread, and the result is read from the spooled job, not from
// the host's model.
class PrintTimeRoad : public QvTesting::DemoPrinter {
protected:
    void SetUp() override {
        DemoPrinter::SetUp();
        // Adds the job-time features declared above, "NumberOfCopies" and "CancelJob", and the
        // one-touch package is then copied into the drivers folder. Both are in place before the
        // test prints.
        addTicketPackage("jobtime", kJobRules, "");
        std::filesystem::copy_file(QvTesting::binDir() + "/packages/onetouch.zip",
                                   QvTesting::hostPath(L"C:\\drivers\\Qd6uonetouch.zip"));
    }
    void TearDown() override {
        // The script for new threads refers to local variables of the test, so it is removed
        // before the base takes the printer down and no later thread can run it.
        Win::installScriptedUserForNewThreads({});
        DemoPrinter::TearDown();
    }
    void writeUserFile(const std::string& name, const std::string& text) {
        // The folder and the file prefix come from the demo host's own configuration, so the file
        // lands under the name the plug-in will look for.
        const PropertyManager& config = demoHost().getConfig();
        QvTesting::writeHostFile(settingTextW(config["orvelle.user.path"]) + L"\\" +
                                     settingTextW(config["orvelle.prefix"]) + widen(name),
                                 text);
    }
};

TEST_F(PrintTimeRoad, ATemplateChosenInThePopUpTravelsWithTheJob) {
    // BUTTON0 alone has a profile, so it is the one button the user can usefully click.
    writeUserFile(
        "profiles.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QvPropertyManager><Item id=\"profiles\" value=\" \">"
        "<Item id=\"None\" value=\" \"><Item id=\"label\" value=\"None\"/></Item>"
        "<Item id=\"prof000\" value=\"prof000.xml\"><Item id=\"label\" value=\"Five copies\"/></Item>"
        "</Item><Item id=\"templateProfiles\" value=\" \"><Item id=\"BUTTON0\" value=\"prof000\"/>"
        "<Item id=\"BUTTON1\" value=\"None\"/><Item id=\"BUTTON2\" value=\"None\"/>"
        "<Item id=\"BUTTON3\" value=\"None\"/><Item id=\"BUTTON4\" value=\"None\"/>"
        "<Item id=\"BUTTON5\" value=\"None\"/></Item></QvPropertyManager>");
    writeUserFile("prof000.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QvPropertyManager>"
                                 "<Item id=\"NumberOfCopies\" value=\"5\"/></QvPropertyManager>");
    // Asks for the choice at print time; without it there would be no dialog for the script to act
    // on.
    demoHost().model()->toPropManager()["OneTouchShowDlg"] = "True";
    bool clicked = false;
    // The script is installed for threads yet to start, because the dialog runs on the driver's
    // pop-up thread and not on the one that prints.
    Win::installScriptedUserForNewThreads(Win::Script().then([&](const Win::LoopTurn&) {
        SmartPtr<XUL::GUI> gui = demoHost().getGUI();
        // A turn in which the GUI or the button is missing does nothing. `clicked` then stays
        // false and the test fails on that, not on a null pointer.
        SmartPtr<XUL::Visible> button = gui ? gui->findComponent(L"BUTTON0") : nullptr;
        if (!button)
            return;
        clicked = true;
        button->click();
    }));
    // The document asks for 1 copy. The devmode is passed by address below and so must live until
    // the print call has returned.
    WholeDevmode devmode = devmodeWith({{"NumberOfCopies", 1}});
    GdiDocument document;
    document.devmode = &devmode;
    GdiDocumentRun run = printGdiDocument(ui(), document);
    // Checked first, so that a dialog that never came up is reported as such and not only as
    // missing settings.
    EXPECT_TRUE(clicked);
    const std::optional<Sp::Job> record = Sp::job(run.job);
    ASSERT_TRUE(record);
    // Decoded from the parameters stored with the job, which is the form in which the choice
    // leaves the driver.
    PropertyManager settings = QvTesting::settingsOfParameters(record->parameters);
    // What the template click set in the pop-up reached the job.
    EXPECT_EQ(settingText(settings["ChkNumberOfCopies"]), "True");
    EXPECT_EQ(settingText(settings["templateProfileClicked"]), "True");
    EXPECT_NE(settingText(settings["CancelJob"]), "True");
}

} // namespace
