// A UI host set up on a driver folder with plug-in packages: which rules load, what the
// configuration and places get, the private DEVMODE fields and defaults, the locale, the
// download-service flags, the forms policy, the enabled-plug-in list and the elevation policy.
#include "tests/model/UIHostFixture.h"

#include "core/Registry.h"
#include "model/DriverConfiguration.h"
#include "qvplatform/Registry.h"
#include "qvplatform/Spooler.h"
#include "services/Archive.h"
#include "services/URLResolver.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace Qvist;
using QvTesting::defaultsFile;
using QvTesting::hostPath;
using QvTesting::writeHostFile;

namespace {

std::set<std::string> loadedFeatures(UIHost& host) {
    std::set<std::string> features;
    for (const std::string& f : host.engine()->getAllFeatures())
        features.insert(f);
    return features;
}

class UIHostSetUp : public QvTesting::UIHostFixture {
protected:
    UIHost& setUpWith(const std::function<void(UIHost&)>& prepare) {
        host = std::make_unique<UIHost>(log, false);
        prepare(*host);
        initqvist(host.get(), Printer(L"Office"));
        return *host;
    }
};

TEST_F(UIHostSetUp, RulesLoadForActivePluginsOnly) {
    struct Case {
        const char* name;
        std::vector<std::wstring> enabled; // the printer's "Plugins"
        const char* uiMode;
        std::set<std::string> features;
    };
    const Case cases[] = {
        {"always on only", {}, "", {"Copies", "PaperSize"}},
        {"enabled by the printer", {L"finish"}, "", {"Copies", "PaperSize", "Staple"}},
        {"every plug-in in PDC mode", {}, "PDC", {"Copies", "PaperSize", "Staple"}},
    };
    writeBasePackage();
    for (const Case& c : cases) {
        PrinterRegistry(L"Office", L"Plugins").setValue(c.enabled);
        UIHost& h = setUpWith([&](UIHost& made) { made.getConfig()["UIMode"] = c.uiMode; });
        EXPECT_EQ(loadedFeatures(h), c.features) << c.name;
    }
}

TEST_F(UIHostSetUp, AFailingRulesDatabaseIsLoggedAndTheNextStillLoads) {
    writeBasePackage(QvTesting::pluginEntry("broken", true, "rules/broken.db") +
                         QvTesting::pluginEntry("later", true, "rules/finish.db"),
                     {{"rules/broken.db", "not a database"}});
    UIHost& h = setUp();
    EXPECT_EQ(loadedFeatures(h), (std::set<std::string>{"Copies", "PaperSize", "Staple"}));
    EXPECT_EQ(log->count("UIHost::initEngine: "), 1) << log->text();
    EXPECT_EQ(log->count("Exception "), 1) << log->text();
}

TEST_F(UIHostSetUp, PrivateFieldsAreTheEnginesFeatureDetailAndTheDefaultsHoldTheInitialState) {
    writeBasePackage();
    UIHost& h = setUp();
    std::vector<std::string> details;
    h.engine()->getAllFeatureDetail(details);
    SmartPtr<PrivateDevmode> privatePart = h.devmode()->getPrivateDevmode();
    ASSERT_TRUE(privatePart);
    std::set<std::string> detailNames;
    for (size_t i = 0; i < details.size(); i += 4)
        detailNames.insert(details[i]);
    std::set<std::string> fieldNames;
    for (const auto& [hash, field] : privatePart->getFields())
        fieldNames.insert(field->name());
    EXPECT_EQ(fieldNames, detailNames);
    EXPECT_EQ(fieldNames, (std::set<std::string>{"Copies", "PaperSize"}));
    EXPECT_EQ(modelValue("PaperSize"), "A4");
    EXPECT_EQ(narrow(std::wstring(privatePart->getProperty("PaperSize"))), "A4");
}

TEST_F(UIHostSetUp, DefaultsFilesComeOnTopOfTheInitialState) {
    const wchar_t* vendorKey = L"Software\\VELORA\\KESTROVA_MFP_Driver\\ForDriver";
    struct Case {
        const char* name;
        bool printerValue;
        bool vendorValue;
        bool vendorReadOnly;
        const char* copies;
    };
    const Case cases[] = {
        {"no Profile_Path", false, false, false, "(defpr)"},
        {"the printer's Profile_Path", true, true, false, "3"},
        {"the vendor key's Profile_Path", false, true, false, "5"},
        {"the vendor key when HKLM cannot be written", false, true, true, "5"},
    };
    writeBasePackage();
    writeHostFile(L"C:\\drivers\\Qd6udefpr.xml",
                  defaultsFile({{"PaperSize", "Letter"}, {"Copies", "(defpr)"}}));
    writeHostFile(L"C:\\profiles\\printer.xml", defaultsFile({{"Copies", "3"}}));
    writeHostFile(L"C:\\profiles\\vendor.xml", defaultsFile({{"Copies", "5"}}));
    for (const Case& c : cases) {
        PrinterRegistry::remove(Printer(L"Office"), L"Profile_Path");
        QvPlatform::Registry::setAccess(HKEY_LOCAL_MACHINE, vendorKey, QvPlatform::Registry::Access::Full);
        Registry::remove(HKEY_LOCAL_MACHINE, vendorKey);
        if (c.printerValue)
            PrinterRegistry(L"Office", L"Profile_Path").setValue(std::wstring(L"C:\\profiles\\printer.xml"));
        if (c.vendorValue)
            Registry(HKEY_LOCAL_MACHINE, vendorKey)
                .setValue(L"Profile_Path", std::wstring(L"C:\\profiles\\vendor.xml"));
        if (c.vendorReadOnly)
            QvPlatform::Registry::setAccess(HKEY_LOCAL_MACHINE, vendorKey,
                                            QvPlatform::Registry::Access::ReadOnly);
        setUp();
        EXPECT_EQ(modelValue("PaperSize"), "Letter") << c.name;
        EXPECT_EQ(modelValue("Copies"), c.copies) << c.name;
        EXPECT_EQ(log->count("Exception "), 0) << c.name << log->text();
    }
}

TEST_F(UIHostSetUp, WorkingFolderAndCustomisationFlagsFollowTheLocalFolders) {
    writeBasePackage();
    const std::wstring localCustomisation = configured("orvelle.user.localcust.path");
    struct Case {
        const char* name;
        bool folder;
        bool package;
        bool disabled;
        const char* workingDir;
        const char* modified;
    };
    const Case cases[] = {
        {"no local folder", false, false, false, "(absent)", "(absent)"},
        {"an empty local folder", true, false, false, "C:\\drivers", "(absent)"},
        {"a local package", true, true, false, "C:\\drivers", "true"},
        {"customisation switched off", true, true, true, "(absent)", "(absent)"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(hostPath(localCustomisation));
        if (c.folder)
            std::filesystem::create_directories(hostPath(localCustomisation));
        if (c.package)
            writeHostFile(localCustomisation + L"\\Qd6ulocal.zip",
                          QvTesting::ZipBuilder()
                              .add("plugins.info",
                                   QvTesting::manifest("local", QvTesting::pluginEntry("mine", false, "")))
                              .build());
        setUpWith([&](UIHost& made) {
            if (c.disabled)
                made.getConfig()["orvelle.disable.customisation"] = true;
        });
        EXPECT_EQ(config("orvelle.working.dir"), c.workingDir) << c.name;
        EXPECT_EQ(config("orvelle.pdc.modified"), c.modified) << c.name;
        EXPECT_EQ(config("orvelle.fennick.customised"), c.modified) << c.name;
    }
}

TEST_F(UIHostSetUp, RegistersTheUserAllUsersAndSpoolPlaces) {
    writeBasePackage();
    writeHostFile(L"C:\\drivers\\inspool.txt", "spool");
    UIHost& h = setUp();
    Services::URLResolver& resolver = h.getToolkit()->getURLResolver();
    const std::wstring user = std::wstring(h.getConfig()["orvelle.user.path"]);
    writeHostFile(user + L"\\inuser.txt", "user");
    auto text = [&](const wchar_t* url) {
        return QvTesting::textOfStore(*resolver.resolve(std::wstring(url)));
    };
    EXPECT_EQ(text(L"places://spool/inspool.txt"), "spool");
    EXPECT_EQ(text(L"places://user/inuser.txt"), "user");
}

TEST_F(UIHostSetUp, EnabledPluginsListIsWrittenOnceFromTheManifests) {
    writeBasePackage();
    UIHost& h = setUp();
    createEnabledPluginsList(h, Printer(L"Office"));
    // The manifests' list, to which the device-settings step appended the standard tabs.
    EXPECT_EQ(PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins"),
              (std::vector<std::wstring>{L"paper", L"basic", L"finishing", L"others"}));

    PrinterRegistry(L"Office", L"Plugins").setValue(std::vector<std::wstring>{});
    createEnabledPluginsList(h, Printer(L"Office"));
    EXPECT_TRUE(PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins").empty());
}

TEST_F(UIHostSetUp, ElevationPolicyIsOneEntryAndOnlyWhenTheBrowserKeysExist) {
    writeBasePackage();
    UIHost& h = setUp();
    const wchar_t* policies = L"SOFTWARE\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy";
    createIEElevationPolicy(h);
    EXPECT_FALSE(Registry::exists(HKEY_LOCAL_MACHINE, policies));

    Registry(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Internet Explorer")
        .setValue(L"Version", std::wstring(L"1"));
    Registry(HKEY_LOCAL_MACHINE, policies).setValue(L"Marker", DWORD(1));
    createIEElevationPolicy(h);
    createIEElevationPolicy(h);
    Registry key(HKEY_LOCAL_MACHINE, policies);
    const std::vector<std::wstring> entries = key.subKeyNames();
    ASSERT_EQ(entries.size(), 1u);
    SmartPtr<Registry> entry = key.getSubKey(entries[0]);
    EXPECT_EQ(entry->getStringValue(L"AppName"), L"ovlassist.exe");
    EXPECT_EQ(entry->getStringValue(L"AppPath"), L"C:\\drivers");
    EXPECT_EQ(entry->getDwordValue(L"Policy"), 3u);
}

TEST_F(UIHostSetUp, LocaleFollowsLocalisationAndTheBasePackage) {
    struct Case {
        const char* localisation;
        bool baseHasSystemLocale;
        const wchar_t* chosen;
    };
    const Case cases[] = {
        {"Auto", true, L"de-de"},  {"", true, L"de-de"},      {"0", true, L"de-de"},
        {"Auto", false, L"en-us"}, {"de-de", true, L"de-de"},
    };
    int round = 0;
    writeBasePackage();
    QvPlatform::Locale::setUserLcid(0x0407);
    for (const Case& c : cases) {
        QvTesting::ZipBuilder base;
        base.add("en-us/strings.dtd", "<!ENTITY a \"b\">\n");
        if (c.baseHasSystemLocale)
            base.add("de-de/strings.dtd", "<!ENTITY a \"c\">\n");
        // A file of its own per round: open archives are shared by path.
        const std::wstring file = L"C:\\chrome\\base" + std::to_wstring(round++) + L".zip";
        writeHostFile(file, base.build());
        SmartPtr<Services::Library> archive(new Services::Archive(File(file)));
        archive->load();
        UIHost& h = setUpWith([&](UIHost& made) {
            made.getToolkit()->getURLResolver().registerChromeLibrary(L"base", archive);
            made.model()->toPropManager()["Localisation"] = c.localisation;
        });
        EXPECT_EQ(h.getToolkit()->getURLResolver().getLocale(), c.chosen) << c.localisation;
    }
}

TEST_F(UIHostSetUp, AMissingStringsFileIsLoggedAndSetUpGoesOn) {
    writeBasePackage();
    setUp();
    EXPECT_EQ(log->count("Cannot load localisation\n"), 1) << log->text();
    EXPECT_EQ(modelValue("PaperSize"), "A4");
}

TEST_F(UIHostSetUp, DownloadServiceFlagsComeFromThePrinterOutsidePDC) {
    struct Case {
        const char* name;
        int wait; // -1: absent
        const char* uiMode;
        const char* waitFlag;
    };
    const Case cases[] = {
        {"present and 1", 1, "", "True"},
        {"present and 0", 0, "", "False"},
        {"absent", -1, "", "False"},
        {"PDC mode", 1, "PDC", "Initial"},
    };
    writeServicePackage();
    for (const Case& c : cases) {
        PrinterRegistry::remove(Printer(L"Office"), L"FennickWaitForDownload");
        if (c.wait >= 0)
            PrinterRegistry(L"Office", L"FennickWaitForDownload").setValue(DWORD(c.wait));
        setUpWith([&](UIHost& made) { made.getConfig()["UIMode"] = c.uiMode; });
        EXPECT_EQ(modelValue("WaitForFennickDownload"), c.waitFlag) << c.name;
        EXPECT_EQ(modelValue("FennickAutoUpgrade"), *c.uiMode ? "Initial" : "False") << c.name;
    }
}

TEST_F(UIHostSetUp, FormsPolicyIsWrittenOnlyOnTheOlderSystemBelowTheLimit) {
    struct Case {
        uint32_t major, minor;
        int current; // -1: absent
        bool written;
    };
    const Case cases[] = {
        {5, 1, -1, true}, {5, 2, 10, true}, {5, 1, 40, false}, {5, 0, 10, false}, {6, 0, 10, false}};
    writeBasePackage();
    for (const Case& c : cases) {
        QvPlatform::Version::setWindowsVersion(c.major, c.minor);
        QvPlatform::Spooler::clearCalls();
        if (c.current >= 0) {
            const DWORD value = static_cast<DWORD>(c.current);
            QvPlatform::Spooler::setServerData(
                L"AllowUserManageForms",
                {REG_DWORD, std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(&value),
                                                 reinterpret_cast<const uint8_t*>(&value) + 4)});
        }
        setUp();
        size_t serverWrites = 0;
        for (const auto& call : QvPlatform::Spooler::callsOf("SetPrinterDataW"))
            serverWrites += call.printer.empty();
        EXPECT_EQ(serverWrites, c.written ? 1u : 0u) << c.major << "." << c.minor << " " << c.current;
    }
    QvPlatform::Version::reset();
}

} // namespace
