// The two job authentication settings from the device's user authentication, against the real
// agent.
#include "SnmpSessionFixture.h"
#include "kvtc/snmp/UserAuthenticationProcess.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "testing/CaptureLogger.h"

#include <algorithm>
#include <string>

using Qvist::MFPStatus;
using Qvist::PropertyManager;
using Qvist::SmartPtr;
using Qvist::Services::Logger;

namespace QvTesting {
namespace {

const char kEnabled[] = "OID_kvtcUserAuthenticationEnabled";
const char kProcess[] = "OID_kvtcUserAuthenticationProcess";
const char kFunction[] = "OID_kvtcUserAuthenticationAccordingToFunction";
const char kManagement[] = "OID_kvtcUserAuthenticationPrintManagement";
const char kJobPassword[] = "OID_kvtcUserAuthenticationPrintJobPasswordAuthentication";

const char kUniVQ[] = "KESTROVA EX-VQ 2025";
const char kMervale[] = "KESTROVA Mervale 8060";     // on the platform, no function authentication
const char kMervaleAuth[] = "KESTROVA Mervale 9080"; // function authentication

class UserAuthentication : public SnmpSessionTest {
protected:
    // Runs the process on a device of `product` with these settings; "UseUserAuthentication"
    // holds "Kept" before.
    PropertyManager run(const char* product, const char* selection, const char* cv3Model) {
        PropertyManager settings;
        settings["ModelSelection"] = selection;
        if (cv3Model)
            settings["Cv3Model"] = cv3Model;
        settings["UseUserAuthentication"] = "Kept";
        Qvist::getUserAuthenticationProcess(on(product), settings);
        return settings;
    }
};

TEST_F(UserAuthentication, TheSettingsByFamilyAndCodes) {
    const struct {
        const char* product;
        const char* selection;
        const char* cv3Model; // null: absent
        int enabled;
        int type;
        int function;
        int management;
        int jobPassword;
        const char* userType;
        const char* use;
        bool managementRead;
    } cases[] = {
        // Universal devices: authentication off, the older Windows domain code.
        {kUniVQ, "EX-VQ", nullptr, 4, 5, 3, 3, 3, "Off", "Kept", false},
        {kUniVQ, "EX-VQ", nullptr, 3, 4, 3, 3, 3, "WindowsDomain", "Kept", false},
        {"KESTROVA EX-ISTREL 3560", "EX-ISTREL", nullptr, 3, 7, 3, 3, 3, "MFPLocal", "Kept", false},
        {"KESTROVA EX-KELVARN 7010", "EX-KELVARN", nullptr, 3, 5, 3, 3, 3, "LDAP", "Kept", false},
        {kMervale, "Mervale", "True", 3, 4, 3, 3, 3, "WindowsDomain", "Kept", false},
        // Other devices: print management decides, then the print-job password.
        {kMervale, "Mervale", "true", 3, 4, 3, 3, 4, "", "False", true},
        {kMervale, "Mervale", nullptr, 3, 6, 3, 4, 3, "Off", "False", true},
        {kMervale, "Mervale", nullptr, 4, 5, 3, 3, 3, "LDAP", "True", true},
        {"KESTROVA EX-KELVARN 7020", "EX-KELVARN", nullptr, 3, 6, 3, 3, 3, "WindowsDomain", "True", true},
        {kMervale, "Mervale", nullptr, 3, 3, 3, 3, 3, "Off", "Kept", false},
        // Function authentication: authentication according to function first.
        {kMervaleAuth, "Mervale", nullptr, 3, 6, 4, 4, 3, "WindowsDomain", "True", false},
        {kMervaleAuth, "Mervale", nullptr, 3, 6, 3, 4, 3, "Off", "False", true},
        {kMervaleAuth, "Mervale", nullptr, 3, 7, 3, 3, 4, "MFPLocal", "False", true},
    };
    for (const auto& c : cases) {
        agent->setInteger(kEnabled, c.enabled);
        agent->setInteger(kProcess, c.type);
        agent->setInteger(kFunction, c.function);
        agent->setInteger(kManagement, c.management);
        agent->setInteger(kJobPassword, c.jobPassword);
        const size_t before = agent->requestLog().size();
        const PropertyManager settings = run(c.product, c.selection, c.cv3Model);
        const std::string where = std::string(c.product) + " " + std::to_string(c.type);
        EXPECT_EQ(Qvist::settingText(settings["UserAuthenticationType"]), c.userType) << where;
        EXPECT_EQ(Qvist::settingText(settings["UseUserAuthentication"]), c.use) << where;
        const std::vector<std::string> log = agent->requestLog(before);
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("get ") + kManagement), c.managementRead)
            << where;
    }
}

TEST_F(UserAuthentication, FailedReadsAreAbsorbed) {
    agent->setInteger(kEnabled, 3);
    agent->setInteger(kProcess, 6);
    agent->setInteger(kManagement, 3);
    // No print-job password object: the setting stays.
    PropertyManager settings = run(kMervale, "Mervale", nullptr);
    EXPECT_EQ(Qvist::settingText(settings["UserAuthenticationType"]), "WindowsDomain");
    EXPECT_EQ(Qvist::settingText(settings["UseUserAuthentication"]), "Kept");

    // No type object: an empty type; a failed print management read counts as "True".
    agent->remove(kProcess);
    agent->remove(kManagement);
    agent->setInteger(kJobPassword, 3);
    settings = run(kMervale, "Mervale", nullptr);
    EXPECT_EQ(Qvist::settingText(settings["UserAuthenticationType"]), "");
    EXPECT_EQ(Qvist::settingText(settings["UseUserAuthentication"]), "True");

    // An unresponsive session: an empty type, the setting kept.
    SmartPtr<MFPStatus> s = on(kMervale);
    s->setResponsive(false);
    settings["UserAuthenticationType"] = "LDAP";
    settings["UseUserAuthentication"] = "Kept";
    Qvist::getUserAuthenticationProcess(s, settings);
    EXPECT_EQ(Qvist::settingText(settings["UserAuthenticationType"]), "");
    EXPECT_EQ(Qvist::settingText(settings["UseUserAuthentication"]), "Kept");
}

TEST_F(UserAuthentication, TracesOnlyAtThePerformanceBit) {
    agent->setInteger(kEnabled, 3);
    agent->setInteger(kProcess, 5);
    SmartPtr<MFPStatus> s = on(kUniVQ);
    SmartPtr<CaptureLogger> log = CaptureLogger::install("performance");
    PropertyManager settings;
    Qvist::getUserAuthenticationProcess(s, settings);
    const std::vector<std::string> lines = log->lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines.front().find("Entering: getUserAuthenticationProcess\n"), std::string::npos)
        << lines.front();
    EXPECT_NE(lines.back().find("Exiting: getUserAuthenticationProcess\n"), std::string::npos)
        << lines.back();
    log->setLogLevel(-1 & ~Logger::kPerformance);
    log->clear();
    Qvist::getUserAuthenticationProcess(s, settings);
    EXPECT_TRUE(log->lines().empty()) << log->text();
    Logger::setInstance(nullptr);
}

} // namespace
} // namespace QvTesting
