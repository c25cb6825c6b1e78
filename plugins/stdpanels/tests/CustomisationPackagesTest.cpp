// The clean-up of the user's customisation packages on a tree of the test's platform root: which
// folders go, which stay, and that the printer's stored defaults go only with a folder.
#include "tests/fixture/StdPanelsFixture.h"

#include "basic/CustomisationPackages.h"
#include "core/PrinterRegistry.h"
#include "core/SpoolSSWrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

// Each test lays out packages under the user's folder, stores defaults for the printer, runs the
// clean-up and then checks the folders and the defaults together. The configuration steers it: the
// user path bounds what may be touched, the printer id picks a folder below the legacy one, and
// the local path with its "customised" flag decides whether that folder is judged. Defaults must
// be stored anew before each run that checks them, because a removal takes them along. The last
// test reaches the same clean-up through the construction of the Basic plug-in.
constexpr const wchar_t* kUser = L"C:\\Users\\me\\AppData\\Roaming\\Qvist";
constexpr const wchar_t* kLegacy = L"C:\\Users\\me\\AppData\\Roaming\\Qvist\\local\\cust";
constexpr const wchar_t* kLocal = L"C:\\Users\\me\\AppData\\Roaming\\Qvist\\local\\custom\\P1";
// Used for both storing and checking, so a name added here is covered on both sides.
const wchar_t* const kStoredValues[] = {L"KESTPrinterDefaultsPSettings", L"Plugins", L"KEST_MODEL_STATE"};

// A package whose one "Plugin" carries the attributes given (for example `maximumDrvSupport="3.9.9.9"`).
std::string customisationPackage(const std::string& pluginAttributes) {
    // The attributes go into the XML as they are, so the caller supplies the quotes. An empty text
    // gives a plug-in with neither a version nor a supported driver.
    return QvTesting::ZipBuilder()
        .add("plugins.info", "<PluginGroup name=\"cust\"><Plugin name=\"x\" " + pluginAttributes +
                                 "><Library name=\"x.dll\"/></Plugin></PluginGroup>")
        .build();
}

class CustomisationPackages : public QvTesting::StdPanelsFixture {
protected:
    void SetUp() override {
        StdPanelsFixture::SetUp();
        // The installed driver is version 3.2.5.1.
        installDriver(0x0003000200050001ull);
        config["orvelle.user.path"] = std::wstring(kUser);
        config["orvelle.printer.name"] = L"Office";
        config["printer.id"] = L"P1";
    }

    void storeDefaults() {
        for (const wchar_t* name : kStoredValues)
            PrinterRegistry(L"Office", name).setValue(std::wstring(L"stored"));
        // A zeroed buffer of exactly one DEVMODEW without driver data; dmSize has to state the
        // size of the structure.
        std::vector<char> devmode(sizeof(DEVMODEW), 0);
        auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
        dm->dmSpecVersion = 0x0401;
        dm->dmSize = sizeof(DEVMODEW);
        // Level 9 is the printer's default for the current user, and the level passed to
        // SetPrinterW must match this structure.
        PRINTER_INFO_9W info{dm};
        ASSERT_TRUE(SpoolSSWrapper::getInstance()->SetPrinterW(Printer(L"Office"), 9,
                                                               reinterpret_cast<LPBYTE>(&info), 0));
        // Proves that there is something to lose; without it a later check that the defaults are
        // gone could pass for nothing. A fatal failure here leaves only this helper, and the test
        // body goes on.
        ASSERT_TRUE(defaultsStored());
    }
    // Whether any of the printer's stored defaults is still there.
    bool defaultsStored() {
        // The devmode and the three registry values are joined by "or". False therefore means that
        // all of them are gone, while true says only that at least one is left.
        std::vector<char> buffer;
        bool any = Printer(L"Office").getDevmode(buffer, DevmodeUser) != nullptr;
        for (const wchar_t* name : kStoredValues)
            any = PrinterRegistry::exists(Printer(L"Office"), name) || any;
        return any;
    }
    static bool exists(const std::wstring& path) {
        return std::filesystem::exists(QvTesting::hostPath(path));
    }
    void clean() { cleanCustomisationPackages(config, *log); }

    PropertyManager config;
};

TEST_F(CustomisationPackages, ALegacyFolderWithAPackageGoesWholeWithTheStoredDefaults) {
    // The flag makes no difference to the legacy folder, so both values must give the same result.
    // The tree is written again each time because the first run removes it.
    for (bool customised : {false, true}) {
        SCOPED_TRACE(customised ? "customised" : "not customised");
        config["orvelle.fennick.customised"] = customised;
        QvTesting::writeHostFile(std::wstring(kLegacy) + L"\\old.zip",
                                 customisationPackage("version=\"1.0\""));
        // Not a package, and inside a subfolder: it shows that the folder goes with all its
        // contents.
        QvTesting::writeHostFile(std::wstring(kLegacy) + L"\\P1\\notes.txt", "kept by the user");
        storeDefaults();
        clean();
        EXPECT_FALSE(exists(kLegacy));
        EXPECT_TRUE(exists(kUser));
        EXPECT_FALSE(defaultsStored());
    }
}

TEST_F(CustomisationPackages, ALegacyFolderWithoutPackagesStaysAndItsPrinterFolderIsJudgedAlone) {
    // A package in a subfolder doesn't count for the legacy folder itself, and "other" is not the
    // printer's id. Only P1, the id set in SetUp, is judged.
    QvTesting::writeHostFile(std::wstring(kLegacy) + L"\\other\\x.zip", customisationPackage(""));
    QvTesting::writeHostFile(std::wstring(kLegacy) + L"\\P1\\y.zip", customisationPackage(""));
    storeDefaults();
    clean();
    EXPECT_TRUE(exists(std::wstring(kLegacy) + L"\\other\\x.zip"));
    EXPECT_FALSE(exists(std::wstring(kLegacy) + L"\\P1"));
    EXPECT_FALSE(defaultsStored());

    // Nothing to remove: the defaults stay.
    storeDefaults();
    // "other" is still there with its package, but nothing is removed in this run, so the defaults
    // must survive.
    clean();
    EXPECT_TRUE(defaultsStored());
}

// A printer id that is not one path component names no folder.
TEST_F(CustomisationPackages, APrinterIdThatLeavesTheLegacyFolderIsPassedOver) {
    const std::wstring outside = L"C:\\Users\\me\\AppData\\Roaming\\Qvist\\local\\mine.zip";
    // Lies in the parent of the legacy folder, where the ids ".." and "sub\..\.." would lead.
    QvTesting::writeHostFile(outside, customisationPackage(""));
    QvTesting::writeHostFile(std::wstring(kLegacy) + L"\\sub\\keep.zip", customisationPackage(""));
    storeDefaults();
    // Some of these lead to the parent and others, such as "..\cust" and "a/..", back to the
    // legacy folder itself. Both separators occur, so a check for backslashes alone would not be
    // enough.
    for (const wchar_t* id : {L"..", L"", L".", L"sub\\..\\..", L"..\\cust", L"a/.."}) {
        SCOPED_TRACE(narrow(id));
        config["printer.id"] = std::wstring(id);
        clean();
        EXPECT_TRUE(exists(outside));
        EXPECT_TRUE(exists(std::wstring(kLegacy) + L"\\sub\\keep.zip"));
        EXPECT_TRUE(defaultsStored());
    }
}

TEST_F(CustomisationPackages, TheLocalFolderGoesWhenAPackageSupportsOnlyOlderDrivers) {
    struct Case {
        std::vector<std::string> plugins; // the attributes of each package's "Plugin"
        bool removed;
    };
    const Case cases[] = {
        {{"maximumDrvSupport=\"3.9.9.9\""}, false},
        // A newer major version is no older driver, whatever its minor part.
        {{"maximumDrvSupport=\"4.0.0.0\""}, false},
        {{"maximumDrvSupport=\"3.2.5.1\""}, false},
        {{"maximumDrvSupport=\"3.1.0.0\""}, true},
        {{"maximumDrvSupport=\"3.2.5.0\""}, true},
        // Without "maximumDrvSupport" the version decides, without both 0.0.0.0.
        {{"version=\"3.2.4.9\""}, true},
        {{"version=\"5.0\""}, false},
        {{"maximumDrvSupport=\"3.9\" version=\"1.0\""}, false},
        {{""}, true},
        // Empty pieces of a version are skipped: "3..9" is 3.9.0.0.
        {{"maximumDrvSupport=\"3..9\""}, false},
        {{"maximumDrvSupport=\".3.9.\""}, false},
        {{"maximumDrvSupport=\"3..1\""}, true},
        // A text that is no version deletes nothing.
        {{"maximumDrvSupport=\"3.x\""}, false},
        {{"maximumDrvSupport=\"...\""}, false},
        {{"maximumDrvSupport=\"\""}, false},
        // One outdated package takes the whole folder with it, whichever comes first.
        {{"maximumDrvSupport=\"3.1.0.0\"", "maximumDrvSupport=\"3.9.9.9\""}, true},
        {{"maximumDrvSupport=\"3.9.9.9\"", "maximumDrvSupport=\"3.1.0.0\""}, true},
    };
    config["orvelle.user.localcust.path"] = std::wstring(kLocal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugins.front() + (c.plugins.size() > 1 ? " and more" : ""));
        // The packages become p0.zip, p1.zip and so on in the order given, which lets the last two
        // cases try the outdated one in either place.
        for (size_t i = 0; i < c.plugins.size(); ++i)
            QvTesting::writeHostFile(std::wstring(kLocal) + L"\\p" + std::to_wstring(i) + L".zip",
                                     customisationPackage(c.plugins[i]));
        // A file that is no package must neither save the folder nor be left behind.
        QvTesting::writeHostFile(std::wstring(kLocal) + L"\\settings.xml", "<x/>");
        storeDefaults();
        clean();
        EXPECT_EQ(!exists(kLocal), c.removed);
        // The defaults share the folder's fate in each case: gone with it, kept with it.
        EXPECT_EQ(!defaultsStored(), c.removed);
        // A kept folder would carry its packages into the next case, where a leftover p1.zip could
        // decide the result.
        std::filesystem::remove_all(QvTesting::hostPath(kLocal));
    }
}

TEST_F(CustomisationPackages, TheLocalFolderIsLeftAloneWhenItMayNotBeJudged) {
    const std::wstring outside = L"C:\\Other\\custom";
    struct Case {
        const char* name;
        std::wstring folder;
        bool customised;
    };
    // The last path starts with the user's folder as text but resolves to its sibling Qvist2, so
    // comparing prefixes without resolving ".." would let it through.
    const Case cases[] = {
        {"customised", kLocal, true},
        {"outside the user's folder", outside, false},
        {"the user's folder itself", kUser, false},
        {"reaching out with ..", std::wstring(kUser) + L"\\local\\..\\..\\Qvist2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config["orvelle.user.localcust.path"] = c.folder;
        config["orvelle.fennick.customised"] = c.customised;
        QvTesting::writeHostFile(c.folder + L"\\old.zip",
                                 customisationPackage("maximumDrvSupport=\"1.0.0.0\""));
        storeDefaults();
        clean();
        EXPECT_TRUE(exists(c.folder + L"\\old.zip"));
        EXPECT_TRUE(defaultsStored());
    }
}

// A manifest is read up to 1 MiB: a larger one is skipped like a package that cannot be opened.
TEST_F(CustomisationPackages, AManifestBeyondItsLimitIsSkipped) {
    config["orvelle.user.localcust.path"] = std::wstring(kLocal);
    const std::string manifest = "<PluginGroup name=\"cust\"><Plugin name=\"x\" maximumDrvSupport=\"1.0\"/>";
    // The 14 is the length of "</PluginGroup>", so manifest, padding and end tag together come to
    // exactly kMaxManifestSize. The "!" in the first archive makes it one byte too long.
    const std::string padding(kMaxManifestSize - manifest.size() - 14, ' ');
    QvTesting::writeHostFile(
        std::wstring(kLocal) + L"\\large.zip",
        QvTesting::ZipBuilder().add("plugins.info", manifest + padding + "</PluginGroup>!").build());
    storeDefaults();
    clean();
    EXPECT_TRUE(exists(kLocal));
    // Skipping is expected to be logged with the file's name, once for one pass.
    EXPECT_EQ(log->count("large.zip skipped"), 1u) << log->text();

    // At the limit it is read and judged.
    QvTesting::writeHostFile(
        std::wstring(kLocal) + L"\\large.zip",
        QvTesting::ZipBuilder().add("plugins.info", manifest + padding + "</PluginGroup>").build());
    clean();
    EXPECT_FALSE(exists(kLocal));
}

TEST_F(CustomisationPackages, AFolderWithoutZipFilesIsNeverRemoved) {
    config["orvelle.user.localcust.path"] = std::wstring(kLocal);
    // Without attributes this package would count as outdated, but it lies in a subfolder and only
    // packages directly in the folder are judged.
    QvTesting::writeHostFile(std::wstring(kLocal) + L"\\sub\\old.zip", customisationPackage(""));
    QvTesting::writeHostFile(std::wstring(kLocal) + L"\\readme.txt", "");
    clean();
    EXPECT_TRUE(exists(std::wstring(kLocal) + L"\\sub\\old.zip"));
}

// A package that cannot be opened is named in a Warning and judged as none; the Basic tab is
// built all the same.
TEST_F(CustomisationPackages, ACorruptPackageIsLoggedAndTheBasicPluginBuilt) {
    config["orvelle.user.localcust.path"] = std::wstring(kLocal);
    // Starts with the signature of a zip entry but has no archive behind it, so opening it has to
    // fail further on.
    QvTesting::writeHostFile(std::wstring(kLocal) + L"\\broken.zip", "PK\3\4 not a zip at all");
    // Supports the installed driver, so nothing in the folder calls for its removal once the
    // broken file is passed over.
    QvTesting::writeHostFile(std::wstring(kLocal) + L"\\good.zip",
                             customisationPackage("maximumDrvSupport=\"3.9.9.9\""));
    storeDefaults();
    clean();
    EXPECT_TRUE(exists(kLocal));
    EXPECT_TRUE(defaultsStored());
    EXPECT_EQ(log->count("broken.zip skipped"), 1u) << log->text();
    EXPECT_NE(log->text().find("Warning"), std::string::npos) << log->text();

    // Through the plug-in's construction, with an outdated package after the broken one.
    QvTesting::writeHostFile(std::wstring(kLocal) + L"\\old.zip",
                             customisationPackage("maximumDrvSupport=\"3.0.0.0\""));
    setUp();
    // The plug-in gets its settings from the host, so the values used for the direct calls are
    // copied into the host's configuration.
    for (const char* key : {"orvelle.user.path", "orvelle.printer.name", "printer.id"})
        host->getConfig()[key] = config[key];
    host->getConfig()["orvelle.user.localcust.path"] = std::wstring(kLocal);
    // Without the flag the local folder counts as not customised and may be judged.
    host->getConfig().remove("orvelle.fennick.customised");
    // The direct call above has already logged the broken package. Clearing the log makes the
    // count below stand for the construction alone.
    log->clear();
    SmartPtr<BasicPlugin> basic = makeBasic();
    EXPECT_TRUE(basic);
    EXPECT_FALSE(exists(kLocal));
    EXPECT_FALSE(defaultsStored());
    EXPECT_EQ(log->count("broken.zip skipped"), 1u) << log->text();
}

} // namespace
