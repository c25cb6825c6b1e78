#include "others/ConfigurationUnpack.h"

#include "core/Exception.h"
#include "services/Archive.h"

#include <cstdio>

namespace Qvist {

namespace {

// Entries the import leaves in the archive: names of five characters or more that begin so.
const std::string kCachePrefix = "Cache";
constexpr int kProfileSlots = 20;
// The most an archive may hold and inflate to: a configuration is a settings document, a few
// dozen profiles and the pictures they name.
constexpr size_t kMaxEntries = 1024;
constexpr uint64_t kMaxInflatedBytes = 128ull << 20;

// An entry name that stays inside the folder it is unpacked into: relative, without a drive,
// without "." or ".." parts, without empty parts.
bool isSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        // A folder entry ends in "/": its last part is empty.
        if ((part.empty() && end != name.size()) || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool isCacheEntry(const std::string& name) {
    return name.size() >= kCachePrefix.size() && name.compare(0, kCachePrefix.size(), kCachePrefix) == 0;
}

// Moves every file of `from` into `to` at the same relative place, replacing files of the same
// name; `from` is left empty.
void moveInto(const File& from, const File& to) {
    to.mkdirs();
    for (const File& name : File::getFilesInDir(from, L"*")) {
        if (name == L"." || name == L"..")
            continue;
        File source = from / name;
        const File target = to / name;
        if (source.isFolder()) {
            moveInto(source, target);
            continue;
        }
        target.remove();
        if (!source.move(target))
            throw Exception("ImportError", "a file of the archive could not be moved into the user folder");
    }
}
// Removes the staging folder however the unpacking ends.
class StagingFolder {
public:
    explicit StagingFolder(const File& userFolder) {
        const std::wstring folder = userFolder;
        const size_t cut = folder.find_last_of(L'\\');
        if (cut == std::wstring::npos || !folder_.tmpDir(File(folder.substr(0, cut))))
            throw Exception("ImportError", "no folder to unpack the archive into");
    }
    ~StagingFolder() { folder_.rmdir(true); }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const File& path() const { return folder_; }

private:
    File folder_;
};

} // namespace

std::wstring settingsDocumentName(const std::wstring& prefix) {
    return prefix + L"conf_export.xml";
}

void unpackConfiguration(const File& archiveFile, const File& userFolder, const std::wstring& prefix) {
    const std::wstring document = settingsDocumentName(prefix);
    Services::Archive archive(archiveFile);
    archive.load();
    if (!archive.exists(document))
        throw Exception("ImportError", "Invalid import file");
    // The central directory's totals are checked before anything is written.
    archive.checkTotals(kMaxEntries, kMaxInflatedBytes);
    const std::list<std::string> entries = archive.getEntries();
    for (const std::string& name : entries)
        if (!isSafeEntryName(name))
            throw Exception("ImportError", "an entry name leaves the user folder");
    userFolder.mkdirs();
    StagingFolder staging(userFolder);
    for (const std::string& name : entries) {
        if (isCacheEntry(name))
            continue;
        if (const size_t cut = name.find_last_of("/\\"); cut != std::string::npos)
            (staging.path() / name.substr(0, cut)).mkdirs();
        archive.extract(staging.path(), name);
    }
    if (!(staging.path() / document).exists())
        throw Exception("ImportError", "Invalid import file");
    for (int n = 0; n < kProfileSlots; ++n) {
        wchar_t name[16];
        std::swprintf(name, 16, L"prof%03d.xml", n);
        (userFolder / (prefix + name)).remove();
    }
    moveInto(staging.path(), userFolder);
}

} // namespace Qvist
