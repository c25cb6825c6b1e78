// The bus's "mDNS" interface against a responder on loopback: one "mDNS.Data" event per
// answering packet with its source and answers, raised on the interface's own thread; and the
// bounded reading of answering packets.
#include "tessel/DnsMessage.h"
#include "tessel/JsonRpcEventClient.h"
#include "tessel/MdnsTargets.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"

#include "testing/MdnsResponder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using QvTesting::MdnsResponder;
using TesselCore::json;

namespace {

// Keeps every event with the thread it came on.
class Events : public EventClientCB {
public:
    explicit Events(JsonRpcEventClient& client) : EventClientCB(client, "mDNS.Data") {}
    bool onEvent(const std::string&, const json& payload) override {
        std::lock_guard<std::mutex> guard(lock);
        payloads.push_back(payload.stringify());
        threads.push_back(std::this_thread::get_id());
        arrived.notify_all();
        return true;
    }
    // The events once `count` have come (a broken browse fails the test after a long while).
    std::vector<std::string> await(size_t count) {
        std::unique_lock<std::mutex> hold(lock);
        arrived.wait_for(hold, std::chrono::seconds(30), [&] { return payloads.size() >= count; });
        return payloads;
    }
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<std::string> payloads;
    std::vector<std::thread::id> threads;
};

class Mdns : public ::testing::Test {
protected:
    TesselSession& session = TesselManager::getInstance().session("mdns-session");

    void SetUp() override {
        TesselControl::reset();
        saved = TesselControl::mdnsTargets();
        session.jCall("TESSEL.addInterface", "mDNS", json::parse(R"({"SessionId":"mdns-session","alias":"mDNS"})"));
    }
    void TearDown() override {
        TesselControl::reset();
        TesselControl::setMdnsTargets(saved);
    }
    void aimAt(const MdnsResponder& responder) {
        TesselControl::MdnsTargets targets;
        targets.addresses = {"127.0.0.1"};
        targets.port = responder.port();
        TesselControl::setMdnsTargets(targets);
    }

    TesselControl::MdnsTargets saved;
};

TEST_F(Mdns, EachAnsweringPacketIsOneEventOnTheBrowsersThread) {
    MdnsResponder responder(MdnsResponder::Listen::Loopback,
                            {{"Office Fennick Server 2", "Printer Web"}, {"Second"}});
    aimAt(responder);
    JsonRpcEventClient client("mdns-session");
    Events events(client);
    client.Listen("mDNS.Data", &events);
    session.jCall("mDNS.start", "_http._tcp.local");
    const std::vector<std::string> got = events.await(2);
    session.jCall("mDNS.stop");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], R"({"IPv4Address":"127.0.0.1","Answers":[)"
                      R"({"Type":"PTR","Name":"_http._tcp.local","RDATA":"Office Fennick Server 2._http._tcp.local"},)"
                      R"({"Type":"PTR","Name":"_http._tcp.local","RDATA":"Printer Web._http._tcp.local"}]})");
    EXPECT_EQ(got[1], R"({"IPv4Address":"127.0.0.1","Answers":[)"
                      R"({"Type":"PTR","Name":"_http._tcp.local","RDATA":"Second._http._tcp.local"}]})");
    EXPECT_NE(events.threads[0], std::this_thread::get_id());
    EXPECT_EQ(responder.answered(), 1);
}

TEST_F(Mdns, StopAndShutdownEndTheBrowse) {
    MdnsResponder responder(MdnsResponder::Listen::Loopback, {{"A"}});
    aimAt(responder);
    JsonRpcEventClient client("mdns-session");
    Events events(client);
    client.Listen("mDNS.Data", &events);
    // A second start restarts the browse: one more query, and its answer.
    session.jCall("mDNS.start", "_http._tcp.local");
    events.await(1);
    session.jCall("mDNS.start", "_http._tcp.local");
    EXPECT_EQ(events.await(2).size(), 2u);
    session.jCall("mDNS.stop");
    session.jCall("mDNS.stop");
    session.jCall("TESSEL.shutdown");
    try {
        session.jCall("mDNS.start", "_http._tcp.local");
        ADD_FAILURE() << "the interface outlived the shutdown";
    } catch (const TesselException& e) {
        EXPECT_EQ(std::string(e.what()), "no interface \"mDNS\" in session \"mdns-session\"");
    }
}

TEST_F(Mdns, StartRefusesWhatIsNoServiceType) {
    for (const json& type : {json(1), json(""), json(std::string(70, 'x') + ".local")}) {
        SCOPED_TRACE(type.stringify());
        EXPECT_THROW(session.jCall("mDNS.start", type), TesselException);
    }
}

std::vector<uint8_t> bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

// A response header with `answers` answers and no questions, then `rest`.
std::vector<uint8_t> responseWith(int answers, std::vector<uint8_t> rest) {
    std::vector<uint8_t> out = bytes({0, 0, 0x84, 0, 0, 0, 0, answers, 0, 0, 0, 0});
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

TEST(DnsAnswers, ReadsRecordsOfEachKind) {
    // An A, an AAAA, a TXT record and a question before them.
    std::vector<uint8_t> packet = bytes({0, 0, 0x84, 0, 0, 1, 0, 3, 0, 0, 0, 0});
    const std::vector<uint8_t> question = bytes({1, 'h', 5, 'l', 'o', 'c', 'a', 'l', 0, 0, 1, 0, 1});
    packet.insert(packet.end(), question.begin(), question.end());
    const std::vector<uint8_t> records = bytes({0xC0, 12, 0, 1, 0, 1, 0, 0, 0, 9, 0, 4, 10, 77, 1, 2,
                                                0xC0, 12, 0, 28, 0, 1, 0, 0, 0, 9, 0, 16, 0xfe, 0x80, 0, 0, 0,
                                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                                0xC0, 14, 0, 16, 0, 1, 0, 0, 0, 9, 0, 2, 1, 'x'});
    packet.insert(packet.end(), records.begin(), records.end());
    const auto answers = TesselBus::Dns::readAnswers(packet.data(), packet.size());
    ASSERT_TRUE(answers);
    ASSERT_EQ(answers->size(), 3u);
    EXPECT_EQ((*answers)[0].type + " " + (*answers)[0].name + " " + (*answers)[0].rdata, "A h.local 10.77.1.2");
    EXPECT_EQ((*answers)[1].type + " " + (*answers)[1].rdata, "AAAA fe80::1");
    EXPECT_EQ((*answers)[2].type + " " + (*answers)[2].name + " " + (*answers)[2].rdata, "TXT local 0178");
}

TEST(DnsAnswers, RefusesMalformedPackets) {
    const std::vector<uint8_t> ptr = MdnsResponder::response("_http._tcp.local", {"A"});
    std::vector<uint8_t> cut(ptr.begin(), ptr.end() - 1);
    std::vector<uint8_t> query = ptr;
    query[2] = 0;
    std::vector<uint8_t> errorCode = ptr;
    errorCode[3] = 3;
    std::vector<uint8_t> moreAnswers = ptr;
    moreAnswers[7] = 2;
    std::vector<uint8_t> longRdata = ptr;
    longRdata[longRdata.size() - 5] += 1; // the record data's length, one past the packet
    const struct Case {
        const char* name;
        std::vector<uint8_t> packet;
    } cases[] = {
        {"shorter than a header", bytes({0, 0, 0x84, 0})},
        {"a query", query},
        {"an error code", errorCode},
        {"cut in its last record", cut},
        {"more answers than it holds", moreAnswers},
        {"record data past the end", longRdata},
        {"a pointer to itself", responseWith(1, bytes({0xC0, 12, 0, 12, 0, 1, 0, 0, 0, 1, 0, 0}))},
        {"a pointer forwards", responseWith(1, bytes({0xC0, 14, 0, 0, 0, 12, 0, 1, 0, 0, 0, 1, 0, 0}))},
        {"a label over 63 bytes", responseWith(1, bytes({64}))},
        {"a reserved label kind", responseWith(1, bytes({0x40, 0}))},
        {"a name without its end", responseWith(1, bytes({3, 'a', 'b', 'c'}))},
        {"a PTR whose name leaves its data",
         responseWith(1, bytes({0, 0, 12, 0, 1, 0, 0, 0, 1, 0, 1, 3, 'a', 'b', 'c', 0}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(TesselBus::Dns::readAnswers(c.packet.data(), c.packet.size()));
    }
    // A name of 63-byte labels that grows past 255 bytes through pointers back to it.
    std::vector<uint8_t> rest;
    for (int i = 0; i < 4; ++i) {
        rest.push_back(63);
        rest.insert(rest.end(), 63, 'a');
    }
    rest.push_back(0);
    const auto longName = responseWith(1, rest);
    EXPECT_FALSE(TesselBus::Dns::readAnswers(longName.data(), longName.size()));
}

} // namespace
