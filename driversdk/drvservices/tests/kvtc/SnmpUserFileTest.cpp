// The SNMPv3 user file: its bytes for a fixed record (deciphered again by the openssl tool), the
// way back, what a reader accepts, and what a writer does with a file it cannot write.
#include "kvtc/snmp/SnmpBuildSettings.h"
#include "kvtc/snmp/SnmpUserFile.h"
#include "qvplatform/Files.h"
#include "qvplatform/Paths.h"
#include "winerror.h"
#include "testing/Command.h"
#include "testing/Golden.h"
#include "testing/KilledWriter.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Qvist::SnmpUserId;

const wchar_t* const kFile = L"C:\\Users\\me\\AppData\\Roaming\\snmp\\printer.id";

std::string hostFile() {
    return QvPlatform::Paths::toHost(kFile);
}

std::string hex(const uint8_t* bytes, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

template <class Bytes> std::string hex(const Bytes& bytes) {
    return hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The fixture agent's SHA and AES user, as the system's writers store it.
SnmpUserId shaAesUser() {
    return {"MFP", "printer-sha", "sha-pass-phrase", "aes-pass-phrase", 2, 4, 2};
}

class SnmpUserFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(std::filesystem::path(hostFile()).parent_path());
        QvPlatform::Files::reset();
    }
    void TearDown() override { QvPlatform::Files::reset(); }

    // The reader on bytes written as the file.
    static bool readBytes(const std::string& bytes, SnmpUserId& user) {
        QvTesting::writeFile(hostFile(), bytes);
        return Qvist::readUserFile(kFile, user);
    }
    static std::string fileOf(const SnmpUserId& user) {
        const std::vector<uint8_t> bytes = Qvist::encipherUserFile(user);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(SnmpUserFile, AFixedRecordGivesTheGoldenFileWhichTheOpensslToolDeciphersToTheRecord) {
    ASSERT_TRUE(Qvist::writeUserFile(kFile, shaAesUser()));
    const std::string file = QvTesting::readFile(hostFile());
    ASSERT_EQ(file.size(), 137u);
    EXPECT_EQ(file.back(), '\0');
    EXPECT_GOLDEN("driversdk/drvservices/tests/kvtc/golden/sha_aes_user.id.hex", hex(file) + "\n");

    // The record the file holds, field by field.
    const auto record = Qvist::encodeUserIdRecord(shaAesUser());
    const auto text = [&](size_t at) { return std::string(reinterpret_cast<const char*>(&record[at])); };
    EXPECT_EQ(text(0), "MFP");
    EXPECT_EQ(text(32), "printer-sha");
    EXPECT_EQ(record[64], 2) << "SHA";
    EXPECT_EQ(text(65), "sha-pass-phrase");
    EXPECT_EQ(record[97], 3) << "AES-128 is stored as 3";
    EXPECT_EQ(text(98), "aes-pass-phrase");
    EXPECT_EQ(record[130], 2) << "the tag";
    EXPECT_EQ(hex(&record[131], 5), "0000000000");

    // Blowfish-CBC under the build's key and vector, as an independent implementation reads it.
    const std::string root = QvTesting::currentRoot();
    QvTesting::writeFile(root + "/cipher.bin", file.substr(0, 136));
    const QvTesting::CommandResult plain =
        QvTesting::run("openssl enc -d -bf-cbc -nopad -provider legacy -provider default -K " +
                       hex(Qvist::SnmpBuildSettings::userFileKey()) + " -iv " +
                       hex(Qvist::SnmpBuildSettings::userFileIV()) + " -in '" + root + "/cipher.bin'");
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(hex(plain.out), hex(record));
}

TEST_F(SnmpUserFile, TheFileIsItsOwnersAloneAlsoWhenItExistedBefore) {
    QvTesting::writeFile(hostFile(), "old");
    ::chmod(hostFile().c_str(), 0644);
    ASSERT_TRUE(Qvist::writeUserFile(kFile, shaAesUser()));
    struct stat st {};
    ASSERT_EQ(::stat(hostFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::filesystem::remove(hostFile());
    std::filesystem::permissions(std::filesystem::path(hostFile()).parent_path(),
                                 std::filesystem::perms::all);
    ASSERT_TRUE(Qvist::writeUserFile(kFile, shaAesUser()));
    ASSERT_EQ(::stat(hostFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a new file in a folder open to all";
}

TEST_F(SnmpUserFile, ReadingGivesBackWhatWasWritten) {
    for (const SnmpUserId& written :
         {shaAesUser(), SnmpUserId{"MFP", "printer-md5", "md5-pass-phrase", "des-pass-phrase", 1, 2, 2},
          SnmpUserId{"", "x", "", "", 1, 1, 0}}) {
        ASSERT_TRUE(Qvist::writeUserFile(kFile, written)) << written.userName;
        SnmpUserId read;
        ASSERT_TRUE(Qvist::readUserFile(kFile, read)) << written.userName;
        EXPECT_EQ(read.contextName, written.contextName);
        EXPECT_EQ(read.userName, written.userName);
        EXPECT_EQ(read.authPassword, written.authPassword);
        EXPECT_EQ(read.privPassword, written.privPassword);
        EXPECT_EQ(read.authProtocol, written.authProtocol);
        EXPECT_EQ(read.privProtocol, written.privProtocol);
    }
}

TEST_F(SnmpUserFile, TheReaderAcceptsTerminatedPrintableTextsAndKnownCodesOnly) {
    const std::string k31(31, 'k');
    const std::string k32(32, 'k');
    struct Case {
        const char* name;
        SnmpUserId user;
        bool valid;
        int privRead; // the privacy code the reader gives
    };
    const Case cases[] = {
        {"31-byte user name", {"MFP", k31, "a", "p", 1, 1}, true, 1},
        {"32-byte user name", {"MFP", k32, "a", "p", 1, 1}, false, 1},
        {"32-byte context", {k32, "u", "a", "p", 1, 1}, false, 1},
        {"32-byte authentication pass phrase", {"MFP", "u", k32, "p", 1, 1}, false, 1},
        {"32-byte privacy pass phrase", {"MFP", "u", "a", k32, 1, 1}, false, 1},
        {"31-byte texts everywhere", {k31, k31, k31, k31, 2, 2}, true, 2},
        {"a blank in the user name", {"MFP", "print er", "a", "p", 1, 1}, true, 1},
        {"a tab in the user name", {"MFP", "print\ter", "a", "p", 1, 1}, false, 1},
        {"DEL in a pass phrase", {"MFP", "u", "a\x7F", "p", 1, 1}, false, 1},
        {"UTF-8 letters", {"MFP", "caf\xC3\xA9", "a", "p", 1, 1}, true, 1},
        {"empty texts", {"", "", "", "", 1, 1}, true, 1},
        {"authentication code 0", {"MFP", "u", "a", "p", 0, 1}, false, 1},
        {"authentication code 1", {"MFP", "u", "a", "p", 1, 1}, true, 1},
        {"authentication code 2", {"MFP", "u", "a", "p", 2, 1}, true, 1},
        {"authentication code 3", {"MFP", "u", "a", "p", 3, 1}, false, 1},
        {"privacy code 2", {"MFP", "u", "a", "p", 1, 2}, true, 2},
        {"privacy code 3 stored", {"MFP", "u", "a", "p", 1, 3}, true, 4},
        {"privacy code 4 stored as 3", {"MFP", "u", "a", "p", 1, 4}, true, 4},
        {"privacy code 5", {"MFP", "u", "a", "p", 1, 5}, false, 5},
        {"privacy code 0", {"MFP", "u", "a", "p", 1, 0}, false, 0},
        {"privacy code -1", {"MFP", "u", "a", "p", 1, -1}, false, -1},
    };
    for (const Case& c : cases) {
        SnmpUserId read;
        EXPECT_EQ(readBytes(fileOf(c.user), read), c.valid) << c.name;
        EXPECT_EQ(read.privProtocol, c.privRead) << c.name;
        EXPECT_EQ(read.userName, c.user.userName.substr(0, 32)) << c.name << ": the fields come out anyway";
    }
}

TEST_F(SnmpUserFile, FilesOfOtherSizesAreReadFromTheirFirstBytes) {
    SnmpUserId read;
    EXPECT_FALSE(readBytes("", read)) << "an empty file";
    EXPECT_FALSE(readBytes("0123456789", read)) << "ten bytes, padded with zeros";
    EXPECT_TRUE(readBytes(fileOf(shaAesUser()).substr(0, 136), read)) << "the record without its last byte";
    EXPECT_TRUE(readBytes(fileOf(shaAesUser()) + std::string(63, 'x'), read)) << "200 bytes";
    EXPECT_EQ(read.userName, "printer-sha");
    EXPECT_FALSE(Qvist::readUserFile(L"C:\\Users\\me\\missing.id", read));
    EXPECT_FALSE(Qvist::readUserFile(L"", read));
}

TEST_F(SnmpUserFile, ThePlainFunctionsFillTheCallersBuffers) {
    char path[] = "C:\\Users\\me\\AppData\\Roaming\\snmp\\printer.id";
    char context[] = "MFP", user[] = "printer-md5", auth[] = "md5-pass-phrase", priv[] = "des-pass-phrase";
    int authCode = 1, privCode = 4, tag = 2;
    ASSERT_TRUE(Qvist::encryptIDFile(path, context, user, auth, priv, &authCode, &privCode, &tag));

    char outContext[260] = {}, outUser[260] = {}, outAuth[260] = {}, outPriv[260] = {};
    int outAuthCode = 0, outPrivCode = 0;
    ASSERT_TRUE(
        Qvist::decryptIDFile(path, outContext, outUser, outAuth, outPriv, &outAuthCode, &outPrivCode));
    EXPECT_STREQ(outContext, "MFP");
    EXPECT_STREQ(outUser, "printer-md5");
    EXPECT_STREQ(outAuth, "md5-pass-phrase");
    EXPECT_STREQ(outPriv, "des-pass-phrase");
    EXPECT_EQ(outAuthCode, 1);
    EXPECT_EQ(outPrivCode, 4);

    // A missing file writes nothing into the buffers.
    std::memset(outUser, 'z', 4);
    outUser[4] = 0;
    EXPECT_FALSE(Qvist::decryptIDFile("C:\\Users\\me\\missing.id", outContext, outUser, outAuth, outPriv,
                                      &outAuthCode, &outPrivCode));
    EXPECT_STREQ(outUser, "zzzz");
    char empty[] = "";
    EXPECT_FALSE(Qvist::encryptIDFile(empty, context, user, auth, priv, &authCode, &privCode, &tag));
    EXPECT_FALSE(
        Qvist::decryptIDFile(nullptr, outContext, outUser, outAuth, outPriv, &outAuthCode, &outPrivCode));
}

TEST_F(SnmpUserFile, AFileThatCannotBeWrittenWholeIsReportedAsAFailure) {
    QvPlatform::Files::failOpen(L"C:\\Users\\me\\AppData\\Roaming\\snmp\\~printer.id.*", ERROR_ACCESS_DENIED,
                                1);
    EXPECT_FALSE(Qvist::writeUserFile(kFile, shaAesUser())) << "refused";
    QvPlatform::Files::setDiskSpace(100);
    EXPECT_FALSE(Qvist::writeUserFile(kFile, shaAesUser())) << "the disk runs full";
    QvPlatform::Files::reset();
    EXPECT_FALSE(Qvist::writeUserFile(L"C:\\Users\\me\\nowhere\\printer.id", shaAesUser())) << "no folder";
    EXPECT_FALSE(Qvist::writeUserFile(L"", shaAesUser()));
}

TEST_F(SnmpUserFile, AFailedWriteLeavesTheOldFileReadableAndNoTemporary) {
    ASSERT_TRUE(Qvist::writeUserFile(kFile, shaAesUser()));
    const std::string before = QvTesting::readFile(hostFile());
    const SnmpUserId other{"MFP", "printer-md5", "md5-pass-phrase", "des-pass-phrase", 1, 2, 2};
    for (uint64_t space : {0, 60, 136}) {
        QvPlatform::Files::setDiskSpace(space);
        EXPECT_FALSE(Qvist::writeUserFile(kFile, other)) << space << " bytes free";
        QvPlatform::Files::reset();
        EXPECT_EQ(QvTesting::readFile(hostFile()), before) << space << " bytes free";
        EXPECT_EQ(std::distance(
                      std::filesystem::directory_iterator(std::filesystem::path(hostFile()).parent_path()),
                      std::filesystem::directory_iterator()),
                  1)
            << space << " bytes free: no temporary left";
    }
    SnmpUserId read;
    EXPECT_TRUE(Qvist::readUserFile(kFile, read));
    EXPECT_EQ(read.userName, "printer-sha");
}

TEST_F(SnmpUserFile, AWriterKilledAtAnyPointLeavesAWholeFile) {
    const SnmpUserId users[] = {shaAesUser(),
                                {"MFP", "printer-md5", "md5-pass-phrase", "des-pass-phrase", 1, 2, 2}};
    ASSERT_TRUE(Qvist::writeUserFile(kFile, users[0]));
    for (unsigned round = 0; round < 25; ++round) {
        unsigned n = 0;
        ASSERT_TRUE(QvTesting::killWriterAfter(round % 5, [&] {
            Qvist::writeUserFile(kFile, users[n++ % 2]);
        })) << round;
        SnmpUserId read;
        ASSERT_TRUE(Qvist::readUserFile(kFile, read)) << "round " << round;
        EXPECT_TRUE(read.userName == "printer-sha" || read.userName == "printer-md5") << read.userName;
        // The next writer goes on over what the killed one left.
        ASSERT_TRUE(Qvist::writeUserFile(kFile, users[round % 2])) << round;
    }
}

TEST_F(SnmpUserFile, ARecordItsReaderWouldRefuseIsNotWrittenAndTheOldFileStays) {
    ASSERT_TRUE(Qvist::writeUserFile(kFile, shaAesUser()));
    const std::string before = QvTesting::readFile(hostFile());
    const std::string k31(31, 'k');
    const std::string k32(32, 'k');
    const struct {
        const char* name;
        SnmpUserId user;
        bool storable;
    } cases[] = {
        {"31-byte texts everywhere", {k31, k31, k31, k31, 2, 2}, true},
        {"a 32-byte authentication pass phrase", {"MFP", "u", k32, "p", 1, 1}, false},
        {"a 32-byte privacy pass phrase", {"MFP", "u", "a", k32, 1, 1}, false},
        {"a 32-byte user name", {"MFP", k32, "a", "p", 1, 1}, false},
        {"a newline in a pass phrase", {"MFP", "u", "pass\nphrase", "p", 1, 1}, false},
        {"a NUL in a pass phrase", {"MFP", "u", std::string("pa\0ss", 5), "p", 1, 1}, false},
        {"DEL in a pass phrase", {"MFP", "u", "a", "p\x7F", 1, 1}, false},
        {"UTF-8 letters", {"MFP", "u", "caf\xC3\xA9", "p", 1, 1}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Qvist::isStorableUserId(c.user), c.storable) << c.name;
        if (c.storable)
            continue;
        EXPECT_FALSE(Qvist::writeUserFile(kFile, c.user)) << c.name;
        EXPECT_EQ(QvTesting::readFile(hostFile()), before) << c.name;
    }
}

} // namespace
