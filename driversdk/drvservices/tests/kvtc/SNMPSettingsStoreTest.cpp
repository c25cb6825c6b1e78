// The per-user SNMP settings file and the user file it names: where they come from, what a
// save writes, what a status object is given from them, and the driver configuration paths.
#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "kvtc/snmp/SNMPSettingsStore.h"
#include "kvtc/snmp/SnmpUserFile.h"
#include "properties/SettingText.h"
#include "qvplatform/Files.h"
#include "qvplatform/Paths.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "testing/KilledWriter.h"
#include "testing/SpoolerFixture.h"
#include "winerror.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Qvist::File;
using Qvist::PropertyManager;
using Qvist::SmartPtr;

const wchar_t* const kUserFolder = L"C:\\Users\\me\\AppData\\Roaming\\Qvist\\Office";
const wchar_t* const kIni = L"C:\\Users\\me\\AppData\\Roaming\\Qvist\\Office\\vltsnmp.ini";
const wchar_t* const kDefaultIdFile = L"C:\\Users\\me\\AppData\\Roaming\\Qvist\\Office\\defid.id";

std::string hostText(const std::wstring& windowsPath) {
    const std::string path = QvPlatform::Paths::toHost(windowsPath);
    return std::filesystem::exists(path) ? QvTesting::readFile(path) : "(missing)";
}

class SNMPSettingsStore : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        log = QvTesting::CaptureLogger::install("error|warning");
        QvPlatform::Files::reset();
        config["orvelle.user.path"] = kUserFolder;
        config["orvelle.printer.name"] = "Office";
    }
    void TearDown() override {
        QvPlatform::Files::reset();
        Qvist::Services::Logger::setInstance(nullptr);
    }

    std::string ini() { return hostText(kIni); }
    void writeIni(const std::string& text) {
        std::filesystem::create_directories(QvPlatform::Paths::toHost(kUserFolder));
        QvTesting::writeFile(QvPlatform::Paths::toHost(kIni), text);
    }
    // The settings of a save of SNMPv3 credentials typed by hand.
    static PropertyManager typedV3(const char* idFile) {
        PropertyManager settings;
        settings["SNMPVersion"] = "rbV3";
        settings["SNMPCommunityName"] = "office-rw";
        settings["SNMPUserIDFile"] = idFile;
        settings["SNMPUserName"] = "operator";
        settings["SNMPAuthPassword"] = "auth-phrase-1";
        settings["SNMPPrivPassword"] = "priv-phrase-2";
        settings["AuthProtocol"] = "SHA";
        settings["PrivacyProtocol"] = "CBC-DES";
        return settings;
    }
    SmartPtr<Qvist::MFPStatus> status() {
        return SmartPtr<Qvist::MFPStatus>(new Qvist::MFPStatus(config, nullptr));
    }

    SmartPtr<QvTesting::CaptureLogger> log;
    PropertyManager config;
};

TEST_F(SNMPSettingsStore, TheSettingsFileIsMadeInTheUserFolderFromThePrintersDataOnce) {
    Qvist::PrinterRegistry(L"Office", L"SNMPVersion").setValue(std::wstring(L"3"));
    Qvist::PrinterRegistry(L"Office", L"IDFilePath").setValue(std::wstring(L"C:\\ids\\office.id"));
    EXPECT_EQ(std::wstring(Qvist::getINIFilePath(config)), kIni);
    EXPECT_EQ(ini(), "[SNMP]\r\nSNMPVersion=3\r\nIDFilePath=C:\\ids\\office.id\r\n");

    // Later the printer's data no longer matters: the file is the user's.
    Qvist::PrinterRegistry(L"Office", L"SNMPVersion").setValue(std::wstring(L"1"));
    Qvist::getINIFilePath(config);
    EXPECT_EQ(ini(), "[SNMP]\r\nSNMPVersion=3\r\nIDFilePath=C:\\ids\\office.id\r\n");

    // A printer without those values gives the defaults.
    std::filesystem::remove(QvPlatform::Paths::toHost(kIni));
    config["orvelle.printer.name"] = "Missing";
    Qvist::getINIFilePath(config);
    EXPECT_EQ(ini(), "[SNMP]\r\nSNMPVersion=1\r\nIDFilePath=(nul)\r\n");

    PropertyManager noFolder;
    EXPECT_EQ(std::wstring(Qvist::getINIFilePath(noFolder)), L"") << "no user folder, no settings file";
    std::string path = Qvist::narrow(kIni);
    EXPECT_EQ(Qvist::setDefaultINIValues(path), 0);
}

TEST_F(SNMPSettingsStore, TheUserFileIsTheOneTheSettingsFileNamesOrTheDefault) {
    const struct {
        const char* name;
        const char* ini; // null: no IDFilePath key
        const wchar_t* found;
    } cases[] = {
        {"a path", "[SNMP]\r\nIDFilePath= C:\\ids\\office.id \r\n", L"C:\\ids\\office.id"},
        {"none", "[SNMP]\r\nIDFilePath=(nul)\r\n", L""},
        {"a missing key names no file", "[SNMP]\r\nSNMPVersion=3\r\n", L""},
    };
    for (const auto& c : cases) {
        writeIni(c.ini);
        EXPECT_EQ(std::wstring(Qvist::getIDFilePath(config, false)), c.found) << c.name;
        EXPECT_EQ(std::wstring(Qvist::getIDFilePath(config, true)), kDefaultIdFile) << c.name;
    }
    EXPECT_EQ(Qvist::getEncrypterFilePath(config), "");
}

TEST_F(SNMPSettingsStore, SavingSNMPv1OrV2cWritesTheVersionAndOnRequestTheCommunity) {
    writeIni("[SNMP]\r\nSNMPVersion=3\r\nIDFilePath=C:\\ids\\office.id\r\n");
    PropertyManager settings = typedV3("0");
    settings["SNMPVersion"] = "rbV1V2";
    settings["SNMPCommunityName"] = "office-rw";
    EXPECT_TRUE(Qvist::saveSNMPSettingsFromPM_v2(config, settings, false));
    EXPECT_EQ(ini(), "[SNMP]\r\nSNMPVersion=1\r\nIDFilePath=C:\\ids\\office.id\r\n");
    EXPECT_FALSE(Qvist::PrinterRegistry::exists(L"Office", L"SNMPCommunityName"));
    EXPECT_EQ(hostText(kDefaultIdFile), "(missing)");

    Qvist::saveSNMPSettingsFromPM(config, settings);
    EXPECT_FALSE(Qvist::PrinterRegistry::exists(L"Office", L"SNMPCommunityName"));
    EXPECT_TRUE(Qvist::saveSNMPSettingsFromPM_v2(config, settings, true));
    EXPECT_EQ(Qvist::getCommunityName(Qvist::Printer(L"Office")), L"office-rw");
}

TEST_F(SNMPSettingsStore, SavingSNMPv3ToTheDefaultFileWritesTheCredentialsThereAndNamesIt) {
    for (const char* idFile : {"0", ""}) {
        std::filesystem::remove_all(QvPlatform::Paths::toHost(kUserFolder));
        PropertyManager settings = typedV3(idFile);
        EXPECT_TRUE(Qvist::saveSNMPSettingsFromPM_v2(config, settings, false)) << idFile;
        EXPECT_EQ(Qvist::settingTextW(settings["SNMPUserIDFile"]), kDefaultIdFile) << idFile;
        EXPECT_EQ(ini(), "[SNMP]\r\nSNMPVersion=3\r\nIDFilePath=" + Qvist::narrow(kDefaultIdFile) + "\r\n");
        Qvist::SnmpUserId user;
        ASSERT_TRUE(Qvist::readUserFile(kDefaultIdFile, user)) << idFile;
        EXPECT_EQ(user.contextName, "MFP");
        EXPECT_EQ(user.userName, "operator");
        EXPECT_EQ(user.authPassword, "auth-phrase-1");
        EXPECT_EQ(user.privPassword, "priv-phrase-2");
        EXPECT_EQ(user.authProtocol, 2);
        EXPECT_EQ(user.privProtocol, 2);
        EXPECT_EQ(user.tag, 2);
    }
    EXPECT_EQ(ini().find("auth-phrase-1"), std::string::npos);
}

TEST_F(SNMPSettingsStore, SavingSNMPv3WithAChosenFileNamesItAndLeavesItAlone) {
    const std::wstring chosen = L"C:\\ids\\shared.id";
    ASSERT_TRUE(std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\ids")));
    QvTesting::writeFile(QvPlatform::Paths::toHost(chosen), "the file as it was");
    PropertyManager settings = typedV3("C:\\ids\\shared.id");
    EXPECT_TRUE(Qvist::saveSNMPSettingsFromPM_v2(config, settings, false));
    EXPECT_EQ(ini(), "[SNMP]\r\nSNMPVersion=3\r\nIDFilePath=C:\\ids\\shared.id\r\n");
    EXPECT_EQ(hostText(chosen), "the file as it was");
    EXPECT_EQ(hostText(kDefaultIdFile), "(missing)");
}

TEST_F(SNMPSettingsStore, ADefaultFileThatCannotBeWrittenFailsTheSaveWithAnErrorLineWithoutSecrets) {
    writeIni("[SNMP]\r\nSNMPVersion=1\r\nIDFilePath=(nul)\r\n");
    QvPlatform::Files::failOpen(std::wstring(kUserFolder) + L"\\~defid.id.*", ERROR_ACCESS_DENIED);
    log->setLogLevel(~0);
    PropertyManager settings = typedV3("0");
    EXPECT_FALSE(Qvist::saveSNMPSettingsFromPM_v2(config, settings, true));
    EXPECT_EQ(log->count("saveSNMPSettingsFromPM_v2: the SNMPv3 user file \"" +
                         Qvist::narrow(kDefaultIdFile) + "\" could not be written\n"),
              1u)
        << log->text();
    for (const char* secret : {"auth-phrase-1", "priv-phrase-2", "office-rw"})
        EXPECT_EQ(log->text().find(secret), std::string::npos) << secret;
    EXPECT_EQ(ini(), "[SNMP]\r\nSNMPVersion=1\r\nIDFilePath=(nul)\r\n") << "no version 3 without its file";
}

TEST_F(SNMPSettingsStore, CredentialsTheUserFileCannotHoldAreRefusedBeforeEitherFileChanges) {
    PropertyManager saved = typedV3("0");
    ASSERT_TRUE(Qvist::saveSNMPSettingsFromPM_v2(config, saved, false));
    const std::string iniBefore = ini();
    const std::string userFileBefore = hostText(kDefaultIdFile);
    log->setLogLevel(~0);
    const struct {
        const char* setting;
        std::string value;
    } cases[] = {
        {"SNMPAuthPassword", std::string(32, 'a')}, {"SNMPPrivPassword", std::string(40, 'p')},
        {"SNMPPrivPassword", "priv\tphrase"},       {"SNMPAuthPassword", "auth\x01phrase"},
        {"SNMPUserName", std::string(32, 'u')},
    };
    for (const auto& c : cases) {
        log->clear();
        PropertyManager settings = typedV3("0");
        settings[c.setting] = c.value;
        EXPECT_FALSE(Qvist::saveSNMPSettingsFromPM_v2(config, settings, false)) << c.setting;
        EXPECT_EQ(log->count("saveSNMPSettingsFromPM_v2: the SNMPv3 user file \"" +
                             Qvist::narrow(kDefaultIdFile) +
                             "\" is refused: a name or pass phrase is longer than 31 bytes or holds a "
                             "control character\n"),
                  1u)
            << log->text();
        EXPECT_EQ(log->text().find(c.value), std::string::npos) << "no secret in the log";
        EXPECT_EQ(ini(), iniBefore) << c.setting;
        EXPECT_EQ(hostText(kDefaultIdFile), userFileBefore) << c.setting;
    }
}

TEST_F(SNMPSettingsStore, ASaveKilledAtAnyPointNeverLeavesVersion3WithoutAReadableUserFile) {
    const std::wstring ini = Qvist::getINIFilePath(config);
    for (unsigned round = 0; round < 25; ++round) {
        // Each run starts from SNMPv1 without a user file and saves SNMPv3 credentials.
        ASSERT_TRUE(QvTesting::killWriterAfter(round % 4, [&] {
            WritePrivateProfileSectionW(L"SNMP", L"SNMPVersion=1\0IDFilePath=(nul)\0", ini.c_str());
            DeleteFileW(kDefaultIdFile);
            PropertyManager settings = typedV3("0");
            Qvist::saveSNMPSettingsFromPM_v2(config, settings, false);
        })) << round;
        wchar_t version[8] = {};
        GetPrivateProfileStringW(L"SNMP", L"SNMPVersion", L"", version, 8, ini.c_str());
        if (std::wstring(version) != L"3")
            continue;
        Qvist::SnmpUserId user;
        EXPECT_TRUE(Qvist::readUserFile(Qvist::getIDFilePath(config, false), user)) << "round " << round;
    }
}

TEST_F(SNMPSettingsStore, TheStatusObjectTakesTheStoredVersionAndTheUserFilesCredentials) {
    // What a settings file gives a status object, and what it mirrors into the settings.
    Qvist::SnmpUserId md5Des{"MFP", "printer-md5", "md5-pass-phrase", "des-pass-phrase", 1, 2};
    Qvist::SnmpUserId shaNone{"MFP", "printer-sha", "sha-pass-phrase", "", 2, 1};
    ASSERT_TRUE(std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\ids")));
    ASSERT_TRUE(Qvist::writeUserFile(L"C:\\ids\\md5.id", md5Des));
    ASSERT_TRUE(Qvist::writeUserFile(L"C:\\ids\\sha.id", shaNone));
    QvTesting::writeFile(QvPlatform::Paths::toHost(L"C:\\ids\\bad.id"), "not a user file");
    struct Case {
        const char* name;
        const char* ini;
        int result;
        int version;
        const char* mirroredVersion;
        const char* mirroredFile; // null: not mirrored
        const char* auth;         // null: not mirrored
        const char* privacy;
    };
    const Case cases[] = {
        {"SNMPv1/v2c", "SNMPVersion=1\r\nIDFilePath=C:\\ids\\md5.id", 0, 2, "rbV1V2", nullptr, nullptr,
         nullptr},
        {"\"03\" is not 3", "SNMPVersion=03", 0, 2, "rbV1V2", nullptr, nullptr, nullptr},
        {"\"rbV3\" is not 3", "SNMPVersion=rbV3", 0, 2, "rbV1V2", nullptr, nullptr, nullptr},
        {"a quoted \"3 \" is not 3", "SNMPVersion=\"3 \"", 0, 2, "rbV1V2", nullptr, nullptr, nullptr},
        {"no version", "IDFilePath=C:\\ids\\md5.id", 0, 2, "rbV1V2", nullptr, nullptr, nullptr},
        {"MD5 and DES", "SNMPVersion=3\r\nIDFilePath=C:\\ids\\md5.id", 0, 3, "rbV3", "C:\\ids\\md5.id", "MD5",
         "CBC-DES"},
        {"SHA without privacy", "SNMPVersion=3\r\nIDFilePath=C:\\ids\\sha.id", 0, 3, "rbV3",
         "C:\\ids\\sha.id", "SHA", "None"},
        {"no user file", "SNMPVersion=3\r\nIDFilePath=(nul)", -1, 3, "rbV3", "", nullptr, nullptr},
        {"no key", "SNMPVersion=3", -1, 3, "rbV3", "", nullptr, nullptr},
        {"a file that is no user file", "SNMPVersion=3\r\nIDFilePath=C:\\ids\\bad.id", -1, 3, "rbV3",
         "C:\\ids\\bad.id", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        writeIni(std::string("[SNMP]\r\n") + c.ini + "\r\n");
        SmartPtr<Qvist::MFPStatus> s = status();
        PropertyManager settings;
        EXPECT_EQ(Qvist::applyStoredSNMPSettings(*s, config, settings, true), c.result) << c.name;
        EXPECT_EQ(s->getProtocolVersion(), c.version) << c.name;
        EXPECT_EQ(Qvist::settingText(settings["SNMPVersion"]), c.mirroredVersion) << c.name;
        const PropertyManager& mirrored = settings;
        const auto text = [&](const char* name) {
            return mirrored.exists(name) ? Qvist::settingText(mirrored[name]) : "(absent)";
        };
        EXPECT_EQ(text("SNMPUserIDFile"), c.mirroredFile ? c.mirroredFile : "(absent)") << c.name;
        EXPECT_EQ(text("AuthProtocol"), c.auth ? c.auth : "(absent)") << c.name;
        EXPECT_EQ(text("PrivacyProtocol"), c.privacy ? c.privacy : "(absent)") << c.name;
        EXPECT_EQ(text("SNMPAuthPassword"), "(absent)") << c.name << ": pass phrases are never mirrored";

        PropertyManager untouched;
        Qvist::applyStoredSNMPSettings(*s, config, untouched, false);
        EXPECT_EQ(untouched.size(), 0u) << c.name;
    }
    PropertyManager noFolder;
    PropertyManager settings;
    EXPECT_EQ(Qvist::applyStoredSNMPSettings(*status(), noFolder, settings, true), -1);
}

TEST_F(SNMPSettingsStore, TheSessionTakesTheSettingsOfTheConfigurationItIsGiven) {
    ASSERT_TRUE(std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\ids")));
    ASSERT_TRUE(
        Qvist::writeUserFile(L"C:\\ids\\sha.id", {"MFP", "printer-sha", "sha-pass-phrase", "", 2, 1}));
    writeIni("[SNMP]\r\nSNMPVersion=3\r\nIDFilePath=C:\\ids\\sha.id\r\n");
    // A session made with a configuration that names no user folder.
    PropertyManager sessionsOwn;
    SmartPtr<Qvist::MFPStatus> s(new Qvist::MFPStatus(sessionsOwn, nullptr));
    PropertyManager settings;
    EXPECT_EQ(Qvist::InitialiseMFPStatusSNMPParameters(s, config, settings, true), 0);
    EXPECT_EQ(s->getProtocolVersion(), 3);
    EXPECT_EQ(Qvist::settingText(settings["SNMPUserIDFile"]), "C:\\ids\\sha.id");
}

TEST_F(SNMPSettingsStore, TheConfigurationFileLiesInTheLowerCasedDriverFolder) {
    wchar_t configFile[MAX_PATH];
    wchar_t printer[MAX_PATH];
    std::fill(std::begin(configFile), std::end(configFile), L'#');
    std::fill(std::begin(printer), std::end(printer), L'#');
    Qvist::getConfigFilePathAndDriverName(Qvist::Printer(L"Office"), configFile, printer, L"Qd6u");
    EXPECT_EQ(std::wstring(configFile), L"c:\\drivers\\Qd6u.xml");
    EXPECT_EQ(std::wstring(printer), L"Office");

    PropertyManager target;
    Qvist::setDataInPropertyManager(target, configFile, printer);
    EXPECT_EQ(Qvist::settingText(target["orvelle.driver.name"]), "Office");
    EXPECT_EQ(Qvist::settingText(target["orvelle.driver.path"]), "c:\\drivers");

    // A text longer than the buffer, or a driver path without a folder, leaves the buffers as
    // they were.
    wchar_t untouched[MAX_PATH] = L"as it was";
    Qvist::getConfigFilePathAndDriverName(Qvist::Printer(L"Office"), untouched, printer,
                                          std::wstring(300, L'b'));
    EXPECT_EQ(std::wstring(untouched), L"as it was");
    QvPlatform::Spooler::DriverSetup bare;
    bare.name = L"Bare Driver";
    bare.driverPath = L"kvdrv.dll";
    QvPlatform::Spooler::addDriver(bare);
    QvPlatform::Spooler::PrinterSetup p;
    p.name = L"Bare";
    p.port = L"LPT1:";
    p.driver = bare.name;
    QvPlatform::Spooler::addPrinter(p);
    wchar_t name[MAX_PATH] = L"as it was";
    Qvist::getConfigFilePathAndDriverName(Qvist::Printer(L"Bare"), untouched, name, L"Qd6u");
    EXPECT_EQ(std::wstring(untouched), L"as it was");
    EXPECT_EQ(std::wstring(name), L"as it was");
}

} // namespace
