// Unpacking a configuration archive into the user folder. The archive comes from anywhere the
// user picked it, so it is unpacked into a new folder beside the user folder first, every entry
// name checked; only when that went through whole and the settings document is there are the
// user's profiles 000 to 019 deleted and the files moved in.
#pragma once
#include "core/File.h"

#include <string>

namespace Qvist {

// `prefix` begins the settings document's name ("conf_export.xml") and the profiles' names.
// Entries whose names begin with "Cache" are left out. Throws an Exception for an archive that
// cannot be read, lacks the settings document or holds an entry whose name would leave the
// folder; the user folder is then as it was.
void unpackConfiguration(const File& archive, const File& userFolder, const std::wstring& prefix);

// The settings document's entry name.
std::wstring settingsDocumentName(const std::wstring& prefix);

} // namespace Qvist
