/*
 * Reads and changes one hive file through callbacks that receive its tree of keys. Readers take no
 * file lock: they read the file's bytes at each call and share one parsed tree for as long as
 * those bytes stay the same. Writers hold mutex_ first and then the lock file, parse a private
 * tree, let the callback edit it and replace the file only when the serialised bytes differ.
 */
#include "RegistryHive.h"

#include "HostFileLock.h"

#include "qvplatform.h"
#include "qvplatform/StateFile.h"
#include "winreg.h"

#include <filesystem>

namespace QvPlatform {

namespace {

std::string folderOfRoot() {
    return root() + "/registry";
}

} // namespace

std::string RegistryHive::file() const {
    return folderOfRoot() + "/" + stem_ + ".reg";
}

std::unique_ptr<RegistryTree::Key> RegistryHive::load(const std::string& path, std::string& text) const {
    switch (StateFile::read(path, text)) {
    case StateFile::ReadResult::Missing:
        return std::make_unique<RegistryTree::Key>();
    case StateFile::ReadResult::Failed:
        return nullptr;
    case StateFile::ReadResult::Read:
        break;
    }
    auto tree = RegistryTree::parse(text);
    if (!tree)
        StateFile::keepDamaged(path);
    return tree;
}

// Parsing runs outside lastMutex_, so two readers may parse the same new bytes at once; the later
// one to finish leaves its tree in the cache. A reader still using the replaced tree keeps it
// alive through its own shared_ptr.
std::shared_ptr<RegistryTree::Key> RegistryHive::parsed(const std::string& path, const std::string& text) {
    {
        std::lock_guard<std::mutex> hold(lastMutex_);
        if (lastKeys_ && path == lastPath_ && text == lastText_)
            return lastKeys_;
    }
    std::shared_ptr<RegistryTree::Key> keys = RegistryTree::parse(text);
    if (!keys) {
        StateFile::keepDamaged(path);
        return nullptr;
    }
    std::lock_guard<std::mutex> hold(lastMutex_);
    lastPath_ = path;
    lastText_ = text;
    lastKeys_ = keys;
    return keys;
}

LONG RegistryHive::read(const std::function<LONG(RegistryTree::Key&)>& fn) {
    const std::string path = file();
    std::string text;
    switch (StateFile::read(path, text)) {
    case StateFile::ReadResult::Missing: {
        RegistryTree::Key none;
        return fn(none);
    }
    case StateFile::ReadResult::Failed:
        return ERROR_REGISTRY_CORRUPT;
    case StateFile::ReadResult::Read:
        break;
    }
    std::shared_ptr<RegistryTree::Key> keys = parsed(path, text);
    if (!keys)
        return ERROR_REGISTRY_CORRUPT;
    return fn(*keys);
}

LONG RegistryHive::update(const std::function<LONG(RegistryTree::Key&, bool& changed)>& fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string path = file();
    std::error_code ec;
    std::filesystem::create_directories(folderOfRoot(), ec);
    HostFileLock fileLock(lockFile());
    if (!fileLock.held())
        return ERROR_ACCESS_DENIED;
    std::string text;
    // A fresh tree, not the cached one: `fn` edits it in place, while concurrent readers may still
    // be walking the shared tree.
    auto work = load(path, text);
    if (!work)
        return ERROR_REGISTRY_CORRUPT;
    bool changed = false;
    LONG rc = fn(*work, changed);
    if (!changed)
        return rc;
    const std::string bytes = RegistryTree::serialise(*work);
    if (bytes == text)
        return rc; // the same keys and values again
    // This step takes mutex_ again, and std::mutex is not recursive, so it may run only after
    // update() has released its locks. It captures `this`, so the hive must still exist then.
    auto underLock = [this, lockPath = lockFile()](const std::function<uint32_t()>& step) -> uint32_t {
        std::lock_guard<std::mutex> hold(mutex_);
        HostFileLock fileLock(lockPath);
        return fileLock.held() ? step() : ERROR_ACCESS_DENIED;
    };
    if (uint32_t error = StateFile::replaceKeepingCopy(path, bytes, underLock))
        return static_cast<LONG>(error);
    return rc;
}

LONG RegistryHive::recover() {
    std::lock_guard<std::mutex> lock(mutex_);
    HostFileLock fileLock(lockFile());
    if (!fileLock.held())
        return ERROR_ACCESS_DENIED;
    // The callback decides which version counts as good: only text that parses completely passes.
    return static_cast<LONG>(StateFile::recover(
        file(), [](const std::string& text) { return RegistryTree::parse(text) != nullptr; }));
}

std::string RegistryHive::lockFile() const {
    return folderOfRoot() + "/" + stem_ + ".lock";
}

} // namespace QvPlatform
