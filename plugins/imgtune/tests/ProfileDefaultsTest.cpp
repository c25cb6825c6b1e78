// The printer's defaults file applied to the profiles, and the plug-in's mirror of the working
// profile file into the printer's data when it goes.
#include "fixture/ImgTuneFixture.h"

#include "ImageQualityListData.h"
#include "core/PrinterRegistry.h"
#include "services/PrinterDataIO.h"

#include <qvplatform/Spooler.h>
#include <winspool.h>

#include <gtest/gtest.h>

using namespace Qvist;
namespace Sp = QvPlatform::Spooler;

namespace {

// Gives each test a running host and the package's profiles. A test writes a defaults file, calls
// applyPrinterDefaults and reads the outcome back through entry().
class ProfileDefaults : public QvTesting::ImgTuneFixture {
protected:
    void SetUp() override {
        ImgTuneFixture::SetUp();
        createHost();
        loadShippedProfiles();
    }
    // The path is the driver folder, a backslash, then the driver prefix joined directly to
    // "defpr.xml". Both parts come from the host's configuration, so createHost() must have run
    // first.
    std::wstring driverDefaults() {
        return settingTextW(host->getConfig()["orvelle.driver.path"]) + L"\\" +
               settingTextW(host->getConfig()["orvelle.driver.prefix"]) + L"defpr.xml";
    }
    // Checks that the entry exists before reading it, so "(absent)" can be told from an entry with
    // an empty value. The profile itself isn't checked: pass the id of a loaded one.
    std::string entry(const char* profile, const char* name) {
        const Property& profiles = plugin->listData->profiles;
        return profiles[profile].exists(name) ? settingText(profiles[profile][name]) : "(absent)";
    }
};

TEST_F(ProfileDefaults, TheDefaultsFileReplacesOnlyEntriesTheProfileHas) {
    struct Case {
        const char* name;
        std::string defaults;
        const char* profile; // the profile that takes the defaults; null for none
    };
    const std::string photograph = "$IDS_IMAGE_QUALITY_DEFAULT_PHOTOGRAPH;";
    const std::vector<Case> cases = {
        {"the profile it names",
         QvTesting::defaultsFile({{"ImageQualityProfile", photograph.c_str()},
                                  {"Color", "Color"},
                                  {"Contrast", "3"},
                                  {"OnlyInDefaults", "x"}}),
         "Photograph"},
        {"twin colour updates the black-and-white profile",
         QvTesting::defaultsFile(
             {{"ImageQualityProfile", photograph.c_str()}, {"Color", "TwinColor"}, {"Contrast", "3"}}),
         "General_BW"},
        {"a name no row shows",
         QvTesting::defaultsFile({{"ImageQualityProfile", "Nobody"}, {"Contrast", "3"}}), nullptr},
        {"no profile named", QvTesting::defaultsFile({{"Contrast", "3"}}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloads on every round, because a case changes the profiles in place. Without it, the
        // "3" that the first case puts in Photograph would still be there in the second, which
        // expects "0".
        loadShippedProfiles();
        // "Profile_Path" names no file: the driver folder's defaults file is used.
        PrinterRegistry(L"Office", L"Profile_Path").setValue(std::wstring(L"C:\\nowhere\\defaults.xml"));
        QvTesting::writeHostFile(driverDefaults(), c.defaults);
        plugin->applyPrinterDefaults(plugin->listData->profiles);
        // The shipped Contrast is "0", so a "3" can only come from the defaults file. For the
        // twin-colour case General_BW must read "3" while Photograph and General stay "0"; where
        // the profile is null, all three stay "0". The null test comes first because std::string
        // can't be built from a null pointer.
        for (const char* profile : {"Photograph", "General_BW", "General"})
            EXPECT_EQ(entry(profile, "Contrast"), c.profile && std::string(c.profile) == profile ? "3" : "0")
                << profile;
        EXPECT_EQ(entry("Photograph", "OnlyInDefaults"), "(absent)");
    }
}

TEST_F(ProfileDefaults, AProfilePathNamingAFileIsUsed) {
    // Both files name the same profile but differ in Contrast, so the value shows which one was
    // read: "-2" from the registry's path, "4" from the driver folder.
    QvTesting::writeHostFile(
        L"C:\\defaults\\mine.xml",
        QvTesting::defaultsFile(
            {{"ImageQualityProfile", "$IDS_IMAGE_QUALITY_DEFAULT_LINEART;"}, {"Contrast", "-2"}}));
    QvTesting::writeHostFile(
        driverDefaults(),
        QvTesting::defaultsFile(
            {{"ImageQualityProfile", "$IDS_IMAGE_QUALITY_DEFAULT_LINEART;"}, {"Contrast", "4"}}));
    PrinterRegistry(L"Office", L"Profile_Path").setValue(std::wstring(L"C:\\defaults\\mine.xml"));
    plugin->applyPrinterDefaults(plugin->listData->profiles);
    EXPECT_EQ(entry("LineArt", "Contrast"), "-2");
    // A monochrome model's profile takes every entry it has.
    plugin->monochromeModel = true;
    // This set has no profile ids to match, so the file naming LineArt doesn't matter. Contrast
    // goes from "0" to "-2"; Sharpness isn't in the file and keeps "1".
    Property mono;
    mono["Contrast"] = "0";
    mono["Sharpness"] = "1";
    plugin->applyPrinterDefaults(mono);
    EXPECT_EQ(settingText(mono["Contrast"]), "-2");
    EXPECT_EQ(settingText(mono["Sharpness"]), "1");
}

// The mirror is written when the plug-in is destroyed, so these tests set up a plug-in, let it go
// and then look at the printer's data.
class ProfileMirror : public QvTesting::ImgTuneFixture {
protected:
    // A plug-in whose working file holds the package's profiles, released with the event's value.
    void releaseWith(const PropertyValue* event) {
        createHost();
        plugin->settingsFolder = File(L"C:\\Users\\me\\PCL6");
        plugin->outputPdlSuffix = L"PCLXL";
        QvTesting::writeHostFile(L"C:\\Users\\me\\PCL6\\imagequality.xml", working);
        if (event)
            host->getConfig()["PostPrintDefaultEvent"] = *event;
        // The test's own reference goes first, so that none is left outside the host when the host
        // is destroyed. The printer's data is read only after both are gone.
        plugin = nullptr;
        host.reset();
    }
    // The value name ends in the "PCLXL" that releaseWith() sets as the plug-in's suffix; the two
    // must stay the same, or this reads another value.
    std::string mirrored() {
        SmartPtr<BackingStore> store =
            Services::PrinterDataIO(Printer(L"Office"), L"imagequalityPCLXL").read();
        return QvTesting::textOfStore(*store);
    }
    void SetUp() override {
        ImgTuneFixture::SetUp();
        working = packageEntry("imagequality.xml");
    }
    std::string working;
};

TEST_F(ProfileMirror, TheWorkingFileGoesIntoThePrintersDataCompressed) {
    const PropertyValue on("True");
    releaseWith(&on);
    EXPECT_EQ(mirrored(), working);
    // Stored compressed: the raw value is smaller than the file.
    EXPECT_LT(PrinterRegistry(L"Office", L"imagequalityPCLXL").getBackingStoreValue()->size(),
              working.size());
}

TEST_F(ProfileMirror, OtherValuesOfTheEventMirrorNothing) {
    const PropertyValue lower("true"), flag(true);
    // Only the exact text "True" starts the mirror: lower case, a boolean and an event that isn't
    // set all leave the data empty. The cast gives the null pointer the type of the other two,
    // which the braced list needs.
    for (const PropertyValue* event : {&lower, &flag, static_cast<const PropertyValue*>(nullptr)}) {
        releaseWith(event);
        EXPECT_EQ(mirrored(), "");
    }
}

TEST_F(ProfileMirror, ARefusedWriteIsLoggedAndTheSheetCloses) {
    // With use rights alone the write to the printer's data fails while the plug-in is being
    // destroyed. The failure must end in a log entry and must not stop the host from closing.
    Sp::setAccess(L"Office", PRINTER_ACCESS_USE);
    const PropertyValue on("True");
    releaseWith(&on);
    EXPECT_GE(log->count("Can't write PrinterData"), 1u) << log->text();
    // Rights are restored before the read, so the empty result can't be blamed on the lowered
    // access.
    Sp::setAccess(L"Office", PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE);
    EXPECT_EQ(mirrored(), "");
}

} // namespace
