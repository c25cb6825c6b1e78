// The bus core's web reader, loaded beside the core at the first web read: a second run of this
// program on a copy of the core alone in a folder, first on its library path, with the reader
// missing there or broken. A read that cannot load it fails with the reason, the process goes
// on, and the next read tries again.
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"

#include "testing/HttpServer.h"
#include "testing/SecondProcess.h"
#include "testing/StubLibraries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using TesselCore::json;

namespace {

constexpr const char* kReader = "libtesselweb.so";
constexpr const char* kRun = "WebReaderLoading.DISABLED_TwoReadsWithTheRealReaderPutBesideBetween";

// The folder of the bus core's copy, below the root of the test that started the run.
std::string coreFolder(const std::string& root) {
    return root + "/buscore";
}

} // namespace

TEST(WebReaderLoading, AReadThatCannotLoadTheReaderFailsWithWhyAndTheNextTriesAgain) {
    const std::string folder = coreFolder(QvTesting::currentRoot());
    const std::string reader = folder + "/" + kReader;
    struct Case {
        const char* what;
        const QvTesting::StubKind* stub; // none: no reader beside the core
        std::string first, second;       // the two reads' outcomes
    };
    const Case cases[] = {
        {"no reader", nullptr,
         "the web reader cannot be loaded: " + reader +
             ": cannot open shared object file: No such file or directory",
         "hello"},
        {"a reader that cannot be loaded", &QvTesting::kUnloadableStub,
         "the web reader cannot be loaded: " + reader + ": undefined symbol: qvUndefinedCall", "hello"},
        // A reader that loaded stays loaded: the entry point is still missing the second time.
        {"a reader without its entry point", &QvTesting::kBareStub,
         "the web reader " + reader + " has no entry point tesselWebTransfer",
         "the web reader " + reader + " has no entry point tesselWebTransfer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvTesting::copyBusCoreAlone(folder);
        if (c.stub)
            fs::copy_file(QvTesting::stubFolder(*c.stub, kReader) + "/" + kReader, reader);
        std::vector<std::string> environment = QvTesting::environmentOnLibraryPath(folder);
        environment.push_back(std::string(QvTesting::kStartingRootVariable) + "=" + QvTesting::currentRoot());
        const QvTesting::StubRun run = QvTesting::runInEnvironment(
            {"/proc/self/exe", std::string("--gtest_filter=") + kRun, "--gtest_also_run_disabled_tests"},
            environment);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("first read: " + c.first + "\nsecond read: " + c.second + "\n"),
                  std::string::npos)
            << run.output;
    }
}

// The second run: two reads of a served text through the resolver, each outcome printed, with
// the real reader put beside the core's copy between them (under a new file, as an install
// would: a library already loaded keeps its own).
TEST(WebReaderLoading, DISABLED_TwoReadsWithTheRealReaderPutBesideBetween) {
    const char* root = std::getenv(QvTesting::kStartingRootVariable);
    ASSERT_TRUE(root && *root);
    TesselSession& session = TesselManager::getInstance().session("web-reader-loading");
    session.jCall("TESSEL.addInterface", "URLResolver", json::parse(R"({"alias":"RESOLVER"})"));
    session.jCall("RESOLVER.AddScheme", "WebResolver", json());
    QvTesting::HttpServer server;
    server.script("/text", {200, "hello"});
    auto read = [&]() -> std::string {
        try {
            return session.jCall("RESOLVER.getResource", server.url("/text"), "toUTF8").asString();
        } catch (const TesselException& e) {
            return e.what();
        }
    };
    std::printf("first read: %s\n", read().c_str());
    const std::string reader = coreFolder(root) + "/" + kReader;
    fs::copy_file(QvTesting::binDir() + "/" + kReader, reader + ".new");
    fs::rename(reader + ".new", reader);
    std::printf("second read: %s\n", read().c_str());
    std::fflush(stdout);
    TesselControl::reset();
}
