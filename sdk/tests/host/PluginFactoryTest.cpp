#include "host/Host.h"

#include "qvplatform/FileVersion.h"
#include "sdk/tests/host/HostTestSupport.h"
#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

using namespace Qvist;
using namespace QvHostTest;
using QvTesting::CaptureLogger;

namespace {

std::string manifest(const std::string& package, const std::string& plugins) {
    return "<PluginGroup name=\"" + package + "\">" + plugins + "</PluginGroup>";
}

std::string plugin(const std::string& name, const std::string& version, const std::string& extra = "",
                   const std::string& children = "") {
    return "<Plugin name=\"" + name + "\" version=\"" + version + "\" " + extra + ">" + children +
           "</Plugin>";
}

class PluginFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvPlatform::FileVersion::reset();
        log = SmartPtr<CaptureLogger>(new CaptureLogger("warning|verbose"));
        host.reset(new Host(log, true));
        host->getConfig()["orvelle.driver.version"] = "3.0.1.0";
        host->getConfig()["orvelle.ui.generic.prefix"] = "Gen";
        host->getConfig()["orvelle.ui.archive.prefix"] = "Qd6u";
    }
    void TearDown() override { QvPlatform::FileVersion::reset(); }

    int find(const std::string& folder, const std::wstring& prefix) {
        return host->getPluginFactory().findPackages(File(winFolder(folder)), prefix);
    }
    std::vector<std::string> foundNames() {
        std::vector<std::string> names;
        for (const auto& package : host->getPluginFactory().foundPackages())
            names.push_back(narrow(package->name()) + ":" + narrow(File(package->package()).name()));
        return names;
    }

    SmartPtr<CaptureLogger> log;
    std::unique_ptr<Host> host;
};

TEST_F(PluginFactoryTest, FirstListedPackageOfANameWinsAndListingIgnoresCase) {
    writePackage("pk", "Kvb.zip", manifest("same", plugin("b", "1.0")));
    writePackage("pk", "kva.zip", manifest("same", plugin("a", "1.0")));
    writePackage("pk", "KvC.zip", manifest("other", plugin("c", "1.0")));
    writePackage("pk", "Xv.zip", manifest("foreign", plugin("x", "1.0")));
    EXPECT_EQ(find("pk", L"Kv"), 2);
    EXPECT_EQ(foundNames(), (std::vector<std::string>{"same:kva.zip", "other:KvC.zip"}));
    // A second search adds nothing new and counts what was found before.
    EXPECT_EQ(find("pk", L"Kv"), 2);
    EXPECT_EQ(find("empty", L"Kv"), 2);
}

TEST_F(PluginFactoryTest, VersionBoundsDecideSupport) {
    struct Case {
        const char* name;
        std::string extra;
        std::string minimum;
        bool supported;
        const char* line;
    } cases[] = {
        {"newmin", "minimumDrvSupport=\"3.0.2\"", "", false,
         "Plugin newmin minimum driver version (3.0.2)\n"},
        {"oldmax", "maximumDrvSupport=\"3.0\"", "", false, "Plugin oldmax maximum driver version (3.0)\n"},
        {"inside", "minimumDrvSupport=\"3.0\" maximumDrvSupport=\"3.0.1.0\"", "", true,
         "Plugin inside maximum driver version (3.0.1.0)\n"},
        {"tooold", "", "2.5", false, "Plugin tooold minimum plugin version (2.5)\n"},
        {"newenough", "", "2.0", true, "Plugin newenough minimum plugin version (2.0)\n"},
    };
    for (const Case& c : cases) {
        SetUp();
        if (!c.minimum.empty())
            host->getConfig()["orvelle.plugin.minimum.support.ver"] = c.minimum;
        std::string folder = std::string("b_") + c.name;
        writePackage(folder, "Kv1.zip", manifest(c.name, plugin(c.name, "2.1", c.extra)));
        EXPECT_EQ(find(folder, L"Kv"), c.supported ? 1 : 0) << c.name;
        EXPECT_EQ(log->count(c.line), 1u) << c.name << "\n" << log->text();
    }
}

TEST_F(PluginFactoryTest, OneUnsupportedEntryRefusesThePackage) {
    writePackage(
        "mix", "Kv1.zip",
        manifest("mixed", plugin("good", "1.0") + plugin("bad", "1.0", "minimumDrvSupport=\"9.0\"")));
    EXPECT_EQ(find("mix", L"Kv"), 0);
}

TEST_F(PluginFactoryTest, GenericPrefixPackagesCarryTheArchivePrefixInTheirManifestName) {
    writePackage("gen", "Gen1.zip", manifest("generic", plugin("g", "1.0")), "Qd6uplugins.info");
    writePackage("gen", "Gen2.zip", manifest("plain", plugin("p", "1.0")));
    writePackage("gen", "Kv1.zip", manifest("own", plugin("o", "1.0")), "Qd6uplugins.info");
    EXPECT_EQ(find("gen", L"Gen"), 1);
    EXPECT_EQ(find("gen", L"Kv"), 1);
    EXPECT_EQ(foundNames(), (std::vector<std::string>{"generic:Gen1.zip"}));
    EXPECT_TRUE(log->lines().empty()) << log->text();
}

TEST_F(PluginFactoryTest, InstalledLibraryVersionMustMatchUnderAWorkingFolder) {
    host->getConfig()["orvelle.working.dir"] = "C:\\work\\wd";
    hostFolder("wd");
    QvTesting::writeFile(hostFolder("wd") + "/Qd6uold.dll", "library");
    QvTesting::writeFile(hostFolder("wd") + "/Qd6usame.dll", "library");
    QvPlatform::FileVersion::set(L"C:\\work\\wd\\Qd6uold.dll", 0x00010002, 0x001E0003);
    QvPlatform::FileVersion::set(L"C:\\work\\wd\\Qd6usame.dll", 0x00010002, 0x001E0004);
    writePackage("wdp", "Kv1.zip",
                 manifest("old", plugin("old", "1.2.30.4", "", "<Library name=\"old.dll\"/>")));
    writePackage("wdp", "Kv2.zip",
                 manifest("same", plugin("same", "1.2.30.4", "", "<Library name=\"same.dll\"/>")));
    writePackage("wdp", "Kv3.zip",
                 manifest("none", plugin("none", "7.0", "", "<Library name=\"none.dll\"/>")));
    EXPECT_EQ(find("wdp", L"Kv"), 2);
    EXPECT_EQ(foundNames(), (std::vector<std::string>{"same:Kv2.zip", "none:Kv3.zip"}));
    EXPECT_EQ(log->count("Plugin old dll version (1.2.30.3), plugin zip version (1.2.30.4)\n"), 1u)
        << log->text();
    EXPECT_EQ(log->count("Plugin none dll version (), plugin zip version (7.0)\n"), 1u);
}

TEST_F(PluginFactoryTest, WithoutAWorkingFolderNoLibraryVersionIsRead) {
    writePackage("nowd", "Kv1.zip", manifest("p", plugin("p", "1.0", "", "<Library name=\"p.dll\"/>")));
    EXPECT_EQ(find("nowd", L"Kv"), 1);
    EXPECT_EQ(log->count("dll version"), 0u);
}

TEST_F(PluginFactoryTest, BadPackagesAreLoggedAndPassedOver) {
    QvTesting::writeFile(hostFolder("bad") + "/Kv1.zip", "this is not a zip file at all");
    writePackage("bad", "Kv2.zip", "<PluginGroup name=\"broken\"><Plugin");
    writePackage("bad", "Kv3.zip", manifest("noversion", "<Plugin name=\"n\"/>"));
    writePackage("bad", "Kv4.zip",
                 manifest("escape", plugin("e", "1.0", "", "<Library name=\"..\\x.dll\"/>")));
    writePackage("bad", "Kv5.zip", "<Other name=\"x\"/>");
    writeZip("bad", "Kv6.zip", QvTesting::ZipBuilder().add("readme.txt", "no manifest"));
    writePackage("bad", "Kv7.zip", manifest("good", plugin("g", "1.0")));
    EXPECT_EQ(find("bad", L"Kv"), 1);
    EXPECT_EQ(foundNames(), (std::vector<std::string>{"good:Kv7.zip"}));
    std::vector<std::string> lines = log->lines();
    ASSERT_EQ(lines.size(), 4u) << log->text();
    const char* expected[][2] = {{"Kv1.zip", "ArchiveError"},
                                 {"Kv2.zip", "not well-formed"},
                                 {"Kv3.zip", "version"},
                                 {"Kv4.zip", "..\\x.dll"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(expected[i][0]), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(expected[i][1]), std::string::npos) << lines[i];
    }
}

TEST(PluginFactory, FileVersionText) {
    QvPlatform::FileVersion::reset();
    QvTesting::writeFile(hostFolder("v") + "/lib.dll", "x");
    QvTesting::writeFile(hostFolder("v") + "/plain.dll", "x");
    QvPlatform::FileVersion::set(L"C:\\work\\v\\lib.dll", 0x00010002, 0x001E0004);
    EXPECT_EQ(PluginFactory::getDLLFileVersion(L"C:\\work\\v\\lib.dll"), L"1.2.30.4");
    EXPECT_EQ(PluginFactory::getDLLFileVersion(L"C:\\work\\v\\plain.dll"), L"");
    EXPECT_EQ(PluginFactory::getDLLFileVersion(L"C:\\work\\v\\missing.dll"), L"");
    QvPlatform::FileVersion::reset();
}

TEST(PluginPackage, RemoveDropsEveryHoldOfTheEntry) {
    PluginPackage package(L"Kv", File(L"C:\\p.zip"), nullptr);
    SmartPtr<PluginInfo> a(new PluginInfo(L"a", L"", L"1", 999, true, L"createPlugin"));
    SmartPtr<PluginInfo> b(new PluginInfo(L"b", L"", L"1", 999, true, L"createPlugin"));
    package.add(a);
    package.add(b);
    package.add(a);
    package.remove(a);
    ASSERT_EQ(package.size(), 1u);
    EXPECT_EQ((*package.begin())->name(), L"b");
}

} // namespace
