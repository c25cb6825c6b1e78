// The device queries that read one object and map its code, against the real agent: each code
// set the agent serves with the result and value text it gives, the selectors, the tracing and
// what the queries leave behind (session references, log lines).
#include "SnmpSessionFixture.h"
#include "kvtc/snmp/DeviceQueries.h"
#include "services/logger/Logger.h"
#include "testing/CaptureLogger.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

using Qvist::MFPStatus;
using Qvist::QueryTrace;
using Qvist::SmartPtr;
using Qvist::Services::Logger;

namespace QvTesting {
namespace {

using Query = std::function<bool(SmartPtr<MFPStatus>, std::string&)>;

// Device states of a case besides a code.
constexpr int kNoObject = INT_MIN;         // the agent has no such object
// Both markers sit at the very bottom of the int range, so they cannot collide with a code that a
// case serves, negative ones such as -3 included.
constexpr int kUnresponsive = INT_MIN + 1; // the session has marked the device unresponsive

// One step of a query's table: the code the agent serves or one of the two states above, the
// result the query must return, and the text it must leave behind.
struct CodeCase {
    int code;
    bool answered;
    const char* value;
};

class DeviceQueries : public SnmpSessionTest {
protected:
    // Brings the agent into the state a case asks for. An unresponsive case leaves the agent
    // alone, so the object of the case before is still there and a failure can come only from the
    // session's mark. What is set here stays until another case changes it.
    void serve(const std::string& object, int code) {
        if (code == kNoObject)
            agent->remove(object);
        else if (code != kUnresponsive)
            agent->setInteger(object, code);
    }

    // Runs `query` once per case, the caller's text being "entry" on entry: a value of "entry"
    // means the query left the caller's text.
    void expectCodes(const Query& query, const std::string& object, std::initializer_list<CodeCase> cases) {
        // One session serves the whole table, so each case also shows that the query reads the
        // object again and does not reuse an earlier answer.
        SmartPtr<MFPStatus> s = session(kV2c);
        for (const CodeCase& c : cases) {
            serve(object, c.code);
            // Set for each case, in both directions, or an unresponsive case would make the ones
            // after it fail.
            s->setResponsive(c.code != kUnresponsive);
            std::string value = "entry";
            EXPECT_EQ(query(s, value), c.answered) << object << " " << c.code;
            EXPECT_EQ(value, c.value) << object << " " << c.code;
        }
    }
};

TEST_F(DeviceQueries, OptionsAndSettingsByTheirCodes) {
    // Codes outside the listed finishers, here 2, 7 and 0, count as answered and give "None". A
    // failed read differs in both respects: it returns false and leaves the text.
    expectCodes(Qvist::getMFPHolePunchUnit, "OID_VornFinisherHolePunchType",
                {{1, true, "None"},
                 {3, true, "_2Holes"},
                 {4, true, "_23Holes"},
                 {5, true, "_4FHoles"},
                 {6, true, "_4SHoles"},
                 {2, true, "None"},
                 {7, true, "None"},
                 {0, true, "None"},
                 {kNoObject, false, "entry"}});
    // On a missing object the text becomes "False" although the query fails, so this query writes
    // a preset before it reads. The hole punch query above does not.
    expectCodes(Qvist::getMFPInserterUnit, "OID_KVTCGeneralDpInserterPresent",
                {{3, true, "True"}, {2, true, "False"}, {kNoObject, false, "False"}});
    // Any code but 0 means "True", even a negative one: -3 gives "True", just as 1 does.
    expectCodes(Qvist::getMFPHSPStatus, "OID_kvtcGeneralDpHardcopySecurityPrintingLevel1",
                {{0, true, "False"}, {1, true, "True"}, {-3, true, "True"}, {kUnresponsive, false, "entry"}});
    expectCodes(Qvist::getMFPUserAuthentication, "OID_kvtcUserAuthenticationEnabled",
                {{3, true, "True"}, {4, true, "False"}, {kNoObject, false, "False"}});
    // An unlisted code such as 2 and a failed read both leave "invalid". Only the return value
    // tells them apart.
    expectCodes(Qvist::getMFPRegionCode, "OID_kvtcGeneralDpRegionCode",
                {{1, true, "other"},
                 {3, true, "uscanada"},
                 {4, true, "europe"},
                 {5, true, "japan"},
                 {2, true, "invalid"},
                 {kNoObject, false, "invalid"}});
    // A failed read leaves the caller's text here, so a caller must set its own default first or
    // look at the result.
    expectCodes(Qvist::getMFPPwdEncryption, "OID_kvtcGeneralDpPrivatePrintPasswordEncryption",
                {{4, true, "True"}, {3, true, "False"}, {kNoObject, false, "entry"}});
    expectCodes(Qvist::getPrintJobPasswordAuthentication,
                "OID_kvtcUserAuthenticationPrintJobPasswordAuthentication",
                {{3, true, "True"}, {4, true, "False"}, {kUnresponsive, false, "entry"}});
    expectCodes(
        Qvist::getMFPDefaultDuplexMode, "OID_kvtcGeneralDpDefaultDuplexMode",
        {{4, true, "Duplex"}, {3, true, "Simplex"}, {5, true, "NotSet"}, {kNoObject, false, "entry"}});
    // The query takes the paper type's name as a further argument, so the lambda fixes it to make
    // the call fit Query. The name has to match the ending of the object below.
    expectCodes([](SmartPtr<MFPStatus> s,
                   std::string& value) { return Qvist::getMFPUserPaperBaseType(s, "UserType10", value); },
                "OID_kvtcUserPaperTypeBaseTypeUserType10",
                {{3, true, "Thick1"},
                 {11, true, "Envelope"},
                 {15, true, "RecycledPaper"},
                 {24, true, "Thin"},
                 {43, true, "Thick"},
                 {8, true, "Plain"},
                 {kNoObject, false, "entry"}});
}

// A device without the object counts as one without the feeder, so the query returns true with
// "None". Only the session's unresponsive mark makes it return false, and the text is "None" then
// too.
TEST_F(DeviceQueries, TheExternalFeederFailsOnlyWhenTheDeviceCannotBeAsked) {
    expectCodes(Qvist::getMFPExternalLCF, "OID_VornInputLocation",
                {{15, true, "ExternalLCF"},
                 {13, true, "None"},
                 {kNoObject, true, "None"},
                 {kUnresponsive, false, "None"}});
}

// These two queries read the caller's text on entry as a selector and then overwrite it with the
// answer. The match minds letter case: "adjustment" picks its own object, while "Adjustment" and
// an empty text fall back to the default one.
TEST_F(DeviceQueries, SelectorWordsChooseTheObject) {
    const char adjustment[] = "OID_kvtcGeneralDpDuplexPrintAdjustment";
    const char duplexer[] = "OID_KVTCGeneralDpDuplexerPresent";
    const char function[] = "OID_kvtcUserAuthenticationAccordingToFunction";
    const char management[] = "OID_kvtcUserAuthenticationPrintManagement";
    // The codes are chosen so that the two objects of each query give opposite answers: 3 on the
    // adjustment object reads "True" and 2 on the duplexer "False". A wrong choice of object
    // therefore shows in the value as well as in the request log.
    agent->setInteger(adjustment, 3);
    agent->setInteger(duplexer, 2);
    agent->setInteger(function, 4);
    agent->setInteger(management, 3);
    SmartPtr<MFPStatus> s = session(kV2c);
    const struct {
        bool duplexing; // else print management
        const char* entry;
        const char* object;
        const char* value;
    } cases[] = {
        {true, "adjustment", adjustment, "True"},
        {true, "Adjustment", duplexer, "False"},
        {true, "", duplexer, "False"},
        {false, "function", function, "False"},
        {false, "Function", management, "True"},
        {false, "", management, "True"},
    };
    for (const auto& c : cases) {
        // Marks the end of the log before the call, so that the comparison below covers this
        // call's requests alone.
        const size_t before = agent->requestLog().size();
        std::string value = c.entry;
        EXPECT_TRUE(c.duplexing ? Qvist::getMFPAutoDuplexing(s, value)
                                : Qvist::getPrintManagementAuthentication(s, value));
        EXPECT_EQ(value, c.value) << c.entry;
        // Comparing the whole list proves that exactly one object was read: the chosen one, with
        // no try at the other.
        EXPECT_EQ(agent->requestLog(before), std::vector<std::string>{std::string("get ") + c.object})
            << c.entry;
    }
    // With the selected objects gone, neither query turns to its other object, though both of
    // those are still served. Each fails and leaves its own preset, "False" for duplexing and
    // "True" for print management.
    agent->remove(adjustment);
    agent->remove(function);
    std::string value = "adjustment";
    EXPECT_FALSE(Qvist::getMFPAutoDuplexing(s, value));
    EXPECT_EQ(value, "False") << "the preset, after the selector was read";
    value = "function";
    EXPECT_FALSE(Qvist::getPrintManagementAuthentication(s, value));
    EXPECT_EQ(value, "True");
}

TEST_F(DeviceQueries, UserPaperTypesAreAskedByTheirNames) {
    agent->setString("OID_kvtcUserPaperTypeNameUserType10", "Card 300");
    agent->setInteger("OID_kvtcUserPaperTypeBaseTypeUserType10", 8);
    SmartPtr<MFPStatus> s = session(kV2c);
    // Taken after the session is made, so the log from here on holds just the two reads.
    const size_t before = agent->requestLog().size();
    std::string name = "entry";
    std::string base = "entry";
    EXPECT_TRUE(Qvist::getMFPUserPaperTypeName(s, "UserType10", name));
    EXPECT_TRUE(Qvist::getMFPUserPaperBaseType(s, "UserType10", base));
    EXPECT_EQ(name, "Card 300");
    EXPECT_EQ(base, "Plain");
    EXPECT_EQ(agent->requestLog(before),
              (std::vector<std::string>{"get OID_kvtcUserPaperTypeNameUserType10",
                                        "get OID_kvtcUserPaperTypeBaseTypeUserType10"}));

    // A name the device lacks, or one the object-name map lacks, fails and leaves the value.
    agent->remove("OID_kvtcUserPaperTypeNameUserType10");
    name = "entry";
    EXPECT_FALSE(Qvist::getMFPUserPaperTypeName(s, "UserType10", name));
    EXPECT_EQ(name, "entry");
    // "UserType11" has no entry in the object-name map, so this fails for another reason than the
    // removed object above, yet with the same result.
    EXPECT_FALSE(Qvist::getMFPUserPaperTypeName(s, "UserType11", name));
    EXPECT_EQ(name, "entry");
}

// One code carries two answers: 4 sets the private mode, 5 the hold mode, 6 both and 3 neither. A
// failed read also leaves both at "False", so a caller that needs to know must look at the return
// value.
TEST_F(DeviceQueries, PrintRestrictionsGiveBothModes) {
    const char object[] = "OID_kvtcGeneralDpPrivatePrintOnlyMode";
    SmartPtr<MFPStatus> s = session(kV2c);
    const struct {
        int code;
        bool answered;
        const char* privateOnly;
        const char* holdOnly;
    } cases[] = {
        {4, true, "True", "False"},  {5, true, "False", "True"},           {6, true, "True", "True"},
        {3, true, "False", "False"}, {kNoObject, false, "False", "False"},
    };
    for (const auto& c : cases) {
        serve(object, c.code);
        std::string privateOnly = "entry";
        std::string holdOnly = "entry";
        EXPECT_EQ(Qvist::getMFPPrintRestriction(s, privateOnly, holdOnly), c.answered) << c.code;
        EXPECT_EQ(privateOnly, c.privateOnly) << c.code;
        EXPECT_EQ(holdOnly, c.holdOnly) << c.code;
    }
}

// The selection decides how a code is read. Code 4 is "WindowsDomain" for "Universal" but gives an
// empty type for "Mervale", and code 6 is the other way round.
TEST_F(DeviceQueries, TheAuthenticationTypeByModelSelection) {
    const char object[] = "OID_kvtcUserAuthenticationProcess";
    SmartPtr<MFPStatus> s = session(kV2c);
    const struct {
        const char* selection;
        // Only the "Universal" rows depend on this, and only the exact text "True" counts: "true"
        // gives "Off" just as "False" does. The "Mervale" row with "False" still gives
        // "WindowsDomain".
        const char* enabled;
        int code;
        bool answered;
        const char* type;
    } cases[] = {
        // The universal devices' codes, and "Off" while authentication is not enabled.
        {"Universal", "True", 5, true, "LDAP"},
        {"Universal", "True", 4, true, "WindowsDomain"},
        {"Universal", "True", 7, true, "MFPLocal"},
        {"Universal", "True", 6, true, ""},
        {"Universal", "False", 5, true, "Off"},
        {"Universal", "true", 5, true, "Off"},
        // The other devices' codes.
        {"Mervale", "True", 5, true, "LDAP"},
        {"Mervale", "False", 6, true, "WindowsDomain"},
        {"Mervale", "True", 7, true, "MFPLocal"},
        {"Mervale", "True", 3, true, "Off"},
        {"Mervale", "True", 4, true, ""},
        {"Universal", "False", kNoObject, false, ""},
    };
    for (const auto& c : cases) {
        // In the last row the object is missing while authentication is not enabled. The outcome
        // is a failure with an empty type and not "Off", so a failed read outweighs the enabled
        // text.
        serve(object, c.code);
        std::string type = "entry";
        EXPECT_EQ(Qvist::getMFPUserAuthenticationType(s, type, c.selection, c.enabled), c.answered)
            << c.selection << " " << c.enabled << " " << c.code;
        EXPECT_EQ(type, c.type) << c.selection << " " << c.enabled << " " << c.code;
    }
}

TEST_F(DeviceQueries, TheAuthenticationQueriesTraceOnlyAtThePerformanceBit) {
    agent->setInteger("OID_kvtcUserAuthenticationEnabled", 3);
    agent->setInteger("OID_kvtcUserAuthenticationProcess", 5);
    agent->setInteger("OID_kvtcUserAuthenticationPrintJobPasswordAuthentication", 3);
    agent->setInteger("OID_kvtcUserAuthenticationPrintManagement", 3);
    SmartPtr<MFPStatus> s = session(kV2c);
    // The name is both the text expected in the trace and the label of a failure. Two queries take
    // more arguments than Query allows and so are wrapped in lambdas.
    const std::pair<const char*, Query> traced[] = {
        {"getMFPUserAuthentication", Qvist::getMFPUserAuthentication},
        {"getMFPUserAuthenticationType",
         [](SmartPtr<MFPStatus> s, std::string& v) {
             return Qvist::getMFPUserAuthenticationType(s, v, "x", "True");
         }},
        {"getPrintJobPasswordAuthentication", Qvist::getPrintJobPasswordAuthentication},
        {"getPrintManagementAuthentication",
         [](SmartPtr<MFPStatus> s, std::string& v) { return Qvist::getPrintManagementAuthentication(s, v); }},
    };
    SmartPtr<CaptureLogger> log = CaptureLogger::install("performance");
    for (const auto& [name, query] : traced) {
        // The pair of lines has to appear for an unresponsive session too, so an early return must
        // not skip the exit line.
        for (bool answering : {true, false}) {
            s->setResponsive(answering);
            log->clear();
            std::string value;
            query(s, value);
            // Exactly two lines also means that the query logs nothing else in between, such as
            // the value it read.
            EXPECT_EQ(log->lines().size(), 2u) << name;
            // The line break ends the match. Without it, "getMFPUserAuthentication" would also be
            // found in a line for "getMFPUserAuthenticationType".
            EXPECT_EQ(log->count(std::string("Entering: ") + name + "\n"), 1u) << log->text();
            EXPECT_EQ(log->count(std::string("Exiting: ") + name + "\n"), 1u) << log->text();
        }
    }
    // The loop ends with the session marked unresponsive, so it has to be set back before the
    // query below can succeed.
    s->setResponsive(true);
    log->clear();
    std::string value;
    EXPECT_TRUE(Qvist::getPrintManagementAuthentication(s, value, QueryTrace::kQuiet));
    EXPECT_TRUE(log->lines().empty()) << "the tab's own read is quiet";

    // Every bit of the level is set except the performance one, so silence here shows that the
    // trace hangs on that bit alone and that no other level lets it through.
    log->setLogLevel(-1 & ~Logger::kPerformance);
    for (const auto& [name, query] : traced)
        query(s, value);
    Qvist::getMFPHolePunchUnit(s, value);
    EXPECT_TRUE(log->lines().empty()) << log->text();
    // The capturing logger was installed for the whole process, so it is taken out again before
    // the next test.
    Logger::setInstance(nullptr);
}

TEST_F(DeviceQueries, StowageAndTheSecurityPrintingLevel) {
    agent->setInteger("OID_kvtcScanAvaliableFunctionstowage", 1);
    agent->setInteger("OID_kvtcGeneralDpHardcopySecurityPrintingLevel1", 7);
    SmartPtr<MFPStatus> s = on("KESTROVA Mervale 8060");
    std::string value;
    Qvist::getMFPStowageStatus(s, value);
    EXPECT_EQ(value, "True");
    // The level comes back as the number the agent serves, here 7, and not as a yes or no.
    EXPECT_EQ(Qvist::setSecurityPatternFeatures(s), 7);
    s->setResponsive(false);
    Qvist::getMFPStowageStatus(s, value);
    // The text still held "True", so the query writes "False" for an unresponsive session. It is
    // called for its text alone, so that text does not show whether the device was asked.
    EXPECT_EQ(value, "False");
    EXPECT_EQ(Qvist::setSecurityPatternFeatures(s), 0);
}

// Numbers are padded with zeros to three places, so 7 becomes "007". From 1000 on the result is
// empty; the number is neither cut nor given a fourth digit.
TEST(BoxNumbers, AreThreeDigitsBelowAThousand) {
    const std::pair<unsigned long, const wchar_t*> cases[] = {
        {0, L"000"}, {7, L"007"}, {200, L"200"}, {999, L"999"}, {1000, L""}, {123456, L""},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(Qvist::formatBoxNumber(number), text) << number;
}

} // namespace
} // namespace QvTesting
