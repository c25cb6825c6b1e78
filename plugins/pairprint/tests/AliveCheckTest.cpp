// The device alive check against a real HTTP server on loopback: the answers that count as
// alive, the retries, a server that never answers, a refused connection, a device address that
// is a host name, the clamps of the configuration, and the road on which WinINet hands the
// handles over later.
#include "support/TandemFixture.h"

#include "testing/HttpServer.h"

#include "core/Registry.h"
#include "kvtc/snmp/MFPStatus.h"
#include "qvplatform/Threads.h"
#include "qvplatform/WinInet.h"

using namespace Qvist;

namespace QvTesting {
namespace {

using Answer = HttpServer::Answer;

class AliveCheck : public TandemFixture {
protected:
    void SetUp() override {
        TandemFixture::SetUp();
        QvPlatform::WinInet::reset();
        runHost("DocProp");
    }
    void TearDown() override {
        QvPlatform::WinInet::reset();
        EXPECT_EQ(QvPlatform::WinInet::openHandles(), 0u);
        TandemFixture::TearDown();
    }
    // The printer's device at `address` (also its port's name), probed on `port`.
    bool probe(const std::string& address, int port, int timeout = 2000, int retry = 2,
               const std::string& statusAddress = "") {
        PropertyManager& config = host->getConfig();
        config["orvelle.alivemon.number"] = port;
        config["orvelle.alivemon.timeout"] = timeout;
        config["orvelle.alivemon.retry"] = retry;
        QvPlatform::Spooler::removePrinter(L"Office");
        addPrinter(L"Office", widen(address));
        host->setMFPStatus(SmartPtr<MFPStatus>(
            new MFPStatus(statusAddress.empty() ? address : statusAddress, "", config, nullptr)));
        return plugin->isDeviceAlive();
    }
    static size_t sent() { return QvPlatform::WinInet::requests().size(); }
};

TEST_F(AliveCheck, TheAnswersOfTheServerOnBothFamilies) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        int retry;
        bool alive;
        size_t requests;
    };
    const Case cases[] = {
        {"200 is alive", {{200}}, 2, true, 1},
        {"404 is not, after every retry", {{404}}, 2, false, 3},
        {"200 at the second attempt", {{404}, {200}}, 2, true, 2},
        {"503 then 200 with no retry left", {{503}, {200}}, 0, false, 1},
    };
    for (HttpServer::Family family : {HttpServer::Family::IPv4, HttpServer::Family::IPv6}) {
        const std::string address = family == HttpServer::Family::IPv4 ? "127.0.0.1" : "::1";
        for (const Case& c : cases) {
            SCOPED_TRACE(address + ": " + c.name);
            HttpServer server(HttpServer::Scheme::Http, family);
            server.scriptInTurn("/", c.answers);
            QvPlatform::WinInet::reset();
            EXPECT_EQ(probe(address, server.port(), 2000, c.retry), c.alive);
            EXPECT_EQ(server.requestCount("/"), c.requests);
            ASSERT_EQ(sent(), c.requests);
            const auto request = QvPlatform::WinInet::requests()[0];
            EXPECT_EQ(request.method, L"HEAD");
            EXPECT_EQ(request.host, widen(address));
            EXPECT_EQ(request.port, server.port());
        }
    }
}

TEST_F(AliveCheck, TheRetriesOfAProbeKeepItsConnectionAndEachProbeMakesItsOwn) {
    HttpServer server;
    server.script("/", Answer{404});
    EXPECT_FALSE(probe("127.0.0.1", server.port(), 2000, 2));
    EXPECT_EQ(server.requestCount("/"), 3u);
    EXPECT_EQ(server.connectionCount(), 1u);
    EXPECT_FALSE(probe("127.0.0.1", server.port(), 2000, 2));
    EXPECT_EQ(server.requestCount("/"), 6u);
    EXPECT_EQ(server.connectionCount(), 2u);
}

TEST_F(AliveCheck, ADeviceThatCannotBeReachedIsNotAlive) {
    {
        // A server that never answers: the request's time-outs end it.
        HttpServer server;
        server.script("/", Answer{200, "", "", size_t(-1), true});
        EXPECT_FALSE(probe("127.0.0.1", server.port(), 50, 0));
        EXPECT_EQ(sent(), 1u);
        server.releaseHeld();
    }
    // A refused connection.
    HttpServer stopped;
    const int port = stopped.port();
    stopped.stop();
    QvPlatform::WinInet::reset();
    EXPECT_FALSE(probe("127.0.0.1", port, 2000, 1));
    EXPECT_EQ(sent(), 2u);
    // A device address that is a host name: no request at all.
    QvPlatform::WinInet::reset();
    EXPECT_FALSE(probe("127.0.0.1", port, 2000, 1, "printer.example"));
    EXPECT_EQ(sent(), 0u);
    // An address outside loopback is never reached while the switch is on.
    QvPlatform::WinInet::reset();
    EXPECT_FALSE(probe("192.0.2.1", 80, 2000, 0));
}

TEST_F(AliveCheck, NotificationsThatNeverComeEndTheWaitsAtTheBound) {
    HttpServer server;
    server.script("/", Answer{200});
    // The probe's bound, (retries + 1) time-outs and a margin, shortened for the test.
    const double scale = QvPlatform::timeoutScale();
    QvPlatform::setTimeoutScale(0.005);
    QvPlatform::WinInet::setSilentCallbacks(true);
    // The request's completion never reported.
    EXPECT_FALSE(probe("127.0.0.1", server.port(), 100, 1));
    EXPECT_EQ(sent(), 1u);
    // A connection handle never handed over.
    QvPlatform::WinInet::setPendingHandles(true);
    EXPECT_FALSE(probe("127.0.0.1", server.port(), 100, 1));
    EXPECT_EQ(sent(), 1u);
    QvPlatform::setTimeoutScale(scale);
    // Every handle of both probes is closed, the one never handed over too.
    EXPECT_EQ(QvPlatform::WinInet::openHandles(), 0u);
}

TEST_F(AliveCheck, WithoutADeviceAddressTheTcpPortsConfiguredAddressIsProbed) {
    HttpServer server;
    server.script("/", Answer{200});
    QvPlatform::Spooler::PortSetup port;
    port.name = L"IP_10.0.0.5";
    port.monitor = L"Standard TCP/IP Port";
    QvPlatform::Spooler::addPort(port);
    Registry(HKEY_LOCAL_MACHINE,
             L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\IP_10.0.0.5")
        .setValue(L"IPAddress", L"127.0.0.1");
    PropertyManager& config = host->getConfig();
    config["orvelle.alivemon.number"] = int(server.port());
    config["orvelle.alivemon.timeout"] = 2000;
    config["orvelle.alivemon.retry"] = 0;
    host->setMFPStatus(nullptr);
    EXPECT_TRUE(plugin->isDeviceAlive());
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(QvPlatform::WinInet::requests()[0].host, L"127.0.0.1");
}

TEST_F(AliveCheck, TheConfigurationIsClamped) {
    HttpServer server;
    server.script("/", Answer{404});
    const struct {
        const char* name;
        int timeout, retry, port; // port 0: the server's
        uint32_t usedTimeout;
        size_t requests;
        uint16_t usedPort; // 0: the server's
    } cases[] = {
        {"time-out 0 is 1 ms", 0, 0, 0, 1, 1, 0},
        {"time-out 60000 is 20000", 60000, 0, 0, 20000, 1, 0},
        {"retry 50 is 10", 2000, 50, 0, 2000, 11, 0},
        {"retry -1 is 0", 2000, -1, 0, 2000, 1, 0},
        {"port 99999 is 65535", 2000, 0, 99999, 2000, 1, 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QvPlatform::WinInet::reset();
        probe("127.0.0.1", c.port ? c.port : server.port(), c.timeout, c.retry);
        const auto requests = QvPlatform::WinInet::requests();
        ASSERT_EQ(requests.size(), c.requests);
        EXPECT_EQ(requests[0].connectTimeout, c.usedTimeout);
        EXPECT_EQ(requests[0].sendTimeout, c.usedTimeout);
        EXPECT_EQ(requests[0].receiveTimeout, c.usedTimeout);
        EXPECT_EQ(requests[0].port, c.usedPort ? c.usedPort : server.port());
    }
}

TEST_F(AliveCheck, HandlesHandedOverLaterAnswerTheSame) {
    QvPlatform::WinInet::setPendingHandles(true);
    HttpServer server;
    server.scriptInTurn("/", {{404}, {200}});
    EXPECT_TRUE(probe("127.0.0.1", server.port(), 2000, 2));
    EXPECT_EQ(server.requestCount("/"), 2u);
    QvPlatform::WinInet::setPendingHandles(true);
    server.script("/", Answer{404});
    EXPECT_FALSE(probe("127.0.0.1", server.port(), 2000, 1));
    EXPECT_EQ(server.requestCount("/"), 4u);
}

} // namespace
} // namespace QvTesting
