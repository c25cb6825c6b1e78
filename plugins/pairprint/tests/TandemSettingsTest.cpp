// The tandem settings between the model, the host's tree and the files of the user's folder: the
// copies rule, loading and storing, the file a job names, and the access the files get.
#include "PartnerAccess.h"
#include "support/TandemFixture.h"

#include "model/SetDefaultsEventArg.h"
#include "properties/SettingText.h"

#include <fstream>

using namespace Qvist;

namespace QvTesting {
namespace {

class TandemSettings : public TandemFixture {
protected:
    void SetUp() override {
        TandemFixture::SetUp();
        runHost("DocProp");
    }
    std::string tree(PropertyManager& t, const char* entry, const char* node) {
        if (!t.exists("TandemPrint"))
            return "";
        const Property* at = &std::as_const(t)["TandemPrint"];
        for (const char* part : {entry, node}) {
            if (!part)
                continue;
            if (!at->exists(part))
                return "";
            at = &(*at)[part];
        }
        return std::string(*at);
    }
};

TEST_F(TandemSettings, TheCopiesRuleSpreadsANewCopyCountOverThePartners) {
    struct Case {
        const char* name;
        const char* dev0;
        const char* dev1;
        const char* mode;
        const char* automatic;
        int copies;
        const char* count0; // expected "CTPDevice0Value"; the features start at "5", "6", "11"
        const char* count1;
        const char* total;
    };
    const Case cases[] = {
        {"relay to two partners, capped at 999 each", "Partner A", "Partner B", "Relay", "False", 1500, "999",
         "999", "1998"},
        {"relay to the second partner only", "None", "Partner B", "Relay", "False", 4, "5", "4", "4"},
        {"\"0\" names no partner for the copies", "0", "Partner B", "Relay", "False", 4, "5", "4", "4"},
        {"split with a partner keeps everything", "Partner A", "Partner B", "Split", "True", 8, "5", "6", "11"},
        {"split with a partner, manual, keeps everything", "Partner A", "None", "Split", "False", 8, "5", "6",
         "11"},
        {"no partner: the total follows", "None", "None", "Relay", "False", 1200, "5", "6", "999"},
        {"no partner, automatic split: nothing", "None", "0", "Split", "True", 3, "5", "6", "11"},
        {"no partner, manual split: the total follows", "None", "None", "Split", "False", 3, "5", "6", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setModel({{"CTP_Device0Name", c.dev0},
                  {"CTP_Device1Name", c.dev1},
                  {"CTPModeOptions", c.mode},
                  {"AutoOutputDevice", c.automatic},
                  {"CTPDevice0Value", "5"},
                  {"CTPDevice1Value", "6"},
                  {"CTPTotalValue", "11"}});
        PropertyManager t;
        plugin->applyCopies(c.copies, &t);
        EXPECT_EQ(modelValue("CTPDevice0Value"), c.count0);
        EXPECT_EQ(modelValue("CTPDevice1Value"), c.count1);
        EXPECT_EQ(modelValue("CTPTotalValue"), c.total);
        // The tree gets what changed, and only that.
        const bool totalChanged = std::string(c.total) != "11";
        EXPECT_EQ(tree(t, nullptr, "total"), totalChanged ? c.total : "");
        EXPECT_EQ(tree(t, "0", "count"), std::string(c.count0) != "5" ? c.count0 : "");
        EXPECT_EQ(tree(t, "1", "count"), std::string(c.count1) != "6" ? c.count1 : "");
    }
}

TEST_F(TandemSettings, StoreWritesTheTreeFromTheModelAndDerivesTandemPrintOn) {
    const struct {
        const char* dev0;
        const char* dev1;
        const char* on;
    } cases[] = {{"None", "None", "False"}, {"Partner A", "None", "True"}, {"0", "None", "True"},
                 {"None", "", "True"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dev0) + " / " + c.dev1);
        setModel({{"CTP_Device0Name", c.dev0}, {"CTP_Device1Name", c.dev1}, {"CTPDevice0Value", "3"},
                  {"CTPDevice1Value", "4"}, {"AlwaysUseSetting", "True"}, {"AutoOutputDevice", "False"},
                  {"CTPModeOptions", "Split"}, {"CTPTotalValue", "7"}});
        PropertyManager t;
        plugin->storeTandemSettings(t);
        EXPECT_EQ(modelValue("TandemPrintOn"), c.on);
        EXPECT_EQ(tree(t, "0", "name"), c.dev0);
        EXPECT_EQ(tree(t, "1", "name"), c.dev1);
        EXPECT_EQ(tree(t, "0", "count"), "3");
        EXPECT_EQ(tree(t, "1", "count"), "4");
        EXPECT_EQ(tree(t, nullptr, "always_use"), "True");
        EXPECT_EQ(tree(t, nullptr, "auto"), "False");
        EXPECT_EQ(tree(t, nullptr, "mode"), "Split");
        EXPECT_EQ(tree(t, nullptr, "total"), "7");
        EXPECT_EQ(plugin->tandemSettings, t);
    }
}

TEST_F(TandemSettings, TheHostsOwnSettingsWinOverTheFileWhenLoading) {
    // The job names a per-job file of the user's folder.
    const std::wstring file = userFolder() + L"\\tcp1F.tmp";
    writeHostFile(file, "<QvPropertyManager><Item id=\"TandemPrint\" value=\"\">"
                        "<Item id=\"0\" value=\"\"><Item id=\"name\" value=\"Partner B\"/>"
                        "<Item id=\"count\" value=\"2\"/></Item><Item id=\"mode\" value=\"Split\"/>"
                        "</Item></QvPropertyManager>");
    setModel({{"TandemConfigFile", narrow(file).c_str()}});
    plugin->loadTandemSettings(false);
    EXPECT_EQ(modelValue("CTP_Device0Name"), "Partner B");
    EXPECT_EQ(modelValue("CTPDevice0Value"), "2");
    EXPECT_EQ(modelValue("CTPModeOptions"), "Split");
    EXPECT_EQ(modelValue("CTP_Device1Name"), ""); // a missing node reads as empty
    EXPECT_EQ(modelValue("TandemPrintOn"), "True");
    // Skipping the file gives empty values until the host has settings; then those.
    plugin->loadTandemSettings(true);
    EXPECT_EQ(modelValue("CTP_Device0Name"), "");
    PropertyManager reset;
    plugin->resetTandemSettings(reset);
    plugin->loadTandemSettings(false);
    EXPECT_EQ(modelValue("CTP_Device0Name"), "None");
    EXPECT_EQ(modelValue("CTPModeOptions"), "Relay");
    EXPECT_EQ(modelValue("TandemPrintOn"), "False");
}

TEST_F(TandemSettings, AFileOutsideTheUsersFolderIsNeitherReadNorTaken) {
    const std::wstring outside = L"C:\\Users\\other\\tcp1F.tmp";
    writeHostFile(outside, "<QvPropertyManager><Item id=\"TandemPrint\" value=\"\"><Item id=\"0\" value=\"\">"
                           "<Item id=\"name\" value=\"Partner B\"/></Item></Item></QvPropertyManager>");
    for (const std::wstring& named : {outside, userFolder() + L"\\..\\tcp1F.tmp", userFolder() + L"\\notes.xml"}) {
        SCOPED_TRACE(narrow(named));
        setModel({{"TandemConfigFile", narrow(named).c_str()}, {"AlwaysUseSetting", "False"}});
        plugin->loadTandemSettings(false);
        // The per-user file, extracted from the package, is read instead.
        EXPECT_EQ(modelValue("CTP_Device0Name"), "None");
        EXPECT_TRUE(std::filesystem::exists(hostPath(perUserFile())));
        bool perJob = false;
        const std::wstring chosen = plugin->selectSettingsFile(perJob);
        EXPECT_TRUE(perJob);
        EXPECT_NE(chosen, named);
        EXPECT_EQ(File(chosen).path(), File(userFolder()));
        EXPECT_TRUE(File(chosen).name().starts_with(L"tcp"));
        EXPECT_EQ(modelValue("TandemConfigFile"), narrow(chosen));
    }
    // Nothing was done to the other user's file.
    EXPECT_TRUE(std::filesystem::exists(hostPath(outside)));
    EXPECT_FALSE(QvPlatform::Security::daclOf(SE_FILE_OBJECT, outside).value_or(std::vector<QvPlatform::Security::Entry>{}).size());
}

TEST_F(TandemSettings, AlwaysUseTakesThePerUserFileExtractedWhenMissing) {
    ASSERT_FALSE(std::filesystem::exists(hostPath(perUserFile())));
    setModel({{"AlwaysUseSetting", "True"}, {"TandemConfigFile", ""}});
    bool perJob = true;
    EXPECT_EQ(plugin->selectSettingsFile(perJob), perUserFile());
    EXPECT_FALSE(perJob);
    EXPECT_EQ(modelValue("TandemConfigFile"), narrow(perUserFile()));
    EXPECT_EQ(nodeIn(perUserFile(), "0/name"), "None");
    EXPECT_EQ(nodeIn(perUserFile(), "mode"), "Relay");
    // The file gets one entry: read for every signed-in user.
    const auto dacl = QvPlatform::Security::daclOf(SE_FILE_OBJECT, perUserFile());
    ASSERT_TRUE(dacl);
    ASSERT_EQ(dacl->size(), 1u);
    EXPECT_EQ((*dacl)[0].trustee, L"S-1-5-11");
    EXPECT_EQ((*dacl)[0].permissions, DWORD(GENERIC_READ));
    EXPECT_EQ((*dacl)[0].mode, GRANT_ACCESS);
    EXPECT_EQ((*dacl)[0].inheritance, DWORD(SUB_CONTAINERS_AND_OBJECTS_INHERIT));
    EXPECT_TRUE(perJobFiles().empty());
}

TEST_F(TandemSettings, TwoAcceptsInOneHostReuseOnePerJobFile) {
    setModel({{"AlwaysUseSetting", "False"}, {"CTP_Device0Name", "Partner A"}, {"CTP_Device1Name", "None"},
              {"CTPDevice0Value", "2"}, {"CTPDevice1Value", "1"}, {"CTPModeOptions", "Relay"},
              {"AutoOutputDevice", "False"}, {"CTPTotalValue", "2"}});
    plugin->onOthersTabAccept(nullptr);
    const std::vector<std::string> first = perJobFiles();
    ASSERT_EQ(first.size(), 1u);
    const std::wstring file = userFolder() + L"\\" + widen(first[0]);
    EXPECT_EQ(modelValue("TandemConfigFile"), narrow(file));
    EXPECT_EQ(nodeIn(file, "0/name"), "Partner A");
    setModel({{"CTPDevice0Value", "3"}});
    plugin->onOthersTabAccept(nullptr);
    EXPECT_EQ(perJobFiles(), first);
    EXPECT_EQ(nodeIn(file, "0/count"), "3");
    // Once the file is gone, the next accept makes a new one.
    std::filesystem::remove(hostPath(file));
    plugin->onOthersTabAccept(nullptr);
    ASSERT_EQ(perJobFiles().size(), 1u);
    EXPECT_NE(perJobFiles(), first);
}

TEST_F(TandemSettings, WithTandemPrintingOffTheJobNamesNoFile) {
    // Without "AlwaysUseSetting" no per-job file is made, and the file the job named is dropped.
    setModel({{"AlwaysUseSetting", "False"},
              {"CTP_Device0Name", "None"},
              {"CTP_Device1Name", "None"},
              {"TandemConfigFile", narrow(userFolder() + L"\\tcp1A.tmp").c_str()}});
    plugin->onOthersTabAccept(nullptr);
    EXPECT_EQ(modelValue("TandemPrintOn"), "False");
    EXPECT_EQ(modelValue("TandemConfigFile"), "");
    EXPECT_TRUE(perJobFiles().empty());
    // With it, the per-user file keeps the settings at every accept, and the job still names none.
    setModel({{"AlwaysUseSetting", "True"}, {"CTPModeOptions", "Split"}});
    plugin->onOthersTabAccept(nullptr);
    EXPECT_EQ(modelValue("TandemConfigFile"), "");
    EXPECT_EQ(nodeIn(perUserFile(), "mode"), "Split");
    EXPECT_EQ(nodeIn(perUserFile(), "always_use"), "True");
    setModel({{"CTPModeOptions", "Relay"}});
    plugin->onOthersTabAccept(nullptr);
    EXPECT_EQ(nodeIn(perUserFile(), "mode"), "Relay");
    EXPECT_EQ(modelValue("TandemConfigFile"), "");
    EXPECT_TRUE(perJobFiles().empty());
    // Once a partner is chosen, the job names the per-user file again.
    setModel({{"CTP_Device1Name", "Partner B"}});
    plugin->onOthersTabAccept(nullptr);
    EXPECT_EQ(modelValue("TandemPrintOn"), "True");
    EXPECT_EQ(modelValue("TandemConfigFile"), narrow(perUserFile()));
    EXPECT_EQ(nodeIn(perUserFile(), "1/name"), "Partner B");
}

TEST_F(TandemSettings, APerJobFileThatCannotBeMadeLeavesTheJobsFileAsItWas) {
    // The user's folder is a file: nothing can be made in it.
    std::filesystem::create_directories(std::filesystem::path(hostPath(userFolder())).parent_path());
    std::filesystem::remove_all(hostPath(userFolder()));
    writeHostFile(userFolder(), "not a folder");
    setModel({{"AlwaysUseSetting", "False"},
              {"CTP_Device0Name", "Partner A"},
              {"TandemConfigFile", "C:\\elsewhere\\x.xml"}});
    bool perJob = false;
    EXPECT_EQ(plugin->selectSettingsFile(perJob), L"");
    EXPECT_EQ(modelValue("TandemConfigFile"), "C:\\elsewhere\\x.xml");
    EXPECT_NE(log->text().find("no settings file could be made"), std::string::npos) << log->text();
    plugin->onOthersTabAccept(nullptr);
    EXPECT_EQ(modelValue("TandemConfigFile"), "C:\\elsewhere\\x.xml");
}

TEST_F(TandemSettings, ASetDefaultsRequestNamingTheModeResetsTheHostsSettings) {
    setModel({{"NumberOfCopies", "4"}});
    std::vector<std::string> features = {"Orientation"};
    PropertyManager defaults;
    plugin->onSetDefaults(SetDefaultsEventArg(features, defaults, nullptr));
    EXPECT_FALSE(plugin->defaultsRestored);
    EXPECT_EQ(plugin->tandemSettings.size(), 0u);
    features.push_back("CTPModeOptions");
    plugin->onSetDefaults(SetDefaultsEventArg(features, defaults, nullptr));
    EXPECT_TRUE(plugin->defaultsRestored);
    PropertyManager& t = plugin->tandemSettings;
    EXPECT_EQ(tree(t, "0", "name"), "None");
    EXPECT_EQ(tree(t, "1", "count"), "1");
    EXPECT_EQ(tree(t, nullptr, "mode"), "Relay");
    EXPECT_EQ(tree(t, nullptr, "always_use"), "False");
    EXPECT_EQ(tree(t, nullptr, "total"), "4");
}

TEST_F(TandemSettings, ACopyCountChangeLoadsStoresAndSpreadsOnce) {
    setModel({{"CTP_Device0Name", "Partner A"}, {"CTP_Device1Name", "Partner B"}, {"CTPModeOptions", "Relay"},
              {"AlwaysUseSetting", "False"}, {"TandemConfigFile", ""}});
    ModelSelectionChange same(*host->model(), "NumberOfCopies", PropertyValue("3"), PropertyValue("3"));
    plugin->onCopiesChanged(same);
    EXPECT_EQ(plugin->tandemSettings.size(), 0u);
    // The first change loads the per-user file (no partners), keeps it and spreads the copies.
    ModelSelectionChange change(*host->model(), "NumberOfCopies", PropertyValue("1"), PropertyValue("5"));
    plugin->onCopiesChanged(change);
    EXPECT_EQ(modelValue("CTP_Device0Name"), "None");
    EXPECT_EQ(modelValue("CTPTotalValue"), "5");
    EXPECT_EQ(tree(plugin->tandemSettings, nullptr, "total"), "5");
}

TEST_F(TandemSettings, PartnerPortsGetTheirFileOnlyWhenTheyAreLocalFilePaths) {
    std::filesystem::create_directories(hostPath(L"C:\\ports"));
    const struct {
        const wchar_t* port;
        const char* hostFile; // the file that must exist afterwards, or null
    } cases[] = {
        {L"C:\\ports\\p.prn", "C:\\ports\\p.prn"},
        {L"LPT1:", nullptr},
        {L"NUL:", nullptr},
        {L"FILE:", nullptr},
        {L"C:\\ports\\nul.txt", nullptr},
        {L"\\\\srv\\q", nullptr},
        {L"IP_10.0.0.9", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.port));
        QvPlatform::Spooler::removePrinter(L"Partner C");
        addPartner(L"Partner C", c.port);
        const auto before = QvPlatform::Security::changes().size();
        const auto files = std::distance(std::filesystem::directory_iterator(hostPath(L"C:\\ports")), {});
        preparePartnerPrinter(L"Partner C");
        EXPECT_EQ(QvPlatform::Security::changes().size(), before);
        if (c.hostFile) {
            EXPECT_TRUE(std::filesystem::exists(hostPath(widen(c.hostFile))));
        } else {
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hostPath(L"C:\\ports")), {}), files);
        }
    }
    // An existing port file keeps its content.
    writeHostFile(L"C:\\ports\\p.prn", "kept");
    QvPlatform::Spooler::removePrinter(L"Partner C");
    addPartner(L"Partner C", L"C:\\ports\\p.prn");
    preparePartnerPrinter(L"Partner C");
    EXPECT_EQ(readFile(hostPath(L"C:\\ports\\p.prn")), "kept");
}

TEST_F(TandemSettings, TheAcceptChangesNoPrinterAndGrantsOnlyTheSettingsFile) {
    setModel({{"AlwaysUseSetting", "False"}, {"CTP_Device0Name", "Partner A"}, {"CTP_Device1Name", "Partner B"},
              {"CTPModeOptions", "Relay"}});
    const auto before = QvPlatform::Security::changes().size();
    plugin->onOthersTabAccept(nullptr);
    // The accept's only change is the settings file's (the host makes private folders of its own).
    const auto all = QvPlatform::Security::changes();
    std::vector<QvPlatform::Security::NamedObjectChange> changes(all.begin() + long(before), all.end());
    std::erase_if(changes, [](const auto& c) { return c.name.find(L"\\Temp\\") != std::wstring::npos; });
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].objectType, SE_FILE_OBJECT);
    EXPECT_EQ(narrow(changes[0].name), modelValue("TandemConfigFile"));
    ASSERT_EQ(changes[0].dacl.size(), 1u);
    EXPECT_EQ(changes[0].dacl[0].permissions, DWORD(GENERIC_READ));
    for (const wchar_t* printer : {L"Partner A", L"Partner B", L"Office"})
        EXPECT_FALSE(QvPlatform::Security::daclOf(SE_PRINTER, printer)) << narrow(printer);
}

} // namespace
} // namespace QvTesting
