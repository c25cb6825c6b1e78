// The state files a thread's open StateBatch changed, each with the version it put in place and
// the lock its writer takes, settled when the outermost batch ends.
#pragma once
#include "qvplatform/StateFile.h"

#include <string>

namespace QvPlatform::PendingStates {

// Whether a batch is open on the calling thread.
bool open();
// Whether the open batch has put a version of `path` in place.
bool has(const std::string& path);
// Records `bytes` as the version of `path` that the open batch makes durable at its end (with its
// good copy when `keepCopy`), under `underLock`; a later version of the same file takes its place.
void add(const std::string& path, const std::string& bytes, bool keepCopy,
         const StateFile::UnderLock& underLock);

} // namespace QvPlatform::PendingStates
