// A host over real plug-in packages and libraries: installing, creating, ordering and enabling
// the plug-ins, a headless run, nested runs, quitting, and help.
#include "host/Host.h"

#include "core/PrinterRegistry.h"
#include "host/DOMPlugin.h"
#include "sdk/tests/host/HostTestSupport.h"
#include "testing/CaptureLogger.h"
#include "testing/SpoolerFixture.h"

#include "htmlhelp.h"
#include "qvplatform/HtmlHelp.h"
#include "qvplatform/Paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <vector>

using namespace Qvist;
using namespace QvHostTest;
using QvTesting::CaptureLogger;
using Events = std::vector<std::string>;

namespace {

// The built-in root part, its attributes in name order.
const char* const kShowRoot = "show tabpanel(drivertab=true,height=300,id=tabs,width=400)";

// beta before alpha by order; a missing library and a throwing entry point give placeholders
// (which keep the default order); a null result and a missing entry point give nothing.
std::string pairManifest(const std::string& alphaProperties = "", const std::string& betaProperties = "") {
    // alpha and beta share one library, so it can be unloaded only after both are gone. Both are
    // marked alwayson="false", which leaves the stored list to decide whether they are enabled.
    return "<PluginGroup name=\"pair\">"
           "<Plugin name=\"alpha\" version=\"1.0\" order=\"20\" alwayson=\"false\"><Library "
           "name=\"plugpair.dll\"/>" +
           alphaProperties +
           "</Plugin>"
           "<Plugin name=\"beta\" version=\"1.0\" order=\"10\" alwayson=\"false\"><Library "
           "name=\"plugpair.dll\"/>" +
           betaProperties +
           "</Plugin>"
           "<Plugin name=\"missing\" version=\"1.0\" order=\"5\"><Library name=\"absent.dll\"/></Plugin>"
           "<Plugin name=\"thrower\" version=\"1.0\"><Library name=\"plugthrow.dll\"/></Plugin>"
           "<Plugin name=\"nothing\" version=\"1.0\"><Library name=\"plugnull.dll\"/></Plugin>"
           "<Plugin name=\"noentry\" version=\"1.0\"><Library name=\"plugnull.dll\" "
           "entrypoint=\"absentEntry\"/>"
           "</Plugin></PluginGroup>";
}

// The strings go into the XML as they are, so callers must pass text that needs no escaping.
std::string property(const std::string& name, const std::string& value) {
    return "<Property name=\"" + name + "\" value=\"" + value + "\"/>";
}

class HostRun : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        // The record outlives a single test. Taking it empties it, so events left by an earlier
        // test cannot show up in this one.
        QvPluginRecord::take();
        log = SmartPtr<CaptureLogger>(new CaptureLogger("warning"));
        host = makeHost();
        // absent.dll is deliberately not copied, since the manifest needs one library that cannot
        // be found.
        for (const char* module : {"plugpair.dll", "plugnull.dll", "plugthrow.dll"})
            copyModule("third", module, module);
        // Names alpha alone, which leaves beta disabled. missing and thrower come out enabled
        // without being listed.
        PrinterRegistry(L"Office", L"Plugins").setValue(std::vector<std::wstring>{L"alpha"});
    }
    void TearDown() override {
        // The host goes first because destroying it records destroy and unload events, which the
        // next line then discards. The process-wide logger is cleared for the test that installs
        // one.
        host.reset();
        QvPluginRecord::take();
        Services::Logger::setInstance(nullptr);
        SpoolerFixture::TearDown();
    }

    // Kept apart from SetUp because one test needs a second host with the same configuration.
    std::unique_ptr<Host> makeHost() {
        std::unique_ptr<Host> made(new Host(log, true));
        PropertyManager& config = made->getConfig();
        config["orvelle.printer.name"] = "Office";
        config["orvelle.thirdparty.path"] = "C:\\work\\third";
        configurePrefixes(config);
        // Has the toolkit record the tab panel, from which the kShowRoot event comes.
        recordElements(*made->getToolkit(), {"tabpanel"});
        return made;
    }
    // Finds and installs the package; the events of installing are dropped.
    void install(const std::string& manifest) {
        writePackage("third", "GenPair.zip", manifest, "Qd6uplugins.info");
        host->getPluginFactory().findPackages(File(winFolder("third")), L"Gen");
        EXPECT_FALSE(host->init());
    }
    // Only the exact text "True" makes quit act; a lower-case "true" is ignored.
    void quitFully() {
        host->getConfig()["doQuit"] = "True";
        host->quit();
    }
    // name, then "+" when enabled and "-" when not.
    std::vector<std::string> plugins() {
        std::vector<std::string> names;
        for (const SmartPtr<IPlugin>& plugin : host->getPluginList())
            names.push_back(plugin->getName() + (plugin->isEnabled() ? "+" : "-"));
        return names;
    }
    // The raw pointers serve to compare identity: the tests use them to tell whether the same
    // queues are back, and do not follow them.
    std::vector<Host::PluginQueue*> queues() {
        std::vector<Host::PluginQueue*> list;
        for (const auto& queue : host->getQueues())
            list.push_back(queue.get());
        return list;
    }

    SmartPtr<CaptureLogger> log;
    std::unique_ptr<Host> host;
};

TEST_F(HostRun, RunCreatesOrdersAndEnablesThePluginsAndShowsTheBuiltInPanel) {
    install(pairManifest());
    EXPECT_TRUE(host->run());
    // Four of the six manifest entries give a plug-in. beta (order 10) precedes alpha (20), while
    // missing does not come first despite its order of 5, because a placeholder keeps the default
    // order.
    EXPECT_EQ(plugins(), (std::vector<std::string>{"beta-", "alpha+", "missing+", "thrower+"}));
    // This list includes disabled plug-ins too, as beta shows.
    EXPECT_EQ(host->getPlugins(), (std::list<std::wstring>{L"beta", L"alpha", L"missing", L"thrower"}));
    // create and initialise only for the enabled, configureUI for all; the root shown last.
    EXPECT_EQ(QvPluginRecord::take(), (Events{"entry alpha 1.0", "entry beta 1.0", "entry thrower throws",
                                              "entry nothing null", "create alpha", "configureUI beta",
                                              "initialise alpha", "configureUI alpha", kShowRoot}));
    EXPECT_EQ(queues().size(), 4u);
    // "Gen" stands directly before the library name in the path that was tried, so absent.dll is
    // looked for as Genabsent.dll.
    EXPECT_EQ(log->count("Could not find dll C:\\work\\third\\Genabsent.dll\n"), 1u);
    EXPECT_EQ(host->getGUI()->getName(), L"root_document");
}

TEST_F(HostRun, LibrariesAreLoadedOnlyFromTheOwnerOnlyInstallationFolder) {
    install(pairManifest());
    host->createPlugins();
    const std::wstring folder = host->getPluginFactory().installationFolder();
    ASSERT_FALSE(folder.empty());
    struct stat info {};
    ASSERT_EQ(stat(QvPlatform::Paths::toHost(folder).c_str(), &info), 0);
    // The mask 077 picks the permission bits of group and others. Mode 0700 gives 0, while 0750
    // would give 050 and fail.
    EXPECT_EQ(info.st_mode & 077, 0u) << std::oct << info.st_mode;
    int libraries = 0;
    for (const auto& package : host->getPluginFactory().plugins())
        for (const auto& entry : *package) {
            std::wstring path = entry->sharedLibrary();
            // The entry whose library was not found has no path and is passed over.
            if (path.empty())
                continue;
            ++libraries;
            // rfind from position 0 tests whether the path begins with the folder. The added
            // backslash keeps a sibling folder with a longer name from matching.
            EXPECT_EQ(path.rfind(folder + L"\\", 0), 0u) << narrow(path);
            // The package's folder and its files are the owner's alone too.
            const std::string host = QvPlatform::Paths::toHost(path);
            // Here host is the path string and hides the fixture's host. Cutting it at its last
            // slash gives the folder holding the library, so both are checked.
            for (const std::string& own : {host, host.substr(0, host.rfind('/'))}) {
                struct stat st {};
                ASSERT_EQ(stat(own.c_str(), &st), 0) << own;
                EXPECT_EQ(st.st_mode & 077, 0u) << own << " " << std::oct << st.st_mode;
            }
        }
    // Counts manifest entries, not files: two for plugpair.dll, two for plugnull.dll and one for
    // plugthrow.dll.
    EXPECT_EQ(libraries, 5);
}

TEST_F(HostRun, ThrowingConfigureUIIsLoggedOnceAndTheRunGoesOn) {
    // The message goes to the process-wide logger and not to the one given to the host, so a
    // capture has to be installed before the run.
    SmartPtr<CaptureLogger> processLog = CaptureLogger::install("warning");
    install(pairManifest("", property("configure", "throw")));
    QvPluginRecord::take();
    host->run();
    EXPECT_EQ(processLog->count("Could not initialise plugin: beta\n"), 1u);
    // The shorter text would match a message about any plug-in, so a count of 1 shows that beta's
    // is the sole one.
    EXPECT_EQ(processLog->count("Could not initialise plugin"), 1u);
    // beta's call is recorded although it throws, and alpha is still initialised and configured
    // after it.
    EXPECT_EQ(QvPluginRecord::take(), (Events{"entry alpha 1.0", "entry beta 1.0", "entry thrower throws",
                                              "entry nothing null", "create alpha", "configureUI beta",
                                              "initialise alpha", "configureUI alpha", kShowRoot}));
}

TEST_F(HostRun, PrePrintRunHasNoBuiltInPart) {
    // Set before the run, which decides then whether to build the panel. The GUI object itself
    // still exists, but its root is null.
    host->getConfig()["UIMode"] = "PrePrint";
    install(pairManifest());
    host->run();
    EXPECT_FALSE(host->getGUI()->getRoot());
    Events events = QvPluginRecord::take();
    EXPECT_EQ(std::count(events.begin(), events.end(), kShowRoot), 0);
}

TEST_F(HostRun, HostWithoutPackagesRunsTheBuiltInPanelAlone) {
    // init returns false here just as it does after a package has been installed, so the result
    // does not tell the two cases apart.
    EXPECT_FALSE(host->init());
    EXPECT_FALSE(host->rootlessActivation());
    EXPECT_TRUE(host->run());
    EXPECT_TRUE(host->getPluginList().empty());
    EXPECT_EQ(QvPluginRecord::take(), (Events{kShowRoot}));
}

TEST_F(HostRun, PluginsAreCreatedOnceAndAgainAfterQuit) {
    install(pairManifest());
    host->createPlugins();
    // Plain pointers, so remembering the plug-ins adds no reference that would keep them alive
    // through the quit below.
    std::vector<IPlugin*> first;
    for (const auto& plugin : host->getPluginList())
        first.push_back(plugin.get());
    QvPluginRecord::take();
    host->createPlugins();
    EXPECT_EQ(host->getPluginList().size(), 4u);
    EXPECT_EQ(host->getPluginList().front().get(), first.front());
    // No events means that the second call did not go back to the entry points.
    EXPECT_TRUE(QvPluginRecord::take().empty());
    quitFully();
    EXPECT_TRUE(host->getPluginList().empty());
    // The full quit emptied the list, so this call builds the plug-ins anew, in the same order and
    // with the same enabled state.
    host->createPlugins();
    EXPECT_EQ(plugins(), (std::vector<std::string>{"beta-", "alpha+", "missing+", "thrower+"}));
}

// What an entry point throws is of the library's own kind: a framework exception gives the
// placeholder, anything else reaches the caller, and both are handled with the library loaded.
TEST_F(HostRun, WhatAnEntryPointThrowsIsHandledWithItsLibraryLoaded) {
    // thrower comes first and yields a placeholder, so creation goes on to standard, whose
    // exception then leaves createPlugins.
    install("<PluginGroup name=\"pair\">"
            "<Plugin name=\"thrower\" version=\"1.0\"><Library name=\"plugthrow.dll\"/></Plugin>"
            "<Plugin name=\"standard\" version=\"1.0\"><Library name=\"plugthrow.dll\" "
            "entrypoint=\"createPluginStandard\"/></Plugin></PluginGroup>");
    try {
        host->createPlugins();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        // The exception's type and its what() belong to the library's code, so the library has to
        // stay loaded until this handler is done.
        EXPECT_STREQ(e.what(), "out of plug-ins");
    }
    EXPECT_EQ(QvPluginRecord::take(),
              (Events{"entry thrower throws", "entry standard throws a standard exception"}));
}

TEST_F(HostRun, RootlessActivationAsksDisabledPluginsToo) {
    install(pairManifest("", property("rootless", "true")));
    // Nothing has created the plug-ins yet, so this call has to do it before it can ask them.
    // beta, disabled and first in the list, is the one that says yes.
    EXPECT_TRUE(host->rootlessActivation());
    EXPECT_FALSE(host->getPluginList().front()->isEnabled());
}

TEST_F(HostRun, QuitWithoutDoQuitChangesNothing) {
    install(pairManifest());
    host->run();
    SmartPtr<XUL::GUI> gui = host->getGUI();
    std::vector<Host::PluginQueue*> before = queues();
    QvPluginRecord::take();
    for (const char* value : {"", "False", "true"}) {
        // The empty string stands for a setting not made at all. "False" and the lower-case "true"
        // are then tried, and neither may release or replace anything.
        if (*value)
            host->getConfig()["doQuit"] = value;
        host->quit();
        EXPECT_EQ(host->getGUI().get(), gui.get()) << value;
        EXPECT_EQ(queues(), before) << value;
        EXPECT_EQ(host->getPluginList().size(), 4u) << value;
    }
    EXPECT_TRUE(QvPluginRecord::take().empty());
}

TEST_F(HostRun, NestedRunGivesTheOuterGuiAndQueuesBackAndReleasesNothing) {
    install(pairManifest());
    host->run();
    SmartPtr<XUL::GUI> outer = host->getGUI();
    std::vector<Host::PluginQueue*> outerQueues = queues();
    // Makes the next run a nested one: the current GUI and queues are put aside, and a new set
    // takes their place.
    host->getConfig()["CacheUIState"] = "True";
    host->run();
    EXPECT_NE(host->getGUI().get(), outer.get());
    EXPECT_NE(queues(), outerQueues);
    QvPluginRecord::take();
    quitFully();
    EXPECT_EQ(host->getGUI().get(), outer.get());
    EXPECT_EQ(queues(), outerQueues);
    EXPECT_EQ(host->getPluginList().size(), 4u);
    // Quit resets both flags, so the next run is not taken for a nested one and the next quit does
    // not act by itself.
    EXPECT_EQ(settingText(host->getConfig()["CacheUIState"]), "False");
    EXPECT_EQ(settingText(host->getConfig()["doQuit"]), "False");
    // Returning to the outer run configures the plug-ins again. There is no create or destroy
    // event, because the same plug-in objects carry on.
    EXPECT_EQ(QvPluginRecord::take(), (Events{"configureUI beta", "initialise alpha", "configureUI alpha"}));
}

TEST_F(HostRun, FullQuitDestroysEveryPluginBeforeItsLibraryGoes) {
    install(pairManifest());
    host->run();
    QvPluginRecord::take();
    quitFully();
    EXPECT_TRUE(host->getPluginList().empty());
    EXPECT_FALSE(host->getGUI());
    EXPECT_TRUE(host->getQueues().empty());
    // The unload has to come last: the destructors of both plug-ins are code inside plugpair.dll.
    EXPECT_EQ(QvPluginRecord::take(), (Events{"destroy beta", "destroy alpha", "unload plugpair.dll"}));
}

TEST_F(HostRun, PluginKeptByAnotherHolderOutlivesQuitAndKeepsItsLibrary) {
    install(pairManifest());
    host->run();
    // The first plug-in in the list is beta, so beta is the one kept alive.
    SmartPtr<IPlugin> kept = host->getPluginList().front();
    QvPluginRecord::take();
    quitFully();
    // Quit dropped the plug-in's own reference once, and the holder's stays.
    EXPECT_EQ(kept->getRefCount(), 1u);
    EXPECT_FALSE(kept->holdsSelfReference());
    // alpha is destroyed as usual, but no unload follows, since beta still needs the library's
    // code.
    EXPECT_EQ(QvPluginRecord::take(), (Events{"destroy alpha"}));
    kept = nullptr;
    EXPECT_EQ(QvPluginRecord::take(), (Events{"destroy beta"}));
    // Releasing beta did not unload the library. That happens when the host goes, so the holder
    // must let go of the plug-in before the host is destroyed.
    host.reset();
    EXPECT_EQ(QvPluginRecord::take(), (Events{"unload plugpair.dll"}));
}

TEST_F(HostRun, DestroyingTheHostReleasesEverythingWithoutDoQuit) {
    install(pairManifest());
    host->run();
    QvPluginRecord::take();
    // doQuit is not set, so this shows that the destructor does the full release by itself and in
    // the same order as a full quit.
    host.reset();
    EXPECT_EQ(QvPluginRecord::take(), (Events{"destroy beta", "destroy alpha", "unload plugpair.dll"}));
}

TEST_F(HostRun, OneHostsNestedRunLeavesAnotherHostsGuiAlone) {
    install(pairManifest());
    std::unique_ptr<Host> other = makeHost();
    host->run();
    other->run();
    SmartPtr<XUL::GUI> outer = host->getGUI();
    host->getConfig()["CacheUIState"] = "True";
    host->run();
    // This host has had one run, so there is no outer GUI to return to and its quit leaves it with
    // none. If the hosts shared what a nested run puts aside, it would pick up the first host's
    // GUI here.
    other->getConfig()["CacheUIState"] = "True";
    other->getConfig()["doQuit"] = "True";
    other->quit();
    EXPECT_FALSE(other->getGUI());
    quitFully();
    // The first host still finds its own outer GUI after the other host has quit.
    EXPECT_EQ(host->getGUI().get(), outer.get());
}

TEST_F(HostRun, ShowHelpWithTheSameFileReusesTheHelpObject) {
    QvPlatform::HtmlHelp::reset();
    // The explicit length of 8 is needed because the header contains zero bytes, at which a plain
    // C string would end.
    const std::string helpBytes = std::string("ITSF\x03\x00\x00\x00", 8) + std::string(100, 'h');
    QvTesting::writeFile(hostFolder("help") + "/guide.chm", helpBytes);
    QvTesting::writeFile(hostFolder("help") + "/other.chm", helpBytes);
    PropertyManager settings;
    settings["helpfile"] = "C:\\work\\help\\guide.chm";
    // Read as hexadecimal: 1A is 16 + 10 = 26, the number expected in the recorded calls.
    settings["helpid"] = "1A";
    SmartPtr<IPlugin> plugin(new DOMPlugin(*host, "helped", settings, nullptr));
    plugin->showHelp();
    plugin->showHelp();
    host->showHelp(L"C:\\work\\help\\other.chm", L"2");
    std::vector<std::string> calls;
    // Each call becomes "command:data:extension", which leaves the folder out of the comparison.
    // Closing names no file, so its text ends with the colon.
    for (const auto& call : QvPlatform::HtmlHelp::calls())
        calls.push_back(std::to_string(call.command) + ":" + std::to_string(call.data) + ":" +
                        narrow(File(call.file).ext()));
    // One window for the first file, moved twice; the replaced help object closes its window.
    const std::string display = std::to_string(HH_DISPLAY_TOPIC) + ":0:.chm";
    const std::string context = std::to_string(HH_HELP_CONTEXT);
    const std::string close = std::to_string(HH_CLOSE_ALL) + ":0:";
    EXPECT_EQ(calls, (std::vector<std::string>{display, context + ":26:.chm", context + ":26:.chm", close,
                                               display, context + ":2:.chm"}));
    // The plug-in holds a reference to itself, which quit would drop for plug-ins in the host's
    // list. This one was made by hand, so the test drops it, and the SmartPtr's release can then
    // destroy it.
    plugin->dropSelfReference();
}

} // namespace
