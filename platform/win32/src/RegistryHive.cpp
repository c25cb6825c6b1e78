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

LONG RegistryHive::read(const std::function<LONG(RegistryTree::Key&)>& fn) {
    std::string text;
    auto tree = load(file(), text);
    if (!tree)
        return ERROR_REGISTRY_CORRUPT;
    return fn(*tree);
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
    return static_cast<LONG>(StateFile::recover(
        file(), [](const std::string& text) { return RegistryTree::parse(text) != nullptr; }));
}

std::string RegistryHive::lockFile() const {
    return folderOfRoot() + "/" + stem_ + ".lock";
}

} // namespace QvPlatform
