// From the installer's hand-over to a device answering over SNMPv3: a printer's first host set-up
// carries the hand-over key into the printer's data and device settings, the per-user settings
// file is seeded from them, and the host's status object then reads from a real agent with the
// credentials of the user file the key named.
#include "kvtc/snmp/SNMPSettings.h"
#include "kvtc/snmp/SnmpBuildSettings.h"
#include "kvtc/snmp/SnmpUserFile.h"
#include "qvplatform/Text.h"
#include "qvplatform/Threads.h"
#include "services/PrinterDataIO.h"
#include "snmp/SnmpDefs.h"
#include "snmp/UdpAddress.h"
#include "testing/SnmpAgent.h"
#include "tests/model/DeviceSettingsFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Qvist;

namespace {

const wchar_t* const kUserFile = L"C:\\ProgramData\\Installer\\printer.id";
const char* const kModelObject = "OID_VornGeneralDpModel";

class HandOverHost : public QvTesting::UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        agent = std::make_unique<QvTesting::SnmpAgent>();
        agent->setString(kModelObject, "KESTROVA Mervale 8060");
        agent->start();
        UdpAddress::setDefaultPort(agent->port());
        QvPlatform::setTimeoutScale(1.0);

        // The package carries the driver's own object-name map and the device settings as
        // features; jobs talk SNMP to the device.
        withObjectNames = false;
        std::ifstream map(QvTesting::sourceDir() + "/driversdk/drvservices/kvtc/snmp/cvx_oids.ifo");
        writeBasePackage(QvTesting::pluginEntry("device", true, "device.db"),
                         {{"device.db", QvTesting::rulesBytes(
                                            "device", QvTesting::freeTextRules(QvTesting::kDeviceFeatures))},
                          {"cvx_oids.ifo", std::string(std::istreambuf_iterator<char>(map), {})}});
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6udevSettings.xml",
                                 QvTesting::defaultsFile({{"JobSNMPCommunication", "SNMPCommunication"}}));
        std::filesystem::create_directories(QvTesting::hostPath(L"C:\\ProgramData\\Installer"));
    }
    void TearDown() override {
        host.reset();
        UdpAddress::setDefaultPort(UdpAddress::kDefaultPort);
        agent.reset();
        UIHostFixture::TearDown();
    }

    // The installer's key for a printer set up to use SNMPv3 with the user file.
    static void writeHandOver(uint32_t version) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, SnmpBuildSettings::handOverKey().c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const BYTE number[4] = {static_cast<BYTE>(version), 0, 0, 0};
        RegSetValueExW(key, L"SNMPVersion", 0, REG_DWORD, number, 4);
        const std::vector<uint8_t> path = QvPlatform::toUtf16Bytes(kUserFile);
        RegSetValueExW(key, L"IDFilePath", 0, REG_SZ, path.data(), static_cast<DWORD>(path.size()));
        RegCloseKey(key);
    }
    static bool handOverExists() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, SnmpBuildSettings::handOverKey().c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    // A first set-up of the printer on a local port; its device is found at the agent's address,
    // as a local discovery would find it.
    UIHost& firstSetUp(const wchar_t* printer) {
        addPrinter(printer, L"LPT1:");
        host = std::make_unique<UIHost>(log, false);
        initqvist(host.get(), Printer(printer));
        host->getConfig()["LocalDiscoveryIP"] = "127.0.0.1";
        return *host;
    }
    static std::string printerData(const wchar_t* printer, const wchar_t* name) {
        return PrinterRegistry::exists(printer, name)
                   ? narrow(PrinterRegistry(printer, name).getStringValue())
                   : "(absent)";
    }
    std::string devSetting(const char* name) {
        const PropertyManager& settings = host->getInitialDevSettings();
        return settings.exists(name) ? settingText(settings[name]) : "(absent)";
    }
    // The per-user settings file all printers of the driver share.
    std::string iniFile() { return QvTesting::hostPath(configured("orvelle.user.path") + L"\\vltsnmp.ini"); }

    std::unique_ptr<QvTesting::SnmpAgent> agent;
};

TEST_F(HandOverHost, TheHandedOverUserFileTakesTheHostsSessionToTheDeviceOverSNMPv3) {
    struct Case {
        const char* name;
        QvTesting::SnmpUser user;
        int auth;
        int privacy;
        const char* authText;
        const char* privacyText;
        bool answers;
    };
    QvTesting::SnmpUser wrong = QvTesting::SnmpAgent::shaAesUser();
    wrong.authPassword = "not-the-pass-phrase";
    const Case cases[] = {
        {"SHA and AES", QvTesting::SnmpAgent::shaAesUser(), 2, 4, "SHA", "CFB-AES-128", true},
        {"MD5 and DES", QvTesting::SnmpAgent::md5DesUser(), 1, 2, "MD5", "CBC-DES", true},
        {"a wrong pass phrase", wrong, 2, 4, "SHA", "CFB-AES-128", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring printer = L"Desk" + std::to_wstring(++n);
        // Each case is a new installation for a new user: no settings file yet.
        std::filesystem::remove(iniFile());
        ASSERT_TRUE(writeUserFile(
            kUserFile, {"MFP", c.user.name, c.user.authPassword, c.user.privPassword, c.auth, c.privacy, 2}));
        writeHandOver(3);

        firstSetUp(printer.c_str());
        EXPECT_EQ(printerData(printer.c_str(), L"SNMPVersion"), "3");
        EXPECT_EQ(printerData(printer.c_str(), L"IDFilePath"), narrow(kUserFile));
        EXPECT_EQ(printerData(printer.c_str(), L"SNMPCommunityName"), narrow(defaultWriteCommunity()));
        EXPECT_EQ(devSetting("SNMPVersion"), "rbV3");
        EXPECT_EQ(devSetting("SNMPUserIDFile"), narrow(kUserFile));
        EXPECT_FALSE(handOverExists());

        host->initMFPStatus(true);
        SmartPtr<MFPStatus> status = host->getMFPStatus();
        ASSERT_TRUE(status);
        EXPECT_EQ(status->getAddress(), "127.0.0.1");
        EXPECT_EQ(status->getProtocolVersion(), 3);
        EXPECT_EQ(QvTesting::readFile(iniFile()),
                  "[SNMP]\r\nSNMPVersion=3\r\nIDFilePath=" + narrow(kUserFile) + "\r\n");
        EXPECT_EQ(modelValue("SNMPVersion"), "rbV3");
        EXPECT_EQ(modelValue("SNMPUserIDFile"), narrow(kUserFile));
        EXPECT_EQ(modelValue("AuthProtocol"), c.authText);
        EXPECT_EQ(modelValue("PrivacyProtocol"), c.privacyText);

        std::wstring model;
        const int result = status->getString(kModelObject, model);
        if (c.answers) {
            EXPECT_EQ(result, SNMP_CLASS_SUCCESS);
            EXPECT_EQ(model, L"KESTROVA Mervale 8060");
        } else {
            EXPECT_NE(result, SNMP_CLASS_SUCCESS);
        }
        EXPECT_EQ(status->isResponsive(false), c.answers);
        host.reset();
    }
}

TEST_F(HandOverHost, TheSecondPrinterGetsTheDefaultsAndNoPassPhraseIsStored) {
    ASSERT_TRUE(
        writeUserFile(kUserFile, {"MFP", "printer-sha", "sha-pass-phrase", "aes-pass-phrase", 2, 4, 2}));
    writeHandOver(3);
    firstSetUp(L"First");
    host->initMFPStatus(true); // the first use makes the user's settings file
    host.reset();
    firstSetUp(L"Second");
    EXPECT_EQ(printerData(L"Second", L"SNMPVersion"), "1");
    EXPECT_EQ(printerData(L"Second", L"IDFilePath"), "(absent)");
    EXPECT_EQ(printerData(L"Second", L"SNMPCommunityName"), narrow(defaultWriteCommunity()));
    EXPECT_EQ(devSetting("SNMPVersion"), "rbV1V2");

    // The user file holds the pass phrases; the stored device settings of neither printer do.
    host->initMFPStatus(true);
    ASSERT_TRUE(host->getMFPStatus());
    EXPECT_EQ(host->getMFPStatus()->getProtocolVersion(), 3)
        << "the user's settings file, made for the first printer, decides";
    for (const wchar_t* printer : {L"First", L"Second"}) {
        PropertyManager stored;
        ASSERT_TRUE(stored.loadIO(SmartPtr<Services::BackingStoreIO>(
            new Services::PrinterDataIO(Printer(printer), L"KESTPrinterDefaultsPSettings"))));
        const std::string text = QvTesting::textOfStore(*stored.save());
        for (const char* secret : {"sha-pass-phrase", "aes-pass-phrase"})
            EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
}

} // namespace
