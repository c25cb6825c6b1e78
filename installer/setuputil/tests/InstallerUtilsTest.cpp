/*
 * Drives the installer utilities over the bus, with both modules loaded as a client would load
 * them. The process tests use real children: copies of cat, and a probe program that asks
 * isRunning from a process of its own. Their file names carry the test's process id, so that
 * processes of another run are not counted or waited for.
 */
#include "tessel/MetaService.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"

#include "testing/BlockedChild.h"
#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include "qvplatform/Processes.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {

using TesselCore::json;

// Must equal the "sessionId" given to "UTILS" in SetUp: the utilities look up their session by
// that id and expect to find "INSTALLER" on it.
const char* const kSession = "setuputil-client";

// The installer's session: the bridge of msibridge.dll as "INSTALLER" and the utilities of
// setuputil.dll as "UTILS".
class InstallerUtils : public ::testing::Test {
protected:
    TesselSession& session = TesselManager::getInstance().session(kSession);

    void SetUp() override {
        TesselControl::reset();
        TesselManager::getInstance().loadModule("msibridge");
        TesselManager::getInstance().loadModule("setuputil");
        // Needed because isRunning asks this interface for the launch display.
        session.jCall("TESSEL.addInterface", "TessMod_RAFWixInstaller",
                      json::parse(R"({"alias":"INSTALLER"})"));
        session.jCall("TESSEL.addInterface", "TessMod_InstallerUtils",
                      json::parse(R"({"alias":"UTILS","sessionId":"setuputil-client"})"));
    }
    void TearDown() override { TesselControl::reset(); }

    // The overloads for no, one and two arguments put the alias in front, so tests name only the
    // method.
    json call(const std::string& method) { return session.jCall("UTILS." + method); }
    json call(const std::string& method, const TesselArgument& a) {
        return session.jCall("UTILS." + method, a);
    }
    json call(const std::string& method, const TesselArgument& a, const TesselArgument& b) {
        return session.jCall("UTILS." + method, a, b);
    }

    // A copy of cat under `name`, in a folder of the test's root, running until let go.
    static std::string programNamed(const std::string& name) {
        const std::string folder = QvTesting::currentRoot() + "/helpers";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        // A copy already there is reused: a test starts the same name twice, and writing over a
        // program that is running would fail.
        if (!std::filesystem::exists(path))
            std::filesystem::copy_file("/bin/cat", path);
        return path;
    }
};

// Pins the registration: a method added, moved or given another number of arguments must be
// changed here as well.
TEST_F(InstallerUtils, TheClassOffersItsTwelveMethodsInOrder) {
    auto cls = tesselGetDefaultMetaService()->getModule()->findClassByName("TessMod_InstallerUtils");
    ASSERT_TRUE(cls);
    const std::vector<std::pair<std::string, size_t>> expected = {{"getActionCompletedState", 1},
                                                                  {"SetInstallerState", 1},
                                                                  {"GetInstallerState", 0},
                                                                  {"compareVersion", 2},
                                                                  {"Log", 1},
                                                                  {"isRunning", 0},
                                                                  {"OnClose", 0},
                                                                  {"validateSettings", 4},
                                                                  {"LoadLocaleLicense", 0},
                                                                  {"LoadLocaleReadme", 0},
                                                                  {"waitProcess", 1},
                                                                  {"DisplayNotification", 2}};
    // An assertion that ends the test, so the loop below cannot index past the class's methods.
    ASSERT_EQ(cls->getMethodCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(cls->getMethodAt(i).name, expected[i].first);
        EXPECT_EQ(cls->getMethodAt(i).arity, expected[i].second);
    }
}

TEST_F(InstallerUtils, TheStateAndTheFixedAnswers) {
    // Before the first SetInstallerState the state is the empty text.
    EXPECT_EQ(call("GetInstallerState"), json(""));
    EXPECT_EQ(call("SetInstallerState", "Installing"), json(true));
    EXPECT_EQ(call("GetInstallerState"), json("Installing"));
    EXPECT_EQ(call("getActionCompletedState", json::parse(R"({"any":[1,2]})")), json(""));
    EXPECT_EQ(call("Log", "anything"), json(true));
    EXPECT_EQ(call("OnClose"), json(true));
    // A number is refused, not turned into text.
    EXPECT_THROW(call("SetInstallerState", json(5)), TesselException);
}

TEST_F(InstallerUtils, CompareVersionAnswersOverTheBus) {
    EXPECT_EQ(call("compareVersion", "1.2.3.4", "1.2.3.3"), json("new"));
    // 65536 in the last field carries into the one before it, so both sides pack to the same
    // number.
    EXPECT_EQ(call("compareVersion", "1.0.0.65536", "1.0.1.0"), json("same"));
    // The revision -1 sets every bit of the packed number, which makes it -1 and so less than 0,
    // in spite of the major number 1.
    EXPECT_EQ(call("compareVersion", "1.0.0.-1", "0.0.0.0"), json("old"));
    // One piece too few and one too many.
    for (const char* invalid : {"1.2.3", "1.2.3.4.5"}) {
        try {
            call("compareVersion", invalid, "1.2.3.4");
            ADD_FAILURE() << invalid;
        } catch (const TesselException& e) {
            // The constructor's std::runtime_error arrives over the bus as a TesselException with
            // the same text.
            EXPECT_STREQ(e.what(), "invalid version string");
        }
    }
}

// An embedded launch answers false without a snapshot of the processes.
TEST_F(InstallerUtils, AnEmbeddedLaunchTakesNoSnapshot) {
    // The count of snapshots is compared because the answer alone proves nothing: false is also
    // the answer for fewer than three processes.
    const size_t before = QvPlatform::Processes::snapshotsTaken();
    session.jCall("INSTALLER.SetLaunchDisplay", "embedded");
    EXPECT_EQ(call("isRunning"), json(false));
    EXPECT_EQ(QvPlatform::Processes::snapshotsTaken(), before);
    session.jCall("INSTALLER.SetLaunchDisplay", "Embedded");
    // The answer is ignored; what matters is that a snapshot was taken.
    call("isRunning");
    EXPECT_GT(QvPlatform::Processes::snapshotsTaken(), before) << "another letter case counts";
}

// Another copy runs when three or more processes bear the program's name in its letter case.
// The program asking is a copy of the probe under a name of this test's own, the others copies
// of cat under the same name (or another case of it).
TEST_F(InstallerUtils, IsRunningCountsTheProcessesOfTheProgramsName) {
    // The process id makes the name this run's own, so no unrelated process adds to the count.
    const std::string name = "qvsetup" + std::to_string(::getpid()) + ".exe";
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Kept in a folder apart from the copies of cat, which bear the same file name in "helpers".
    const std::string probe = QvTesting::currentRoot() + "/probe/" + name;
    std::filesystem::create_directories(QvTesting::currentRoot() + "/probe");
    std::filesystem::copy_file(QvTesting::binDir() + "/qvisrunning", probe);
    // The probe's exit status carries its answer, 1 for running and 0 for not. The quotes let an
    // empty display arrive as an argument.
    auto ask = [&](const char* display) {
        return QvTesting::run("'" + probe + "' '" + display + "'").status;
    };

    // The probe counts itself, so with this child there are two of the name. The upper-case child
    // is there to show that it does not make a third.
    QvTesting::BlockedChild second(programNamed(name));
    QvTesting::BlockedChild otherCase(programNamed(upper));
    EXPECT_EQ(ask("Embedded"), 0) << "two of the name";
    {
        // The inner block bounds the third child's life: the probe and two children make three
        // while it runs, and after the block two are left.
        QvTesting::BlockedChild third(programNamed(name));
        EXPECT_EQ(ask("Embedded"), 1) << "three of the name";
        EXPECT_EQ(ask(""), 1);
        // Still three of the name, so the 0 comes from the display alone.
        EXPECT_EQ(ask("embedded"), 0) << "an embedded launch";
    }
    EXPECT_EQ(ask(""), 0) << "the third ended";
}

TEST_F(InstallerUtils, WaitProcessWaitsForTheProcessOfTheName) {
    // With no process of the name the call returns at once.
    EXPECT_EQ(call("waitProcess", "qvnobodybearsthis.exe"), json(true));
    const std::string name = "qvwaitee" + std::to_string(::getpid()) + ".exe";
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    QvTesting::BlockedChild child(programNamed(name));
    // The child is still blocked here, so a match that ignored letter case would hang this call
    // rather than fail it.
    EXPECT_EQ(call("waitProcess", upper), json(true)) << "another letter case is not waited for";
    // waitProcess blocks its caller, so it runs on another thread while this one lets the child
    // end. The answer is true whether the child ends before or after the process is found.
    std::future<json> waited = std::async(std::launch::async, [&] { return call("waitProcess", name); });
    child.release();
    EXPECT_EQ(waited.get(), json(true));
}

} // namespace
