// One predefined root's keys, kept in a file under the platform root. Every change runs under
// an exclusive lock on a side file, on the newest contents, and is written to a temporary file
// that then replaces the hive file, so several processes can change one hive safely and a
// reader always sees a whole version.
#pragma once
#include "RegistryTree.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace QvPlatform {

class RegistryHive {
public:
    explicit RegistryHive(std::string fileStem) : stem_(std::move(fileStem)) {}

    std::string file() const;

    // Runs `fn` on the current keys (the file is read at every call, so another process's change
    // is seen at once; `fn` must not change them); nothing is written. Returns
    // ERROR_REGISTRY_CORRUPT for an unreadable or damaged file (which is kept beside,
    // qvplatform/StateFile.h), else what `fn` returns.
    LONG read(const std::function<LONG(RegistryTree::Key&)>& fn);
    // Runs `fn` on the newest keys under the lock; when it sets `changed` and the keys differ from
    // the file's, they are written back (within a StateBatch, made durable at its end). A failed
    // write returns its error (ERROR_DISK_FULL, ...) and leaves the file as it was.
    LONG update(const std::function<LONG(RegistryTree::Key&, bool& changed)>& fn);
    // Puts the last good version of the file back; a damaged file is kept beside.
    LONG recover();

private:
    std::string lockFile() const;
    // The keys in the file now, whose bytes `text` receives; null when it cannot be read. A
    // missing file holds no keys.
    std::unique_ptr<RegistryTree::Key> load(const std::string& path, std::string& text) const;
    // The keys the file's bytes `text` hold, parsed again only when the bytes differ from the
    // last ones read; null for damaged bytes (kept beside).
    std::shared_ptr<RegistryTree::Key> parsed(const std::string& path, const std::string& text);

    std::string stem_;
    std::mutex mutex_;
    // The last whole version read: readers share its keys and never change them.
    std::mutex lastMutex_;
    std::string lastPath_;
    std::string lastText_;
    std::shared_ptr<RegistryTree::Key> lastKeys_;
};

} // namespace QvPlatform
