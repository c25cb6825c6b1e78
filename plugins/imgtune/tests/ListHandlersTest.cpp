// The handlers that keep the image-quality profile list in step with the model: the colour mode
// there and back, the enabled profile types, the advanced profiles, the current profile, and the
// delete of the selected profile.
#include "fixture/ImgTuneFixture.h"

#include "ImageQualityListData.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qvist;

namespace {

// The rows' states as "id:state", the built-in rows and the first user row.
std::vector<std::string> statesOf(const ImageQualityListData& list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < 7 && i < list.items.size(); ++i)
        out.push_back(narrow(list.items[i].id) + ":" + std::to_string(list.items[i].state));
    return out;
}

class ListHandlers : public QvTesting::ImgTuneFixture {
protected:
    void SetUp() override {
        ImgTuneFixture::SetUp();
        createHost();
        plugin->listData =
            SmartPtr<ImageQualityListData>(new ImageQualityListData(host->getToolkit(), false));
        // The shipped profiles without "General_BW", which "General" lends a copy, and one user profile.
        std::string shipped = packageEntry("imagequality.xml");
        const size_t from = shipped.find("<Item id=\"General_BW\"");
        shipped.erase(from, shipped.find("<Item id=\"Photograph\"") - from);
        loadShippedProfiles(shipped);
        plugin->listData->storeProfile(QvTesting::userProfile("Mine", "Photograph"), false);
    }
    ModelSelectionChange selection(const char* feature, const char* from, const char* to) {
        return ModelSelectionChange(*host->model(), feature, PropertyValue(from), PropertyValue(to));
    }
};

TEST_F(ListHandlers, TheColourModeThereAndBack) {
    plugin->applyProfile(L"General");
    setModel("Color", "Black-White");
    ModelSelectionChange toMono = selection("Color", "Color", "Black-White");
    plugin->onColourModeChanged(toMono);
    EXPECT_EQ(statesOf(*plugin->listData),
              (std::vector<std::string>{"General:2", "General_BW:1", "Photograph:1", "Presentation:1",
                                        "LineArt:1", "Advanced:1", "user_Mine:1"}));
    EXPECT_EQ(narrow(plugin->listData->selectedItem().getId()), "General_BW");
    EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;");

    setModel("Color", "Color");
    ModelSelectionChange back = selection("Color", "Black-White", "Color");
    plugin->onColourModeChanged(back);
    // Rows of other types stay unavailable until their types are enabled again.
    EXPECT_EQ(statesOf(*plugin->listData),
              (std::vector<std::string>{"General:0", "General_BW:2", "Photograph:1", "Presentation:1",
                                        "LineArt:1", "Advanced:1", "user_Mine:1"}));
    EXPECT_EQ(narrow(plugin->listData->selectedItem().getId()), "General");
    ModelEnableChange photographs(*host->model(), "ImageQualityType", "Photograph", true);
    plugin->onProfileTypeEnabled(photographs);
    EXPECT_EQ(statesOf(*plugin->listData)[2], "Photograph:0");
    EXPECT_EQ(statesOf(*plugin->listData)[6], "user_Mine:0");
}

TEST_F(ListHandlers, AdvancedProfilesByTypeAndSwitch) {
    // A PCL XL model outside the large colour-profile family hides a disabled advanced type.
    setModel("OutputPDL", "PCLXL");
    setModel("ModelSelection", "Galwyn");
    ModelEnableChange off(*host->model(), "ImageQualityType", "Advanced", false);
    plugin->onProfileTypeEnabled(off);
    EXPECT_EQ(statesOf(*plugin->listData)[5], "Advanced:2");
    ModelSelectionChange shown = selection("ShowAdvancedProfile", "False", "True");
    plugin->onShowAdvancedProfileChanged(shown);
    EXPECT_EQ(statesOf(*plugin->listData)[5], "Advanced:2");

    // Elsewhere the switch shows it; turning it off while the advanced default is applied
    // applies "General".
    setModel("OutputPDL", "PS");
    plugin->onShowAdvancedProfileChanged(shown);
    EXPECT_EQ(statesOf(*plugin->listData)[5], "Advanced:0");
    plugin->applyProfile(L"Advanced");
    ModelSelectionChange hidden = selection("ShowAdvancedProfile", "True", "False");
    plugin->onShowAdvancedProfileChanged(hidden);
    EXPECT_EQ(statesOf(*plugin->listData)[5], "Advanced:2");
    EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;");
}

TEST_F(ListHandlers, TheCurrentProfileSelectsItsRow) {
    ModelSelectionChange mine = selection("ImageQualityProfile", "", "Mine");
    plugin->onCurrentProfileChanged(mine);
    EXPECT_EQ(narrow(plugin->listData->selectedItem().getId()), "user_Mine");
    setModel("Color", "TwinColor");
    plugin->onCurrentProfileChanged(mine);
    EXPECT_EQ(narrow(plugin->listData->selectedItem().getId()), "General_BW");
}

TEST_F(ListHandlers, OnlyAStoredUserProfileIsDeleted) {
    plugin->adminContext = true;
    plugin->settingsFolder = File(L"C:\\Users\\me\\PCL6");
    // A built-in row and an empty slot are refused.
    for (uint64_t row : {uint64_t{0}, uint64_t{7}}) {
        plugin->listData->setSelectedIndex(row);
        plugin->deleteSelectedProfile();
        EXPECT_FALSE(plugin->listMarked) << row;
    }
    EXPECT_TRUE(plugin->listData->profiles.exists("General"));
    plugin->listData->setSelected(L"user_Mine");
    plugin->applyProfile(L"user_Mine");
    plugin->deleteSelectedProfile();
    EXPECT_TRUE(plugin->listMarked);
    EXPECT_FALSE(plugin->listData->profiles.exists("user_Mine"));
    EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;");
    EXPECT_EQ(
        QvTesting::readFile(QvTesting::hostPath(L"C:\\Users\\me\\PCL6\\imagequality.xml")).find("user_Mine"),
        std::string::npos);
    // The mark lets a cancel bring it back.
    plugin->listData->profiles.revert();
    EXPECT_TRUE(plugin->listData->profiles.exists("user_Mine"));
}

TEST_F(ListHandlers, ALoadedDriverProfileUpdatesTheSelectedProfileOfItsName) {
    plugin->adminContext = true;
    plugin->settingsFolder = File(L"C:\\Users\\me\\PCL6");
    plugin->listData->setSelected(L"user_Mine");
    plugin->applyProfile(L"user_Mine");
    setModel("Contrast", "3");
    setModel("OnlyInTheModel", "x");
    plugin->onProfileLoaded(LoadProfileEventArg(true, nullptr));
    EXPECT_EQ(settingText(plugin->profileNode(L"user_Mine")["Contrast"]), "3");
    EXPECT_FALSE(plugin->profileNode(L"user_Mine").exists("OnlyInTheModel"));
    const std::string file = QvTesting::hostPath(L"C:\\Users\\me\\PCL6\\imagequality.xml");
    EXPECT_NE(QvTesting::readFile(file).find("user_Mine"), std::string::npos);

    // Another name: the selection is announced again and nothing is copied or saved.
    std::filesystem::remove(file);
    setModel("ImageQualityProfile", "Other");
    setModel("Contrast", "4");
    struct Count : SignalTarget {
        int events = 0;
        void note(XUL::ListDataEventArg) { ++events; }
    } count;
    plugin->listData->onSelectionChange.connect(&count, &Count::note);
    plugin->onProfileLoaded(LoadProfileEventArg(true, nullptr));
    plugin->onProfileLoaded(LoadProfileEventArg(false, nullptr));
    EXPECT_EQ(count.events, 1);
    EXPECT_EQ(settingText(plugin->profileNode(L"user_Mine")["Contrast"]), "3");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ListHandlers, CancelRevertsTheListsEditsAndAcceptKeepsThem) {
    plugin->adminContext = true;
    plugin->settingsFolder = File(L"C:\\Users\\me\\PCL6");
    const std::string file = QvTesting::hostPath(L"C:\\Users\\me\\PCL6\\imagequality.xml");
    const EventArg<XUL::TabPanel> sheet{SmartPtr<XUL::TabPanel>()};
    // Without an edit, cancel writes nothing.
    plugin->onSheetCancel(sheet);
    EXPECT_FALSE(std::filesystem::exists(file));

    plugin->listData->setSelected(L"user_Mine");
    plugin->deleteSelectedProfile();
    plugin->onSheetCancel(sheet);
    EXPECT_TRUE(plugin->listData->profiles.exists("user_Mine"));
    EXPECT_NE(QvTesting::readFile(file).find("user_Mine"), std::string::npos);
    // A second cancel of the sheet finds no mark left and still saves.
    plugin->onSheetCancel(sheet);
    EXPECT_TRUE(plugin->listData->profiles.exists("user_Mine"));

    // Accept keeps; a monochrome model takes its profile from the model first.
    plugin->listMarked = false;
    plugin->listData->rebuildItems();
    plugin->listData->setSelected(L"user_Mine");
    plugin->deleteSelectedProfile();
    plugin->onSheetAccept(sheet);
    EXPECT_FALSE(plugin->listData->profiles.exists("user_Mine"));
    EXPECT_EQ(QvTesting::readFile(file).find("user_Mine"), std::string::npos);
}

TEST_F(ListHandlers, AConfigurationCarriesTheProfilesOutAndIn) {
    plugin->settingsFolder = File(L"C:\\Users\\me\\PCL6");
    host->getConfig()["orvelle.user.localdata.path"] = std::wstring(L"C:\\Users\\me\\local");
    host->getConfig()["orvelle.pdlsettings.folder"] = std::wstring(L"Qd6u\\PCL6");
    const std::string exported = QvTesting::hostPath(L"C:\\Users\\me\\local\\PCL6\\imagequality.xml");
    // Without user data nothing is exported.
    plugin->onConfigurationExport(ImportExportEventArg(L"C:\\export"));
    EXPECT_FALSE(std::filesystem::exists(exported));
    setModel("IncludeUserdata", "True");
    plugin->onConfigurationExport(ImportExportEventArg(L"C:\\export"));
    ASSERT_TRUE(std::filesystem::exists(exported));
    EXPECT_NE(QvTesting::readFile(exported).find("user_Mine"), std::string::npos);

    // The import reads the working file the archive left; one without profiles is replaced by the
    // package's copy (and kept beside).
    QvTesting::writeHostFile(L"C:\\Users\\me\\PCL6\\imagequality.xml", QvTesting::readFile(exported));
    setModel("Color", "Color");
    plugin->onConfigurationImported(ImportExportEventArg(L"C:\\import"));
    EXPECT_TRUE(plugin->listData->profiles.exists("user_Mine"));
    QvTesting::writeHostFile(L"C:\\Users\\me\\PCL6\\imagequality.xml", "damaged");
    plugin->onConfigurationImported(ImportExportEventArg(L"C:\\import"));
    EXPECT_FALSE(plugin->listData->profiles.exists("user_Mine"));
    EXPECT_TRUE(plugin->listData->profiles.exists("Photograph"));
    EXPECT_EQ(QvTesting::readFile(QvTesting::hostPath(L"C:\\Users\\me\\PCL6\\imagequality.xml.damaged-1")),
              "damaged");
}

} // namespace
