// Folders held in memory (the resolver's memcache:// addresses): an archive unpacked under a
// name, its files read back by their paths inside it. One store for the whole process.
#pragma once
#include <optional>
#include <string>

namespace TesselBus {

// Unpacks the whole archive (a host path) into the folder `name`, which it replaces once every
// entry is read; an entry that would land outside the folder fails before anything changes.
void unzipToMemory(const std::string& archive, const std::string& name);
// The file at `path` ("a/b.txt" or "a\b.txt") inside the folder, if both are held.
std::optional<std::string> memoryFile(const std::string& name, const std::string& path);
// Whether the folder is held, or the file inside it when `path` is not empty.
bool inMemory(const std::string& name, const std::string& path);
// Drops the folder; whether it was held.
bool dropMemoryFolder(const std::string& name);
void clearMemoryFolders();

} // namespace TesselBus
