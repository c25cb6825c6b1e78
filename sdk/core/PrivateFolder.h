// Folders for bytes that come from outside (plug-in packages): only the current user may use them.
#pragma once
#include "core/File.h"

namespace Qvist {

// Gives the current user alone access to the folder (the list replaces every inherited entry);
// false when the system refused.
bool makeFolderPrivate(const File& folder);

// TMP when it names an absolute folder; otherwise the system's temporary folder, so that copies
// made there never land in the current folder.
File temporaryFolder();

} // namespace Qvist
