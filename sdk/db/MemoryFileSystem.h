// The SQLite file system "qvVFSMem": it serves database files stored as entries of zip
// archives, or as plain files of a folder. On open an entry is copied into a heap buffer and from then on the file lives in
// memory; nothing is ever written back. Journals and nameless files are memory scratch files.
#pragma once
#include "core/File.h"

#include <cstddef>
#include <string>

namespace Qvist::Db::MemoryFileSystem {

inline constexpr const char* name = "qvVFSMem";

// Switches URI file names on (effective only before SQLite is first used) and registers the
// file system; only the first call in the process acts, concurrent calls wait for it.
void registerOnce();

// The archive path and the entry name of a file name given to the file system: the "qv:"
// prefix and the first "?vfs=qvVFSMem" are removed; the archive ends at its first ".zip" step
// and the rest is the entry, with "/" between its folders. A name without a ".zip" step splits
// at its last separator.
void splitName(const std::string& fileName, File& archive, std::wstring& entry);

// Result of loading an entry into memory, as an SQLite result code.
// Fills `*data` (C heap, malloc) and `*size` with a copy of the entry `entry` of the zip file
// `archive` (of the file `entry` when `archive` is a folder): SQLITE_OK, SQLITE_CANTOPEN (no such archive or entry, or any error on the way)
// or SQLITE_NOMEM. Never throws.
int loadEntry(const File& archive, const std::wstring& entry, unsigned char** data, size_t* size);
// Why this thread's last failed load could not read its entry, as the archive reported it (an
// entry over the size limit, damaged data), once; empty when the entry was not reached.
std::string takeLoadFailure();

} // namespace Qvist::Db::MemoryFileSystem
