// Test control of the file system stand-in: injected failures of opening and writing, and
// the files opened.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace QvPlatform::Files {

// Opening the file `windowsPath` (CreateFileW, CopyFileW) fails with `error` (for example
// ERROR_ACCESS_DENIED or ERROR_SHARING_VIOLATION): the next `count` times, or always when
// `count` is 0. A path ending in "*" stands for every path that begins with the rest.
void failOpen(const std::wstring& windowsPath, uint32_t error, unsigned count = 0);
// From now on WriteFile may put only `bytes` more bytes on disk in all: the write that reaches
// the limit is short and fails with ERROR_DISK_FULL, as do all after it.
void setDiskSpace(uint64_t bytes);
// How many file handles of the process are open (leak checks).
size_t openHandles();
// One CreateFileW call that got past its checks: the full path, the access and disposition
// asked for, and the token the calling thread acted as (null: as itself).
struct Opened {
    std::wstring path;
    uint32_t access = 0;
    uint32_t disposition = 0;
    void* token = nullptr;
};
// The calls since the last reset, in order (at most the latest 10,000).
std::vector<Opened> opened();
// Removes every injected failure and forgets the calls.
void reset();

} // namespace QvPlatform::Files
