/*
 * Resolves a name in a host folder by trying its exact spelling first and, on a miss, a map from
 * folded names to real ones. The maps lie in one process-wide table under one mutex, and each
 * counts only while the folder's inode and modification time equal the recorded ones. NewEntry
 * carries a map across an addition made by this process: it is constructed before the entry is
 * made, and made() is called once that has succeeded.
 */
#include "FolderIndex.h"

#include "qvplatform/Immortal.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include "Utf.h"

#include <dirent.h>

#include <map>
#include <mutex>
#include <unordered_map>

namespace QvWin32 {
namespace {

struct Index {
    ino_t inode = 0;
    timespec modified{};
    std::unordered_map<std::wstring, std::string> byFoldedName; // the first entry of each
};

// The indexes of the process, never destroyed; a bounded number of folders is kept.
struct Indexes {
    std::mutex lock;
    std::map<std::string, Index> folders;
    uint64_t listings = 0;
};
Indexes& indexes() {
    static QvPlatform::Immortal<Indexes> state;
    return state.get();
}
constexpr size_t kKeptFolders = 256;

bool sameVersion(const Index& index, const struct stat& st) {
    return index.inode == st.st_ino && index.modified.tv_sec == st.st_mtim.tv_sec &&
           index.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// Lists the folder into a new index (caller holds the lock); false when it cannot be listed.
bool list(Indexes& all, const std::string& folder, const struct stat& st) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    ++all.listings;
    // The whole table is emptied when it is full, which ends every iterator into it; findOtherCase
    // therefore looks the folder up again after a listing.
    if (all.folders.size() >= kKeptFolders)
        all.folders.clear();
    Index& index = all.folders[folder];
    // This status was taken before the listing, so a change that moves the folder's time during
    // the reading makes the index out of date at the next lookup.
    index = Index{st.st_ino, st.st_mtim, {}};
    // emplace keeps the first entry: of "readme" and "README", the one readdir returns first is
    // found for other spellings.
    while (dirent* e = readdir(dir))
        index.byFoldedName.emplace(QvPlatform::foldCase(fromUtf8(e->d_name)), e->d_name);
    closedir(dir);
    return true;
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string parentOf(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
}

} // namespace

std::string findEntryNoCase(const std::string& folder, const std::wstring& name, bool& exists) {
    const std::string exact = toUtf8(name);
    struct stat st {};
    // An exact hit needs no listing and wins over entries that differ in case.
    exists = lstat(joined(folder, exact).c_str(), &st) == 0;
    if (exists || stat(folder.c_str(), &st) != 0)
        return exact;
    return findOtherCase(folder, st, name, exists);
}

std::string findOtherCase(const std::string& folder, const struct stat& st, const std::wstring& name,
                          bool& exists) {
    const std::string exact = toUtf8(name);
    exists = false;
    Indexes& all = indexes();
    std::lock_guard<std::mutex> guard(all.lock);
    auto it = all.folders.find(folder);
    if (it == all.folders.end() || !sameVersion(it->second, st)) {
        if (!list(all, folder, st))
            return exact;
        it = all.folders.find(folder);
    }
    auto found = it->second.byFoldedName.find(QvPlatform::foldCase(name));
    if (found == it->second.byFoldedName.end())
        return exact;
    // An entry the index holds may have gone in the same instant as the folder was listed.
    struct stat entry {};
    if (lstat(joined(folder, found->second).c_str(), &entry) != 0) {
        // Dropping the index makes the next lookup list the folder afresh.
        all.folders.erase(it);
        return exact;
    }
    exists = true;
    return found->second;
}

} // namespace QvWin32

namespace QvPlatform::Paths {

using QvWin32::fromUtf8;

NewEntry::NewEntry(const std::string& hostPath) : folder_(QvWin32::parentOf(hostPath)) {
    name_ = hostPath.substr(hostPath.find_last_of('/') + 1);
    // This status is what made() compares with the index, so it must be taken before the folder
    // changes.
    known_ = stat(folder_.c_str(), &before_) == 0;
}

void NewEntry::made() {
    struct stat now {};
    if (!known_ || stat(folder_.c_str(), &now) != 0)
        return;
    QvWin32::Indexes& all = QvWin32::indexes();
    std::lock_guard<std::mutex> guard(all.lock);
    auto it = all.folders.find(folder_);
    if (it == all.folders.end())
        return;
    if (!QvWin32::sameVersion(it->second, before_)) {
        all.folders.erase(it); // changed by someone else too: listed again when next asked
        return;
    }
    it->second.byFoldedName.emplace(QvPlatform::foldCase(fromUtf8(name_)), name_);
    // Moving the recorded time forward keeps our own addition from looking like an outside change.
    // The check above makes sure that no other change is hidden by it.
    it->second.modified = now.st_mtim;
}

uint64_t folderListings() {
    std::lock_guard<std::mutex> guard(QvWin32::indexes().lock);
    return QvWin32::indexes().listings;
}

} // namespace QvPlatform::Paths
