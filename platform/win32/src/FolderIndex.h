// The entries of host folders by case-folded name, for Windows names found without regard to
// case. A folder is listed once and its index kept while the folder is unchanged (the same inode
// and modification time); the stand-in's own new entries go into the index as they are made, so
// that making many files in one folder does not list it again for each.
#pragma once
#include <string>
#include <sys/stat.h>

namespace QvWin32 {

// The existing entry of `folder` whose name equals `name` without case, with `exists` true; else
// `name` in UTF-8 with `exists` false.
std::string findEntryNoCase(const std::string& folder, const std::wstring& name, bool& exists);

// An entry the stand-in is about to make at `hostPath`: once made (made()), the folder's index
// takes it, when nothing else changed the folder since the index was taken.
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

} // namespace QvWin32
