// Where the image-quality profiles come from when a host starts (the printer's data, the working
// file, the package's copy, downloaded user data, a printer connection without a default of its
// own), the print-time activation without a window that applies the current profile, and the
// restore-defaults requests of a monochrome and a colour model.
#include "tests/fixture/ImageQualityTabFixture.h"

#include "core/Printer.h"
#include "qvplatform/Spooler.h"
#include "model/ConfigurationQueries.h"
#include "properties/PropertyManager.h"
#include "services/PrinterDataIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

class ProfileLoading : public QvTesting::ImageQualityTabFixture {
protected:
    // A print-time host with its plug-ins made and activated without a window.
    void activate(const std::function<void(UIHost&)>& prepare = colourModel, const wchar_t* printer = nullptr) {
        plugin = nullptr;
        if (printer) {
            host = std::make_unique<UIHost>(log, false);
            initqvist(host.get(), Printer(printer));
        } else {
            setUp();
        }
        host->getConfig()["UIMode"] = "PrePrint";
        host->createPlugins();
        if (prepare)
            prepare(*host);
        EXPECT_FALSE(host->rootlessActivation());
        findPlugin();
    }
    // The per-language folder the profiles of this printer live in.
    std::wstring settingsFolder() {
        setUp();
        const std::wstring folder = getModelNameSettingsPath(host->getConfig());
        host.reset();
        return folder;
    }
    std::string profileValue(const std::string& id, const std::string& entry) {
        const PropertyManager& profiles = plugin->listData->profiles;
        return profiles.exists(id) && profiles[id].exists(entry) ? settingText(profiles[id][entry]) : "(absent)";
    }
    static bool exists(const std::wstring& path) { return std::filesystem::exists(QvTesting::hostPath(path)); }
};

TEST_F(ProfileLoading, APrinterDataCopyWithProfilesIsUsedAndNoWorkingFileIsMade) {
    Services::PrinterDataIO(Printer(L"Office"), L"imagequalityPS")
        .write(QvTesting::storeWithText(profilesWithUserProfile("FromPrinter")), true);
    const std::wstring folder = settingsFolder();
    activate();
    EXPECT_EQ(profileValue("user_FromPrinter", "Contrast"), "3");
    EXPECT_FALSE(exists(folder + L"\\imagequality.xml"));
    // The current profile is applied at print time.
    EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;");
}

TEST_F(ProfileLoading, WithoutAnyCopyThePackagesGoesIntoAFolderMadeForIt) {
    const std::wstring folder = settingsFolder();
    activate([&](UIHost& h) {
        colourModel(h);
        std::filesystem::remove_all(QvTesting::hostPath(folder));
    });
    ASSERT_TRUE(exists(folder + L"\\imagequality.xml"));
    EXPECT_EQ(QvTesting::readFile(QvTesting::hostPath(folder + L"\\imagequality.xml")),
              packageText("imagequality.xml"));
    EXPECT_TRUE(plugin->listData->profiles.exists("Photograph"));
}

TEST_F(ProfileLoading, ADamagedWorkingFileIsKeptBesideBeforeThePackagesCopyTakesItsPlace) {
    const std::wstring folder = settingsFolder();
    QvTesting::writeHostFile(folder + L"\\imagequality.xml", "<QvPropertyManager><Item id=");
    activate();
    EXPECT_EQ(QvTesting::readFile(QvTesting::hostPath(folder + L"\\imagequality.xml.damaged-1")),
              "<QvPropertyManager><Item id=");
    EXPECT_EQ(QvTesting::readFile(QvTesting::hostPath(folder + L"\\imagequality.xml")),
              packageText("imagequality.xml"));
    EXPECT_TRUE(plugin->listData->profiles.exists("General"));
    EXPECT_EQ(log->count("does not parse"), 1u) << log->text();
}

TEST_F(ProfileLoading, UserProfilesOfTheWorkingFileAreKeptAndTheCurrentOneTakesTheModelsValues) {
    const std::wstring folder = settingsFolder();
    QvTesting::writeHostFile(folder + L"\\imagequality.xml", profilesWithUserProfile("Mine"));
    activate([](UIHost& h) {
        colourModel(h);
        PropertyManager& values = h.model()->toPropManager();
        values["ImageQualityProfile"] = "Mine";
        values["ImageQualityType"] = "General";
        values["Contrast"] = "-2";
    });
    // The profile of that name and type took the model's value and was applied.
    EXPECT_EQ(profileValue("user_Mine", "Contrast"), "-2");
    EXPECT_EQ(modelValue("ImageQualityProfile"), "Mine");
    EXPECT_EQ(modelValue("Contrast"), "-2");
}

TEST_F(ProfileLoading, TheOldBlackAndWhiteNameIsReplacedByTheChosenProfilesName) {
    struct Case {
        const char* colour;
        const char* name;
    };
    for (const Case& c : {Case{"Auto", "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;"}, Case{"TwinColor", nullptr}}) {
        SCOPED_TRACE(c.colour);
        activate([&](UIHost& h) {
            colourModel(h);
            h.model()->toPropManager()["Color"] = c.colour;
            h.model()->toPropManager()["ImageQualityProfile"] = "General Black and White";
        });
        const std::string expected = c.name ? c.name : profileValue("General_BW", "ImageQualityNameText");
        EXPECT_EQ(modelValue("ImageQualityProfile"), expected);
        plugin = nullptr;
        host.reset();
    }
}

TEST_F(ProfileLoading, DownloadedUserDataFoldersAreMergedEachFromItsLanguageFolder) {
    const std::wstring local = L"C:\\Users\\me\\local\\userdata\\office";
    activate([&](UIHost& h) {
        colourModel(h);
        h.getConfig()["orvelle.user.localdata.path"] = local;
        const std::wstring language = File(settingTextW(h.getConfig()["orvelle.pdlsettings.folder"])).basename();
        for (const char* download : {"first", "second"})
            QvTesting::writeHostFile(local + L"\\" + widen(download) + L"\\" + language + L"\\imagequality.xml",
                                     "<QvPropertyManager><Item id=\"user_" + std::string(download) +
                                         "\" value=\"\"><Item id=\"ImageQualityNameText\" value=\"" + download +
                                         "\"/><Item id=\"ImageQualityType\" value=\"General\"/><Item id=\"order\" "
                                         "value=\"5\"/><Item id=\"readonly\" value=\"false\"/></Item></QvPropertyManager>");
        // A folder without the file and a plain file are passed over.
        QvTesting::writeHostFile(local + L"\\third\\other.xml", "<QvPropertyManager/>");
        QvTesting::writeHostFile(local + L"\\stray.xml", "<QvPropertyManager/>");
    });
    EXPECT_EQ(profileValue("user_first", "ImageQualityNameText"), "first");
    EXPECT_EQ(profileValue("user_second", "ImageQualityNameText"), "second");
    EXPECT_TRUE(plugin->listData->profiles.exists("General"));
}

TEST_F(ProfileLoading, AConnectionWithoutItsUsersDefaultTakesTheModelsValuesIntoTheCurrentProfile) {
    // The printer as a connection to a print server.
    addPrinter(L"Office", L"IP_10.0.0.5", 0x40, L"\\\\PrintServer");
    const std::wstring folder = settingsFolder();
    activate([](UIHost& h) {
        colourModel(h);
        PropertyManager& values = h.model()->toPropManager();
        values["ImageQualityProfile"] = "$IDS_IMAGE_QUALITY_DEFAULT_PHOTOGRAPH;";
        values["ImageQualityType"] = "Photograph";
        values["Brightness"] = "3";
    }, L"\\\\PrintServer\\Office");
    EXPECT_EQ(profileValue("Photograph", "Brightness"), "3");
    EXPECT_EQ(plugin->listData->selectedItem().getId(), L"Photograph");
    // Written whatever the context: the connection's user has no default of their own.
    PropertyManager written;
    written.load(File(folder + L"\\imagequality.xml"));
    EXPECT_EQ(settingText(std::as_const(written)["Photograph"]["Brightness"]), "3");
}

TEST_F(ProfileLoading, AtPrintTimeAMonochromeModelAppliesItsProfileWithTheFamilyAdjustments) {
    activate(monochromeModel("Ferrow"));
    EXPECT_EQ(profileValue("General_Mono", "Smoothing"), "False");
    EXPECT_EQ(modelValue("Smoothing"), "False");
    EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;");
    // A disabled plug-in does nothing at print time.
    plugin = nullptr;
    setUp();
    host->getConfig()["UIMode"] = "PrePrint";
    host->createPlugins();
    monochromeModel("Ferrow")(*host);
    findPlugin();
    plugin->setEnabled(false);
    host->rootlessActivation();
    EXPECT_FALSE(plugin->listData);
}

TEST_F(ProfileLoading, RestoringTheProfileOnAGalwynMonochromeModelKeepsTheTenRememberedValues) {
    const char* const remembered[] = {"Contrast",  "Brightness",          "BackgroundAdjustment", "SharpnessOn",
                                      "Sharpness", "BlackText",           "ColourBalanceDetail",  "BlackHigh",
                                      "BlackMid",  "BlackLow"};
    for (const bool withContrast : {false, true}) {
        SCOPED_TRACE(withContrast ? "contrast reset too" : "profile reset");
        runHost("DocProp", monochromeModel("Galwyn", true));
        Property& mono = plugin->profileNode(L"General_Mono");
        for (const char* entry : remembered)
            mono[entry] = entry == std::string("SharpnessOn") || entry == std::string("ColourBalanceDetail")
                              ? "True"
                              : "2";
        change("TonerMode", "Erasable");
        std::vector<std::string> features = {"ImageQualityProfile"};
        if (withContrast)
            features.push_back("Contrast");
        PropertyManager defaults;
        defaults["ImageQualityProfile"] = "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;";
        defaults["Contrast"] = "0";
        host->setDefaultModel(defaults);
        host->setDefaults(features, true);
        EXPECT_EQ(modelValue("DistinguishThinLinesSetForGalwyn"), "False");
        for (const char* entry : remembered) {
            const bool flag = entry == std::string("SharpnessOn") || entry == std::string("ColourBalanceDetail");
            const std::string kept = flag ? "True" : "2";
            const std::string packaged = flag ? "False" : "0";
            // Without the contrast reset they stay; with it the package's profile's values return.
            EXPECT_EQ(settingText(std::as_const(mono)[entry]), withContrast ? packaged : kept) << entry;
        }
        // Erasable toner on a Galwyn model turns thin lines on in the restored profile.
        EXPECT_EQ(settingText(std::as_const(mono)["DistinguishThinLines"]), "True");
        EXPECT_EQ(modelValue("DistinguishThinLines"), "True");
    }
}

TEST_F(ProfileLoading, RestoringPureBlackOnAColourModelBringsBackThePackagesProfilesUntilCancel) {
    runHost("DocProp");
    plugin->profileNode(L"General")["Contrast"] = "5";
    PropertyManager defaults;
    defaults["PureBlack"] = "Auto";
    host->setDefaultModel(defaults);
    host->setDefaults({"PureBlack"}, true);
    EXPECT_EQ(profileValue("General", "Contrast"), "0");
    EXPECT_TRUE(plugin->listMarked);
    // The sheet's Cancel takes the restored profiles back.
    plugin->onSheetCancel(EventArg<XUL::TabPanel>(SmartPtr<XUL::TabPanel>()));
    EXPECT_EQ(profileValue("General", "Contrast"), "5");
}

} // namespace
