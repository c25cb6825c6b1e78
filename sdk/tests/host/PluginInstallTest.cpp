// Installing plug-in packages: where each library comes from, the shared libraries unpacked
// from a package, the version check under a working folder, and packages refused whole.
#include "host/Host.h"

#include "core/Exceptions.h"
#include "host/LibraryCache.h"
#include "qvplatform/Files.h"
#include "qvplatform/FileVersion.h"
#include "sdk/tests/host/HostTestSupport.h"
#include "sdk/tests/support/PluginRecord.h"
#include "testing/CaptureLogger.h"

#include "qvplatform/Paths.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace Qvist;
using namespace QvHostTest;
using QvTesting::CaptureLogger;
using Names = std::set<std::string>;

namespace {

std::string package(const std::string& name, const std::string& plugins) {
    return "<PluginGroup name=\"" + name + "\">" + plugins + "</PluginGroup>";
}

class PluginInstall : public ::testing::Test {
protected:
    void SetUp() override {
        QvPlatform::FileVersion::reset();
        QvPluginRecord::take();
        log = SmartPtr<CaptureLogger>(new CaptureLogger("warning"));
        host.reset(new Host(log, true));
        PropertyManager& config = host->getConfig();
        configurePrefixes(config);
        config["orvelle.driver.prefix"] = "Qd6u";
        config["orvelle.user.path"] = "C:\\work\\user";
    }
    void TearDown() override {
        host.reset();
        QvPluginRecord::take();
        QvPlatform::FileVersion::reset();
    }

    void find(const std::string& folder, const std::wstring& prefix) {
        host->getPluginFactory().findPackages(File(winFolder(folder)), prefix);
    }
    // The names of the installed packages.
    Names installed() {
        Names names;
        for (const auto& installed : host->getPluginFactory().plugins())
            names.insert(narrow(installed->name()));
        return names;
    }
    SmartPtr<PluginInfo> entry(const std::string& name) {
        for (const auto& found : host->getPluginFactory().foundPackages())
            for (const auto& info : *found)
                if (narrow(info->name()) == name)
                    return info;
        return nullptr;
    }
    // The files of a folder on the host side, with those of its sub-folders as "sub/name".
    static Names filesIn(const std::string& hostPath) {
        Names names;
        if (!std::filesystem::exists(hostPath))
            return names;
        for (const auto& item : std::filesystem::recursive_directory_iterator(hostPath))
            if (item.is_regular_file())
                names.insert(std::filesystem::relative(item.path(), hostPath).string());
        return names;
    }
    // The package Qd6uMain.zip in "drv": the plug-in "alpha", whose library plugpair.dll holds
    // `library` and is unpacked as Qd6uplugpair.dll; returns where the user's cache keeps it.
    static File writeMainPackage(const std::string& library) {
        writeZip(
            "drv", "Qd6uMain.zip",
            QvTesting::ZipBuilder()
                .add("plugins.info",
                     package("main", "<Plugin name=\"alpha\" version=\"1\"><Library name=\"plugpair.dll\"/>"
                                     "<Sharedlibraries><Library internal_name=\"plugpair.dll\" "
                                     "external_name=\"Qd6uplugpair.dll\"/></Sharedlibraries></Plugin>"))
                .add("plugpair.dll", library));
        return LibraryCache().keptFile(
            static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(library.data()), library.size())),
            library.size());
    }
    std::string installFolder() { return hostPathOf(host->getPluginFactory().installationFolder()); }
    static std::string hostPathOf(const File& file) { return QvPlatform::Paths::toHost(file); }

    SmartPtr<CaptureLogger> log;
    std::unique_ptr<Host> host;
};

TEST_F(PluginInstall, GenericPackageTakesTheLibraryBesideIt) {
    writePackage(
        "third", "GenA.zip",
        package("a", "<Plugin name=\"alpha\" version=\"1\"><Library name=\"plugpair.dll\"/></Plugin>"),
        "Qd6uplugins.info");
    copyModule("third", "plugpair.dll", "plugpair.dll");
    find("third", L"Gen");
    EXPECT_FALSE(host->init());
    EXPECT_EQ(installed(), (Names{"a"}));
    EXPECT_EQ(std::wstring(entry("alpha")->sharedLibrary()),
              std::wstring(host->getPluginFactory().installationFolder() / L"1" / L"plugpair.dll"));
    EXPECT_EQ(filesIn(installFolder()), (Names{"1/plugpair.dll"}));
    EXPECT_EQ(filesIn(hostFolder("third")), (Names{"GenA.zip", "plugpair.dll"}));
    std::list<SmartPtr<IPlugin>> plugins;
    host->getPluginFactory().createPlugins(plugins);
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins.front()->getName(), "alpha");
    EXPECT_TRUE(plugins.front()->sharedLibrary());
    plugins.front()->dropSelfReference();
}

TEST_F(PluginInstall, SharedLibrariesAreUnpackedIntoThePackagesFolderOnly) {
    // The plug-in library itself comes out of the package under the driver prefix.
    const std::string shared = "<Sharedlibraries cache_location=\"zip_dir\">"
                               "<Library internal_name=\"plugpair.dll\" external_name=\"plugpair.dll\" "
                               "external_prefix=\"drv\"/>"
                               "<Library internal_name=\"same.dll\" external_name=\"same.dll\"/>"
                               "<Library internal_name=\"keep.dll\" external_name=\"\"/>"
                               "<Library internal_name=\"notthere.dll\" external_name=\"x.dll\"/>"
                               "</Sharedlibraries>";
    writeZip("drv", "Qd6uMain.zip",
             QvTesting::ZipBuilder()
                 .add("plugins.info", package("main", "<Plugin name=\"alpha\" version=\"1\"><Library "
                                                      "name=\"plugpair.dll\"/>" +
                                                          shared + "</Plugin>"))
                 .add("plugpair.dll", moduleBytes("plugpair.dll"))
                 .add("same.dll", "same")
                 .add("keep.dll", "keep"));
    writeZip(
        "drv", "Qd6uUser.zip",
        QvTesting::ZipBuilder()
            .add("plugins.info",
                 package("user", "<Plugin name=\"side\" version=\"1\"><Library name=\"plugnull.dll\"/>"
                                 "<Sharedlibraries cache_location=\"user_dir\">"
                                 "<Library internal_name=\"null.dll\" external_name=\"Qd6uplugnull.dll\"/>"
                                 "<Library internal_name=\"same.dll\" external_name=\"renamed.dll\"/>"
                                 "</Sharedlibraries></Plugin>"))
            .add("null.dll", moduleBytes("plugnull.dll"))
            .add("same.dll", "same"));
    find("drv", L"Qd6u");
    host->init();
    EXPECT_EQ(installed(), (Names{"main", "user"}));
    EXPECT_EQ(filesIn(installFolder()), (Names{"1/Qd6uplugpair.dll", "1/keep.dll", "1/same.dll",
                                               "2/Qd6uplugnull.dll", "2/renamed.dll"}));
    EXPECT_EQ(filesIn(hostFolder("drv")), (Names{"Qd6uMain.zip", "Qd6uUser.zip"}));
    EXPECT_TRUE(filesIn(hostFolder("user")).empty());
    std::list<SmartPtr<IPlugin>> plugins;
    host->getPluginFactory().createPlugins(plugins);
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins.front()->getName(), "alpha");
    EXPECT_TRUE(plugins.front()->sharedLibrary());
    EXPECT_EQ(QvPluginRecord::take(), (std::vector<std::string>{"entry alpha 1", "entry side null"}));
    for (const auto& plugin : plugins)
        plugin->dropSelfReference();
}

// A new process (here: a new host) copies a library this user unpacked before from the user's
// cache instead of inflating it again, and only while the kept bytes are the package's.
TEST_F(PluginInstall, ALibraryUnpackedOnceIsCopiedFromTheUsersCacheWhileItsBytesMatch) {
    const std::string library = moduleBytes("plugpair.dll");
    const File kept = writeMainPackage(library);
    auto installedBytes = [&] { return QvTesting::readFile(installFolder() + "/1/Qd6uplugpair.dll"); };
    auto keptWasRead = [&] {
        const auto opened = QvPlatform::Files::opened();
        return std::any_of(opened.begin(), opened.end(), [&](const auto& o) {
            return QvPlatform::Paths::full(o.path) == QvPlatform::Paths::full(std::wstring(kept));
        });
    };
    auto newHost = [&] {
        host.reset(new Host(log, true));
        configurePrefixes(host->getConfig());
        host->getConfig()["orvelle.driver.prefix"] = "Qd6u";
        QvPlatform::Files::reset();
        find("drv", L"Qd6u");
        host->init();
    };

    find("drv", L"Qd6u");
    host->init();
    EXPECT_EQ(installedBytes(), library);
    EXPECT_EQ(QvTesting::readFile(hostPathOf(kept)), library);

    newHost();
    EXPECT_TRUE(keptWasRead());
    EXPECT_EQ(installedBytes(), library);

    // A kept copy whose bytes changed is passed over, and the package's library kept again.
    std::string changed = library;
    changed[changed.size() / 2] ^= 0x5A;
    QvTesting::writeFile(hostPathOf(kept), changed);
    newHost();
    EXPECT_EQ(installedBytes(), library);
    EXPECT_EQ(QvTesting::readFile(hostPathOf(kept)), library);
    EXPECT_EQ(filesIn(installFolder()), (Names{"1/Qd6uplugpair.dll"}));
}

// The kept copy stays the package's library when the installed one is replaced: here by the
// driver's own library of that name beside the package, which is looked for first.
TEST_F(PluginInstall, TheKeptLibraryStaysWholeWhenALibraryFromOutsideReplacesTheInstalledOne) {
    const std::string library = moduleBytes("plugpair.dll");
    const std::string outside = moduleBytes("plugnull.dll");
    copyModule("drv", "plugnull.dll", "Qd6uplugpair.dll");
    const File kept = writeMainPackage(library);

    find("drv", L"Qd6u");
    host->init();
    EXPECT_TRUE(QvTesting::readFile(installFolder() + "/1/Qd6uplugpair.dll") == outside);
    EXPECT_TRUE(QvTesting::readFile(hostPathOf(kept)) == library);
    EXPECT_TRUE(QvTesting::readFile(hostFolder("drv") + "/Qd6uplugpair.dll") == outside);
}

TEST_F(PluginInstall, VersionMismatchUnderAWorkingFolderEndsThePackagesLaterEntries) {
    writePackage("drv", "Qd6uVer.zip",
                 package("ver",
                         "<Plugin name=\"same\" version=\"1.2\"><Library name=\"same.dll\"/></Plugin>"
                         "<Plugin name=\"newer\" version=\"1.0\"><Library name=\"newer.dll\"/></Plugin>"
                         "<Plugin name=\"later\" version=\"1.0\"><Library name=\"later.dll\"/>"
                         "<Property name=\"rulefile\" value=\"rules.db\"/></Plugin>"));
    for (const char* name : {"Qd6usame.dll", "Qd6unewer.dll", "Qd6ulater.dll"})
        QvTesting::writeFile(hostFolder("wd") + "/" + name, "library");
    QvPlatform::FileVersion::set(L"C:\\work\\wd\\Qd6usame.dll", 0x00010002, 0);
    QvPlatform::FileVersion::set(L"C:\\work\\wd\\Qd6unewer.dll", 0x00020000, 0);
    find("drv", L"Qd6u");
    // The working folder (and so the check) comes after the scan, as when the libraries change.
    host->getConfig()["orvelle.working.dir"] = "C:\\work\\wd";
    host->init();
    EXPECT_EQ(installed(), (Names{"ver"}));
    EXPECT_EQ(filesIn(installFolder()), (Names{"1/Qd6usame.dll"}));
    EXPECT_TRUE(std::wstring(entry("newer")->sharedLibrary()).empty());
    EXPECT_TRUE(std::wstring(entry("later")->sharedLibrary()).empty());
    EXPECT_TRUE(std::wstring(entry("later")->ruleFile()).empty());
    EXPECT_EQ(log->count("Plugin newer dll version (2.0.0.0) does not match plugin version (1.0)\n"), 1u);
}

TEST_F(PluginInstall, RuleFilesNameEntriesOfThePackage) {
    writePackage("drv", "Qd6uRules.zip",
                 package("rules",
                         "<Plugin name=\"ruled\" version=\"1\"><Property name=\"rulefile\" value=\"r.db\"/>"
                         "<Property name=\"pluginrules\" value=\"p.db\"/><Property name=\"schemafile\" "
                         "value=\"s.xml\"/></Plugin>"));
    find("drv", L"Qd6u");
    host->init();
    SmartPtr<PluginInfo> ruled = entry("ruled");
    EXPECT_EQ(std::wstring(ruled->ruleFile()), L"qv:C:\\work\\drv\\Qd6uRules.zip\\r.db");
    EXPECT_EQ(std::wstring(ruled->pluginrulesFile()), L"qv:C:\\work\\drv\\Qd6uRules.zip\\p.db");
    EXPECT_EQ(ruled->schemaFile(), "s.xml");
    // Always on without a library: installed, with nothing in its folder.
    EXPECT_EQ(installed(), (Names{"rules"}));
    EXPECT_TRUE(filesIn(installFolder()).empty());
}

TEST_F(PluginInstall, RefusedPackagesWriteNothingAndTheOthersInstall) {
    const std::string good =
        package("good", "<Plugin name=\"alpha\" version=\"1\"><Library name=\"plugpair.dll\"/>"
                        "<Sharedlibraries><Library internal_name=\"side.dll\" "
                        "external_name=\"side.dll\"/></Sharedlibraries></Plugin>");
    auto withShared = [](const std::string& name, const std::string& shared) {
        return package(name, "<Plugin name=\"" + name + "\" version=\"1\">" + shared + "</Plugin>");
    };
    writeZip("third", "GenGood.zip",
             QvTesting::ZipBuilder().add("Qd6uplugins.info", good).add("side.dll", "side"));
    writeZip("third", "GenEscape.zip",
             QvTesting::ZipBuilder()
                 .add("Qd6uplugins.info",
                      withShared("escape", "<Sharedlibraries cache_location=\"zip_dir\"><Library "
                                           "internal_name=\"side.dll\" external_name=\"..\\evil.dll\"/>"
                                           "</Sharedlibraries>"))
                 .add("side.dll", "side"));
    writeZip("third", "GenWindows.zip",
             QvTesting::ZipBuilder()
                 .add("Qd6uplugins.info",
                      withShared("windows",
                                 "<Sharedlibraries cache_location=\"C:\\Windows\"><Library "
                                 "internal_name=\"side.dll\" external_name=\"side.dll\"/></Sharedlibraries>"))
                 .add("side.dll", "side"));
    // A damaged library: its bytes no longer match the checksum the archive holds.
    std::string damaged =
        QvTesting::ZipBuilder()
            .add(
                "Qd6uplugins.info",
                withShared("damaged",
                           "<Sharedlibraries><Library internal_name=\"side.dll\" external_name=\"side.dll\"/>"
                           "</Sharedlibraries>"))
            .add("side.dll", "SIDE-LIBRARY-BYTES")
            .build();
    damaged.replace(damaged.find("SIDE-LIBRARY-BYTES"), 18, "side-library-bytes");
    QvTesting::writeFile(hostFolder("third") + "/GenDamaged.zip", damaged);
    copyModule("third", "plugpair.dll", "plugpair.dll");

    find("third", L"Gen");
    EXPECT_EQ(log->count("GenEscape.zip skipped: ManifestError"), 1u);
    host->init();
    EXPECT_EQ(installed(), (Names{"good"}));
    EXPECT_EQ(log->count("GenWindows.zip skipped: PluginInstallError"), 1u);
    EXPECT_EQ(log->count("GenDamaged.zip skipped: ArchiveError"), 1u);
    std::string folder = narrow(std::wstring(entry("alpha")->sharedLibrary().path().name()));
    EXPECT_EQ(filesIn(installFolder()), (Names{folder + "/plugpair.dll", folder + "/side.dll"}));
    EXPECT_TRUE(filesIn(QvTesting::currentRoot() + "/drive_c/Windows").empty());
    EXPECT_FALSE(std::filesystem::exists(hostFolder("") + "/evil.dll"));
    EXPECT_TRUE(std::wstring(entry("windows")->sharedLibrary()).empty());
}

TEST_F(PluginInstall, APackagePastItsBudgetIsRefusedBeforeAnythingIsExtracted) {
    // Each library is within the per-entry limit; together they inflate past the package's budget
    // (a few hundred KB of package). Another package holds one entry more than a package may, and
    // a third installs one library under enough names to write past the budget.
    const std::string good =
        package("good", "<Plugin name=\"alpha\" version=\"1\"><Library name=\"plugpair.dll\"/></Plugin>");
    std::string shared;
    QvTesting::ZipBuilder huge;
    const std::string library(PluginFactory::kMaxPackageInflatedBytes / 8 + 1, '\0');
    for (int i = 0; i < 8; ++i) {
        const std::string name = "big" + std::to_string(i) + ".dll";
        shared += "<Library internal_name=\"" + name + "\" external_name=\"" + name + "\"/>";
        QvTesting::ZipItem item;
        item.name = name;
        item.data = library;
        item.method = 8;
        huge.add(item);
    }
    huge.add("Qd6uplugins.info",
             package("huge", "<Plugin name=\"huge\" version=\"1\"><Library name=\"plugpair.dll\"/>"
                             "<Sharedlibraries>" +
                                 shared + "</Sharedlibraries></Plugin>"));
    writeZip("budget", "GenHuge.zip", huge);
    QvTesting::ZipBuilder many;
    many.add("Qd6uplugins.info", package("many", "<Plugin name=\"many\" version=\"1\"/>"));
    for (size_t i = 0; i < PluginFactory::kMaxPackageEntries; ++i)
        many.add("e" + std::to_string(i), "");
    writeZip("budget", "GenMany.zip", many);
    // One library within the budget, which four plug-ins install under four names.
    QvTesting::ZipItem quarter;
    quarter.name = "quarter.dll";
    quarter.data = std::string(PluginFactory::kMaxPackageInflatedBytes / 4 + 1, '\0');
    quarter.method = 8;
    std::string plugins;
    for (int i = 0; i < 4; ++i)
        plugins += "<Plugin name=\"q" + std::to_string(i) +
                   "\" version=\"1\"><Library name=\"plugpair.dll\"/><Sharedlibraries>"
                   "<Library internal_name=\"quarter.dll\" external_name=\"q" +
                   std::to_string(i) + ".dll\"/></Sharedlibraries></Plugin>";
    writeZip("budget", "GenNamed.zip",
             QvTesting::ZipBuilder().add(quarter).add("Qd6uplugins.info", package("named", plugins)));
    writeZip("budget", "GenGood.zip", QvTesting::ZipBuilder().add("Qd6uplugins.info", good));
    copyModule("budget", "plugpair.dll", "plugpair.dll");

    find("budget", L"Gen");
    EXPECT_EQ(log->count("GenHuge.zip skipped: ArchiveError"), 1u) << log->text();
    EXPECT_EQ(log->count("inflates to more than"), 1u) << log->text();
    EXPECT_EQ(log->count("GenMany.zip skipped: ArchiveError"), 1u) << log->text();
    EXPECT_EQ(log->count("more than " + std::to_string(PluginFactory::kMaxPackageEntries) + " entries"), 1u)
        << log->text();
    EXPECT_EQ(log->count("GenNamed.zip skipped: PluginInstallError: the package's libraries take more than"),
              1u)
        << log->text();
    host->init();
    EXPECT_EQ(installed(), (Names{"good"}));
    std::string folder = narrow(std::wstring(entry("alpha")->sharedLibrary().path().name()));
    EXPECT_EQ(filesIn(installFolder()), (Names{folder + "/plugpair.dll"}));
}

TEST_F(PluginInstall, PackageWithNothingLoadedIsNotInstalled) {
    writePackage(
        "third", "GenNone.zip",
        package("none", "<Plugin name=\"off\" version=\"1\" alwayson=\"false\"><Library name=\"absent.dll\"/>"
                        "</Plugin>"),
        "Qd6uplugins.info");
    find("third", L"Gen");
    EXPECT_FALSE(host->init());
    EXPECT_TRUE(installed().empty());
    EXPECT_EQ(log->count("Could not find dll C:\\work\\third\\Genabsent.dll\n"), 1u);
    EXPECT_EQ(log->count("Could not load package C:\\work\\third\\GenNone.zip\n"), 1u);
    EXPECT_TRUE(filesIn(installFolder()).empty());
}

} // namespace
