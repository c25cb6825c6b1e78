/*
 * Reads resources through the URLResolver interface and checks the text or the failure message
 * that comes back. Web reads go to small local servers whose scripted answers and request counts
 * show what was really asked of them; other reads use files below the test root or values given to
 * a scheme. A scheme has to be added before an address of its kind can be read, and SetUp adds
 * only the web one.
 */
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"

#include "testing/HttpServer.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using QvTesting::HttpServer;
using TesselCore::json;

namespace {

// A session with the resolver and its web scheme, as the package downloader sets it up.
class Resolver : public ::testing::Test {
protected:
    // Bound before SetUp calls reset() and used after it, so reset() has to leave the session
    // object itself alive.
    TesselSession& session = TesselManager::getInstance().session("resolver-session");

    void SetUp() override {
        TesselControl::reset();
        session.jCall("TESSEL.addInterface", "URLResolver", json::parse(R"({"alias":"RESOLVER"})"));
        session.jCall("RESOLVER.AddScheme", "WebResolver", json());
    }
    void TearDown() override { TesselControl::reset(); }

    std::string get(const std::string& location) {
        return session.jCall("RESOLVER.getResource", location, "toUTF8").asString();
    }
    // Turns a failed read into its message; the fixed text stands for a read that succeeded, so
    // tests compare against it.
    std::string failure(const std::string& location) {
        try {
            get(location);
        } catch (const TesselException& e) {
            return e.what();
        }
        return "(no failure)";
    }
    // Creates only "served" and "served/plugins"; a name in another subfolder would not be
    // written, and the stream reports nothing.
    static std::string folderWith(const std::string& name, const std::string& text) {
        std::string folder = QvTesting::currentRoot() + "/served";
        std::filesystem::create_directories(folder + "/plugins");
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
        return folder;
    }
};

TEST_F(Resolver, ReadsAServedFileOverEachLoopbackFamily) {
    // The file starts with a UTF-8 byte order mark, which the "toUTF8" read must drop.
    const std::string folder = folderWith("plugins/packages.json", "\xEF\xBB\xBF{\"Qv3Packages\": []}");
    for (auto family : {HttpServer::Family::IPv4, HttpServer::Family::IPv6}) {
        HttpServer server(HttpServer::Scheme::Http, family);
        server.serveFolder(folder);
        EXPECT_EQ(get(server.url("/plugins/packages.json")), "{\"Qv3Packages\": []}");
        EXPECT_EQ(server.requestCount("/plugins/packages.json"), 1u);
    }
}

TEST_F(Resolver, FollowsARedirectOnlyWithinTheSameOrigin) {
    HttpServer server, other;
    server.script("/moved", {302, "", server.url("/here")});
    server.script("/here", {200, "arrived"});
    // The other server has the same scheme but its own port, which is enough to make it another
    // origin.
    server.script("/away", {302, "", other.url("/here")});
    other.script("/here", {200, "elsewhere"});
    EXPECT_EQ(get(server.url("/moved")), "arrived");
    EXPECT_NE(failure(server.url("/away")).find("a redirect to another origin"), std::string::npos);
    // Zero requests shows that the target is refused before it is contacted, not after its answer
    // is read.
    EXPECT_EQ(other.requestCount(), 0u);
}

TEST_F(Resolver, RefusesWhatTheServiceDidNotSendAsAsked) {
    HttpServer server;
    server.script("/missing", {404, "no"});
    server.script("/cut", {200, std::string(10000, 'x'), "", 100});
    // (16 << 20) + 1 is 16777217 bytes, one more than 16 MiB.
    server.script("/huge", {200, std::string((16u << 20) + 1, 'x')});
    server.script("/loop", {302, "", server.url("/loop")});
    struct Case {
        const char* path;
        const char* fault;
    };
    // For "/cut" only the end of the address and the colon are matched, as the reason after them
    // is the transfer library's wording. The failure() in the streamed message runs only when the
    // expectation fails, so a passing case makes one read.
    for (Case c : {Case{"/missing", "answered 404"}, Case{"/cut", "/cut: "}, Case{"/huge", "larger than"},
                   Case{"/loop", "too many redirects"}})
        EXPECT_NE(failure(server.url(c.path)).find(c.fault), std::string::npos)
            << c.path << ": " << failure(server.url(c.path));
    // The address is taken while the server runs, then read when nothing answers there.
    const std::string stopped = server.url("/missing");
    server.stop();
    EXPECT_NE(failure(stopped), "(no failure)");
}

TEST_F(Resolver, HttpsNeedsACertificateItTrusts) {
    for (auto family : {HttpServer::Family::IPv4, HttpServer::Family::IPv6}) {
        HttpServer server(HttpServer::Scheme::Https, family);
        server.script("/plugins/packages.json", {200, "{}"});
        // In the second round the first server's CA file has already been trusted, yet this read
        // must still fail before its own server's file is added.
        EXPECT_NE(failure(server.url("/plugins/packages.json")), "(no failure)");
        TesselControl::trustCertificates(server.caFile());
        EXPECT_EQ(get(server.url("/plugins/packages.json")), "{}");
    }
}

TEST_F(Resolver, InformationAndLocalFilesAndUnknownSchemes) {
    session.jCall("RESOLVER.AddScheme", "InfoResolver",
                  json::parse(R"({"PrinterName": "P", "info://user/current/caninstall": "true"})"));
    EXPECT_EQ(get("info://user/current/caninstall"), "true");
    // The length 6 keeps the zero bytes, at which a plain literal would end. The bytes are a
    // UTF-16LE mark, then "a" and "b" in two bytes each. The literal is split because "\xFEa"
    // would be read as one longer hex escape.
    folderWith("note.txt", std::string("\xFF\xFE"
                                       "a\0b\0",
                                       6));
    EXPECT_EQ(get("Z:" + QvTesting::currentRoot() + "/served/note.txt"), "ab");
    // A share is read once its scheme is added.
    std::filesystem::create_directories(QvTesting::currentRoot() + "/unc/server/share");
    std::ofstream(QvTesting::currentRoot() + "/unc/server/share/a.txt") << "shared";
    // The file already exists, so this failure comes from the absent scheme alone; the same read
    // succeeds after SmbResolver is added.
    EXPECT_THROW(get("\\\\server\\share\\a.txt"), TesselException);
    session.jCall("RESOLVER.AddScheme", "SmbResolver", json());
    EXPECT_EQ(get("\\\\server\\share\\a.txt"), "shared");
    EXPECT_THROW(get("ftp://127.0.0.1/x"), TesselException);
    EXPECT_THROW(get("info://user/other"), TesselException);
    EXPECT_THROW(session.jCall("RESOLVER.AddScheme", "GopherResolver", json()), TesselException);
}

} // namespace
