// The delete-on-close files of the process, one file store per path, kept open until the
// process ends: the handle each store holds keeps its file readable to the process, later saves
// rewrite it through that one handle, and the system removes the file when the process ends.
#pragma once
#include "core/SmartPtr.h"
#include "services/FileBackingStoreIO.h"

#include <string>

namespace Qvist::Services {

// The kept store of `path`; null while the process has none, or once the name no longer leads
// to a file (its folder was emptied under the process: the store is then let go).
SmartPtr<FileBackingStoreIO> findKeptFileStore(const std::wstring& path);
// The kept store of `path`, made (delete-on-close) when there is none.
SmartPtr<FileBackingStoreIO> keptFileStore(const std::wstring& path);

} // namespace Qvist::Services
