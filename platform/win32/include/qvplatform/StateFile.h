// Files of the stand-ins that are replaced whole (registry hives, the spooler state): written to a
// temporary file, flushed to disk, renamed over the old file and the folder flushed, so a crash, a
// power cut or a full disk leaves either the old or the new version. State files also carry an end
// line that shows damage, a copy of the last good version ("<name>.bak") and the damaged versions
// that were found ("<name>.damaged-<n>").
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace QvPlatform::StateFile {

// Runs `step` under the lock that guards a state file and returns what it returns.
using UnderLock = std::function<uint32_t(const std::function<uint32_t()>& step)>;

// Replaces the file at the host path `path` with `bytes`. 0 on success, else the Windows error
// (ERROR_DISK_FULL when the disk, or the file stand-in's injected disk space, runs out): then the
// old file is as it was and no temporary file is left. The caller holds the file's lock; the
// temporaries that processes no longer running left beside the file are removed first. Given the
// lock its writer takes, inside a StateBatch of the calling thread (qvplatform/StateBatch.h) the
// new version goes in place without a flush, and the batch's end makes it durable under that lock.
uint32_t replace(const std::string& path, const std::string& bytes, const UnderLock& underLock = {});
enum class ReadResult { Read, Missing, Failed };
// The whole file at `path` into `bytes`.
ReadResult read(const std::string& path, std::string& bytes);
// Flushes the folder that holds `path`, so a rename into it outlasts a power cut.
void flushFolder(const std::string& path);

// `body` (lines, each ending in "\n") followed by the end line "end <lines> <crc32>", which counts
// the lines before it and checksums their bytes.
std::string seal(std::string body);
// The body of a sealed text, without its end line; false when the end line is missing or does not
// match (a cut, damaged or extended file).
bool unseal(const std::string& text, std::string& body);

// Like replace, and keeps the same bytes as the last good version beside the file. Inside a
// batch the last good version stays the one before the batch until the batch ends.
uint32_t replaceKeepingCopy(const std::string& path, const std::string& bytes,
                            const UnderLock& underLock = {});
// Makes `bytes`, the version of `path` a batch put in place, durable (and, with `keepCopy`, the
// last good version), unless the file holds another version by now (a later replace, which
// settles itself). The caller holds the file's lock. 0 on success, else the Windows error; the
// file stays in place either way.
uint32_t settle(const std::string& path, const std::string& bytes, bool keepCopy);
// Keeps the damaged file at `path` beside it as "<path>.damaged-<n>" (the lowest free n), once
// per damaged version; the file itself stays in place. Returns the kept copy's path.
std::string keepDamaged(const std::string& path);
// Puts the last good version back in place of the file at `path`; the file there is kept first as
// a damaged version unless it holds the same bytes. `isGood` checks the copy. 0 on success,
// ERROR_FILE_NOT_FOUND when there is no good copy, else the Windows error.
uint32_t recover(const std::string& path, const std::function<bool(const std::string&)>& isGood);
// Where the last good version of `path` is kept.
std::string goodCopyOf(const std::string& path);

// Test control: the durable replaces (and settled batches) of this process since the last reset,
// by file.
std::map<std::string, int> durableReplaces();
void resetDurableReplaces();

// Test control: what the stand-ins asked of the disk in this process since the last reset, by
// host path: each rename of a file into place (a state file's batch version, a good copy, a
// MoveFileEx) under the path it took, and each flush to disk of a file (under its own path, a
// temporary's included) or of a folder after a rename (under the path renamed into it).
struct DiskCalls {
    std::map<std::string, int> renames;
    std::map<std::string, int> flushes;
};
DiskCalls diskCalls();
void resetDiskCalls();
// Counts one rename into `path`, or one flush for `path`.
void countRename(const std::string& path);
void countFlush(const std::string& path);

} // namespace QvPlatform::StateFile
