#include "qvplatform/StateBatch.h"

#include "PendingStates.h"

#include <string>
#include <vector>

namespace QvPlatform {

namespace {

struct Pending {
    std::string path;
    std::string bytes;
    bool keepCopy;
    StateFile::UnderLock underLock;
};

struct ThreadBatch {
    int depth = 0;
    std::vector<Pending> files; // in the order they were first changed
};

thread_local ThreadBatch batch;

} // namespace

StateBatch::StateBatch() {
    ++batch.depth;
}

StateBatch::~StateBatch() {
    if (--batch.depth > 0)
        return;
    std::vector<Pending> files;
    files.swap(batch.files);
    for (const Pending& file : files) {
        try {
            // A failed flush leaves the new version in place, the good copy at the one before.
            file.underLock([&file] { return StateFile::settle(file.path, file.bytes, file.keepCopy); });
        } catch (...) {
        }
    }
}

namespace PendingStates {

bool open() {
    return batch.depth > 0;
}

void add(const std::string& path, const std::string& bytes, bool keepCopy,
         const StateFile::UnderLock& underLock) {
    for (Pending& file : batch.files) {
        if (file.path == path) {
            file.bytes = bytes;
            file.keepCopy = keepCopy;
            file.underLock = underLock;
            return;
        }
    }
    batch.files.push_back({path, bytes, keepCopy, underLock});
}

} // namespace PendingStates

} // namespace QvPlatform
