// Files for tests, written and read straight through the platform's file calls.
#pragma once
#include "core/File.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace QvTestFiles {

inline void writeFile(const Qvist::File& file, const std::string& bytes) {
    HANDLE h = CreateFileW(std::wstring(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD put = 0;
    EXPECT_TRUE(WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr));
    EXPECT_EQ(put, bytes.size());
    CloseHandle(h);
}

// The file's bytes, or "<missing>" when it cannot be opened.
inline std::string readFile(const Qvist::File& file) {
    HANDLE h = CreateFileW(std::wstring(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string out;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got)
        out.append(buf, got);
    CloseHandle(h);
    return out;
}

// The temporary folder, and the scratch files of temporary stores in it.
inline std::wstring tempFolder() {
    WCHAR buf[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, buf);
    return std::wstring(buf, n);
}

inline std::vector<Qvist::File> scratchFiles() {
    return Qvist::File::getFilesInDir(Qvist::File(tempFolder()), std::wstring(L"KVR*"));
}

} // namespace QvTestFiles
