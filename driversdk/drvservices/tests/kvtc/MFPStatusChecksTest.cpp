// Department codes, project codes and box passwords checked with the real agent, the device
// settings around them, and what a device that cannot be asked gives.
#include "SnmpSessionFixture.h"
#include "kvtc/snmp/ComplementHexEncode.h"
#include "qvplatform/Text.h"
#include "services/logger/Logger.h"
#include "testing/CaptureLogger.h"
#include "testing/UdpResponder.h"

#include <string>
#include <vector>

using Qvist::MFPStatus;
using Qvist::SmartPtr;
using Qvist::Services::Logger;

namespace QvTesting {
namespace {

const char kCVXProduct[] = "KESTROVA Mervale 9080"; // on the platform, function authentication
const char kOtherProduct[] = "KESTROVA EX-ISTREL 3560";
const char kDeptCVX[] = "OID_KVTCDepartmentCheckingNoCVX";
const char kDeptNo[] = "OID_KVTCDepartmenCheckingCommandsDeptNo";
const char kProject[] = "OID_kvtcProjectCheckingCommandsProjectCode";
const char kBoxResult[] = "OID_KVTCBoxAuthenticationResult";
const char kBoxResultCVX[] = "OID_KVTCBoxAuthenticationResultCVX";
const char kBoxIndex[] = "OID_KVTCBoxAuthenticationIndex";
const char kStowage[] = "OID_kvtcScanAvaliableFunctionstowage";
const char kEncryption[] = "OID_kvtcGeneralDpPrivatePrintPasswordEncryption";
const char kCopier[] = "OID_KVTCDepartmentSettingCommandsCopierDeptCodeEnableDisable";
const char kEnforced[] = "OID_KVTCDepartmentSettingCommandsDeptCodeEnforced";
const char kPrintManagement[] = "OID_kvtcDepartmentSettingCommandsPrintManagement";
const char kWritable[] = "OID_VornTechSettingsWritableValue";

// The bytes of a text as the agent keeps an octet value: lower-case hexadecimal.
std::string hexOf(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        QvPlatform::appendHexByte(out, c, false);
    return out;
}

class DeviceChecks : public SnmpSessionTest {
protected:
    std::string sub(const char* name, unsigned long subIdentifier) const {
        return agent->oidOf(name) + "." + std::to_string(subIdentifier);
    }
};

TEST_F(DeviceChecks, DepartmentCodesOnTheCVXPlatformAreSetAsTyped) {
    agent->setString(kDeptCVX, "");
    agent->acceptSets(kDeptCVX, {"666"});
    SmartPtr<MFPStatus> s = on(kCVXProduct);
    EXPECT_TRUE(s->checkDepartmentCode("0042"));
    EXPECT_EQ(agent->value(kDeptCVX), hexOf("0042")) << "the code as typed";
    EXPECT_FALSE(s->checkDepartmentCode("666")) << "the device refuses it";
    EXPECT_EQ(s->setStringAsEncrypted(kDeptCVX, "12"), 0);
    EXPECT_EQ(agent->value(kDeptCVX), hexOf(Qvist::complementHexEncode("12")));
}

TEST_F(DeviceChecks, DepartmentCodesOnOtherPlatformsAreReadAtTheirNumber) {
    agent->setInteger(sub(kDeptNo, 12), 5);
    agent->setInteger(sub(kDeptNo, 13), -1);
    SmartPtr<MFPStatus> s = on(kOtherProduct);
    const struct {
        const char* code;
        bool accepted;
        int requests;
    } cases[] = {
        {"12", true, 1},   {"13", false, 1}, // the device holds -1
        {"14", false, 1},                    // no such object
        {"12a", false, 0}, {" 12", false, 0}, {"-12", false, 0},
        {"+12", false, 0}, {"", false, 0},    {"4294967308", false, 0}, // would wrap round to 12
    };
    for (const auto& c : cases) {
        const int before = agent->requests();
        EXPECT_EQ(s->checkDepartmentCode(c.code), c.accepted) << '"' << c.code << '"';
        EXPECT_EQ(agent->requests() - before, c.requests) << '"' << c.code << '"';
    }
}

TEST_F(DeviceChecks, ProjectCodesOnlyOnFunctionAuthenticationModels) {
    agent->setString(kProject, "");
    agent->acceptSets(kProject, {"P-9"});
    SmartPtr<MFPStatus> s = on(kCVXProduct);
    EXPECT_TRUE(s->checkProjectCode("P-1"));
    EXPECT_EQ(agent->value(kProject), hexOf("P-1"));
    EXPECT_FALSE(s->checkProjectCode("P-9"));

    SmartPtr<MFPStatus> other = on("KESTROVA Mervale 8060"); // on the platform, no function authentication
    const int before = agent->requests();
    EXPECT_FALSE(other->checkProjectCode("P-1"));
    EXPECT_EQ(agent->requests(), before) << "nothing is sent";
}

TEST_F(DeviceChecks, BoxPasswordsAgainstTheBitmapOfTheirNumber) {
    // Password "7" opens box 9 (second byte 0x40), "41" box 8 (0x80); the bitmaps have 2 bytes.
    agent->setOctets(sub(kBoxResult, 8), {0x00, 0x40});
    agent->setOctets(sub(kBoxResult, 42), {0x00, 0x80});
    agent->setOctets(sub(kBoxResult, 100001), {0x40});
    agent->setString(sub(kBoxResultCVX, 17), "");
    agent->acceptSets(sub(kBoxResultCVX, 17));
    SmartPtr<MFPStatus> s = on(kOtherProduct);
    const struct {
        unsigned long box;
        const char* password;
        bool opens;
        int requests;
    } cases[] = {
        {9, "7", true, 1},
        {8, "7", false, 1},
        {8, "41", true, 1},
        {9, "41", false, 1},
        {1, "", true, 1},
        {0, "x", true, 0},
        {2, "7a", false, 0},
        {2, "-1", false, 0},
        // Not in the bitmap: tried by the SET, which the agent hands its helper as a get and a set.
        {17, "41", true, 3},
    };
    for (const auto& c : cases) {
        const int before = agent->requests();
        EXPECT_EQ(s->checkStowagePassword(c.box, c.password), c.opens) << c.box << " \"" << c.password << '"';
        EXPECT_EQ(agent->requests() - before, c.requests) << c.box << " \"" << c.password << '"';
    }
    EXPECT_EQ(agent->value(sub(kBoxResultCVX, 17)), hexOf(Qvist::complementHexEncode("41")));
}

TEST_F(DeviceChecks, BoxPasswordsOnTheCVXPlatformAreSetEncoded) {
    agent->setString(sub(kBoxResultCVX, 3), "");
    agent->acceptSets(sub(kBoxResultCVX, 3), {Qvist::complementHexEncode("wrong")});
    SmartPtr<MFPStatus> s = on(kCVXProduct);
    EXPECT_TRUE(s->checkStowagePassword(3, "s3cret"));
    EXPECT_EQ(agent->value(sub(kBoxResultCVX, 3)), hexOf(Qvist::complementHexEncode("s3cret")));
    EXPECT_FALSE(s->checkStowagePassword(3, "wrong"));
    EXPECT_FALSE(s->checkStowagePassword(4, "s3cret")) << "no such box";
}

TEST_F(DeviceChecks, DocumentFilingIsAskedOncePerCacheLifetime) {
    agent->setOctets(kBoxIndex, {0x80, 0x00});
    agent->setInteger(kStowage, 1);
    SmartPtr<MFPStatus> s = on(kOtherProduct);
    EXPECT_TRUE(s->isStowageEnabled());
    agent->setOctets(kBoxIndex, {0x7F});
    const int before = agent->requests();
    EXPECT_TRUE(s->isStowageEnabled());
    EXPECT_EQ(agent->requests(), before);
    s->setResponsive(true);
    EXPECT_FALSE(s->isStowageEnabled()) << "the top bit is off";

    SmartPtr<MFPStatus> cvx = on(kCVXProduct);
    EXPECT_TRUE(cvx->isStowageEnabled()) << "the platform's own object";
    agent->setInteger(kStowage, 2);
    cvx->setResponsive(true);
    EXPECT_FALSE(cvx->isStowageEnabled());
}

TEST_F(DeviceChecks, DepartmentCodeEncodingBySettingOrDevice) {
    agent->setInteger(kEncryption, 4);
    SmartPtr<MFPStatus> s = session(kV2c);
    const struct {
        const char* setting; // null: absent
        bool encoded;
        int requests;
    } cases[] = {
        {"1", true, 0}, {"0", false, 0}, {"3", false, 1}, {nullptr, true, 1}, {"2", true, 1}, {"x", true, 1},
    };
    for (const auto& c : cases) {
        Qvist::PropertyManager settings;
        if (c.setting)
            settings["PasswordEncrypt"] = c.setting;
        const int before = agent->requests();
        EXPECT_EQ(s->encryptDeptCodeOption(settings), c.encoded) << (c.setting ? c.setting : "absent");
        EXPECT_EQ(agent->requests() - before, c.requests) << (c.setting ? c.setting : "absent");
    }
    agent->setInteger(kEncryption, 3);
    EXPECT_FALSE(s->encryptDeptCodeOption(config));
    EXPECT_FALSE(s->getPasswordEncryptOption());
}

TEST_F(DeviceChecks, DepartmentCodeEnforcementFollowsTheDevicesSettings) {
    SmartPtr<CaptureLogger> log = CaptureLogger::install("performance");
    agent->setInteger(kPrintManagement, 3);
    agent->setString(kWritable, "1");
    const struct {
        const char* product;
        int copier;
        int enforced;
        int result;
        std::vector<std::string> lines;
    } cases[] = {
        {kCVXProduct, 4, 3, 0, {kCopier, kEnforced}},
        {kCVXProduct, 3, 3, 1, {kCopier, kEnforced, kPrintManagement}},
        {kOtherProduct, 3, 3, 1, {kCopier, kEnforced, kWritable}},
        {kCVXProduct, 3, 4, 2, {kCopier, kEnforced}},
        {kCVXProduct, 3, 5, 3, {kCopier, kEnforced}},
        {kCVXProduct, 3, 6, -1, {kCopier, kEnforced}},
        {kCVXProduct, 2, 4, -1, {kCopier, kEnforced}},
    };
    for (const auto& c : cases) {
        agent->setInteger(kCopier, c.copier);
        agent->setInteger(kEnforced, c.enforced);
        SmartPtr<MFPStatus> s = on(c.product);
        log->clear();
        EXPECT_EQ(s->getDepartmentCodeEnforcement(), c.result) << c.copier << "/" << c.enforced;
        std::vector<std::string> expected{"Entering: Qvist::MFPStatus::getDepartmentCodeEnforcement\n"};
        for (const std::string& name : c.lines)
            expected.push_back(name + "\n");
        expected.push_back("Exiting: Qvist::MFPStatus::getDepartmentCodeEnforcement\n");
        std::vector<std::string> messages;
        for (const std::string& line : log->lines())
            messages.push_back(messageOf(line));
        EXPECT_EQ(messages, expected) << c.copier << "/" << c.enforced;
    }
    // Another platform whose writable value is not "1", and no trace lines without the bit.
    agent->setString(kWritable, "10");
    agent->setInteger(kCopier, 3);
    agent->setInteger(kEnforced, 3);
    log->setLogLevel(0);
    log->clear();
    EXPECT_EQ(on(kOtherProduct)->getDepartmentCodeEnforcement(), -1);
    EXPECT_TRUE(log->lines().empty());
    Logger::setInstance(nullptr);
}

TEST_F(DeviceChecks, ProjectManagementAndBlackFreeAreReadAsTheyAre) {
    agent->setInteger("OID_kvtcUserAuthenticationProjectAuthentication", 3);
    agent->setInteger("OID_kvtcGeneralDpBlackFreeEnable", 7);
    SmartPtr<MFPStatus> s = session(kV2c);
    EXPECT_TRUE(s->isProjectManagementEnabled());
    EXPECT_EQ(s->getBlackFreeFeatures(), 7);
    agent->remove("OID_kvtcGeneralDpBlackFreeEnable");
    EXPECT_EQ(s->getBlackFreeFeatures(), 0);
}

TEST_F(DeviceChecks, ADeviceThatCannotBeAskedAcceptsWithAWarning) {
    quickTimeouts();
    SmartPtr<CaptureLogger> log = CaptureLogger::install("error");
    log->setLogLevel(-1);
    UdpResponder device;
    SmartPtr<MFPStatus> s(new MFPStatus(device.address(), "", config, driverObjectNames()));
    s->setRetry(0);
    EXPECT_EQ(s->getDepartmentCodeEnforcement(), -1) << "after two reads";
    EXPECT_EQ(device.datagrams(), 1) << "the second read finds the device unresponsive";
    EXPECT_TRUE(s->checkDepartmentCode("4711"));
    EXPECT_TRUE(s->checkProjectCode("P-4711"));
    EXPECT_TRUE(s->checkStowagePassword(5, "pw-4711"));
    EXPECT_FALSE(s->isStowageEnabled());
    EXPECT_FALSE(s->encryptDeptCodeOption(config));
    EXPECT_EQ(device.datagrams(), 1);
    for (const char* check : {"checkDepartmentCode", "checkProjectCode", "checkStowagePassword"})
        EXPECT_EQ(log->count(std::string("[Warning] ") + check + ": the device cannot be asked"), 1u)
            << log->text();
    EXPECT_EQ(log->text().find("4711"), std::string::npos) << log->text();
    Logger::setInstance(nullptr);
}

TEST_F(DeviceChecks, NoCodeOrPasswordReachesALogLine) {
    SmartPtr<CaptureLogger> log = CaptureLogger::install("error");
    log->setLogLevel(-1);
    agent->setInteger(sub(kDeptNo, 4711), -1);
    SmartPtr<MFPStatus> other = on(kOtherProduct);
    other->checkDepartmentCode("4711");
    other->checkStowagePassword(3, "4711");
    other->checkStowagePassword(3, "pw-4711");
    SmartPtr<MFPStatus> cvx = on(kCVXProduct);
    cvx->checkDepartmentCode("4711");
    cvx->checkProjectCode("4711");
    cvx->checkStowagePassword(3, "pw-4711");
    cvx->setStringAsEncrypted(kDeptCVX, "4711");
    const std::string text = log->text();
    for (const std::string& secret :
         {std::string("4711"), std::string("4712"), Qvist::complementHexEncode("4711"),
          Qvist::complementHexEncode("pw-4711")})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
    Logger::setInstance(nullptr);
}

} // namespace
} // namespace QvTesting
