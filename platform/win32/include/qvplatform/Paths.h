// Windows paths on the host: drive letters are folders under the platform root ("C:\a" is
// <root>/drive_c/a), except Z:, which is the host's "/" so host files stay reachable; UNC paths
// "\\server\share\a" are <root>/unc/server/share/a. Both separators are accepted, "." and ".."
// are resolved, and existing names are found without regard to case.
#pragma once
#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace QvPlatform::Paths {

// The full Windows form of a path (GetFullPathNameW's result): relative paths are taken from
// the current folder (at first "C:\").
std::wstring full(const std::wstring& windowsPath);
// The host path a Windows path stands for. Existing folders and files are found whatever the
// case; the part that does not exist keeps the case given.
std::string toHost(const std::wstring& windowsPath);
// The Windows path of a host path (relative host paths are taken from the host's folder).
std::wstring toWindows(const std::string& hostPath);
// Lets a drive letter stand for another host folder (tests); resetDrives undoes it.
void mapDrive(wchar_t letter, const std::string& hostFolder);
void resetDrives();
// How many times a folder has been listed to find a name without case (test control).
uint64_t folderListings();

// An entry about to be made at `hostPath` (a host path) by a host call: once made (made()), the
// index the no-case lookups keep of its folder takes it, when nothing else changed the folder
// since the index was taken, so that making many entries in one folder does not list it again
// for each. The stand-in's own calls do this; so does code beside it that renames or writes
// host files itself.
class NewEntry {
public:
    explicit NewEntry(const std::string& hostPath);
    void made();

private:
    std::string folder_;
    std::string name_;
    struct stat before_ {};
    bool known_ = false;
};

} // namespace QvPlatform::Paths
