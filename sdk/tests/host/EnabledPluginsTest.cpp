/*
 * Checks where a host gets its list of enabled plug-ins and how it saves a new one. The list comes
 * from the printer's registry data when names are stored there, and otherwise from the
 * enabledByDefault properties in the package manifests. The fixture makes the host first and a
 * test stores its names afterwards, which works because the host reads the list when first asked.
 * After a later change to the store, a test has to call initEnabledPlugins to have it read again.
 */
#include "host/Host.h"

#include "core/OneAtATimeHash.h"
#include "core/PrinterRegistry.h"
#include "sdk/tests/host/HostTestSupport.h"
#include "testing/CaptureLogger.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>
#include <windows.h>

using namespace Qvist;
using namespace QvHostTest;
using QvTesting::CaptureLogger;
using Names = std::list<std::string>;

namespace {

// Makes initEnabledPlugins callable from the tests, which use it to load the list a second time on
// the same host.
class TestHost : public Host {
public:
    using Host::Host;
    using Host::initEnabledPlugins;
};

class EnabledPlugins : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        log = SmartPtr<CaptureLogger>(new CaptureLogger("error"));
        host.reset(new TestHost(log, true));
        PropertyManager& config = host->getConfig();
        config["orvelle.printer.name"] = "Office";
        config["orvelle.thirdparty.path"] = "C:\\work\\third";
        configurePrefixes(config);
        // Four plug-ins for the fallback: "true" and "1" switch a plug-in on, while "false" and a
        // missing property leave it off. The defaults are therefore on and on2.
        writePackage(
            "third", "Gen1.zip",
            "<PluginGroup name=\"g\"><Plugin name=\"on\" version=\"1\"><Property name=\"enabledByDefault\" "
            "value=\"true\"/></Plugin><Plugin name=\"off\" version=\"1\"><Property name=\"enabledByDefault\" "
            "value=\"false\"/></Plugin><Plugin name=\"unsaid\" version=\"1\"/><Plugin name=\"on2\" "
            "version=\"1\"><Property name=\"enabledByDefault\" value=\"1\"/></Plugin></PluginGroup>",
            "Qd6uplugins.info");
    }

    // Writes directly to the registry data, past the host, so a list the host has already read
    // does not change.
    void store(const std::vector<std::wstring>& names) {
        PrinterRegistry(L"Office", L"Plugins").setValue(names);
    }
    std::vector<std::wstring> stored() {
        return PrinterRegistry(L"Office", L"Plugins").getMultiStringValue(L"Plugins");
    }

    SmartPtr<CaptureLogger> log;
    std::unique_ptr<TestHost> host;
};

TEST_F(EnabledPlugins, StoredListWinsEvenNamingMissingPlugins) {
    store({L"gone", L"on"});
    EXPECT_EQ(host->getEnabledPlugins(), (Names{"gone", "on"}));
}

TEST_F(EnabledPlugins, EmptyOrMissingStoredListFallsBackToTheManifests) {
    EXPECT_EQ(host->getEnabledPlugins(), (Names{"on", "on2"}));
    // The search made for the defaults leaves no found packages behind.
    EXPECT_TRUE(host->getPluginFactory().foundPackages().empty());
    // An empty list counts as no list, so the manifests decide again instead of every plug-in
    // being off.
    store({});
    host->initEnabledPlugins();
    EXPECT_EQ(host->getEnabledPlugins(), (Names{"on", "on2"}));
}

TEST_F(EnabledPlugins, PackagesFoundBeforeAllCount) {
    writePackage(
        "drv", "Kv1.zip",
        "<PluginGroup name=\"k\"><Plugin name=\"kv\" version=\"1\"><Property name=\"enabledByDefault\" "
        "value=\"True\"/></Plugin></PluginGroup>");
    // Once a package has been found, the third-party folder is not searched for defaults, so on
    // and on2 are absent. "True" with a capital counts as well.
    host->getPluginFactory().findPackages(File(winFolder("drv")), L"Kv");
    EXPECT_EQ(host->getEnabledPlugins(), (Names{"kv"}));
    EXPECT_EQ(host->getPluginFactory().foundPackages().size(), 1u);
}

TEST_F(EnabledPlugins, ChecksumAddsTheHashesOfTheNames) {
    store({L"abc"});
    // With one name the sum is just the hash of that name.
    EXPECT_EQ(host->getEnabledPluginsChecksum(), 0xED131F5Au);
    store({L"x", L"abc", L"\xe9t\xe9"});
    host->initEnabledPlugins();
    uint32_t forward = host->getEnabledPluginsChecksum();
    // The same three names in another order: a sum does not depend on order. Below, changing one
    // letter, abc to abd, must change it.
    store({L"\xe9t\xe9", L"x", L"abc"});
    host->initEnabledPlugins();
    EXPECT_EQ(host->getEnabledPluginsChecksum(), forward);
    store({L"x", L"abd", L"\xe9t\xe9"});
    host->initEnabledPlugins();
    EXPECT_NE(host->getEnabledPluginsChecksum(), forward);
}

TEST_F(EnabledPlugins, SavePluginsWritesSortedNames) {
    store({L"b", L"a"});
    host->savePlugins({"c", "a"});
    EXPECT_EQ(host->getEnabledPlugins(), (Names{"a", "c"}));
    EXPECT_EQ(stored(), (std::vector<std::wstring>{L"a", L"c"}));
}

TEST_F(EnabledPlugins, SameNamesInAnotherOrderWriteNothingButSortTheList) {
    store({L"b", L"a"});
    host->getEnabledPlugins();
    // Forgets the calls made by store and by the first read, so the count covers savePlugins
    // alone.
    QvPlatform::Spooler::clearCalls();
    host->savePlugins({"a", "b"});
    EXPECT_EQ(countCalls("SetPrinterDataW"), 0u);
    EXPECT_EQ(host->getEnabledPlugins(), (Names{"a", "b"}));
    // The registry keeps its old order although the host's own list is now sorted.
    EXPECT_EQ(stored(), (std::vector<std::wstring>{L"b", L"a"}));
}

TEST_F(EnabledPlugins, PdcModeKeepsTheNewListForThisHostOnly) {
    store({L"a"});
    host->getConfig()["UIMode"] = "PDC";
    // Taken before the save, to show that the checksum follows the new list even when nothing is
    // written.
    uint32_t before = host->getEnabledPluginsChecksum();
    host->savePlugins({"z"});
    EXPECT_EQ(host->getEnabledPlugins(), (Names{"z"}));
    EXPECT_NE(host->getEnabledPluginsChecksum(), before);
    EXPECT_EQ(stored(), (std::vector<std::wstring>{L"a"}));
}

TEST_F(EnabledPlugins, RefusedWriteIsLoggedAndTheNewListKept) {
    store({L"a"});
    // Set up after store, whose own write has to succeed.
    QvPlatform::Spooler::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED);
    host->savePlugins({"q"});
    EXPECT_EQ(host->getEnabledPlugins(), (Names{"q"}));
    EXPECT_EQ(log->count("Can't write PrinterData"), 1u) << log->text();
    EXPECT_EQ(stored(), (std::vector<std::wstring>{L"a"}));
}

} // namespace
