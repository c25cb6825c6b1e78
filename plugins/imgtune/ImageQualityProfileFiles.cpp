// The image-quality profile documents: read into the list's profiles and written back, the
// downloaded user-data profiles to their own files.
#include "ImageQualityListData.h"

#include "core/TextConv.h"
#include "model/DamagedFile.h"
#include "model/ProfileFiles.h"
#include "properties/NumberText.h"
#include "properties/SettingText.h"
#include "services/FileBackingStoreIO.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

using namespace Qvist;

namespace {

constexpr const char* kSourceFile = "SourceFile";
constexpr const char* kOrigName = "OrigName";

// Drops the marks of downloaded profiles from every profile of a document read.
void dropMarks(Property& profiles) {
    for (auto& [id, profile] : profiles) {
        profile.remove(kSourceFile);
        profile.remove(kOrigName);
    }
}

// The profile as it is written: its name as read, without the marks.
Property writtenForm(const Property& profile) {
    Property copy(profile);
    if (copy.exists(kOrigName))
        copy["ImageQualityNameText"] = Property(copy[kOrigName]);
    copy.remove(kSourceFile);
    copy.remove(kOrigName);
    return copy;
}

SmartPtr<Services::BackingStoreIO> fileIO(const File& file) {
    return SmartPtr<Services::BackingStoreIO>(new Services::FileBackingStoreIO(file, false));
}

// Whether two profiles hold the same values and entries, to any depth.
bool sameProfile(const Property& a, const Property& b) {
    if (settingText(a) != settingText(b) || a.size() != b.size())
        return false;
    for (const auto& [name, entry] : a) {
        const Property* other = b.findChild(name);
        if (!other || !sameProfile(entry, *other))
            return false;
    }
    return true;
}

bool isUserProfile(const Property& profile) {
    return settingText(profile["readonly"]) != "true";
}

// The orders of the user profiles of a document, but `except`'s.
std::set<std::string> userOrders(const Property& document, const std::string& except) {
    std::set<std::string> orders;
    for (const auto& [id, profile] : document)
        if (id != except && isUserProfile(profile))
            orders.insert(settingText(profile["order"]));
    return orders;
}

} // namespace

void ImageQualityListData::mergeStore(SmartPtr<BackingStore> store) {
    PropertyManager read;
    if (read.load(store)) {
        dropMarks(read);
        profiles.merge(read);
        saved_.merge(read);
    }
    rebuildItems();
}

void ImageQualityListData::replaceFromIO(SmartPtr<Services::BackingStoreIO> io, const std::wstring&) {
    profiles = PropertyManager();
    profiles.loadIO(io);
    dropMarks(profiles);
    saved_ = profiles;
    rebuildItems();
}

void ImageQualityListData::replaceFromFile(const File& file) {
    // A file that holds something but no profile document is kept beside before anything can
    // replace it.
    SmartPtr<BackingStore> bytes = fileIO(file)->read();
    PropertyManager read;
    if (bytes->size() > 0 && !read.load(bytes))
        if (std::optional<File> kept = keepDamagedFile(file))
            profileWarning("Image-quality profile file \"%s\" does not parse; kept as \"%s\"\n", narrow(file),
                           narrow(*kept));
    profiles = std::move(read);
    dropMarks(profiles);
    saved_ = profiles;
    rebuildItems();
}

bool ImageQualityListData::mergeUserDataFile(const File& file) {
    PropertyManager read;
    read.load(file);
    const std::wstring path = file;
    for (auto& [id, profile] : read) {
        std::string key = id;
        if (settingText(profile["readonly"]) != "true") {
            const std::string name = settingText(profile["ImageQualityNameText"]);
            profile[kOrigName] = name;
            if (userDataSupport) {
                key += "_G";
                profile["ImageQualityNameText"] = name + "_G";
            }
        }
        profile[kSourceFile] = path;
        profiles[key] = profile;
    }
    if (std::find(userDataFiles_.begin(), userDataFiles_.end(), path) == userDataFiles_.end())
        userDataFiles_.push_back(path);
    rebuildItems();
    return true;
}

void ImageQualityListData::saveFiles(const File& defaultFile) {
    // Every user-data file read this session is written, emptied ones included.
    std::map<std::wstring, PropertyManager> targets;
    for (const std::wstring& path : userDataFiles_)
        targets[path];
    const std::wstring defaultPath = defaultFile;
    for (const auto& [id, profile] : profiles) {
        const std::wstring source = settingTextW(profile[kSourceFile]);
        const bool fromUserData =
            std::find(userDataFiles_.begin(), userDataFiles_.end(), source) != userDataFiles_.end();
        targets[fromUserData ? source : defaultPath][id] = profile;
    }
    for (auto& [path, mine] : targets) {
        if (path == defaultPath) {
            saveMerged(path, mine);
            continue;
        }
        // A downloaded user-data file is this list's alone: written whole.
        PropertyManager tree;
        for (const auto& [id, profile] : mine)
            tree[id] = writtenForm(profile);
        tree.saveIO(fileIO(File(path)));
    }
}

void ImageQualityListData::saveMerged(const std::wstring& path, const PropertyManager& mine) {
    Services::FileBackingStoreIO io{File(path), false};
    std::shared_ptr<void> lock = io.hold();
    PropertyManager onDisk;
    onDisk.load(io.read());
    dropMarks(onDisk);
    // What this list removed since it read the file goes; what it stored or changed comes in.
    for (const auto& [id, before] : saved_)
        if (!mine.exists(id))
            onDisk.remove(id);
    PropertyManager written;
    for (const auto& [id, profile] : mine) {
        Property copy = writtenForm(profile);
        const Property* before = saved_.findChild(id);
        if (!(before && sameProfile(*before, copy) && onDisk.exists(id))) {
            // Another's user profile in this one's slot: the next free slot, this list's copy too.
            if (isUserProfile(copy)) {
                const std::set<std::string> taken = userOrders(onDisk, id);
                if (taken.count(settingText(copy["order"])))
                    for (int free = static_cast<int>(kFirstUserRow) - 1;
                         free < static_cast<int>(kFirstUserRow + kUserSlots) - 1; ++free)
                        if (!taken.count(std::to_string(free))) {
                            copy["order"] = std::to_string(free);
                            profiles[id]["order"] = std::to_string(free);
                            break;
                        }
            }
            onDisk[id] = copy;
        }
        written[id] = copy;
    }
    if (onDisk.size() > 0)
        io.write(onDisk.save());
    saved_ = written;
}

bool ImageQualityListData::exportFile(const File& file) {
    PropertyManager tree;
    for (const auto& [id, profile] : profiles)
        tree[id] = writtenForm(profile);
    tree.saveIO(fileIO(file));
    return true;
}
