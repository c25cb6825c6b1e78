/*
 * Walks snapshots of the process list and opens processes by id. The tests start a child that
 * stays blocked until it is released, which gives them an entry whose parent, name and life span
 * they know. A helper copies a whole snapshot into a vector, which is then searched by process id.
 */
#include "qvplatform/Processes.h"
#include "tlhelp32.h"
#include "windows.h"

#include "testing/BlockedChild.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::vector<PROCESSENTRY32W> snapshot() {
    std::vector<PROCESSENTRY32W> entries;
    HANDLE s = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    EXPECT_NE(s, INVALID_HANDLE_VALUE);
    PROCESSENTRY32W entry{};
    // The size has to be set before the first call, which refuses a wrong one.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(s, &entry); more; more = Process32NextW(s, &entry))
        entries.push_back(entry);
    // Both calls return FALSE at the end of the list and on failure alike, and this code tells the
    // two apart. It is read before CloseHandle can change it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(CloseHandle(s));
    return entries;
}

// The result points into the caller's vector, so it is valid only while that vector lives
// unchanged. It is null when no entry has the id.
const PROCESSENTRY32W* withId(const std::vector<PROCESSENTRY32W>& entries, DWORD id) {
    for (const PROCESSENTRY32W& e : entries)
        if (e.th32ProcessID == id)
            return &e;
    return nullptr;
}

std::u16string nameOf(const PROCESSENTRY32W& e) {
    return std::u16string(e.szExeFile);
}

TEST(ToolHelp, TheSnapshotListsRunningProcessesWithTheirNamesAndThreads) {
    // Started before the snapshot is taken, or it would not be listed.
    QvTesting::BlockedChild child;
    const std::vector<PROCESSENTRY32W> entries = snapshot();
    const PROCESSENTRY32W* own = withId(entries, GetCurrentProcessId());
    ASSERT_NE(own, nullptr);
    // This is the name of the test program itself, so renaming the program means changing it here.
    EXPECT_EQ(nameOf(*own), u"platform_tests");
    EXPECT_GE(own->cntThreads, 1u);
    EXPECT_EQ(own->th32ParentProcessID, static_cast<DWORD>(getppid()));
    const PROCESSENTRY32W* cat = withId(entries, static_cast<DWORD>(child.pid()));
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(nameOf(*cat), u"cat");
    EXPECT_EQ(cat->cntThreads, 1u);
    EXPECT_EQ(cat->th32ParentProcessID, GetCurrentProcessId());
}

TEST(ToolHelp, AWrongSizeOrKindIsRefused) {
    EXPECT_EQ(CreateToolhelp32Snapshot(0x8 /* modules */, 0), INVALID_HANDLE_VALUE);
    HANDLE s = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    // Four bytes short. The refusal leaves the snapshot usable, as the calls below show.
    entry.dwSize = sizeof entry - 4;
    EXPECT_FALSE(Process32FirstW(s, &entry));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_LENGTH));
    // First starts the walk again.
    entry.dwSize = sizeof entry;
    ASSERT_TRUE(Process32FirstW(s, &entry));
    const DWORD first = entry.th32ProcessID;
    // Moves the entry on to the second process, so that finding the first id again proves a
    // restart.
    ASSERT_TRUE(Process32NextW(s, &entry));
    ASSERT_TRUE(Process32FirstW(s, &entry));
    EXPECT_EQ(entry.th32ProcessID, first);
    CloseHandle(s);
}

// A process the table does not hold opens for waiting, and its handle is signalled when it ends.
TEST(OpenProcessSynchronize, ARealProcessIsWaitedForUntilItEnds) {
    QvTesting::BlockedChild child;
    const DWORD id = static_cast<DWORD>(child.pid());
    EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id), nullptr) << "not without SYNCHRONIZE";
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    ASSERT_NE(process, nullptr);
    // A probe that times out shows that the child is still running before it is released.
    EXPECT_EQ(WaitForSingleObject(process, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    child.release();
    EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(process));

    // An id that no process bears.
    EXPECT_EQ(OpenProcess(SYNCHRONIZE, FALSE, 0x7FFFFFF0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace
