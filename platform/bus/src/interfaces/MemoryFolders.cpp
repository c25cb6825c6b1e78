/*
 * Keeps unpacked archives in one process-wide table, folder name to path to content, behind a
 * single mutex. Paths go through key both when stored and when looked up, so either slash finds a
 * file, while letter case still counts.
 */
#include "MemoryFolders.h"

#include "ZipFiles.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace TesselBus {

namespace {

using Folder = std::map<std::string, std::string>; // path with "/" -> content

struct Store {
    std::mutex lock;
    std::map<std::string, Folder> folders;
};

Store& store() {
    static Store s;
    return s;
}

std::string key(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

void unzipToMemory(const std::string& archive, const std::string& name) {
    // Filled without the lock, so other threads can read the store while the archive is unpacked.
    // If two entries give the same key, the later one stays.
    Folder folder;
    readArchive(archive, [&](const std::string& entry, std::string content) {
        folder[key(entry)] = std::move(content);
    });
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    s.folders[name] = std::move(folder);
}

std::optional<std::string> memoryFile(const std::string& name, const std::string& path) {
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    auto folder = s.folders.find(name);
    if (folder == s.folders.end())
        return std::nullopt;
    auto file = folder->second.find(key(path));
    if (file == folder->second.end())
        return std::nullopt;
    // Returned as a copy, which stays good after the folder is replaced or dropped.
    return file->second;
}

bool inMemory(const std::string& name, const std::string& path) {
    // memoryFile takes the lock itself, so it must be called before this function locks:
    // std::mutex is not recursive.
    if (!path.empty())
        return memoryFile(name, path).has_value();
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.folders.count(name) > 0;
}

bool dropMemoryFolder(const std::string& name) {
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.folders.erase(name) > 0;
}

void clearMemoryFolders() {
    Store& s = store();
    std::lock_guard<std::mutex> guard(s.lock);
    s.folders.clear();
}

} // namespace TesselBus
