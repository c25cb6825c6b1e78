// Applying image-quality profiles to a host's settings over the package's rules, the custom RGB
// profile under "XPS", the monochrome profile, and when the profile file is written.
#include "fixture/ImgTuneFixture.h"

#include "ImageQualityListData.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qvist;

namespace {

class ProfileOperations : public QvTesting::ImgTuneFixture {
protected:
    void SetUp() override {
        ImgTuneFixture::SetUp();
        createHost();
        plugin->listData =
            SmartPtr<ImageQualityListData>(new ImageQualityListData(host->getToolkit(), false));
        plugin->listData->mergeStore(QvTesting::storeWithText(packageEntry("imagequality.xml")));
    }
    void setModel(const char* feature, const char* value) { host->model()->toPropManager()[feature] = value; }
};

TEST_F(ProfileOperations, AProfileSetsItsValuesAndItsName) {
    plugin->applyProfile(L"Photograph");
    EXPECT_EQ(modelValue("ImageQualityType"), "Photograph");
    EXPECT_EQ(modelValue("PureBlack"), "None");
    EXPECT_EQ(modelValue("SharpnessOn"), "True");
    EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_PHOTOGRAPH;");
    plugin->applyProfile(L"LineArt");
    EXPECT_EQ(modelValue("PureBlack"), "Text_Graphics_Images");
    EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_LINEART;");
}

TEST_F(ProfileOperations, UnderXpsTheCustomRgbProfileFollowsTheFamilyAndTheProfilesChoice) {
    // The family, the profile's choice of source profiles, and the custom profile applied.
    const struct {
        const char* family;
        const char* choice;
        const char* applied;
    } cases[] = {
        {"Corlis", "customizedrgbprofile", "3"},
        {"Corlis", "srcprinterprofiles", "-1"},
        {"Galwyn", "customizedrgbprofile", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.choice);
        setModel("OutputPDL", "XPS");
        setModel("ModelSelection", c.family);
        Property& advanced = plugin->profileNode(L"Advanced");
        advanced["AdvancedProfile"] = c.choice;
        advanced["CustRgbSrcProfile"] = "3";
        plugin->applyProfile(L"Advanced");
        EXPECT_EQ(modelValue("CustRgbSrcProfile"), c.applied);
        // The profile itself keeps its number.
        EXPECT_EQ(settingText(plugin->profileNode(L"Advanced")["CustRgbSrcProfile"]), "3");
    }
}

TEST_F(ProfileOperations, AMonochromeModelAppliesOnlyItsOwnProfile) {
    plugin->listData->mergeStore(QvTesting::storeWithText(packageEntry("monochrome_iq.xml")));
    plugin->monochromeModel = true;
    const std::string before = modelValue("ImageQualityProfile");
    plugin->applyProfile(L"Photograph");
    EXPECT_EQ(modelValue("ImageQualityProfile"), before);
    plugin->applyProfile(L"General_Mono");
    EXPECT_EQ(modelValue("Halftone"), "Auto");
    EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;");

    // The model's direct settings go back into the profile.
    setModel("AllTextBlack", "True");
    setModel("Halftone", "Detail");
    plugin->storeMonochromeProfile();
    EXPECT_EQ(settingText(plugin->profileNode(L"General_Mono")["AllTextBlack"]), "True");
    EXPECT_EQ(settingText(plugin->profileNode(L"General_Mono")["Halftone"]), "Detail");
}

TEST_F(ProfileOperations, TheProfileFileIsWrittenOnlyFromTheControlPanelOrInPdcMode) {
    plugin->settingsFolder = File(L"C:\\Users\\me\\PCL6");
    const std::string colour = QvTesting::hostPath(L"C:\\Users\\me\\PCL6\\imagequality.xml");
    const std::string mono = QvTesting::hostPath(L"C:\\Users\\me\\PCL6\\monochrome_iq.xml");
    plugin->saveProfileFile();
    EXPECT_FALSE(std::filesystem::exists(colour));
    plugin->adminContext = true;
    plugin->saveProfileFile();
    EXPECT_TRUE(std::filesystem::exists(colour));
    // A monochrome model writes its own file, and only in "PDC" mode.
    std::filesystem::remove(colour);
    plugin->monochromeModel = true;
    plugin->saveProfileFile();
    EXPECT_FALSE(std::filesystem::exists(mono));
    host->getConfig()["UIMode"] = "PDC";
    plugin->saveProfileFile();
    EXPECT_TRUE(std::filesystem::exists(mono));
    EXPECT_FALSE(std::filesystem::exists(colour));
}

TEST_F(ProfileOperations, TheMonochromeDefaultsFollowTheModel) {
    // The eco models turn thin lines on, Ferrow models smoothing off, unless the PDC changed them.
    plugin->thinLinesByDefault = true;
    setModel("ModelSelection", "Ferrow");
    plugin->loadMonochromeDefaults();
    EXPECT_EQ(settingText(plugin->profileNode(L"General_Mono")["DistinguishThinLines"]), "True");
    EXPECT_EQ(settingText(plugin->profileNode(L"General_Mono")["Smoothing"]), "False");
    EXPECT_EQ(settingText(plugin->profileNode(L"General_Mono")["Halftone"]), "Auto");
    plugin->pdcModified = true;
    plugin->loadMonochromeDefaults();
    EXPECT_EQ(settingText(plugin->profileNode(L"General_Mono")["DistinguishThinLines"]), "False");
    // Nothing is applied.
    EXPECT_NE(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;");

    // A chosen row applies its profile.
    plugin->listData->setSelected(L"Presentation");
    plugin->onProfileListSelection(EventArg<XUL::RichList>(SmartPtr<XUL::RichList>()));
    EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_PRESENTATION;");
}

} // namespace
