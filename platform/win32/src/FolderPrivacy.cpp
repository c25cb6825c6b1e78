/*
 * Picks the permission bits of new host entries from the folder above them and creates missing
 * folders with those bits. makeFolders works from the top down, so each parent is already there
 * when inheritedMode looks at it, and a private folder makes those created below it private too.
 */
#include "FolderPrivacy.h"

#include "qvplatform/Paths.h"

#include <cerrno>
#include <sys/stat.h>

namespace QvWin32 {

namespace {

std::string parentOf(const std::string& hostPath) {
    size_t end = hostPath.find_last_not_of('/');
    if (end == std::string::npos)
        return "/";
    size_t cut = hostPath.find_last_of('/', end);
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? "/" : hostPath.substr(0, cut);
}

bool isProfileFolder(const std::string& hostPath) {
    struct stat entry {
    }, profile{};
    const std::string profileHost = QvPlatform::Paths::toHost(defaultProfileFolder());
    // Device and inode also match when the paths are spelt differently; text is compared while
    // either folder is missing.
    return ::stat(hostPath.c_str(), &entry) == 0 && ::stat(profileHost.c_str(), &profile) == 0
               ? entry.st_dev == profile.st_dev && entry.st_ino == profile.st_ino
               : hostPath == profileHost;
}

} // namespace

mode_t inheritedMode(const std::string& hostPath, mode_t requested) {
    struct stat parent {};
    const bool privateParent =
        ::stat(parentOf(hostPath).c_str(), &parent) == 0 && (parent.st_mode & 077) == 0;
    return privateParent || isProfileFolder(hostPath) ? requested & 0700 : requested;
}

void makeFolders(const std::string& hostPath) {
    struct stat st {};
    if (hostPath.empty() || ::stat(hostPath.c_str(), &st) == 0)
        return;
    const std::string parent = parentOf(hostPath);
    // The parent of "/" is "/" itself, which ends the recursion.
    if (parent != hostPath)
        makeFolders(parent);
    ::mkdir(hostPath.c_str(), inheritedMode(hostPath, 0777));
}

} // namespace QvWin32
