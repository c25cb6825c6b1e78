// Named file mappings: zero-filled sections shared by name, alive while a handle or view is open.
#include "windows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

HANDLE make(const wchar_t* name, DWORD size = 4096) {
    return CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
}

TEST(FileMapping, ANewSectionIsZeroFilledAndItsNameGivesTheSameMemory) {
    HANDLE first = make(L"QvSectionA");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    auto* view = static_cast<unsigned char*>(MapViewOfFile(first, FILE_MAP_ALL_ACCESS, 0, 0, 1324));
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 1324; ++i)
        ASSERT_EQ(view[i], 0) << i;
    std::memcpy(view, "written", 7);

    HANDLE again = make(L"QvSectionA");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    HANDLE opened = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, L"QvSectionA");
    ASSERT_NE(opened, nullptr);
    for (HANDLE h : {again, opened}) {
        auto* other = static_cast<const char*>(MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0));
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(std::string(other, 7), "written");
        EXPECT_TRUE(UnmapViewOfFile(other));
        EXPECT_TRUE(CloseHandle(h));
    }
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_TRUE(CloseHandle(first));
}

TEST(FileMapping, TheNameIsFreeOnceTheLastHandleAndViewAreGone) {
    HANDLE h = make(L"QvSectionB");
    ASSERT_NE(h, nullptr);
    void* view = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(CloseHandle(h));
    // The view keeps it alive.
    HANDLE stillThere = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, L"QvSectionB");
    ASSERT_NE(stillThere, nullptr);
    EXPECT_TRUE(CloseHandle(stillThere));
    EXPECT_TRUE(UnmapViewOfFile(view));

    EXPECT_EQ(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, L"QvSectionB"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    HANDLE fresh = make(L"QvSectionB");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_TRUE(CloseHandle(fresh));
}

TEST(FileMapping, RefusesWhatItCannotMake) {
    EXPECT_EQ(make(L"QvSectionC", 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    HANDLE h = make(L"QvSectionC", 100);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 101), nullptr); // past the end
    EXPECT_FALSE(UnmapViewOfFile(reinterpret_cast<void*>(0x1000)));
    EXPECT_TRUE(CloseHandle(h));
}

TEST(TerminateProcess, EndsARunningProgramWithTheExitCodeGiven) {
    std::wstring line = L"Z:\\bin\\sleep 60";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(L"Z:\\bin\\sleep", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &si, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(TerminateProcess(pi.hProcess, 7));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_FALSE(TerminateProcess(pi.hProcess, 8)); // already ended
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

} // namespace
