// The image-quality profile documents: read into the list's profiles and written back, the
// downloaded user-data profiles to their own files.
#include "ImageQualityListData.h"

#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "services/FileBackingStoreIO.h"

#include <algorithm>
#include <map>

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

} // namespace

void ImageQualityListData::mergeStore(SmartPtr<BackingStore> store) {
    PropertyManager read;
    if (read.load(store)) {
        dropMarks(read);
        profiles.merge(read);
    }
    rebuildItems();
}

void ImageQualityListData::replaceFromIO(SmartPtr<Services::BackingStoreIO> io, const std::wstring&) {
    profiles = PropertyManager();
    profiles.loadIO(io);
    dropMarks(profiles);
    rebuildItems();
}

void ImageQualityListData::replaceFromFile(const File& file) {
    replaceFromIO(fileIO(file), file.name());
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
        targets[fromUserData ? source : defaultPath][id] = writtenForm(profile);
    }
    for (const auto& [path, tree] : targets)
        tree.saveIO(fileIO(File(path)));
}

bool ImageQualityListData::exportFile(const File& file) {
    PropertyManager tree;
    for (const auto& [id, profile] : profiles)
        tree[id] = writtenForm(profile);
    tree.saveIO(fileIO(file));
    return true;
}
