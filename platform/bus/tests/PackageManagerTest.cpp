#include "tessel/JsonRpcEventClient.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"

#include "testing/Command.h"
#include "testing/HttpServer.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using QvTesting::HttpServer;
using TesselCore::json;
namespace fs = std::filesystem;

namespace {

// Records each "PKG.Synchronized" event as it arrives.
class Changes : public EventClientCB {
public:
    explicit Changes(JsonRpcEventClient& client) : EventClientCB(client, "PKG.Synchronized") {}
    bool onEvent(const std::string&, const json& payload) override {
        events.push_back(payload);
        return true;
    }
    std::vector<json> events;
};

// A download service on loopback and a printer's local list, through the bus's package manager.
class Packages : public ::testing::Test {
protected:
    TesselSession& session = TesselManager::getInstance().session("packages-session");
    std::string served, local;
    HttpServer server;

    void SetUp() override {
        TesselControl::reset();
        served = QvTesting::currentRoot() + "/service/plugins";
        local = QvTesting::currentRoot() + "/fennick";
        fs::create_directories(served);
        fs::create_directories(local);
        server.serveFolder(QvTesting::currentRoot() + "/service");
        session.jCall("TESSEL.addInterface", "PackageManager",
                      json::parse(R"({"alias":"PKG","sessionId":"packages-session"})"));
        session.jCall("PKG.SetTarget", "Qv3Packages");
    }
    void TearDown() override { TesselControl::reset(); }

    // An archive served under plugins/, and its list entry.
    json entry(const std::string& name, const std::string& bytes, const std::string& type = "plugin") {
        std::ofstream(served + "/" + name, std::ios::binary) << bytes;
        json e;
        e["Namespace"] = name;
        e["Type"] = type;
        e["Archive"] = name;
        e["path"] = name;
        e["MD5"] = QvTesting::capture("md5sum " + served + "/" + name).substr(0, 32);
        e["deploy"] = true;
        e["size"] = static_cast<long long>(bytes.size());
        return e;
    }
    void publish(const json& entries) {
        json list;
        list["Qv3Packages"] = entries;
        std::ofstream(served + "/packages.json") << list.stringify();
    }
    std::string localList() const { return "Z:" + local + "/printer.json"; }
    json synchronize() {
        return session.jCall("PKG.Synchronize", server.url("/plugins/packages.json"), localList());
    }
    static std::vector<std::string> paths(const json& list) {
        std::vector<std::string> out;
        for (const json& e : list.elements())
            out.push_back(e["path"].asString() +
                          (e.containsKey("status") ? ":" + e["status"].asString() : ""));
        return out;
    }
};

TEST_F(Packages, ASynchronisationDownloadsWhatChangedAndAnnouncesItBeforeAnswering) {
    json installed = json::array();
    json old = entry("old.zip", "old bytes");
    installed.push_back(old);
    json kept = entry("kept.zip", "kept bytes");
    installed.push_back(kept);
    session.jCall("PKG.WritePackages", installed, localList());

    json list = json::array();
    list.push_back(kept);
    list.push_back(entry("new.zip", "new bytes"));
    publish(list);

    JsonRpcEventClient client("packages-session");
    Changes changes(client);
    client.Listen("PKG.Synchronized", &changes);
    json result = synchronize();

    ASSERT_EQ(changes.events.size(), 1u);
    EXPECT_EQ(paths(changes.events[0]), (std::vector<std::string>{"new.zip:new", "old.zip:remove"}));
    EXPECT_EQ(changes.events[0][0]["ArchiveRoot"].asString(), "Z:" + local + "/cache\\");
    std::ifstream cached(local + "/cache/new.zip");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cached), {}), "new bytes");
    EXPECT_EQ(paths(result["ValidPackages"]),
              (std::vector<std::string>{"kept.zip:unchanged", "new.zip:new"}));
    EXPECT_TRUE(result["InvalidPackages"].empty());
    EXPECT_EQ(server.requestCount("/plugins/kept.zip"), 0u);
}

TEST_F(Packages, AnArchiveThatDoesNotCheckOutIsInvalidAndNothingIsDoneForIt) {
    HttpServer other;
    other.script("/x.zip", {200, "x"});
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"a wrong MD5", [](json& e) { e["MD5"] = "00000000000000000000000000000000"; }, "MD5"},
        {"a body longer than its size", [](json& e) { e["size"] = 3; }, "larger than"},
        {"a body shorter than its size", [](json& e) { e["size"] = 500; }, "not the 500 announced"},
        {"no size", [](json& e) { e.erase("size"); }, "size is missing"},
        {"an archive name with a folder", [](json& e) { e["Archive"] = "..\\x.dll"; }, "no valid package"},
        {"a redirect to another port",
         [&](json& e) {
             server.script("/plugins/moved.zip", {302, "", other.url("/x.zip")});
             e["path"] = "moved.zip";
         },
         "another origin"},
        {"a body cut short",
         [&](json& e) {
             server.script("/plugins/cut.zip", {200, std::string(9, 'p'), "", 4});
             e["path"] = "cut.zip";
         },
         "cut.zip"},
    };
    for (const Case& c : cases) {
        fs::remove_all(local + "/cache");
        json e = entry("p.zip", "pkg bytes");
        c.spoil(e);
        json list = json::array();
        list.push_back(e);
        publish(list);
        json result = synchronize();
        EXPECT_TRUE(result["ValidPackages"].empty()) << c.what;
        ASSERT_EQ(result["InvalidPackages"].size(), 1u) << c.what;
        EXPECT_NE(result["InvalidPackages"][0]["reason"].asString().find(c.reason), std::string::npos)
            << c.what << ": " << result["InvalidPackages"][0]["reason"].asString();
        EXPECT_TRUE(fs::is_empty(local + "/cache")) << c.what;
    }
    EXPECT_EQ(other.requestCount(), 0u);
}

TEST_F(Packages, ARefusedEntryLeavesWhatIsInstalledUnderItsPath) {
    json installed = json::array();
    installed.push_back(entry("p.zip", "installed"));
    session.jCall("PKG.WritePackages", installed, localList());
    json spoiled = entry("p.zip", "changed");
    spoiled["Archive"] = "..\\p.zip";
    json list = json::array();
    list.push_back(spoiled);
    publish(list);
    JsonRpcEventClient client("packages-session");
    Changes changes(client);
    client.Listen("PKG.Synchronized", &changes);
    json result = synchronize();
    EXPECT_TRUE(changes.events.empty());
    EXPECT_EQ(result["InvalidPackages"].size(), 1u);
}

TEST_F(Packages, TheDifferenceOfTwoListsByPathAndDigest) {
    json fresh = json::parse(R"([
        {"path": "a", "MD5": "AA"}, {"path": "b", "MD5": "bb"}, {"path": "c", "MD5": "cc"},
        {"path": "d", "MD5": "dd", "deploy": false}, {"path": "e", "deploy": false}])");
    json old = json::parse(
        R"([{"path": "a", "MD5": "aa"}, {"path": "b", "MD5": "b0"}, {"path": "d"}, {"path": "z"}])");
    EXPECT_EQ(paths(session.jCall("PKG.DiffPackages", fresh, old)),
              (std::vector<std::string>{"a:unchanged", "b:updated", "c:new", "d:remove", "z:remove"}));
    EXPECT_EQ(
        paths(session.jCall("PKG.FilterToDownloadPackages", session.jCall("PKG.DiffPackages", fresh, old))),
        (std::vector<std::string>{"b:updated", "c:new"}));
}

TEST_F(Packages, APathListedTwiceIsOnePackageWhoseFirstEntrySpeaksForIt) {
    const json list = json::parse(R"([
        {"path": "a", "MD5": "aa"}, {"path": "a", "MD5": "a2"}, {"path": "b"},
        {"path": "z", "MD5": "zz"}, {"path": "z", "MD5": "z2"}])");
    EXPECT_EQ(paths(session.jCall("PKG.DiffPackages", list, list)),
              (std::vector<std::string>{"a:unchanged", "b:unchanged", "z:unchanged"}));
    const json old = json::parse(R"([{"path": "a", "MD5": "a2"}, {"path": "y"}, {"path": "y"}])");
    EXPECT_EQ(paths(session.jCall("PKG.DiffPackages", list, old)),
              (std::vector<std::string>{"a:updated", "b:new", "z:new", "y:remove"}));
}

TEST_F(Packages, ValidityAndEnablingDecideWhatIsKept) {
    session.jCall("TESSEL.addInterface", "TesselLogger", json::parse(R"({"alias":"LOGGER"})"));
    const std::string log = QvTesting::currentRoot() + "/pkg.log";
    json config = json::parse(R"({"loglevel": "|warning", "logoutput": [{"type": "file", "params": {}}]})");
    config["logoutput"][0]["params"]["filename"] = "Z:" + log;
    session.jCall("LOGGER.SetConfig", config);
    json list = json::parse(R"([
        {"path": "a", "Type": "plugin", "Archive": "a.zip"},
        {"path": "b", "Type": "plugin", "Archive": "..\\b.zip"},
        {"path": "c", "Archive": "c.zip"},
        {"path": "d", "Type": "plugin", "Archive": "d.zip", "enable": {"cond": "true"}},
        {"path": "e", "Type": "plugin", "Archive": "e.zip", "enable": [{"cond": "true"}, {"cond": "false"}]},
        {"path": "f", "Type": "plugin", "Archive": "f.zip", "enable": [{"cond": "model == \"X\""}]}])");
    json valid = session.jCall("PKG.FilterValidPackags", list);
    EXPECT_EQ(paths(valid), (std::vector<std::string>{"a", "d", "e", "f"}));
    EXPECT_EQ(paths(session.jCall("PKG.FilterEnabledPackags", valid)), (std::vector<std::string>{"a", "d"}));
    std::ifstream in(log);
    std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(
        text.find("[warning] PackageManager: the condition \"model == \"X\"\" of f cannot be evaluated"),
        std::string::npos)
        << text;
}

TEST_F(Packages, ListsAreWrittenAndReadBackAndAMissingLocalListIsEmpty) {
    EXPECT_TRUE(session.jCall("PKG.ListAllPackages", localList(), "Qv3Packages").empty());
    json list = json::parse(R"([{"path": "a", "status": "new"}, {"path": "b"}])");
    session.jCall("PKG.WritePackages", list, localList());
    EXPECT_EQ(session.jCall("PKG.ListAllPackages", localList(), "Qv3Packages"), list);
    json keys = json::parse(R"(["Other", "Qv3Packages"])");
    EXPECT_EQ(session.jCall("PKG.ListAllPackages", localList(), keys), list);
    publish(list);
    EXPECT_EQ(session.jCall("PKG.ListAllPackages", server.url("/plugins/packages.json"), "Qv3Packages"),
              list);
    EXPECT_THROW(session.jCall("PKG.ListAllPackages", server.url("/plugins/none.json"), "Qv3Packages"),
                 TesselException);
}

TEST_F(Packages, TheValidEntriesOfAServedListInListOrder) {
    json document = json::object();
    document["Qv3Packages"] = json::parse(R"([
        {"path": "a", "Type": "plugin", "Archive": "a.zip", "Namespace": "a"},
        {"path": "b", "Type": "plugin", "Archive": "..\\b.zip"},
        {"path": "c", "Type": "userdata", "Archive": "c.zip"}])");
    document["Qv4Packages"] = json::parse(R"([{"path": "d", "Type": "plugin", "Archive": "d.zip"}])");
    std::ofstream(served + "/packages.json") << document.stringify();
    const std::string url = server.url("/plugins/packages.json");
    struct Case {
        const char* what;
        json keys;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"the default key", json(nullptr), {"a", "c"}},
        {"one key", json::parse(R"(["Qv3Packages"])"), {"a", "c"}},
        {"two keys in their order", json::parse(R"(["Qv4Packages", "Qv3Packages"])"), {"d", "a", "c"}},
        {"a missing key", json::parse(R"(["NoPackages"])"), {}},
    };
    for (const Case& c : cases) {
        const json answer = session.jCall("PKG.ListValidPackages", url, c.keys);
        EXPECT_EQ(paths(answer), c.paths) << c.what;
        for (const json& e : answer.elements())
            EXPECT_TRUE(e["valid"].asBool()) << c.what;
    }
    EXPECT_EQ(session.jCall("PKG.ListValidPackages", url, json(nullptr))[0]["Namespace"].asString(), "a");
    EXPECT_EQ(server.requestCount("/plugins/packages.json"), 5u);
    EXPECT_THROW(session.jCall("PKG.ListValidPackages", server.url("/plugins/none.json"), json(nullptr)),
                 TesselException);
}

} // namespace
