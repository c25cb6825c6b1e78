// Puts a finished temporary file in the place of another so that a crash or a power cut leaves
// either the old or the new content, never an empty file.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace Qvist {

// Flushes `temporary` to disk, then renames it over `target`, written through. On failure the
// temporary file is removed, `target` is as it was, and false returns with the last error set.
bool replaceFile(const std::wstring& temporary, const std::wstring& target);
// The same for several (temporary, target) pairs in one step: every temporary is flushed (all at
// once) before any is renamed, then each is renamed over its target in order, and each folder's
// last rename is written through. On failure the temporaries not renamed are removed (targets
// renamed before the failure stay replaced), and false returns with the last error set.
bool replaceFiles(const std::vector<std::pair<std::wstring, std::wstring>>& files);
// The same for groups of pairs that take their places in turn: every temporary of every group is
// flushed (all at once) before any is renamed, and a group's files are renamed only once the
// groups before it are renamed and their folders flushed.
bool replaceFilesInTurn(const std::vector<std::vector<std::pair<std::wstring, std::wstring>>>& groups);

// The temporary file of the next version of a target while it is written: named
// "~<name>.<pid>-<n>.tmp" beside the target, and claimed for as long as this object lives by a
// named mutex of the target, which every process's writer of the target takes, so that later
// writers tell a write going on from one whose writer was killed.
class TemporaryBeside {
public:
    explicit TemporaryBeside(const std::wstring& target);
    ~TemporaryBeside();
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
    HANDLE claim_ = nullptr;
};

// Removes the temporaries named as TemporaryBeside names them in `folder` whose target no
// writer claims (their writer was killed in the middle of a write).
void removeOrphanedTemporaries(const std::wstring& folder);

} // namespace Qvist
