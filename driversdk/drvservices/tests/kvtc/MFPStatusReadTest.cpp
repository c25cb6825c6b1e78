// Reads and writes of named objects against a real snmpd, over every protocol version.
#include "SnmpSessionFixture.h"
#include "testing/UdpResponder.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

using Qvist::MFPStatus;
using Qvist::SmartPtr;

namespace QvTesting {
namespace {

const char* const kInteger = kIntegerObject;
const char* const kText = kModelObject;
const char kGauge[] = "OID_kvtcGeneralDpDefaultDuplexMode";
const char kOddUtf16[] = "OID_kvtcGeneralDpRedSealModePrt";
const char kNulUtf16[] = "OID_kvtcGeneralDpPrivatePrintOnlyMode";
const char kColumn[] = "OID_KVTCBoxName";
const char kAfterColumn[] = "OID_KVTCBoxNumber";

class NamedObjects : public SnmpSessionTest,
                     public ::testing::WithParamInterface<std::tuple<SnmpSessionTest::Security, bool>> {
protected:
    void SetUp() override {
        SnmpSessionTest::SetUp();
        agent->setInteger(kInteger, -42);
        agent->setString(kText, std::string("Model\0 X", 8));
        agent->setValue(kGauge, "gauge", "7");
        agent->setOctets(kOddUtf16, {'A', 0, 'B'});
        agent->setOctets(kNulUtf16, {'A', 0, 0, 0, 'C', 0});
        agent->setColumn(kColumn, {"one", "two", "three"});
        agent->setColumn(kAfterColumn, {"001"});
    }
    SmartPtr<MFPStatus> status(const std::string& context = "MFP") {
        return session(std::get<0>(GetParam()), std::get<1>(GetParam()), context);
    }
};

TEST_P(NamedObjects, ReadAsTheirSyntaxAllows) {
    SmartPtr<MFPStatus> s = status();
    int number = 99;
    EXPECT_EQ(s->getInteger(kInteger, number), 0);
    EXPECT_EQ(number, -42);

    std::wstring text = L"old";
    EXPECT_EQ(s->getString(kText, text), 0);
    EXPECT_EQ(text, L"Model") << "a text ends at its first NUL";
    std::vector<unsigned char> bytes;
    EXPECT_EQ(s->getBytes(kText, bytes), 0);
    EXPECT_EQ(bytes.size(), 8u) << "bytes keep everything";

    number = 99;
    EXPECT_EQ(s->getInteger(kGauge, number), SNMP_CLASS_INVALID) << "another syntax";
    EXPECT_EQ(number, 0);

    std::wstring wide;
    EXPECT_EQ(s->getWString(kOddUtf16, wide), 0);
    EXPECT_EQ(wide, std::wstring(L"A\x0042", 2)) << "an odd byte gets a zero high byte";
    EXPECT_EQ(s->getWString(kNulUtf16, wide), 0);
    EXPECT_EQ(wide, std::wstring(L"A\0C", 3)) << "NUL units stay";
    EXPECT_TRUE(s->isResponsive(false));
}

TEST_P(NamedObjects, WalkAColumnAndStopAtItsEnd) {
    SmartPtr<MFPStatus> s = status();
    std::vector<std::wstring> names;
    EXPECT_EQ(s->getStrings(kColumn, names, 1024), 0);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"one", L"two", L"three"})) << "the walk leaves the subtree";
    EXPECT_EQ(s->getStrings(kColumn, names, 0), 0);
    EXPECT_EQ(names, std::vector<std::wstring>{L"one"}) << "maxCount 0 reads one value";
    EXPECT_EQ(s->getStrings(kColumn, names, 2), 0);
    EXPECT_EQ(names.size(), 2u);

    std::vector<int> numbers{5};
    EXPECT_EQ(s->getIntegers(kColumn, numbers, 1024), SNMP_CLASS_ERROR) << "texts are no integers";
    EXPECT_TRUE(numbers.empty());
}

TEST_P(NamedObjects, SetsAreAcceptedOrRefusedByTheAgent) {
    agent->acceptSets(kInteger, {"13"});
    SmartPtr<MFPStatus> s = status("");
    EXPECT_EQ(s->setInteger(kInteger, 12), 0);
    EXPECT_EQ(agent->value(kInteger), "12");
    EXPECT_NE(s->setInteger(kInteger, 13), 0) << "a value the agent refuses";
    EXPECT_EQ(agent->value(kInteger), "12");
    EXPECT_NE(s->setString(kText, "other"), 0) << "an object the agent does not let be written";
    EXPECT_TRUE(s->isResponsive(false)) << "a refusal is an answer";
}

INSTANTIATE_TEST_SUITE_P(Versions, NamedObjects,
                         ::testing::Values(std::make_tuple(SnmpSessionTest::kV1, false),
                                           std::make_tuple(SnmpSessionTest::kV2c, false),
                                           std::make_tuple(SnmpSessionTest::kV2c, true),
                                           std::make_tuple(SnmpSessionTest::kV3ShaAes, false),
                                           std::make_tuple(SnmpSessionTest::kV3Md5Des, true)));

// The benchmarks' agent serves its objects from snmpd itself: sessions read and walk them as they
// do through the helper, and a type snmpd cannot serve refuses the start.
TEST_F(SnmpSessionTest, AnAgentServingItsObjectsItselfAnswersAsTheHelperDoes) {
    agent = std::make_unique<SnmpAgent>();
    agent->servedBySnmpd = true;
    agent->setInteger(kInteger, -42);
    agent->setString(kText, std::string("Model\0 X", 8));
    agent->setValue(kGauge, "gauge", "7");
    agent->setColumn(kColumn, {"one", "two", "three"});
    agent->setColumn(kAfterColumn, {"001"});
    agent->start();
    UdpAddress::setDefaultPort(agent->port());
    for (Security security : {kV2c, kV3ShaAes}) {
        SCOPED_TRACE(security);
        SmartPtr<MFPStatus> s = session(security);
        int number = 0;
        EXPECT_EQ(s->getInteger(kInteger, number), 0);
        EXPECT_EQ(number, -42);
        std::vector<unsigned char> bytes;
        EXPECT_EQ(s->getBytes(kText, bytes), 0);
        EXPECT_EQ(bytes, (std::vector<unsigned char>{'M', 'o', 'd', 'e', 'l', 0, ' ', 'X'}));
        EXPECT_EQ(s->getInteger(kGauge, number), SNMP_CLASS_INVALID) << "a gauge stays a gauge";
        std::vector<std::wstring> names;
        EXPECT_EQ(s->getStrings(kColumn, names, 1024), 0);
        EXPECT_EQ(names, (std::vector<std::wstring>{L"one", L"two", L"three"}));
    }

    SnmpAgent other;
    other.servedBySnmpd = true;
    other.setValue(kInteger, "timeticks", "5");
    EXPECT_THROW(other.start(), std::invalid_argument);
    EXPECT_FALSE(other.running());
}

TEST_F(SnmpSessionTest, StringSetsSendTheTextUpToNulAndWideTextAsUtf16) {
    quickTimeouts();
    UdpResponder device;
    std::vector<UdpResponder::Bytes> received;
    std::mutex lock;
    device.setScript([&](const UdpResponder::Bytes& request) -> std::optional<UdpResponder::Bytes> {
        std::lock_guard<std::mutex> hold(lock);
        received.push_back(request);
        auto parsed = UdpResponder::parse(request);
        return parsed ? std::optional(UdpResponder::answer(*parsed, 0xA2, 0, 0)) : std::nullopt;
    });
    SmartPtr<MFPStatus> s(new MFPStatus(device.address(), "", config, driverObjectNames()));
    s->setCommunity("private");
    EXPECT_EQ(s->setString(kText, std::string("ab\0cd", 5)), 0);
    EXPECT_EQ(s->setWString(kText, L"A\x20AC"), 0);
    std::lock_guard<std::mutex> hold(lock);
    ASSERT_EQ(received.size(), 2u);
    const auto holds = [](const UdpResponder::Bytes& message, const UdpResponder::Bytes& part) {
        return std::search(message.begin(), message.end(), part.begin(), part.end()) != message.end();
    };
    EXPECT_TRUE(holds(received[0], UdpResponder::tlv(0x04, {'a', 'b'}))) << "up to the first NUL";
    EXPECT_TRUE(holds(received[1], UdpResponder::tlv(0x04, {0x41, 0x00, 0xAC, 0x20}))) << "UTF-16LE units";
    EXPECT_TRUE(holds(received[1], UdpResponder::tlv(0x04, {'p', 'r', 'i', 'v', 'a', 't', 'e'})))
        << "SETs carry the write community";
}

TEST_F(SnmpSessionTest, ANameTheMapLacksSendsNothing) {
    SmartPtr<MFPStatus> s = session(kV2c);
    const int before = agent->requests();
    int value = 5;
    EXPECT_EQ(s->getInteger("OID_NotInTheMap", value), SNMP_CLASS_INVALID);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(agent->requests(), before);
    EXPECT_TRUE(s->isResponsive(false));
    agent->setInteger("1.3.6.1.4.1.32473.9.1.0", 3);
    EXPECT_EQ(s->getInteger("1.3.6.1.4.1.32473.9.1.0", value), 0) << "a dotted identifier is used as it is";
    EXPECT_EQ(value, 3);
}

TEST_F(SnmpSessionTest, BitsReadAsBytes) {
    quickTimeouts();
    UdpResponder device;
    device.setScript([](const UdpResponder::Bytes& request) -> std::optional<UdpResponder::Bytes> {
        auto parsed = UdpResponder::parse(request);
        if (!parsed)
            return std::nullopt;
        return UdpResponder::answer(*parsed, 0xA2, 0, 0, UdpResponder::tlv(0x03, {0x80, 0x01}));
    });
    SmartPtr<MFPStatus> s(new MFPStatus(device.address(), "", config, driverObjectNames()));
    std::vector<unsigned char> bits;
    EXPECT_EQ(s->getBytes(kText, bits), 0);
    EXPECT_EQ(bits, (std::vector<unsigned char>{0x80, 0x01}));
    int value = 1;
    EXPECT_EQ(s->getInteger(kText, value), SNMP_CLASS_INVALID);
}

// An answer that carries no value of the object asked is a failed read, under every version: the
// caller's own path for an unreadable object runs, the value is cleared, and the device, which did
// answer, stays responsive.
TEST_F(SnmpSessionTest, AnAnswerWithoutTheObjectsValueFailsTheRead) {
    quickTimeouts();
    using Bytes = UdpResponder::Bytes;
    // How a scripted device answers a request: its binding's value, or a change of its bindings.
    struct Scripted {
        const char* what;
        std::function<Bytes(SnmpRequest)> answer;
    };
    const auto withValue = [](uint8_t tag) {
        return [tag](SnmpRequest request) {
            return UdpResponder::answer(request, 0xA2, 0, 0, UdpResponder::tlv(tag, {}));
        };
    };
    const Scripted scripted[] = {
        {"noSuchObject", withValue(0x80)},
        {"noSuchInstance", withValue(0x81)},
        {"endOfMibView", withValue(0x82)},
        {"no binding",
         [](SnmpRequest request) {
             request.oids.clear();
             return UdpResponder::answer(request, 0xA2, 0, 0, UdpResponder::tlv(0x02, {5}));
         }},
        {"a binding of another object",
         [](SnmpRequest request) {
             request.oids.at(0).push_back(1);
             return UdpResponder::answer(request, 0xA2, 0, 0, UdpResponder::tlv(0x02, {5}));
         }},
    };
    for (const Scripted& row : scripted) {
        SCOPED_TRACE(row.what);
        UdpResponder device;
        device.setScript([&](const Bytes& request) -> std::optional<Bytes> {
            auto parsed = UdpResponder::parse(request);
            return parsed ? std::optional(row.answer(*parsed)) : std::nullopt;
        });
        SmartPtr<MFPStatus> s(new MFPStatus(device.address(), "", config, driverObjectNames()));
        int number = 7;
        EXPECT_NE(s->getInteger(kInteger, number), 0);
        EXPECT_EQ(number, 0);
        std::wstring text = L"old";
        EXPECT_NE(s->getString(kText, text), 0);
        EXPECT_EQ(text, L"");
        EXPECT_TRUE(s->isResponsive(false));
    }
    // The real agent, asked objects it does not serve: noSuchName under SNMPv1, an exception
    // value under SNMPv2c and SNMPv3.
    for (Security security : {kV1, kV2c, kV3ShaAes}) {
        SCOPED_TRACE(security);
        SmartPtr<MFPStatus> s = session(security);
        for (const char* object : {"1.3.6.1.4.1.32473.9.2.0", "1.3.6.1.4.1.32473.9.2"}) {
            int number = 7;
            EXPECT_NE(s->getInteger(object, number), 0) << object;
            EXPECT_EQ(number, 0) << object;
        }
        EXPECT_TRUE(s->isResponsive(false));
    }
}

// The map's text: name, comma, identifier; blanks after the identifier go; a line without a comma
// maps to itself; a second comma stays in the identifier; later lines win; the text ends at NUL.
TEST(ObjectNameMap, LinesReadAsTheDriverWritesThem) {
    Qvist::PropertyManager config;
    const std::string text = std::string("A,1.3.6.1.2  \t\r\nB\nC,1.3,6\n\nD,1.1\nD,1.2\nE,1.5\0F,1.6\n", 48);
    SmartPtr<MFPStatus> s(new MFPStatus(config, objectNameMap(text)));
    const struct {
        const char* name;
        const char* oid;
    } cases[] = {{"A", "1.3.6.1.2"}, {"B", "B"},   {"C", "1.3,6"}, {"", ""},
                 {"D", "1.2"},       {"E", "1.5"}, {"F", "F"},     {"OID_Missing", "OID_Missing"}};
    for (const auto& c : cases)
        EXPECT_EQ(s->lookupOid(c.name), c.oid) << c.name;
    SmartPtr<MFPStatus> none(new MFPStatus(config, nullptr));
    EXPECT_EQ(none->lookupOid("A"), "A") << "no map: every name is its own identifier";
}

} // namespace
} // namespace QvTesting
