// The image-quality profiles on a property sheet of the Win32 peers: the colour mode there and
// back, the Basic page's colour list of the real base package, a row the user chooses, deleting a
// user profile through the confirmation with the sheet's Cancel and OK, a sheet from an
// application that writes no file, and a configuration carried out and in through the host's
// export and import signals.
#include "tests/fixture/ImageQualityTabFixture.h"

#include "model/ImportExportEventArg.h"
#include "model/LoadProfileEventArg.h"
#include "qvplatform/Controls.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// Works the profile list of a running property sheet as a user would and compares the row states,
// the model's values, the profile tree in memory and imagequality.xml on disk. A test that needs a
// user profile writes the working file before the host that is to read it starts, then runs the
// host as "DocProp" or "PDC" and hands its steps to onPage or to a script of its own. What Cancel
// or OK leaves in the file is checked after the sheet has closed. The helpers use the current
// plugin and host at the time of the call, so they follow a second runHost.
class ProfileSheet : public QvTesting::ImageQualityTabFixture {
protected:
    // The user's choice of the row in the profile list.
    void chooseRow(const wchar_t* id) {
        // The row is selected in the data first, because choose gets only the list control and has
        // to find the new selection there.
        plugin->listData->setSelected(std::wstring(id));
        choose(*plugin->profileList);
    }
    // Returns a step instead of acting at once, since the confirmation exists only after an
    // earlier step has clicked Delete. The answer is captured by value because the step outlives
    // this call.
    std::function<void()> confirm(bool yes) {
        return [this, yes] {
            SmartPtr<XUL::GUI> dialog =
                host->getGUI()->findSubDialog(L"chrome://base/content/dlg_confirmdelete.xul");
            // A failed ASSERT leaves only this lambda, so the checks in the later steps still run
            // and report as well.
            ASSERT_TRUE(dialog);
            SmartPtr<XUL::SubDialog> root = dialog->getRoot();
            Win::click(windowOf(*(yes ? root->getOKButton() : root->getCancelButton())));
        };
    }
    // The raw text of the file, so a comparison notices a rewrite that changes no profile.
    std::string working() { return QvTesting::readFile(QvTesting::hostPath(userFolder() + L"\\imagequality.xml")); }
    // Loads a fresh tree from disk at each call, so the answer is about the saved file and not
    // about the profiles the plug-in holds in memory.
    bool workingHas(const char* id) {
        PropertyManager tree;
        tree.load(File(userFolder() + L"\\imagequality.xml"));
        return tree.exists(id);
    }
    // Gives the state of the first row with this id, or -1 when the list has no such row.
    int stateOf(const wchar_t* id) {
        for (const ImageQualityListItem& row : plugin->listData->items)
            if (row.id == id)
                return row.state;
        return -1;
    }
};

TEST_F(ProfileSheet, TheColourModeThereAndBackChangesTheRowsAndTheProfile) {
    runHost("DocProp");
    onPage([&] {
        change("Color", "TwinColor");
        EXPECT_EQ(stateOf(L"General"), XUL::StateHidden);
        // The other built-in rows stay visible but greyed, while General gives way to General_BW.
        for (const wchar_t* id : {L"Photograph", L"Presentation", L"LineArt"})
            EXPECT_EQ(stateOf(id), XUL::StateDisabled) << narrow(id);
        EXPECT_EQ(plugin->listData->selectedItem().getId(), L"General_BW");
        // The model holds the profile's name text and not its row id, so the expected value is
        // read from the profile's ImageQualityNameText.
        EXPECT_EQ(modelValue("ImageQualityProfile"),
                  settingText(std::as_const(plugin->listData->profiles)["General_BW"]["ImageQualityNameText"]));
        EXPECT_FALSE(control(L"imagequalityType_label")->isEnabled());

        change("Color", "Auto");
        EXPECT_EQ(stateOf(L"General_BW"), XUL::StateHidden);
        EXPECT_EQ(stateOf(L"General"), XUL::StateNormal);
        EXPECT_TRUE(control(L"imagequalityType_label")->isEnabled());
    });
}

// The user's picks in the Basic page's colour list, as the real base package offers them:
// black and white brings the black-and-white general profile, full colour the colour one.
TEST_F(ProfileSheet, TheBasicPagesColourPicksSwitchTheListBetweenTheTwoGeneralProfiles) {
    runHost("DocProp");
    const auto pick = [&](const wchar_t* option) {
        SmartPtr<XUL::ComboBox> box = control<XUL::ComboBox>(L"Color");
        ASSERT_TRUE(box);
        SmartPtr<XUL::DefaultListData> rows(box->getData());
        const uint64_t row = rows->getIndex(option);
        // The index must be below the row count before it is narrowed to int, so an option the
        // list does not offer stops the pick here.
        ASSERT_LT(row, rows->size()) << narrow(option);
        Win::chooseComboRow(windowOf(*box), static_cast<int>(row));
        Win::pump();
        // Checking the model first separates a pick that did not arrive from a profile list that
        // did not follow it.
        ASSERT_EQ(modelValue("Color"), narrow(option));
    };
    const std::string blackAndWhite =
        settingText(std::as_const(plugin->listData->profiles)["General_BW"]["ImageQualityNameText"]);
    Win::Script script;
    // The step gets the sheet's window as turn.window, which it needs to change to the Basic page
    // and to press Cancel at the end.
    script.then([&](const Win::LoopTurn& turn) {
        Win::selectSheetTab(turn.window, pageIndex(L"tab_basic"));
        Win::pump();
        pick(L"Black-White");
        EXPECT_EQ(stateOf(L"General"), XUL::StateHidden);
        EXPECT_EQ(stateOf(L"Photograph"), XUL::StateDisabled);
        EXPECT_EQ(plugin->listData->selectedItem().getId(), L"General_BW");
        EXPECT_EQ(modelValue("ImageQualityProfile"), blackAndWhite);
        EXPECT_FALSE(control(L"imagequalityType_label")->isEnabled());

        pick(L"Color");
        EXPECT_EQ(stateOf(L"General_BW"), XUL::StateHidden);
        EXPECT_EQ(stateOf(L"General"), XUL::StateNormal);
        EXPECT_TRUE(control(L"imagequalityType_label")->isEnabled());
        // Without this press nothing in the script would close the sheet that sheet.run() shows.
        Win::pressSheetButton(turn.window, IDCANCEL);
    });
    // The script must be in place before sheet.run(), and the empty one afterwards keeps it from
    // acting on windows of later tests.
    Win::installScriptedUser(script);
    sheet.run();
    Win::installScriptedUser({});
}

TEST_F(ProfileSheet, AChosenRowAppliesItsProfileAndTellsWhetherItIsTheUsers) {
    QvTesting::writeHostFile(userFolder() + L"\\imagequality.xml", profilesWithUserProfile("Mine"));
    runHost("PDC");
    onPage([&] {
        chooseRow(L"Photograph");
        // A built-in profile is applied under its "$IDS_...;" string token, a user profile under
        // its plain name: row "user_Mine" gives "Mine".
        EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_PHOTOGRAPH;");
        EXPECT_EQ(modelValue("ImageQualityProfileCustom"), "False");
        EXPECT_FALSE(plugin->deleteButton->isEnabled());
        chooseRow(L"user_Mine");
        EXPECT_EQ(modelValue("ImageQualityProfile"), "Mine");
        EXPECT_EQ(modelValue("Contrast"), "3");
        EXPECT_EQ(modelValue("ImageQualityProfileCustom"), "True");
        EXPECT_TRUE(plugin->deleteButton->isEnabled());
    });
}

TEST_F(ProfileSheet, ADeleteThenCancelPutsTheProfileBackAndOkKeepsItDeleted) {
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        // Written again for each button, so the OK pass does not depend on what the Cancel pass
        // left behind.
        QvTesting::writeHostFile(userFolder() + L"\\imagequality.xml", profilesWithUserProfile("Mine"));
        runHost("PDC");
        onPage(
            {[&] {
                 chooseRow(L"user_Mine");
                 Win::click(windowOf(*plugin->deleteButton));
             },
             confirm(true),
             [&] {
                 EXPECT_FALSE(plugin->listData->profiles.exists("user_Mine"));
                 // The profile is already gone from the file while the sheet is open, so Cancel
                 // has to restore it on disk as well as in memory.
                 EXPECT_FALSE(workingHas("user_Mine"));
                 // Deleting the applied profile makes General the applied one.
                 EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;");
             }},
            button);
        // One check serves both passes: the profile is expected back after IDCANCEL and gone after
        // IDOK.
        EXPECT_EQ(workingHas("user_Mine"), button == IDCANCEL);
        EXPECT_TRUE(workingHas("General"));
    }
}

TEST_F(ProfileSheet, CancellingTheConfirmationDeletesNothing) {
    QvTesting::writeHostFile(userFolder() + L"\\imagequality.xml", profilesWithUserProfile("Mine"));
    runHost("PDC");
    // Taken after the host has started, so anything written at start-up belongs to the baseline.
    const std::string before = working();
    onPage({[&] {
                chooseRow(L"user_Mine");
                Win::click(windowOf(*plugin->deleteButton));
            },
            confirm(false), [&] { EXPECT_TRUE(plugin->listData->profiles.exists("user_Mine")); }});
    EXPECT_EQ(working(), before);
}

TEST_F(ProfileSheet, ASheetFromAnApplicationWritesNoProfileFile) {
    // The first host is run only to learn the working file's path; the second one starts with the
    // file in place.
    runHost("DocProp");
    const std::wstring file = workingFile();
    QvTesting::writeHostFile(file, profilesWithUserProfile("Mine"));
    runHost("DocProp");
    onPage(
        [&] {
            chooseRow(L"user_Mine");
            EXPECT_FALSE(plugin->deleteButton->isEnabled());
            // Changes the profile in memory, so an OK that saved the profiles would show up as a
            // different file.
            plugin->profileNode(L"user_Mine")["Contrast"] = "-1";
        },
        IDOK);
    EXPECT_EQ(QvTesting::readFile(QvTesting::hostPath(file)), profilesWithUserProfile("Mine"));
}

TEST_F(ProfileSheet, AConfigurationExportWithUserDataAndAnImportCarryTheProfiles) {
    const std::wstring local = L"C:\\Users\\me\\local\\userdata\\office";
    runHost("DocProp");
    const std::wstring file = workingFile();
    QvTesting::writeHostFile(file, profilesWithUserProfile("Mine"));
    runHost("DocProp", [&](UIHost& h) {
        colourModel(h);
        h.getConfig()["orvelle.user.localdata.path"] = local;
        h.model()->toPropManager()["IncludeUserdata"] = "True";
    });
    host->exportSignal.emit(ImportExportEventArg(L""));
    // The export goes into a subfolder named after the last part of the settings folder: a folder
    // ending in "\en" would give local\en\imagequality.xml.
    const std::wstring language = File(settingTextW(host->getConfig()["orvelle.pdlsettings.folder"])).basename();
    PropertyManager exported;
    // Stops here if the file cannot be loaded, since the two checks below need its tree.
    ASSERT_TRUE(exported.load(File(local + L"\\" + language + L"\\imagequality.xml")));
    EXPECT_TRUE(exported.exists("user_Mine"));
    EXPECT_TRUE(exported.exists("General"));

    // The imported configuration brings another working file: the list follows it.
    QvTesting::writeHostFile(file, profilesWithUserProfile("Imported"));
    host->importSignal.emit(ImportExportEventArg(L""));
    EXPECT_TRUE(plugin->listData->profiles.exists("user_Imported"));
    EXPECT_FALSE(plugin->listData->profiles.exists("user_Mine"));
    // The row states are set again after the reload, so the colour model still hides the
    // black-and-white row.
    EXPECT_EQ(stateOf(L"General_BW"), XUL::StateHidden);
}

TEST_F(ProfileSheet, HidingTheAdvancedProfilesWhileTheirDefaultIsAppliedGoesBackToGeneral) {
    runHost("DocProp");
    onPage([&] {
        change("ShowAdvancedProfile", "True");
        EXPECT_EQ(stateOf(L"Advanced"), XUL::StateNormal);
        chooseRow(L"Advanced");
        EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_ADVANCED;");
        // Advanced is the applied profile at this moment, so hiding its row must also move the
        // model to General.
        change("ShowAdvancedProfile", "False");
        EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;");
        EXPECT_EQ(stateOf(L"Advanced"), XUL::StateHidden);
        // The rule takes the advanced type away with them.
        EXPECT_FALSE(host->model()->getEnabled("ImageQualityType", "Advanced"));
        // With another profile applied, hiding them changes only the rows.
        change("ShowAdvancedProfile", "True");
        chooseRow(L"Photograph");
        change("ShowAdvancedProfile", "False");
        EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_PHOTOGRAPH;");
    });
}

TEST_F(ProfileSheet, ALoadedDriverProfileOfTheSameNameGoesIntoTheSelectedProfileAndIsSaved) {
    QvTesting::writeHostFile(userFolder() + L"\\imagequality.xml", profilesWithUserProfile("Mine"));
    runHost("PDC");
    onPage([&] {
        chooseRow(L"user_Mine");
        // A driver settings profile brings another contrast under the same image-quality name.
        host->model()->toPropManager()["Contrast"] = "-3";
        // The model still names "Mine", the selected profile, so its contrast of -3 replaces the 3
        // stored there.
        host->loadProfileSignal.emit(LoadProfileEventArg(true, nullptr));
        EXPECT_EQ(settingText(std::as_const(plugin->listData->profiles)["user_Mine"]["Contrast"]), "-3");
        PropertyManager saved;
        saved.load(File(userFolder() + L"\\imagequality.xml"));
        // Checked while the sheet is still open: the file is written by the signal's handler and
        // not by closing the sheet.
        EXPECT_EQ(settingText(std::as_const(saved)["user_Mine"]["Contrast"]), "-3");
        // Under another name nothing is copied.
        host->model()->toPropManager()["ImageQualityProfile"] = "Other";
        host->model()->toPropManager()["Contrast"] = "1";
        host->loadProfileSignal.emit(LoadProfileEventArg(true, nullptr));
        // The name "Other" does not match the selected profile, so the contrast of 1 stays in the
        // model and the profile keeps -3.
        EXPECT_EQ(settingText(std::as_const(plugin->listData->profiles)["user_Mine"]["Contrast"]), "-3");
    });
}

} // namespace
