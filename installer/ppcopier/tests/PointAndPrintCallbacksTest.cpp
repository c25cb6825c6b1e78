#include "windows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

typedef DWORD(WINAPI* GenerateCopyFilePathsFn)(LPCWSTR, LPCWSTR, LPBYTE, DWORD, LPWSTR, LPDWORD, LPWSTR,
                                               LPDWORD, DWORD);
typedef BOOL(WINAPI* SpoolerCopyFileEventFn)(LPWSTR, LPWSTR, DWORD);

// The library as the spooler finds it: loaded by name, its callbacks looked up by their exact names.
class PointAndPrint : public ::testing::Test {
protected:
    void SetUp() override {
        library = LoadLibraryW(L"ppcopier.dll");
        ASSERT_NE(library, nullptr);
        generate =
            reinterpret_cast<GenerateCopyFilePathsFn>(GetProcAddress(library, "GenerateCopyFilePaths"));
        copyEvent = reinterpret_cast<SpoolerCopyFileEventFn>(GetProcAddress(library, "SpoolerCopyFileEvent"));
        ASSERT_NE(generate, nullptr);
        ASSERT_NE(copyEvent, nullptr);
    }
    void TearDown() override {
        if (library != nullptr)
            FreeLibrary(library);
    }

    HMODULE library = nullptr;
    GenerateCopyFilePathsFn generate = nullptr;
    SpoolerCopyFileEventFn copyEvent = nullptr;
};

// A folder buffer and its size between guard bytes, so any write into or next to them shows.
struct GuardedFolder {
    static constexpr size_t kGuard = 16;
    static constexpr size_t kChars = MAX_PATH;

    explicit GuardedFolder(const wchar_t* proposal, unsigned char fill)
        : bytes(2 * kGuard + kChars * sizeof(WCHAR) + sizeof(DWORD)) {
        std::memset(bytes.data(), fill, bytes.size());
        std::memcpy(folder(), proposal, (std::wcslen(proposal) + 1) * sizeof(WCHAR));
        DWORD size = kChars;
        std::memcpy(sizeBytes(), &size, sizeof size);
        before = bytes;
    }
    LPWSTR folder() { return reinterpret_cast<LPWSTR>(bytes.data() + kGuard); }
    unsigned char* sizeBytes() { return bytes.data() + kGuard + kChars * sizeof(WCHAR); }
    LPDWORD size() { return reinterpret_cast<LPDWORD>(sizeBytes()); }

    std::vector<unsigned char> bytes;
    std::vector<unsigned char> before;
};

TEST_F(PointAndPrint, TheProposedFoldersAndTheirSizesAreKeptByteForByteWhateverTheFlags) {
    for (DWORD flags : {0u, 1u, 2u, 3u, 0x80u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(flags);
        GuardedFolder source(L"\\\\server\\print$\\W32X86\\3", 0xA5);
        GuardedFolder target(L"C:\\Windows\\System32\\spool\\drivers\\W32X86\\3", 0x5A);
        std::array<BYTE, 64> clientInfo{};
        EXPECT_EQ(generate(L"Office", L"\\\\server\\print$", clientInfo.data(), 1, source.folder(),
                           source.size(), target.folder(), target.size(), flags),
                  static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_EQ(source.bytes, source.before);
        EXPECT_EQ(target.bytes, target.before);
    }
}

TEST_F(PointAndPrint, EveryCopyFileEventIsAcceptedIncludingCodesNotYetDefined) {
    wchar_t printer[] = L"Office";
    wchar_t key[] = L"CopyFiles\\QvColor";
    for (DWORD event : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 0x100u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(event);
        EXPECT_EQ(copyEvent(printer, key, event), TRUE);
    }
    EXPECT_STREQ(printer, L"Office");
    EXPECT_STREQ(key, L"CopyFiles\\QvColor");
}

} // namespace
