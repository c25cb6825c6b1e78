// When the device stops answering: time-outs, refusals, garbage, SNMP switched off, and coming
// back; the session's target rebuild rules, the shared SNMPv3 model and the socket start-ups.
#include "SnmpSessionFixture.h"
#include "qvplatform/Winsock.h"
#include "snmp/Snmp.h"
#include "snmp/V3MP.h"
#include "testing/CaptureLogger.h"
#include "testing/UdpResponder.h"

#include <atomic>
#include <random>
#include <thread>

using Qvist::MFPStatus;
using Qvist::SmartPtr;

namespace QvTesting {
namespace {

// Points SNMP sessions at a device that is silent, paused, scripted or out of reach, and judges
// them by the code returned, the responsive flag afterwards and the datagrams or requests the
// other side counted. That flag links the steps: a time-out clears it, later requests then fail
// without being sent, and setResponsive(true) or an answered isResponsive(true) probe sets it
// again. Counters run on through a test, so most checks compare with a reading taken just before.
// The later tests use the plain session fixture for the setters, the shared SNMPv3 model, two
// threads on one session and the log.
const char* const kModel = kModelObject;
const char* const kInteger = kIntegerObject;

// Reads the session's cached device facts.
class ProductCache : public MFPStatus {
public:
    using MFPStatus::MFPStatus;
    // Gives the three fields values that differ from their reset state (empty text and -1), so
    // that a reset shows up in empty().
    void remember(const std::wstring& product) {
        m_product = product;
        m_familyFlags[0] = 1;
        m_stowageEnabled = 1;
    }
    // True only when all three facts are reset. EXPECT_TRUE on it therefore proves a complete
    // reset, while EXPECT_FALSE proves only that at least one fact survived.
    bool empty() const { return m_product.empty() && m_familyFlags[0] == -1 && m_stowageEnabled == -1; }
};

class Unresponsive : public SnmpSessionTest {
protected:
    // The base set-up runs first because agent is used right after it. The integer 4 is the value
    // later tests expect once a session reaches the agent again.
    void SetUp() override {
        SnmpSessionTest::SetUp();
        agent->setString(kModel, "Model X");
        agent->setInteger(kInteger, 4);
    }
    // Sets neither community nor version, so these sessions speak the default SNMPv2c, and what
    // they get back depends only on the responder's script.
    SmartPtr<MFPStatus> on(const UdpResponder& device) {
        return SmartPtr<MFPStatus>(new MFPStatus(device.address(), "", config, driverObjectNames()));
    }
};

TEST_F(Unresponsive, ASilentDeviceGetsOneDatagramPerTryThenNoneAtAll) {
    quickTimeouts();
    UdpResponder device;
    for (int retries : {2, 4}) {
        SmartPtr<MFPStatus> s = on(device);
        s->setRetry(retries);
        // Both rounds share one responder, so its count is read as a difference: the first round
        // adds 1 + 2 = 3 datagrams, the second starts at 3 and adds 1 + 4 = 5.
        const int before = device.datagrams();
        int value = 9;
        EXPECT_EQ(s->getInteger(kInteger, value), SNMP_CLASS_TIMEOUT);
        EXPECT_EQ(device.datagrams() - before, 1 + retries);
        EXPECT_FALSE(s->isResponsive(false));
        // Set to 9 again so that the 0 checked below must come from the refused request itself,
        // not from the timed-out one before it.
        value = 9;
        // The code changes from time-out to error because the cleared flag now ends the request
        // before anything is sent. Single reads, column reads and writes all follow this rule.
        EXPECT_EQ(s->getInteger(kInteger, value), SNMP_CLASS_ERROR);
        EXPECT_EQ(value, 0);
        std::vector<int> values;
        EXPECT_EQ(s->getIntegers(kInteger, values, 10), SNMP_CLASS_ERROR);
        EXPECT_EQ(s->setInteger(kInteger, 1), SNMP_CLASS_ERROR);
        EXPECT_EQ(device.datagrams() - before, 1 + retries) << "an unresponsive device is not asked";
    }
}

TEST_F(Unresponsive, AProbeBringsTheDeviceBackWithAnEmptyCache) {
    SmartPtr<ProductCache> s(new ProductCache("127.0.0.1", "", config, driverObjectNames()));
    s->setCommunity(agent->writeCommunity);
    // Without repeats, the request made during the pause leaves a single datagram behind for the
    // agent to answer late.
    s->setRetry(0);
    int value = 0;
    ASSERT_EQ(s->getInteger(kInteger, value), 0);
    const int answered = agent->requests();
    agent->pause();
    EXPECT_EQ(s->getInteger(kInteger, value), SNMP_CLASS_TIMEOUT);
    EXPECT_FALSE(s->isResponsive(false));
    // The late datagram has to be counted before the next reading, or it would pass for the probe.
    // The wait ends when the count reaches answered + 1, and gives up after 100 rounds of 20 ms,
    // about two seconds.
    agent->resume();
    // The agent answers the tries it missed first.
    for (int i = 0; i < 100 && agent->requests() < answered + 1 + s->getRetry(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Filled while the session is still unresponsive, so the empty cache seen below is the work of
    // the successful probe.
    s->remember(L"cached");
    const int before = agent->requests();
    EXPECT_TRUE(s->isResponsive(true));
    EXPECT_EQ(agent->requests() - before, 1) << "one GET of the model";
    EXPECT_TRUE(s->empty());
    EXPECT_EQ(s->getInteger(kInteger, value), 0);
    EXPECT_EQ(value, 4);

    s->remember(L"cached");
    EXPECT_TRUE(s->isResponsive(true)) << "a responsive device is probed too";
    // Three requests since the reading: the first probe, the getInteger that returned 4 and this
    // second probe.
    EXPECT_EQ(agent->requests() - before, 3);
    s->remember(L"cached");
    s->setAddress("127.0.0.1");
    EXPECT_FALSE(s->empty()) << "the same address changes nothing";
    // The IPv6 loopback leads to the same agent, so the read below can succeed although the
    // session had to build a new target.
    s->setAddress("::1");
    EXPECT_TRUE(s->empty()) << "a new address forgets the device";
    EXPECT_EQ(s->getInteger(kInteger, value), 0);
    EXPECT_TRUE(s->isIPV6());
}

TEST_F(Unresponsive, AWrongPassPhraseMarksAnSNMPv3DeviceUnresponsive) {
    SmartPtr<MFPStatus> s(new MFPStatus("127.0.0.1", "", config, driverObjectNames()));
    // Only the authentication pass phrase differs from a user the agent knows, so the refusal can
    // have no other cause.
    SnmpUser wrong = SnmpAgent::shaAesUser();
    wrong.authPassword = "not-the-pass-phrase";
    useV3(*s, wrong);
    int value = 7;
    // A refusal comes back as an error, not a time-out, yet it clears the output value (7 becomes
    // 0) and the responsive flag just as a silent device does.
    EXPECT_EQ(s->getInteger(kInteger, value), SNMP_CLASS_ERROR);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(s->isResponsive(false));
    // The new credentials are followed by a probe because the flag is still cleared from the
    // refusal; a plain read would not be sent.
    useV3(*s, SnmpAgent::shaAesUser());
    EXPECT_TRUE(s->isResponsive(true)) << "the right pass phrase brings it back";
    EXPECT_EQ(s->getInteger(kInteger, value), 0);
    EXPECT_EQ(value, 4);

    // The session is responsive again at this point, so the cleared flag below belongs to the
    // unknown name. The check asks only for a code other than 0.
    SnmpUser unknown = SnmpAgent::md5DesUser();
    unknown.name = "nobody";
    useV3(*s, unknown);
    EXPECT_NE(s->getInteger(kInteger, value), 0);
    EXPECT_FALSE(s->isResponsive(false)) << "an unknown user is refused too";
}

TEST_F(Unresponsive, AgentErrorsAreAnswersUnderSNMPv2c) {
    quickTimeouts();
    UdpResponder device;
    // Answers each request it can parse with an error status and error index 1, so the session
    // gets a proper reply that carries a failure.
    device.setScript([](const UdpResponder::Bytes& request) -> std::optional<UdpResponder::Bytes> {
        auto parsed = UdpResponder::parse(request);
        return parsed ? std::optional(UdpResponder::answer(*parsed, 0xA2, SNMP_ERROR_AUTH_ERR, 1))
                      : std::nullopt;
    });
    SmartPtr<MFPStatus> s = on(device);
    int value = 0;
    EXPECT_EQ(s->getInteger(kInteger, value), SNMP_ERROR_AUTH_ERR);
    EXPECT_TRUE(s->isResponsive(false)) << "status 16 under SNMPv2c keeps the device";

    // The same session goes on with a new script. This works only because the error status left it
    // responsive; otherwise the read would give SNMP_CLASS_ERROR without reaching the script.
    device.setScript([](const UdpResponder::Bytes& request) -> std::optional<UdpResponder::Bytes> {
        auto parsed = UdpResponder::parse(request);
        return parsed ? std::optional(UdpResponder::answer(*parsed, 0xA8, 0, 0)) : std::nullopt;
    });
    EXPECT_EQ(s->getInteger(kInteger, value), SNMP_CLASS_INVALID) << "an answer without a value";
    EXPECT_TRUE(s->isResponsive(false)) << "a report is no refusal outside SNMPv3";
}

TEST_F(Unresponsive, GarbageEndsAsATimeOut) {
    quickTimeouts();
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(145);
    const auto wrongId = [](const UdpResponder::Bytes& request) -> std::optional<UdpResponder::Bytes> {
        auto parsed = UdpResponder::parse(request);
        if (!parsed)
            return std::nullopt;
        // The answer is well formed and holds the integer 5; only its request id is off by one. A
        // session that did not compare ids would return 0 and the value 5.
        parsed->requestId += 1;
        return UdpResponder::answer(*parsed, 0xA2, 0, 0, UdpResponder::tlv(0x02, {5}));
    };
    const auto cut = [](const UdpResponder::Bytes& request) -> std::optional<UdpResponder::Bytes> {
        auto parsed = UdpResponder::parse(request);
        if (!parsed)
            return std::nullopt;
        UdpResponder::Bytes answer =
            UdpResponder::answer(*parsed, 0xA2, 0, 0, UdpResponder::tlv(0x04, {'a', 'b'}));
        // The string value is encoded as tag, length 2, 'a', 'b'. Dropping three bytes leaves the
        // tag alone, while the enclosing lengths still announce the full message.
        answer.erase(answer.end() - 3, answer.end());
        return answer;
    };
    const auto oversize = [](const UdpResponder::Bytes& request) -> std::optional<UdpResponder::Bytes> {
        auto parsed = UdpResponder::parse(request);
        if (!parsed)
            return std::nullopt;
        UdpResponder::Bytes answer =
            UdpResponder::answer(*parsed, 0xA2, 0, 0, UdpResponder::tlv(0x04, {'a'}));
        answer[answer.size() - 2] = 0x84; // a four-byte length that runs far past the message
        // The length octets start at the 'a' already in place: 0x61, 0x7F, 0xFF, 0xFF, or
        // 1,635,778,559 bytes, in a message that ends one byte later.
        answer.insert(answer.end(), {0x7F, 0xFF, 0xFF, 0xFF});
        return answer;
    };
    // Sends 1 to 200 random bytes. The generator is captured by reference, so each datagram
    // continues the sequence, and it has to outlive the responder, which ends with each loop
    // round.
    const auto noise = [&random](const UdpResponder::Bytes&) -> std::optional<UdpResponder::Bytes> {
        UdpResponder::Bytes bytes(1 + random() % 200);
        for (auto& b : bytes)
            b = static_cast<uint8_t>(random());
        return bytes;
    };
    for (const UdpResponder::Script& script :
         std::vector<UdpResponder::Script>{wrongId, cut, oversize, noise}) {
        UdpResponder device;
        device.setScript(script);
        SmartPtr<MFPStatus> s = on(device);
        int value = 0;
        std::wstring text;
        EXPECT_EQ(s->getInteger(kInteger, value), SNMP_CLASS_TIMEOUT);
        // The time-out above cleared the flag. Without this line getString would return
        // SNMP_CLASS_ERROR unsent, and the garbage would never meet the string path.
        s->setResponsive(true);
        EXPECT_EQ(s->getString(kModel, text), SNMP_CLASS_TIMEOUT);
        EXPECT_TRUE(text.empty());
    }
}

TEST_F(Unresponsive, AWalkStopsWhenTheDeviceRepeatsItself) {
    quickTimeouts();
    UdpResponder device;
    device.setScript([](const UdpResponder::Bytes& request) -> std::optional<UdpResponder::Bytes> {
        auto parsed = UdpResponder::parse(request);
        if (!parsed)
            return std::nullopt;
        parsed->oids.resize(1); // the asked identifier itself, not the one after it
        return UdpResponder::answer(*parsed, 0xA2, 0, 0, UdpResponder::tlv(0x02, {1}));
    });
    SmartPtr<MFPStatus> s = on(device);
    std::vector<int> values;
    // A walk goes on only while identifiers move forward. The repeated one ends it as a normal end
    // of column: code 0, no values and one datagram, although up to 1024 values were asked for.
    EXPECT_EQ(s->getIntegers("OID_KVTCBoxNumber", values, 1024), 0);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(device.datagrams(), 1);
}

TEST_F(Unresponsive, SNMPSwitchedOffSendsNothing) {
    quickTimeouts();
    UdpResponder device;
    SmartPtr<MFPStatus> s = on(device);
    s->setSNMP(false);
    // Even a requested probe stays off the network here, which the datagram count of 0 confirms
    // two checks later.
    EXPECT_FALSE(s->isResponsive(true));
    int value = 0;
    EXPECT_EQ(s->getInteger(kInteger, value), SNMP_CLASS_ERROR);
    EXPECT_EQ(device.datagrams(), 0);
    s->setSNMP(true);
    // A time-out, not SNMP_CLASS_ERROR, shows that the refusals while SNMP was off do not keep the
    // session from sending once it is on. The three datagrams are one send and two repeats.
    EXPECT_EQ(s->getInteger(kInteger, value), SNMP_CLASS_TIMEOUT) << "the target is built once SNMP is on";
    EXPECT_EQ(device.datagrams(), 3);
}

TEST_F(Unresponsive, OtherAddressesAreRefusedWithATransportFailure) {
    quickTimeouts();
    SmartPtr<CaptureLogger> log = CaptureLogger::install("error");
    SmartPtr<MFPStatus> s(new MFPStatus("192.0.2.1", "", config, driverObjectNames()));
    int value = 0;
    EXPECT_EQ(s->getInteger(kInteger, value), SNMP_CLASS_TL_FAILED);
    EXPECT_FALSE(s->isResponsive(false));
    EXPECT_EQ(log->count("192.0.2.1/"), 1u) << log->text();
}

TEST_F(SnmpSessionTest, SettersRebuildTheTargetAsTheirRulesSay) {
    SmartPtr<MFPStatus> s = session(kV2c);
    s->setProtocolVersion(1);
    EXPECT_EQ(s->getProtocolVersion(), 2) << "SNMPv1 is chosen only at start-up";
    s->setTimeoutSeconds(4);
    EXPECT_EQ(s->getTimeoutSeconds(), 4);
    s->setCommunity("other");
    // Keeps the unanswered request below to a single try.
    s->setRetry(0);
    EXPECT_EQ(s->getCommunity(), "other");
    int value = 0;
    EXPECT_NE(s->getInteger(kInteger, value), 0) << "an unknown community is not answered";
    // The unanswered request leaves the session unresponsive, so the flag is set by hand; the read
    // with the proper community would otherwise not be sent.
    s->setResponsive(true);
    s->setCommunity(agent->readCommunity);
    agent->setInteger(kInteger, 5);
    EXPECT_EQ(s->getInteger(kInteger, value), 0);
    s->setProtocolVersion(3);
    // Dropped without an error under version 3: the getter still returns the read community set
    // before the switch.
    s->setCommunity("ignored");
    EXPECT_EQ(s->getCommunity(), agent->readCommunity) << "no community under SNMPv3";
}

TEST_F(SnmpSessionTest, SessionsShareOneSNMPv3ModelAndPairTheirStartUps) {
    // Holds only while no other session is alive in the process, so a session leaked by an earlier
    // test would show up here.
    EXPECT_EQ(v3MP::current(), nullptr);
    const int winsock = QvPlatform::Winsock::started();
    {
        agent->setInteger(kInteger, 1);
        SmartPtr<MFPStatus> first = session(kV3ShaAes);
        // A plain pointer that owns nothing. It is compared and read only while a session keeps
        // the model alive.
        v3MP* shared = v3MP::current();
        ASSERT_NE(shared, nullptr);
        SmartPtr<MFPStatus> second = session(kV3Md5Des);
        EXPECT_EQ(v3MP::current(), shared);
        int value = 0;
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(first->getInteger(kInteger, value), 0);
            EXPECT_EQ(second->getInteger(kInteger, value), 0);
        }
        // Two users with an authentication and a privacy pass phrase each, against one engine,
        // make 4. The 40 requests of the loop add nothing.
        EXPECT_EQ(shared->get_usm()->localisations(), 4)
            << "each pass phrase once per engine, not per request";
        // Releasing one session must leave the model to the other. The second goes at the end of
        // the block, and the model with it.
        first = nullptr;
        EXPECT_EQ(v3MP::current(), shared);
    }
    EXPECT_EQ(v3MP::current(), nullptr) << "the last session deletes it";
    EXPECT_EQ(QvPlatform::Winsock::started(), winsock);
    EXPECT_EQ(Snmp::socket_startups(), 0);
    // Even a session opened for SNMPv2c brings the model into being.
    SmartPtr<MFPStatus> later = session(kV2c);
    EXPECT_NE(v3MP::current(), nullptr) << "a later session makes a new one";
}

TEST_F(SnmpSessionTest, TwoThreadsShareASessionOneRequestAtATime) {
    agent->setColumn("OID_KVTCBoxName", {"a", "b", "c", "d"});
    agent->setInteger(kInteger, 8);
    SmartPtr<MFPStatus> s = session(kV3ShaAes);
    // Atomic because both threads add to it. They count failures here, and the single check
    // follows after the join.
    std::atomic<int> failures{0};
    // The worker walks a column while this thread reads a single value. If answers crossed over, a
    // walk would not return 4 names or a read would not return 8.
    std::thread worker([&] {
        for (int i = 0; i < 20; ++i) {
            std::vector<std::wstring> names;
            if (s->getStrings("OID_KVTCBoxName", names, 100) != 0 || names.size() != 4)
                ++failures;
        }
    });
    for (int i = 0; i < 20; ++i) {
        int value = 0;
        if (s->getInteger(kInteger, value) != 0 || value != 8)
            ++failures;
        // The community has no effect under SNMPv3, but the setter still runs against the worker's
        // walk.
        s->setCommunity("unused");
    }
    // The lambda refers to s and failures by reference, so the thread has to end before they go
    // out of scope and before the count is read.
    worker.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(SnmpSessionTest, NoSecretReachesALogLine) {
    SmartPtr<CaptureLogger> log = CaptureLogger::install("error");
    log->setLogLevel(-1);
    agent->setInteger(kInteger, 2);
    int value = 0;
    {
        // Return codes are ignored in this block, as only the log matters. Its sessions end before
        // the log is read, so lines written while they close are searched too.
        SmartPtr<MFPStatus> v2 = session(kV2c);
        v2->getInteger(kInteger, value);
        v2->setInteger(kInteger, 3);
        SmartPtr<MFPStatus> v3 = session(kV3ShaAes);
        v3->getInteger(kInteger, value);
        SnmpUser wrong = SnmpAgent::md5DesUser();
        // Here the authentication pass phrase is right and only the privacy one differs, which
        // takes another path than a failed authentication.
        wrong.privPassword = "wrong-secret-phrase";
        SmartPtr<MFPStatus> refused(new MFPStatus("127.0.0.1", "", config, driverObjectNames()));
        useV3(*refused, wrong);
        refused->getInteger(kInteger, value);
        SmartPtr<MFPStatus> elsewhere(new MFPStatus("192.0.2.7", "", config, driverObjectNames()));
        elsewhere->setCommunity(agent->writeCommunity);
        elsewhere->getInteger(kInteger, value);
    }
    const std::string text = log->text();
    // An empty log would pass every search below, so this check gives them their meaning.
    EXPECT_FALSE(text.empty()) << "something was logged at all";
    for (const std::string& secret :
         {agent->writeCommunity, SnmpAgent::shaAesUser().authPassword, SnmpAgent::shaAesUser().privPassword,
          SnmpAgent::md5DesUser().authPassword, std::string("wrong-secret-phrase")})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

} // namespace
} // namespace QvTesting
