// New files and folders inherit the privacy of the folder they are made in, as Windows entries
// inherit their folder's access list: in the user profile, and in any folder that only its owner
// may enter, they are the owner's alone (0700 folders, 0600 files).
#pragma once
#include <string>
#include <sys/types.h>

namespace QvWin32 {

// The permission bits for a new entry at `hostPath` that would otherwise get `requested`.
mode_t inheritedMode(const std::string& hostPath, mode_t requested);
// Creates the host folder and each missing folder above it, each with its inherited mode.
void makeFolders(const std::string& hostPath);
// The Windows path of the user profile the stand-in's known folders lie in.
const std::wstring& defaultProfileFolder();

} // namespace QvWin32
