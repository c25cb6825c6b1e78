#include "core/File.h"
#include "core/System.h"
#include "core/TextConv.h"
#include "TestFiles.h"

#include "qvplatform/Identity.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Security.h"
#include "qvplatform/Winsock.h"

#include <gtest/gtest.h>
#include <sddl.h>
#include <windows.h>
#include <winsock2.h>

#include <unistd.h>

#include <algorithm>
#include <arpa/inet.h>
#include <string>
#include <vector>

using namespace Qvist;
using QvTestFiles::readFile;
using QvTestFiles::writeFile;

namespace {

std::vector<std::wstring> names(const std::vector<File>& files) {
    std::vector<std::wstring> out;
    for (const auto& f : files)
        out.push_back(f);
    std::sort(out.begin(), out.end());
    return out;
}

const File kBase(std::wstring(L"C:\\work"));

} // namespace

TEST(File, QueriesReportExistenceKindSizeAndTimes) {
    ASSERT_TRUE(kBase.mkdir());
    File file = kBase / "data.bin";
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(file.size(), 0u);
    EXPECT_EQ(file.mtime(), 0);
    writeFile(file, std::string(1234, 'x'));
    EXPECT_TRUE(file.exists());
    EXPECT_TRUE(File::exists(std::wstring(L"C:/work/DATA.BIN"))); // names compare without case
    EXPECT_TRUE(File::exists(std::string("C:\\work\\data.bin")));
    EXPECT_FALSE(File::exists(std::wstring()));
    EXPECT_FALSE(file.isFolder());
    EXPECT_TRUE(kBase.isFolder());
    EXPECT_EQ(file.size(), 1234u);
    const int64_t now = static_cast<int64_t>(time(nullptr));
    EXPECT_NEAR(static_cast<double>(file.mtime()), static_cast<double>(now), 5);
    EXPECT_NEAR(static_cast<double>(file.atime()), static_cast<double>(now), 5);
    EXPECT_GT(file.ctime(), 0);
}

TEST(File, MkdirsCreatesTheMissingChain) {
    EXPECT_TRUE(File(std::wstring(L"C:")).mkdirs());
    EXPECT_TRUE(File().mkdirs());
    File deep = kBase / "one" / "two";
    EXPECT_FALSE(deep.mkdir()); // one level only
    EXPECT_TRUE(deep.mkdirs());
    EXPECT_TRUE(deep.isFolder());
    EXPECT_TRUE(deep.mkdirs()); // already there
    File blocked = kBase / "plain" / "sub";
    writeFile(kBase / "plain", "file, not folder");
    EXPECT_FALSE(blocked.mkdirs());
}

TEST(File, RemoveAndRecursiveRmdir) {
    File tree = kBase / "tree";
    ASSERT_TRUE((tree / "a" / "b").mkdirs());
    writeFile(tree / "top.txt", "1");
    writeFile(tree / "a" / "mid.txt", "2");
    writeFile(tree / "a" / "b" / "low.txt", "3");
    EXPECT_FALSE(tree.rmdir(false)); // not empty
    EXPECT_TRUE((tree / "top.txt").remove());
    EXPECT_FALSE((tree / "top.txt").remove());
    EXPECT_TRUE(tree.rmdir(true));
    EXPECT_FALSE(tree.exists());
    EXPECT_TRUE(kBase.exists());
}

TEST(File, RecursiveRmdirRemovesLinksWithoutFollowingThem) {
    File outside = kBase / "keep";
    ASSERT_TRUE(outside.mkdirs());
    writeFile(outside / "precious.txt", "do not delete");
    File tree = kBase / "tree";
    ASSERT_TRUE(tree.mkdirs());
    writeFile(tree / "own.txt", "mine");
    const std::string host = QvPlatform::Paths::toHost(std::wstring(tree));
    ASSERT_EQ(
        symlink(QvPlatform::Paths::toHost(std::wstring(outside)).c_str(), (host + "/folderlink").c_str()), 0);
    ASSERT_EQ(symlink(QvPlatform::Paths::toHost(std::wstring(outside / "precious.txt")).c_str(),
                      (host + "/filelink").c_str()),
              0);
    EXPECT_TRUE(tree.rmdir(true));
    EXPECT_FALSE(tree.exists());
    EXPECT_EQ(readFile(outside / "precious.txt"), "do not delete");
}

TEST(File, MoveTakesTheNewPathOnlyWhenTheRenameWorked) {
    ASSERT_TRUE(kBase.mkdir());
    File file = kBase / "a.txt";
    writeFile(file, "content");
    EXPECT_FALSE(file.move(kBase / "missing" / "b.txt"));
    EXPECT_EQ(file, kBase / "a.txt");
    writeFile(kBase / "taken.txt", "other");
    EXPECT_FALSE(file.move(kBase / "taken.txt")); // an existing target is not replaced
    EXPECT_EQ(file, kBase / "a.txt");
    EXPECT_TRUE(file.move(kBase / "b.txt"));
    EXPECT_EQ(file, kBase / "b.txt");
    EXPECT_EQ(readFile(kBase / "b.txt"), "content");
    EXPECT_FALSE((kBase / "a.txt").exists());
}

TEST(File, CopyCreatesTheFolderChainAndCopiesEveryByte) {
    ASSERT_TRUE(kBase.mkdir());
    std::string bytes; // several of the copy's blocks and a part of one
    for (int i = 0; i < 3 * 65536 + 5000; ++i)
        bytes.push_back(static_cast<char>(i * 7));
    writeFile(kBase / "src.bin", bytes);
    File target = kBase / "x" / "y" / "dst.bin";
    EXPECT_TRUE((kBase / "src.bin").copy(target));
    EXPECT_EQ(readFile(target), bytes);
    writeFile(target,
              std::string(bytes.size() + 9000, 'z')); // a longer file is replaced, not overwritten in part
    EXPECT_TRUE((kBase / "src.bin").copy(target));
    EXPECT_EQ(readFile(target), bytes);
    EXPECT_FALSE((kBase / "nothing.bin").copy(kBase / "out.bin"));
}

TEST(File, GetFilesInDirListsBareNamesWithTheFolderEntries) {
    ASSERT_TRUE(kBase.mkdir());
    writeFile(kBase / "one.txt", "1");
    writeFile(kBase / "two.log", "2");
    std::vector<std::wstring> all = names(File::getFilesInDir(kBase, std::wstring(L"*")));
    EXPECT_EQ(all, (std::vector<std::wstring>{L".", L"..", L"one.txt", L"two.log"}));
    EXPECT_EQ(names(File::getFilesInDir(kBase, std::string("*.TXT"))),
              (std::vector<std::wstring>{L"one.txt"}));
    EXPECT_TRUE(File::getFilesInDir(kBase / "missing", std::wstring(L"*")).empty());
}

TEST(File, LowIntegrityLabelIsSetOnExistingFilesOnly) {
    ASSERT_TRUE(kBase.mkdir());
    File file = kBase / "shared.dat";
    QvPlatform::Security::clear();
    file.setLowIntegrityToFile();
    EXPECT_TRUE(QvPlatform::Security::changes().empty());
    writeFile(file, "x");
    file.setLowIntegrityToFile();
    auto changes = QvPlatform::Security::changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, std::wstring(file));
    EXPECT_EQ(changes[0].objectType, SE_FILE_OBJECT);
    EXPECT_EQ(changes[0].information, static_cast<SECURITY_INFORMATION>(LABEL_SECURITY_INFORMATION));
    EXPECT_TRUE(changes[0].hasSacl);
    EXPECT_FALSE(changes[0].hasDacl);
}

TEST(FileFunctions, EnvironmentAsNarrowOrWideText) {
    SetEnvironmentVariableW(L"QV_TEST_VALUE", L"caf\u00e9");
    EXPECT_EQ(QvGetEnvWiden(L"QV_TEST_VALUE"), L"caf\u00e9");
    EXPECT_EQ(QvGetEnvNarrow(L"QV_TEST_VALUE"), "caf\xC3\xA9");
    SetEnvironmentVariableW(L"QV_TEST_VALUE", L"");
    EXPECT_EQ(QvGetEnvWiden(L"QV_TEST_VALUE"), L"");
    SetEnvironmentVariableW(L"QV_TEST_VALUE", nullptr);
    EXPECT_EQ(QvGetEnvNarrow(L"QV_TEST_VALUE"), "");
    EXPECT_EQ(QvGetEnvWiden(L"QV_TEST_VALUE"), L"");
}

TEST(FileFunctions, TimestampIsLocalTimeWithMilliseconds) {
    const std::string stamp = getTimestamp();
    const std::string shape = "0000-00-00 00:00:00.000";
    ASSERT_EQ(stamp.size(), shape.size()) << stamp;
    for (size_t i = 0; i < shape.size(); ++i)
        EXPECT_TRUE(shape[i] == '0' ? isdigit(static_cast<unsigned char>(stamp[i])) != 0
                                    : stamp[i] == shape[i])
            << stamp;
    SYSTEMTIME local;
    GetLocalTime(&local);
    char year[8];
    std::snprintf(year, sizeof year, "%04d", local.wYear);
    EXPECT_EQ(stamp.substr(0, 4), year);
}

TEST(FileFunctions, UserNameIsNarrowTextOrEmpty) {
    QvPlatform::Identity::setUserName(L"J\u00f6rg");
    EXPECT_EQ(getUserName(), "J\xC3\xB6rg");
    QvPlatform::Identity::failUserName(ERROR_NOT_CONNECTED);
    EXPECT_EQ(getUserName(), "");
    QvPlatform::Identity::reset();
}

TEST(FileFunctions, LocalHostAddressIsNeverTheLoopbackAndTheLibraryIsStopped) {
    const std::string ip = getLocalHostIP();
    EXPECT_NE(ip, "127.0.0.1");
    if (!ip.empty()) {
        in_addr parsed;
        EXPECT_EQ(inet_pton(AF_INET, ip.c_str(), &parsed), 1) << ip;
    }
    EXPECT_EQ(QvPlatform::Winsock::started(), 0);
    QvPlatform::Winsock::failStartup(WSASYSNOTREADY);
    EXPECT_EQ(getLocalHostIP(), "");
    QvPlatform::Winsock::reset();
}

TEST(FileFunctions, SubmissionIdsHaveFiveHexGroupsAndDiffer) {
    // Groups: the time (up to 8 digits), two 16-bit values (up to 4), two bytes (up to 4) and
    // six bytes (up to 12), each value without leading zeros.
    const size_t longest[] = {8, 4, 4, 4, 12};
    const size_t shortest[] = {1, 1, 1, 2, 6};
    std::string previous;
    for (int i = 0; i < 20; ++i) {
        const std::string id = getSubmissionID();
        std::vector<std::string> groups(1);
        for (char c : id) {
            if (c == '-')
                groups.emplace_back();
            else
                groups.back().push_back(c);
        }
        ASSERT_EQ(groups.size(), 5u) << id;
        for (size_t g = 0; g < 5; ++g) {
            EXPECT_GE(groups[g].size(), shortest[g]) << id;
            EXPECT_LE(groups[g].size(), longest[g]) << id;
            for (char c : groups[g])
                EXPECT_TRUE(isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << id;
        }
        for (size_t g = 0; g < 3; ++g)
            EXPECT_TRUE(groups[g] == "0" || groups[g][0] != '0') << id;
        EXPECT_NE(id, previous);
        previous = id;
    }
}

TEST(File, TemporaryNamesAreGuidsAndNeverAFixedName) {
    QvPlatform::Guids::setSequence(1);
    File name = File::getTmpFile(L"C:/t", L"xml");
    EXPECT_EQ(name, L"C:\\t\\00000001-0000-4000-8000-000000000000.xml");
    EXPECT_FALSE(name.exists());
    EXPECT_FALSE(name.path().exists());
    // Without system GUIDs the names stay unique.
    QvPlatform::Guids::failNext(2);
    File first = File::getTmpFile(L"C:\\t\\", L"xml");
    File second = File::getTmpFile(L"C:\\t\\", L"xml");
    EXPECT_NE(first, second);
    for (const File& f : {first, second}) {
        EXPECT_EQ(f.path(), L"C:\\t");
        EXPECT_EQ(f.name().size(), 36u + 4u) << std::string(narrow(f.name()));
        EXPECT_EQ(f.ext(), L".xml");
        EXPECT_NE(f.name(), L"temp.xml");
    }
    QvPlatform::Guids::reset();
}

TEST(File, TmpDirCreatesAGuidFolderAndTakesItsPath) {
    ASSERT_TRUE(kBase.mkdir());
    QvPlatform::Guids::setSequence(7);
    File dir(L"unchanged");
    EXPECT_TRUE(dir.tmpDir(kBase));
    EXPECT_EQ(dir, L"C:\\work\\{00000007-0000-4000-8000-000000000000}");
    EXPECT_TRUE(dir.isFolder());
    File other(L"unchanged");
    EXPECT_FALSE(other.tmpDir(kBase / "missing"));
    EXPECT_EQ(other, L"unchanged");
    QvPlatform::Guids::reset();
}
