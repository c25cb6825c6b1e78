/*
 * Writes files through FileOStream and reads them back from the host file system, by way of a
 * platform layer that maps Windows paths to host paths. The same layer can make an open fail or
 * limit the disk space, and that state is shared, so the tests using it reset it at the end. A
 * stream is released before its file's contents are compared.
 */
#include "core/BackingStore.h"
#include "core/File.h"
#include "core/FileOStream.h"
#include "sdk/tests/support/StoreText.h"

#include "qvplatform/Files.h"
#include "qvplatform/Paths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Qvist;

namespace {

// Passed for both numeric arguments of a store copy, it makes the copy cover the whole store.
const size_t all = std::string::npos;

// Binary mode keeps line ends unchanged. A file that cannot be opened yields an empty string, the
// same as an empty file.
std::string hostContents(const std::wstring& windowsPath) {
    std::ifstream in(QvPlatform::Paths::toHost(windowsPath), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// i * 7 alone would repeat every 256 bytes; adding i / 251 breaks that, so a misplaced block shows
// up. Byte 0 is 0, while byte 256 is 1792 + 1, stored as 1.
std::string pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 7 + i / 251);
    return s;
}

} // namespace

TEST(FileOStream, CreatesMissingFoldersAndReplacesAFile) {
    const std::wstring path = L"C:\\out\\deep\\er\\file.bin";
    // The top folder must be missing at the start, or the test would not show that the stream
    // creates it.
    ASSERT_FALSE(std::filesystem::exists(QvPlatform::Paths::toHost(L"C:\\out")));
    {
        SmartPtr<FileOStream> out(new FileOStream(File(path)));
        EXPECT_EQ(out->write(std::string("hello")), 5u);
        EXPECT_EQ(out->write(" world", 6), 6u);
    }
    EXPECT_EQ(hostContents(path), "hello world");

    // The same name again: the old file gives way to an empty one.
    { SmartPtr<FileOStream> again(new FileOStream(File(path))); }
    // Needed besides the contents check, since hostContents gives "" for a missing file too.
    EXPECT_TRUE(std::filesystem::exists(QvPlatform::Paths::toHost(path)));
    EXPECT_EQ(hostContents(path), "");
    EXPECT_EQ(QvPlatform::Files::openHandles(), 0u);
}

TEST(FileOStream, CopiesAStoreIntoTheFile) {
    const std::string data = pattern(10000);
    SmartPtr<BackingStore> source = QvTesting::storeWithText(data);
    const std::wstring path = L"C:\\copy\\store.bin";
    {
        SmartPtr<FileOStream> out(new FileOStream(File(std::string("C:/copy/store.bin"))));
        EXPECT_EQ(out->write(source, all, all), 10000u);
    }
    EXPECT_EQ(hostContents(path), data);
}

TEST(FileOStream, AFileThatCannotBeCreatedTakesNothing) {
    const std::wstring path = L"C:\\locked\\file.bin";
    QvPlatform::Files::failOpen(path, ERROR_ACCESS_DENIED);
    SmartPtr<BackingStore> source = QvTesting::storeWithText("abc");
    SmartPtr<FileOStream> out(new FileOStream(File(path)));
    // The failed open does not surface in the constructor; it shows as a count of 0 from each
    // write.
    EXPECT_EQ(out->write("abc", 3), 0u);
    EXPECT_EQ(out->write(source, all, all), 0u);
    QvPlatform::Files::reset();
}

// A full disk: the stream reports what reached the file, and a copy stops there.
TEST(FileOStream, AShortWriteIsReported) {
    const std::wstring path = L"C:\\full\\file.bin";
    SmartPtr<FileOStream> out(new FileOStream(File(path)));
    // Set once the file is open, so the limit strikes in the middle of the copy: 5000 of 10000
    // bytes fit, and the next single byte is refused.
    QvPlatform::Files::setDiskSpace(5000);
    const std::string data = pattern(10000);
    SmartPtr<BackingStore> source = QvTesting::storeWithText(data);
    EXPECT_EQ(out->write(source, all, all), 5000u);
    EXPECT_EQ(out->write("x", 1), 0u);
    // Lets go of the stream before the platform state is reset and the file is read.
    out = nullptr;
    QvPlatform::Files::reset();
    EXPECT_EQ(hostContents(path), data.substr(0, 5000));
}
