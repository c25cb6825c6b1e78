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

    // Runs `fn` on the current keys; nothing is written. Returns ERROR_REGISTRY_CORRUPT for an
    // unreadable or damaged file (which is kept beside, qvplatform/StateFile.h), else what `fn`
    // returns.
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

    std::string stem_;
    std::mutex mutex_;
};

} // namespace QvPlatform
