// Writes of a low-integrity process without the broker: diverted into the redirect folder, and
// found there again by the same name, while the file asked for stays as it was.
#include "qvplatform/Integrity.h"
#include "qvplatform/Paths.h"
#include "windows.h"

#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace Integrity = QvPlatform::Integrity;

// Checks where a write really lands when the process runs at low integrity and write diversion is
// switched on. Each test starts from an original file written before the switch, then changes the
// level or enters a broker call and writes to the same name again. The result is read on the host,
// past the file calls under test, so the original and the diverted copy can be told apart.
const wchar_t* const kFile = L"C:\\Users\\user\\Documents\\form.opa";
// The copy keeps the full path below the redirect folder, with the drive as a folder named C
// without its colon.
const std::wstring kCopy = Integrity::redirectFolder() + L"\\C\\Users\\user\\Documents\\form.opa";

// A file that isn't there reads as an empty string, so a missing copy fails the comparison with
// its text.
std::string hostText(const std::wstring& path) {
    std::ifstream in(QvPlatform::Paths::toHost(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool writeText(const wchar_t* path, const std::string& text) {
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(h, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(h);
    return ok;
}

std::wstring finalPathOf(const wchar_t* path) {
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return L"";
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetFinalPathNameByHandleW(h, buffer, MAX_PATH, 0);
    CloseHandle(h);
    return std::wstring(buffer, n);
}

class WriteDiversion : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\Users\\user\\Documents"));
        // Has to come before the switch, so that the original lands in the place asked for.
        ASSERT_TRUE(writeText(kFile, "original"));
        Integrity::setWriteDiversion(true);
    }
    // The settings outlive the fixture object, so they are put back for the next test.
    void TearDown() override { Integrity::reset(); }
};

TEST_F(WriteDiversion, ALowProcessWritesAndReadsItsOwnCopy) {
    Integrity::setLevel(0x1000);
    ASSERT_TRUE(writeText(kFile, "diverted"));
    EXPECT_EQ(hostText(kCopy), "diverted");
    EXPECT_EQ(finalPathOf(kFile), L"\\\\?\\" + kCopy);
    // A move of the name moves the copy, to a diverted target.
    EXPECT_TRUE(MoveFileExW(kFile, L"C:\\Users\\user\\Documents\\moved.opa", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(hostText(Integrity::redirectFolder() + L"\\C\\Users\\user\\Documents\\moved.opa"), "diverted");
    EXPECT_TRUE(DeleteFileW(L"C:\\Users\\user\\Documents\\moved.opa"));
    // At the higher level the same name leads to the original again, which the low writes, the
    // move and the deletion never touched.
    Integrity::setLevel(0x2000);
    EXPECT_EQ(hostText(kFile), "original");
    EXPECT_EQ(finalPathOf(kFile), L"\\\\?\\" + std::wstring(kFile));
}

TEST_F(WriteDiversion, MediumProcessesAndTheBrokerWriteInPlace) {
    ASSERT_TRUE(writeText(kFile, "medium"));
    EXPECT_EQ(hostText(kFile), "medium");
    Integrity::setLevel(0x1000);
    {
        // The level is still low here, and the write goes in place only while this object lives,
        // hence the block around it.
        const Integrity::BrokerCall broker;
        ASSERT_TRUE(writeText(kFile, "brokered"));
    }
    EXPECT_EQ(hostText(kFile), "brokered");
    EXPECT_FALSE(std::filesystem::exists(QvPlatform::Paths::toHost(kCopy)));
    // Without the switch nothing is diverted at any level.
    Integrity::setWriteDiversion(false);
    ASSERT_TRUE(writeText(kFile, "low, undiverted"));
    EXPECT_EQ(hostText(kFile), "low, undiverted");
}

} // namespace
