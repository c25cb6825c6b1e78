// Test control of the registry stand-in. HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER live in
// files under the platform root (<root>/registry/HKLM.reg and HKCU.reg), so they outlast the
// process; the rules and injections below are local to the calling process and to the
// platform root current when they were made.
#pragma once
#include "winreg.h"

#include <string>

namespace QvPlatform::Registry {

enum class Access {
    Full,     // the default
    ReadOnly, // the key and every key below it exist but cannot be opened for writing
    None,     // the key and every key below it cannot be opened at all
};

// Sets the access of `subKey` below the predefined root `root`, and of every key below it.
// The key need not exist yet: creating it, or a key below it, is refused unless Full.
void setAccess(HKEY root, const std::wstring& subKey, Access access);

// The next query of a value named `valueName` (any key, names without case) that asks only
// for its size and type deletes the value right after answering, as if another program had
// removed it between the size query and the read.
void vanishAfterSizeQuery(const std::wstring& valueName);

// Clears the access rules and pending injections.
void reset();

// The file that holds a predefined root's keys, under the current platform root.
std::string hiveFile(HKEY root);

// A damaged hive file is never read or overwritten: every call on its root fails with
// ERROR_REGISTRY_CORRUPT, and the file is kept beside as "<hive file>.damaged-<n>". This puts the
// last good version ("<hive file>.bak", written with every change) back in its place. Returns
// ERROR_SUCCESS, or ERROR_FILE_NOT_FOUND when there is no good version.
LONG recover(HKEY root);

} // namespace QvPlatform::Registry
