// Private profile files: what a read gives for what the file holds, and what a write leaves in
// the file, in both encodings Windows reads.
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"
#include "testing/Golden.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const wchar_t* const kFile = L"C:\\Users\\me\\settings.ini";

std::string hostFile() {
    return QvPlatform::Paths::toHost(kFile);
}

void writeBytes(const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(hostFile()).parent_path());
    QvTesting::writeFile(hostFile(), bytes);
}

// The value of `key` in section "SNMP", read into a buffer of `size` characters with the default
// "NULL"; the result count is checked against the text.
std::wstring read(const wchar_t* key, DWORD size = 260, const wchar_t* file = kFile) {
    std::wstring buffer(size, L'#');
    const DWORD n = GetPrivateProfileStringW(L"SNMP", key, L"NULL", buffer.data(), size, file);
    EXPECT_EQ(n, std::wcslen(buffer.c_str())) << QvPlatform::toUtf8(key);
    return buffer.c_str();
}

TEST(PrivateProfile, ReadsFindNamesWithoutCaseAndTrimAndUnquoteValues) {
    writeBytes("[Other]\r\nSNMPVersion=9\r\n"
               "  [ snmp ]  \r\n"
               "snmpversion = 3 \r\n"
               "\tQuoted=\"  C:\\x.id  \"\r\n"
               "Single='a'\r\n"
               "Unmatched=\"a'\r\n"
               "Empty=\r\n"
               "Bare\n"
               "Spaces=  in the middle  \n");
    const struct {
        const wchar_t* key;
        const wchar_t* value;
    } cases[] = {
        {L"SNMPVersion", L"3"},        // the section and key without case, trimmed
        {L"QUOTED", L"  C:\\x.id  "},  // one pair of quotes removed, inside kept
        {L"Single", L"a"},             // single quotes are quotes too
        {L"Unmatched", L"\"a'"},       // quotes that do not match stay
        {L"Empty", L""},               // a present empty value is not the default
        {L"Bare", L""},                // a line without "=" is a key without value
        {L"Spaces", L"in the middle"}, // blanks inside the value stay
        {L"Missing", L"NULL"},         // a missing key gives the default
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.key), c.value) << QvPlatform::toUtf8(c.key);
}

TEST(PrivateProfile, AMissingFileOrSectionGivesTheDefaultAndLongValuesAreCut) {
    EXPECT_EQ(read(L"SNMPVersion"), L"NULL");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    wchar_t buffer[8] = L"#######";
    EXPECT_EQ(GetPrivateProfileStringW(L"SNMP", L"k", L"dflt  ", buffer, 8, kFile), 4u)
        << "the default loses its trailing blanks";
    EXPECT_EQ(std::wstring(buffer), L"dflt");
    EXPECT_EQ(GetPrivateProfileStringW(L"SNMP", L"k", nullptr, buffer, 8, kFile), 0u);
    EXPECT_EQ(std::wstring(buffer), L"");

    writeBytes("[Other]\r\nk=v\r\n[SNMP]\r\nIDFilePath=C:\\Users\\me\\AppData\\defid.id\r\n");
    EXPECT_EQ(read(L"k"), L"NULL") << "a key of another section";
    EXPECT_EQ(read(L"IDFilePath", 10), L"C:\\Users\\") << "cut to the buffer, terminated";
    EXPECT_EQ(read(L"IDFilePath", 1), L"");
}

TEST(PrivateProfile, AFileWithoutAFolderLiesInTheWindowsFolder) {
    std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\Windows"));
    ASSERT_TRUE(WritePrivateProfileStringW(L"SNMP", L"SNMPVersion", L"1", L"plain.ini"));
    EXPECT_TRUE(std::filesystem::exists(QvPlatform::Paths::toHost(L"C:\\Windows\\plain.ini")));
    EXPECT_EQ(read(L"SNMPVersion", 260, L"plain.ini"), L"1");
}

TEST(PrivateProfile, WritesCreateTheFileAndSectionAndReplaceOneKey) {
    std::filesystem::create_directories(std::filesystem::path(hostFile()).parent_path());
    ASSERT_TRUE(WritePrivateProfileStringW(L"SNMP", L"SNMPVersion", L"1", kFile));
    ASSERT_TRUE(WritePrivateProfileStringW(L"SNMP", L"IDFilePath", L"(nul)", kFile));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Other", L"k", L"v", kFile));
    ASSERT_TRUE(WritePrivateProfileStringW(L"snmp", L"snmpversion", L"3", kFile));
    EXPECT_EQ(QvTesting::readFile(hostFile()),
              "[SNMP]\r\nsnmpversion=3\r\nIDFilePath=(nul)\r\n[Other]\r\nk=v\r\n");
    EXPECT_EQ(read(L"SNMPVersion"), L"3");

    // A null value removes the key, a null key the section.
    ASSERT_TRUE(WritePrivateProfileStringW(L"SNMP", L"IDFilePath", nullptr, kFile));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Other", nullptr, nullptr, kFile));
    EXPECT_EQ(QvTesting::readFile(hostFile()), "[SNMP]\r\nsnmpversion=3\r\n");
}

TEST(PrivateProfile, ANewKeyJoinsItsSectionBeforeTheBlankLinesThatEndIt) {
    writeBytes("[SNMP]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n");
    ASSERT_TRUE(WritePrivateProfileStringW(L"SNMP", L"C", L"3", kFile));
    EXPECT_EQ(QvTesting::readFile(hostFile()), "[SNMP]\r\nA=1\r\nC=3\r\n\r\n[Other]\r\nB=2\r\n");
}

TEST(PrivateProfile, AWriteIntoAMissingFolderFails) {
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringW(L"SNMP", L"k", L"v", L"C:\\nowhere\\x.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(std::filesystem::exists(QvPlatform::Paths::toHost(L"C:\\nowhere")));
}

TEST(PrivateProfile, AnsiAndUtf16FilesAreReadAndKeepTheirEncoding) {
    // "é" is 0xE9 in the ANSI code page.
    writeBytes("[SNMP]\r\nName=caf\xE9\r\n");
    EXPECT_EQ(read(L"Name"), L"caf\u00E9");
    ASSERT_TRUE(WritePrivateProfileStringW(L"SNMP", L"Other", L"\u00E9t\u00E9", kFile));
    EXPECT_EQ(QvTesting::readFile(hostFile()), "[SNMP]\r\nName=caf\xE9\r\nOther=\xE9t\xE9\r\n");

    const std::vector<uint8_t> units = QvPlatform::toUtf16Bytes(L"[SNMP]\r\nName=\u65E5\u672C\r\n", false);
    writeBytes("\xFF\xFE" + std::string(units.begin(), units.end()));
    EXPECT_EQ(read(L"Name"), L"\u65E5\u672C");
    ASSERT_TRUE(WritePrivateProfileStringW(L"SNMP", L"Name", L"\u8A9E", kFile));
    const std::vector<uint8_t> rewritten = QvPlatform::toUtf16Bytes(L"[SNMP]\r\nName=\u8A9E\r\n", false);
    EXPECT_EQ(QvTesting::readFile(hostFile()), "\xFF\xFE" + std::string(rewritten.begin(), rewritten.end()));
}

} // namespace
