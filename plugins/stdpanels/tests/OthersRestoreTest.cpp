// Restoring all defaults from the Others page: the print-job restrictions, the region rules, the
// printing defaults file, the locked watermark, the customised and plain driver's SNMP, nickname
// and letterhead defaults, and the left box's restore.
#include "tests/fixture/OthersTabFixture.h"

#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "kvtc/snmp/MFPStatus.h"
#include "model/ConfigurationQueries.h"
#include "pwdutils/SystemInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace Qvist;

namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

// Each test puts model values and configuration in place, calls the restore on the page that SetUp
// built, and reads the features back with value(). The shared starting point is a driver without
// customisation, with both print restrictions off and region asia, so a test states just the
// inputs that its own rule depends on.
class OthersRestore : public QvTesting::OthersTabFixture {
protected:
    // The defaults file has to sit in the configured folder and carry the configured prefix:
    // "Qd6u" gives Qd6udefpr.xml. The model values are written after runOthers, so the page's own
    // set-up cannot replace them before a test starts.
    void SetUp() override {
        OthersTabFixture::SetUp();
        host->getConfig()["orvelle.driver.path"] = L"C:\\drivers";
        host->getConfig()["orvelle.driver.prefix"] = "Qd6u";
        // The driver's printing defaults, which the generic reset also takes.
        PropertyManager defaults;
        defaults["WatermarkSel"] = "None";
        defaults.save(File(L"C:\\drivers\\Qd6udefpr.xml"));
        runOthers();
        setValues({{"XMLCustomisation", "false"},
                   {"ShipmentCulture", "Japan"},
                   {"DefaultDuplexMode", ""},
                   {"MFPRegion", "asia"},
                   {"PrivatePrintRestriction", "False"},
                   {"HoldPrintRestriction", "False"}});
    }
    // Features that are not named keep their earlier values, so a test can change one input and
    // rely on the rest of the SetUp list.
    void setValues(const Values& values) {
        for (const auto& [feature, v] : values)
            modelValues()[feature] = v;
    }
};

TEST_F(OthersRestore, TwoSidedPrintingFollowsTheDuplexModeAndTheRegion) {
    struct Case {
        const char* name;
        const char* mode;
        const char* region;
        bool device;
        bool pdcModified;
        const char* after; // nullptr: the generic reset's value
    };
    // The duplex mode is looked at first: Duplex gives LongEdge even for asia with a device, and
    // Simplex gives None even for europe. With another mode, LongEdge follows from europe, from an
    // invalid region or from having no device. In the last row Duplex and europe would each give
    // LongEdge, yet the modified customisation leaves the generic value.
    const Case cases[] = {
        {"duplex", "Duplex", "asia", true, false, "LongEdge"},
        {"simplex", "Simplex", "europe", true, false, "None"},
        {"europe", "Other", "europe", true, false, "LongEdge"},
        {"invalid region", "Other", "invalid", true, false, "LongEdge"},
        {"no device", "Other", "asia", false, false, "LongEdge"},
        {"another region with a device", "Other", "asia", true, false, nullptr},
        {"customisation modified", "Duplex", "europe", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setValues({{"DefaultDuplexMode", c.mode}, {"MFPRegion", c.region}});
        host->getConfig()["orvelle.pdc.modified"] = c.pdcModified ? "true" : "false";
        host->setMFPStatus(
            c.device ? SmartPtr<MFPStatus>(new MFPStatus("127.0.0.1", "", host->getConfig(), nullptr))
                     : nullptr);
        // What the generic reset alone gives.
        change("_2SidePrinting", "Booklet");
        // The generic value is measured rather than written into the table, so the nullptr rows
        // stay right when the generic reset changes.
        host->setDefaultsV2("*", true);
        const std::string generic = value("_2SidePrinting");
        // Starting again from Booklet keeps the value the generic reset just left from being taken
        // for the restore's own result.
        change("_2SidePrinting", "Booklet");
        others().restoreAllDefaults();
        EXPECT_EQ(value("_2SidePrinting"), c.after ? c.after : generic);
        EXPECT_EQ(value("DisplayingDriverUI"), "True");
        host->setMFPStatus(nullptr);
    }
}

TEST_F(OthersRestore, TheRestrictionsChooseTheJobTypeAndTheCultureChoosesThePaper) {
    // With both restrictions on, Private wins over Hold.
    setValues(
        {{"PrivatePrintRestriction", "True"}, {"HoldPrintRestriction", "True"}, {"ShipmentCulture", "USA"}});
    others().restoreAllDefaults();
    EXPECT_EQ(value("PrintJob"), "Private");
    EXPECT_EQ(value("OriginalPaperSize"), "Letter");
    EXPECT_EQ(value("PaperType"), "Plain");
    EXPECT_EQ(value("InserterUnitPaperSize"), "Letter");
    // HoldPrintRestriction is still True from the first list, so lifting the private restriction
    // alone moves the job type to Hold.
    setValues({{"PrivatePrintRestriction", "False"}});
    others().restoreAllDefaults();
    EXPECT_EQ(value("PrintJob"), "Hold");
}

TEST_F(OthersRestore, APrintingDefaultsFileWinsForWhatTheRestoreSetsAndMarksTheDuplex) {
    PropertyManager defaults;
    // The duplex mode set below would give LongEdge, so Booklet after the restore can only come
    // from this file.
    defaults["_2SidePrinting"] = "Booklet";
    defaults["LDAP"] = "from-file";
    defaults.save(File(L"C:\\drivers\\Qd6udefpr.xml"));
    change("LDAP", "before");
    setValues({{"DefaultDuplexMode", "Duplex"}});
    // The flag is checked before the restore as well, so that finding it set afterwards is the
    // restore's doing.
    EXPECT_FALSE(configFlag(host->getConfig(), "defprofile.modified.duplex"));
    others().restoreAllDefaults();
    EXPECT_EQ(value("_2SidePrinting"), "Booklet");
    EXPECT_TRUE(configFlag(host->getConfig(), "defprofile.modified.duplex"));
    EXPECT_EQ(value("LDAP"), "before") << "the file adds nothing the restore does not set";
}

TEST_F(OthersRestore, APlainDriverTakesTheDeviceDefaultsFileOnlyWhenThereIsOne) {
    modelValues()["SNMPUserName"] = "kept";
    modelValues()["SNMPCommunityName"] = "kept-community";
    // SnmpSet is taken out first, so its presence later tells whether the device defaults were
    // applied.
    others().getSettings().remove("SnmpSet");
    QvTesting::writeHostFile(L"C:\\drivers\\Qd6udevSettings.xml", "");
    std::filesystem::remove(QvTesting::hostPath(L"C:\\drivers\\Qd6udevSettings.xml"));
    others().restoreAllDefaults();
    EXPECT_EQ(value("SNMPUserName"), "kept");
    // Reading through as_const picks the const members, so the question itself goes through no
    // modifying overload.
    EXPECT_FALSE(std::as_const(others().getSettings()).exists("SnmpSet"));
    EXPECT_FALSE(std::filesystem::exists(QvTesting::hostPath(L"C:\\drivers\\Qd6udevSettings.xml")))
        << "nothing is created";

    QvTesting::writeHostFile(
        L"C:\\drivers\\Qd6udevSettings.xml",
        QvTesting::defaultsFile({{"SNMPVersion", "rbV1V2"}, {"SNMPCommunityName", "public"}}));
    others().restoreAllDefaults();
    // The file names no SNMPUserName, yet "kept" is gone: applying the file also clears the user
    // name, while the community name comes from the file.
    EXPECT_EQ(value("SNMPUserName"), "");
    EXPECT_EQ(value("SNMPCommunityName"), "public");
    EXPECT_TRUE(static_cast<bool>(std::as_const(others().getSettings())["SnmpSet"]));
}

TEST_F(OthersRestore, ALockedWatermarkComesBackInTheCustomisationMode) {
    for (const char* mode : {"PDC", "DocProp"}) {
        SCOPED_TRACE(mode);
        host->getConfig()["UIMode"] = mode;
        change("WatermarkSel", "Confidential");
        others().restoreAllDefaults();
        // PDC keeps the watermark the user had, while DocProp falls back to None, the value SetUp
        // saved in the printing defaults file.
        EXPECT_EQ(value("WatermarkSel"), std::string(mode) == "PDC" ? "Confidential" : "None");
    }
    host->getConfig()["UIMode"] = "DocProp";
}

TEST_F(OthersRestore, ACustomisedDriverTakesItsSnmpNicknameAndLetterheadAlsoAfterTheLeftBoxRestore) {
    const std::string user = narrow(getWindowsUserName());
    setValues({{"XMLCustomisation", "true"}, {"SNMPForAll", "True"}});
    // Both ways into the restore must end with the same values, so each pass first puts the three
    // features back to values of its own and then shares the checks.
    for (bool leftBox : {false, true}) {
        SCOPED_TRACE(leftBox ? "left box" : "all defaults");
        modelValues()["NickName"] = "????";
        change("JobSNMPCommunication", "SNMPCommunication");
        change("LetterHeadPrintMode", "LetterHeadOff");
        if (leftBox)
            others().onLeftBoxRestoreDefaults(
                EventArg<XUL::Button>(SmartPtr<XUL::Button>(widget(L"but_ResAllDef"))));
        else
            others().restoreAllDefaults();
        EXPECT_EQ(value("NickName"), user);
        // The test's customisation names no SNMP support and no letterhead: those stay.
        EXPECT_EQ(value("JobSNMPCommunication"), "SNMPCommunication");
        EXPECT_EQ(value("LetterHeadPrintMode"), "LetterHeadOff");
    }
}

} // namespace
