// The entries of host folders by case-folded name, for Windows names found without regard to
// case. A folder is listed once and its index kept while the folder is unchanged (the same inode
// and modification time); the stand-in's own new entries go into the index as they are made, so
// that making many files in one folder does not list it again for each.
#pragma once
#include "qvplatform/Paths.h"

#include <string>
#include <sys/stat.h>

namespace QvWin32 {

// The existing entry of `folder` whose name equals `name` without case, with `exists` true; else
// `name` in UTF-8 with `exists` false.
std::string findEntryNoCase(const std::string& folder, const std::wstring& name, bool& exists);
// The same for a name the caller found missing as it is spelt, in a folder whose stat it has
// just taken.
std::string findOtherCase(const std::string& folder, const struct stat& folderStat, const std::wstring& name,
                          bool& exists);

// An entry the stand-in is about to make (see qvplatform/Paths.h).
using NewEntry = QvPlatform::Paths::NewEntry;

} // namespace QvWin32
