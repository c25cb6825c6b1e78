// The template store: applying the editing copy to the tab, the configuration and the user's
// profile list file (written whole, empty values as one space), identifiers compared exactly, a
// configuration import, and a second process storing or deleting a profile while the sheet is open.
#include "tests/fixture/OneTouchFixture.h"

#include "model/ImportExportEventArg.h"
#include "properties/SettingText.h"
#include "testing/SecondProcess.h"
#include "ui/components/buttons/CheckBox.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

const std::vector<QvTesting::ListedProfile> kProfiles = {
    {"prof000", "prof000.xml", "Draft", {{"preview_img_IS", "Color_Port_149.bmp"}}},
    {"prof001", "prof001.xml", "Two-sided", {}},
    {"prof002", "", "No file", {}},
};

class TemplateStore : public QvTesting::OneTouchFixture {
protected:
    void SetUp() override {
        OneTouchFixture::SetUp();
        writeList(
            QvTesting::profileListFile(kProfiles, {"prof000", "prof001", "prof002", "None", "None", "None"}));
    }
    void assign(const std::vector<std::string>& ids) {
        for (size_t i = 0; i < ids.size(); ++i)
            plugin->editedTemplates["BUTTON" + std::to_string(i)] = ids[i];
    }
    // The file as a property tree.
    PropertyManager fileTree() {
        PropertyManager tree;
        EXPECT_TRUE(tree.load(File(listFile())));
        return tree;
    }
    std::vector<std::string> configured() {
        std::vector<std::string> ids;
        for (const std::string& key : ProfileUtils::buttonNames())
            ids.push_back(settingText(host->getConfig()["TEMPLATE_PROFILES"][key]));
        return ids;
    }
    std::vector<std::string> inFile() {
        PropertyManager tree = fileTree();
        std::vector<std::string> ids;
        for (const std::string& key : ProfileUtils::buttonNames())
            ids.push_back(settingText(tree["templateProfiles"][key]));
        return ids;
    }
    SmartPtr<XUL::CheckBox> showAtPrint() { return control<XUL::CheckBox>(L"ePTKWJobTemplateDialog"); }
    void show() { plugin->onTabPageShown(EventArg<XUL::Visible>(host->getGUI()->getRoot())); }
};

TEST_F(TemplateStore, ApplyingWritesTheAssignmentsAndTheWholeListWithSpacesForEmptyValues) {
    runHost("DocProp");
    show();
    assign({"prof001", "None", "prof777", "prof000", "None", "None"});
    plugin->applyTemplateAssignments();
    const std::vector<std::string> expected = {"prof001", "None", "prof777", "prof000", "None", "None"};
    EXPECT_EQ(configured(), expected);
    EXPECT_EQ(inFile(), expected);
    PropertyManager tree = fileTree();
    EXPECT_EQ(settingText(tree["templateProfiles"]), " ");
    // Each assignment is a full copy, its settings file included.
    EXPECT_EQ(settingText(tree["templateProfiles"]["BUTTON0"]["XMLFILE"]), "prof001.xml");
    EXPECT_EQ(settingText(tree["templateProfiles"]["BUTTON3"]["XMLFILE"]), "prof000.xml");
    EXPECT_EQ(settingText(tree["templateProfiles"]["BUTTON2"]["XMLFILE"]), " ");
    // The profiles, entry by entry, with one space for an empty value.
    const Property& profiles = tree["profiles"];
    EXPECT_EQ(settingText(profiles), " ");
    EXPECT_EQ(settingText(profiles["None"]), " ");
    EXPECT_EQ(settingText(profiles["prof000"]), "prof000.xml");
    EXPECT_EQ(settingText(profiles["prof000"]["label"]), "Draft");
    EXPECT_EQ(settingText(profiles["prof000"]["preview_img_IS"]), "Color_Port_149.bmp");
    EXPECT_EQ(settingText(profiles["prof002"]), " ");
    // The profile services read the same six back.
    host->getConfig()["TEMPLATE_PROFILES"].remove("BUTTON0");
    ProfileUtils(*host).loadProfileList();
    EXPECT_EQ(configured()[0], "prof001");
    EXPECT_EQ(configured()[3], "prof000");
    // On the tab: the unknown id is an unlabelled button that still counts as assigned.
    EXPECT_EQ(control<XUL::Button>(L"BUTTON0")->getLabel(), L"Two-sided");
    EXPECT_EQ(control<XUL::Button>(L"BUTTON2")->getLabel(), L"");
    EXPECT_FALSE(control(L"BUTTON1")->isEnabled());
    EXPECT_TRUE(showAtPrint()->isEnabled());
}

TEST_F(TemplateStore, SixNonesDisableThePrintTimeBoxAndTurnTheChoiceOff) {
    runHost("DocProp");
    show();
    host->model()->toPropManager()["OneTouchShowDlg"] = "True";
    assign(std::vector<std::string>(6, "None"));
    plugin->applyTemplateAssignments();
    EXPECT_FALSE(showAtPrint()->isEnabled());
    EXPECT_FALSE(showAtPrint()->isChecked());
    EXPECT_EQ(modelValue("OneTouchShowDlg"), "False");
    EXPECT_EQ(inFile(), std::vector<std::string>(6, "None"));
    for (const wchar_t* key : {L"BUTTON0", L"BUTTON1", L"BUTTON2", L"BUTTON3", L"BUTTON4", L"BUTTON5"})
        EXPECT_FALSE(control(key)->isEnabled()) << narrow(key);
}

TEST_F(TemplateStore, OnlyTheExactNoneMeansNoProfile) {
    runHost("DocProp");
    show();
    assign({"none", "NONE", "None ", "None", "None", "None"});
    plugin->applyTemplateAssignments();
    // Three ids that name no profile: unlabelled, but assigned, so the print-time box stays.
    EXPECT_TRUE(showAtPrint()->isEnabled());
    EXPECT_EQ(inFile(), (std::vector<std::string>{"none", "NONE", "None ", "None", "None", "None"}));
}

TEST_F(TemplateStore, AnImportedConfigurationShowsInTheButtonsTheConfigurationAndTheFile) {
    runHost("DocProp");
    show();
    // The import replaced the user's list file.
    writeList(QvTesting::profileListFile(kProfiles, {"None", "prof000", "None", "None", "None", "prof001"}));
    host->importSignal.emit(ImportExportEventArg(L"C:\\config.zip"));
    const std::vector<std::string> imported = {"None", "prof000", "None", "None", "None", "prof001"};
    EXPECT_EQ(configured(), imported);
    EXPECT_EQ(inFile(), imported);
    EXPECT_EQ(control<XUL::Button>(L"BUTTON1")->getLabel(), L"Draft");
    EXPECT_EQ(control<XUL::Button>(L"BUTTON5")->getLabel(), L"Two-sided");
    EXPECT_FALSE(control(L"BUTTON0")->isEnabled());
    EXPECT_TRUE(control(L"BUTTON5")->isEnabled());
}

// Started by the test below: another process of the same user stores a profile and deletes one.
TEST_F(TemplateStore, DISABLED_SecondProcessChangesTheList) {
    if (!QvTesting::adoptStartingRoot())
        GTEST_SKIP() << "runs only as the second process";
    setUp();
    ProfileUtils store(*host);
    ASSERT_EQ(store.writeProfile("prof005", "From elsewhere"), "prof005");
    store.deleteProfile("prof001");
}

TEST_F(TemplateStore, WhatAnotherProcessStoredOrDeletedMeanwhileStays) {
    runHost("DocProp");
    show();
    std::string output;
    ASSERT_EQ(QvTesting::runTestOnThisRoot("TemplateStore.DISABLED_SecondProcessChangesTheList", output), 0)
        << output;
    assign({"prof000", "prof001", "None", "None", "None", "prof000"});
    plugin->applyTemplateAssignments();
    PropertyManager tree = fileTree();
    const Property& profiles = tree["profiles"];
    EXPECT_TRUE(profiles.exists("prof005"));
    EXPECT_EQ(settingText(profiles["prof005"]["label"]), "From elsewhere");
    EXPECT_FALSE(profiles.exists("prof001"));
    EXPECT_TRUE(profiles.exists("prof000"));
}

} // namespace
