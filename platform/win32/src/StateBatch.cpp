#include "qvplatform/StateBatch.h"

#include "PendingStates.h"

#include <functional>
#include <string>
#include <thread>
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
    // Each file settles under its own lock, all at once: a disk that commits their flushes
    // together waits once for them all.
    auto settle = [](const Pending& file) {
        try {
            // A failed flush leaves the new version in place, the good copy at the one before.
            file.underLock([&file] { return StateFile::settle(file.path, file.bytes, file.keepCopy); });
        } catch (...) {
        }
    };
    std::vector<std::thread> others;
    for (size_t i = 1; i < files.size(); ++i)
        others.emplace_back(settle, std::cref(files[i]));
    if (!files.empty())
        settle(files.front());
    for (std::thread& other : others)
        other.join();
}

namespace PendingStates {

bool open() {
    return batch.depth > 0;
}

bool has(const std::string& path) {
    for (const Pending& file : batch.files)
        if (file.path == path)
            return true;
    return false;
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
