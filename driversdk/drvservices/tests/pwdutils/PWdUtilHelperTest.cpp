// The per-user credential file through the helper's sheet-result cycle and its merges, on the
// spooler stand-in's printer data and real files in a fresh platform root.
#include "CredentialFileFixture.h"

#include "core/Scramble.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "testing/SecondProcess.h"

#include <qvplatform/Files.h>
#include <qvplatform/Identity.h>
#include <qvplatform/Security.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <thread>

using namespace Qvist;
namespace P = QvPlatform;

namespace {

const std::wstring kBoxPassword = L"pa\u20ac"; // the euro sign is the unit 0x20AC

class PWdUtilHelperTest : public QvTesting::CredentialFileFixture {
protected:
    void TearDown() override {
        Services::Logger::setInstance(nullptr);
        CredentialFileFixture::TearDown();
    }

    // What a user entered in the sheet, every credential filled in.
    static void entered(PropertyManager& settings) {
        settings["DepartmentCode"] = "1234";
        settings["DepartmentCodeEx"] = Encrypt("1234");
        settings["NickName"] = std::wstring(L"Alice");
        settings["PrivatePrintPassword"] = Encrypt("9876"); // the private-print dialog's form
        settings["stowageBoxNumber"] = "7";
        settings["stowageBoxName"] = "Box7";
        settings["stowageBoxFolder"] = "Invoices";
        settings["stowageBoxPassword"] = kBoxPassword;
        settings["ExtendCharsforPassword"] = "True";
        settings["ProjectCode"] = "5678";
        settings["ProjectCodeEx"] = Encrypt("5678");
    }

    std::string fileText() const { return QvTesting::readFile(hostFile()); }

    // The nickname a new helper merges with only the nickname flag on.
    std::wstring mergedNickName() {
        PropertyManager flags, settings;
        setFlags(flags, {"NickNameInFile"});
        PWdUtilHelper(Printer(L"Office"), userFolder).toProperty(flags, settings);
        return settingTextW(settings["NickName"]);
    }
};

TEST_F(PWdUtilHelperTest, ASheetResultStoresScrambledFormsBlanksTheSettingsAndANewHelperBringsThemBack) {
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("");
    log->setLogLevel(-1);
    PropertyManager flags, settings;
    allFlags(flags);
    entered(settings);
    {
        PWdUtilHelper helper(Printer(L"Office"), userFolder);
        EXPECT_EQ(std::wstring(helper.getFile()), filePath);
        helper.fromProperty(flags, settings);
        EXPECT_FALSE(std::filesystem::exists(hostFile())); // written when the helper goes
    }
    // Blanked as the sheet leaves them, placeholders kept.
    for (const char* name : {"DepartmentCode", "DepartmentCodeEx", "PrivatePrintPassword", "stowageBoxFolder",
                             "stowageBoxPassword", "ProjectCode", "ProjectCodeEx"})
        EXPECT_EQ(settingText(settings[name]), "") << name;
    EXPECT_EQ(settingText(settings["NickName"]), "????");
    EXPECT_EQ(settingText(settings["stowageBoxNumber"]), "0");
    EXPECT_EQ(settingText(settings["stowageBoxName"]), "Public Box");

    const std::string text = fileText();
    EXPECT_GOLDEN("driversdk/drvservices/tests/pwdutils/golden/wlk.xml", text);
    EXPECT_NE(text.find(encryptUTF16(kBoxPassword)), std::string::npos);
    EXPECT_NE(encryptUTF16(L"\u20ac").find("35fd"), std::string::npos);
    for (const char* clear : {"1234", "5678", "9876", "pa"})
        EXPECT_EQ(text.find(clear), std::string::npos) << clear;

    // Owner-only in an owner-only folder, and the low label.
    struct stat st {};
    ASSERT_EQ(::stat(hostFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
    ASSERT_EQ(::stat(std::filesystem::path(hostFile()).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
    bool labelled = false;
    for (const auto& change : P::Security::changes())
        labelled |=
            change.name == filePath && (change.information & LABEL_SECURITY_INFORMATION) && change.hasSacl;
    EXPECT_TRUE(labelled);
    EXPECT_EQ(
        P::Security::daclOf(SE_FILE_OBJECT, filePath).value_or(std::vector<P::Security::Entry>{}).size(), 1u);

    PropertyManager merged;
    merged["ExtendCharsforPassword"] = "True";
    PWdUtilHelper(Printer(L"Office"), userFolder).toProperty(flags, merged);
    PropertyManager expected;
    entered(expected);
    for (const char* name :
         {"DepartmentCode", "DepartmentCodeEx", "NickName", "PrivatePrintPassword", "stowageBoxNumber",
          "stowageBoxName", "stowageBoxFolder", "stowageBoxPassword", "ProjectCode", "ProjectCodeEx"})
        EXPECT_EQ(settingTextW(merged[name]), settingTextW(expected[name])) << name;

    for (const std::string& line : log->lines())
        for (const char* secret : {"1234", "5678", "9876", "Alice", "Box7"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(PWdUtilHelperTest, TheNicknameDefaultsFollowTheFlagTheStoredNameTheModeAndThePrinterData) {
    struct Case {
        const char* name;
        bool flag;
        std::optional<std::wstring> stored; // a nickname in the file before
        bool pastrel;
        std::optional<std::wstring> alias, pastrelId, idFile;
        std::optional<std::wstring> nickName; // the merged setting; nullopt: not set
        std::optional<std::wstring> pastrelSetting, idFileSetting;
        std::optional<std::wstring> storedAfter;
    };
    const std::wstring user = L"jdoe";
    const Case cases[] = {
        {"flag off", false, std::nullopt, false, L"al", std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
        {"no file: the user name", true, std::nullopt, false, std::nullopt, std::nullopt, std::nullopt, user,
         std::nullopt, std::nullopt, user},
        {"a stored placeholder counts as none", true, L"????", false, std::nullopt, std::nullopt,
         std::nullopt, user, std::nullopt, std::nullopt, user},
        {"a stored name wins over the alias", true, L"Bob", false, L"al", std::nullopt, std::nullopt, L"Bob",
         std::nullopt, std::nullopt, L"Bob"},
        {"an empty alias is taken and stored", true, std::nullopt, false, L"", std::nullopt, std::nullopt,
         L"", std::nullopt, std::nullopt, L""},
        {"the alias", true, std::nullopt, false, L"al", L"p77", L"C:\\ids\\a.id", L"al", std::nullopt,
         std::nullopt, L"al"},
        {"identification with an empty id keeps the user name", true, std::nullopt, true, L"al", L"",
         L"C:\\ids\\a.id", user, std::nullopt, L"C:\\ids\\a.id", user},
        {"identification with an id", true, std::nullopt, true, L"al", L"p77", std::nullopt, L"p77", L"p77",
         std::nullopt, L"p77"},
        {"identification without printer data", true, L"????", true, std::nullopt, std::nullopt, std::nullopt,
         user, std::nullopt, std::nullopt, user},
    };
    P::Identity::setUserName(user);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(std::filesystem::path(hostFile()).parent_path());
        P::Spooler::reset(); // a fresh spooler without the values
        installDriver(0x0001000200030004ull);
        addPrinter(L"Office", L"IP_10.0.0.5:9100");
        const std::pair<const wchar_t*, const std::optional<std::wstring>*> data[] = {
            {L"ALIAS", &c.alias}, {L"PASTREL_ID", &c.pastrelId}, {L"IDFilePath", &c.idFile}};
        for (const auto& [name, value] : data)
            if (*value)
                setPrinterText(name, **value);
        if (c.stored) {
            PropertyManager flags, settings;
            setFlags(flags, {"NickNameInFile"});
            settings["NickName"] = *c.stored;
            PWdUtilHelper(Printer(L"Office"), userFolder).fromProperty(flags, settings);
        }

        PropertyManager flags, settings;
        if (c.flag)
            setFlags(flags, {"NickNameInFile"});
        {
            PWdUtilHelper helper(Printer(L"Office"), userFolder);
            helper.setPastrel(c.pastrel);
            helper.toProperty(flags, settings);
        }
        auto setting = [&](const char* name) -> std::optional<std::wstring> {
            return settings.exists(name) ? std::optional(settingTextW(settings[name])) : std::nullopt;
        };
        EXPECT_EQ(setting("NickName"), c.nickName);
        EXPECT_EQ(setting("PastrelID"), c.pastrelSetting);
        EXPECT_EQ(setting("IDFilePath"), c.idFileSetting);
        if (c.storedAfter)
            EXPECT_EQ(getNickNameFile(Printer(L"Office"), userFolder), *c.storedAfter);
        else
            EXPECT_FALSE(std::filesystem::exists(hostFile()));
    }
}

TEST_F(PWdUtilHelperTest, ThePrintersDepartmentCodeReplacesAnEmptyOrMinusOneCodeWhateverTheFlag) {
    setPrinterText(L"DEPTCODE", L"D9");
    for (const char* code : {"-1", ""}) {
        PropertyManager flags, settings;
        settings["DepartmentCode"] = code;
        PWdUtilHelper(Printer(L"Office"), userFolder).toProperty(flags, settings);
        EXPECT_EQ(settingText(settings["DepartmentCode"]), "D9");
        EXPECT_EQ(settingText(settings["DepartmentCodeEx"]), Encrypt("D9"));
    }
    PropertyManager flags, settings;
    settings["DepartmentCode"] = "42";
    PWdUtilHelper(Printer(L"Office"), userFolder).toProperty(flags, settings);
    EXPECT_EQ(settingText(settings["DepartmentCode"]), "42");
}

TEST_F(PWdUtilHelperTest, PrinterDataOfAnotherTypeIsLoggedAndTheMergeGoesOn) {
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("error");
    setPrinterDword(L"ALIAS", 7);
    PropertyManager flags, settings;
    setFlags(flags, {"NickNameInFile", "StowageInFile"});
    PWdUtilHelper(Printer(L"Office"), userFolder).toProperty(flags, settings);
    EXPECT_EQ(log->count("Exception driversdk/drvservices/pwdutils/pwdutils PWdUtilHelper::toProperty2: "
                         "RegistryError: Wrong Data Type\n"),
              1u)
        << log->text();
    EXPECT_EQ(settingText(settings["NickName"]), "user");
    // With no box stored, all four box settings are empty, the number too.
    for (const char* name : {"stowageBoxNumber", "stowageBoxName", "stowageBoxFolder", "stowageBoxPassword"})
        EXPECT_EQ(settingText(settings[name]), "") << name;
}

TEST_F(PWdUtilHelperTest, PortNamesGiveFoldersThatStayInTheUsersFolder) {
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"IP_10.0.0.5:9100", L"IP_10.0.0.5%3A9100"},
        {L"\\\\srv\\q", L"%5C%5Csrv%5Cq"},
        {L"a|b%", L"a%7Cb%"},
        // Device names and names longer than a folder's are refused, whatever their case and
        // extension.
        {L"CON", L""},
        {L"nul.txt", L""},
        {L"Com1 .dll", L""},
        {L"LPT9", L""},
        {L"CONSOLE", L"CONSOLE"},
        {std::wstring(255, L'p'), std::wstring(255, L'p')},
        {std::wstring(5000, L'p'), L""},
        {L":" + std::wstring(85, L'p'), L"%3A" + std::wstring(85, L'p')},
        {std::wstring(86, L':'), L""},
        {L"..", L"%2E%2E"},
        {L".", L"%2E"},
        {L"x.", L"x%2E"},
        {L"y ", L"y%20"},
        {L"tab\there", L"tab%09here"},
        {L"", L""},
    };
    for (const auto& [port, folder] : cases) {
        SCOPED_TRACE(narrow(port));
        addPrinter(L"Port test", port);
        EXPECT_EQ(std::wstring(getUsrPwdFolderName(Printer(L"Port test"))), folder);
    }
    // Without a port nothing is read or written, and one Warning says so.
    log->clear();
    PropertyManager flags, settings;
    setFlags(flags, {"NickNameInFile"});
    {
        PWdUtilHelper helper(Printer(L"Port test"), userFolder);
        helper.toProperty(flags, settings);
    }
    EXPECT_EQ(log->lines().size(), 1u) << log->text();
    EXPECT_FALSE(std::filesystem::exists(P::Paths::toHost(std::wstring(userFolder))));
}

TEST_F(PWdUtilHelperTest,
       TheNicknameReaderGivesThePlaceholderWithoutAStoredNameAndTheOlderFunctionsDoNothing) {
    EXPECT_EQ(getNickNameFile(Printer(L"Office"), userFolder), L"????");
    PropertyManager flags, settings;
    setFlags(flags, {"PJCodeInFile"});
    settings["ProjectCode"] = "5678";
    PWdUtilHelper(Printer(L"Office"), userFolder).fromProperty(flags, settings);
    ASSERT_TRUE(std::filesystem::exists(hostFile()));
    EXPECT_EQ(getNickNameFile(Printer(L"Office"), userFolder), L"????");

    const Printer office(L"Office");
    const File other(std::wstring(L"C:\\Users\\user\\Other"));
    std::string number = "n", name = "m", folder = "f", password = "p";
    EXPECT_FALSE(removeNickNameFile(office, userFolder));
    EXPECT_FALSE(removeDeptCodeFile(office, userFolder));
    EXPECT_FALSE(removeStowageFile(office, userFolder));
    EXPECT_FALSE(removePasswordFile(office, userFolder));
    EXPECT_FALSE(getStowageFile(office, other, number, name, folder, password));
    EXPECT_EQ(number + name + folder + password, "nmfp");
    EXPECT_FALSE(saveNickNameFile(office, other, L"Alice"));
    EXPECT_FALSE(saveDeptCodeFile(office, other, "1"));
    EXPECT_FALSE(savePasswordFile(office, other, "2"));
    EXPECT_FALSE(saveStowageFile(office, other, "1", "2", "3", "4"));
    EXPECT_EQ(getDeptCodeFile(office, userFolder), "");
    EXPECT_EQ(getPasswordFile(office, userFolder), "");
    EXPECT_TRUE(std::filesystem::exists(hostFile()));
    EXPECT_FALSE(std::filesystem::exists(P::Paths::toHost(std::wstring(other))));
}

TEST_F(PWdUtilHelperTest, ADamagedFileIsKeptBesideAndTheDefaultsAreMerged) {
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
    std::filesystem::create_directories(std::filesystem::path(hostFile()).parent_path());
    QvTesting::writeFile(hostFile(), "<NotProperties><Item id=\"NICKNAME\"/></NotProperties>");
    EXPECT_EQ(mergedNickName(), L"user");
    EXPECT_EQ(QvTesting::readFile(hostFile() + ".damaged-1"),
              "<NotProperties><Item id=\"NICKNAME\"/></NotProperties>");
    EXPECT_EQ(log->count(narrow(filePath) + " does not hold property XML"), 1u) << log->text();
    EXPECT_EQ(log->lines().size(), 1u);
    EXPECT_EQ(getNickNameFile(Printer(L"Office"), userFolder), L"user");
}

TEST_F(PWdUtilHelperTest, AFileLargerThanAnyCredentialFileIsKeptBesideUnread) {
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
    std::filesystem::create_directories(std::filesystem::path(hostFile()).parent_path());
    // Well-formed property XML whose one value is 20 MiB long.
    const std::string huge = "<QvPropertyManager><Item id=\"NICKNAME\" value=\"" +
                             std::string(20u << 20, 'n') + "\"/></QvPropertyManager>";
    QvTesting::writeFile(hostFile(), huge);
    EXPECT_EQ(mergedNickName(), L"user");
    EXPECT_EQ(std::filesystem::file_size(hostFile() + ".damaged-1"), huge.size());
    EXPECT_EQ(log->count(narrow(filePath) + " is larger than any credential file"), 1u)
        << log->text().substr(0, 500);
}

TEST_F(PWdUtilHelperTest, ASaveThatCannotWriteKeepsTheOldFileAndLogsOneErrorWithThePath) {
    EXPECT_EQ(mergedNickName(), L"user");
    const std::string before = fileText();
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("error|warning");
    P::Files::failOpen(L"C:\\Users\\user\\AppData\\Roaming\\Qd\\IP_10.0.0.5%3A9100\\~wlk.xml.*",
                       ERROR_ACCESS_DENIED);
    PropertyManager flags, settings;
    setFlags(flags, {"DeptCodeInFile"});
    settings["DepartmentCode"] = "1234";
    EXPECT_NO_THROW(PWdUtilHelper(Printer(L"Office"), userFolder).fromProperty(flags, settings));
    EXPECT_EQ(fileText(), before);
    ASSERT_EQ(log->lines().size(), 1u) << log->text();
    EXPECT_NE(log->text().find(narrow(filePath)), std::string::npos) << log->text();
    EXPECT_EQ(log->text().find("1234"), std::string::npos);
    EXPECT_EQ(log->text().find(Encrypt("1234")), std::string::npos);
}

// Stores the box in the second process while the first stores the nickname.
TEST_F(PWdUtilHelperTest, DISABLED_StoreTheBoxAsAnotherProcess) {
    ASSERT_TRUE(QvTesting::adoptStartingRoot());
    PropertyManager flags, settings;
    setFlags(flags, {"StowageInFile"});
    settings["stowageBoxNumber"] = "12";
    settings["stowageBoxName"] = "Team";
    PWdUtilHelper(Printer(L"Office"), userFolder).fromProperty(flags, settings);
}

TEST_F(PWdUtilHelperTest, TwoProcessesStoringDifferentGroupsAtOnceLoseNothing) {
    // Both helpers read the file before either saves: each save puts only its own group in.
    std::optional<PWdUtilHelper> nickName(std::in_place, Printer(L"Office"), userFolder);
    PropertyManager flags, settings;
    setFlags(flags, {"NickNameInFile"});
    settings["NickName"] = std::wstring(L"Alice");
    nickName->fromProperty(flags, settings);
    std::string output;
    std::thread second([&] {
        EXPECT_EQ(
            QvTesting::runTestOnThisRoot("PWdUtilHelperTest.DISABLED_StoreTheBoxAsAnotherProcess", output), 0)
            << output;
    });
    nickName.reset();
    second.join();
    EXPECT_EQ(getNickNameFile(Printer(L"Office"), userFolder), L"Alice");
    PropertyManager box;
    PropertyManager boxFlags;
    setFlags(boxFlags, {"StowageInFile"});
    PWdUtilHelper(Printer(L"Office"), userFolder).toProperty(boxFlags, box);
    EXPECT_EQ(settingText(box["stowageBoxNumber"]), "12");
    EXPECT_EQ(settingText(box["stowageBoxName"]), "Team");
}

} // namespace
