// Storing and deleting profiles, and writing the list file.
#include "model/ProfileUtils.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "model/ProfileListFile.h"
#include "model/UIHost.h"
#include "properties/SecretSettings.h"
#include "properties/SettingText.h"
#include "services/FileBackingStoreIO.h"
#include "services/logger/Logger.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/statics/StaticImage.h"

#include <windows.h>

#include <cstdio>
#include <optional>

namespace Qvist {
namespace {

const char* const kPreviewPictures[] = {
    "preview_img_background",  "preview_img_FCBooklet", "preview_img_ISDoc",       "preview_img_ILDoc",
    "preview_img_IS",          "preview_img_IL",        "preview_img_PaperMain",   "preview_img_TabPaper",
    "preview_img_DrawBorders", "preview_img_OVL",       "preview_img_WTM",         "preview_img_FCMain",
    "preview_img_FCSub",       "preview_img_Folding",   "preview_img_Staple",      "preview_img_HolePunch",
    "preview_img_zoom",        "preview_img_PrintJob",  "preview_img_ManualScale", "preview_img_CopyHandling",
    "preview_img_BC",          "preview_img_HSP"};

const std::wstring kBitmaps = L"chrome://base/content/bitmaps/";

std::string numberedId(int number) {
    char id[16];
    std::snprintf(id, sizeof id, "prof%03d", number);
    return id;
}

bool isNumberedId(const std::string& key) {
    return key.size() == 7 && key.compare(0, 4, "prof") == 0 &&
           key.find_first_not_of("0123456789", 4) == std::string::npos;
}

std::string lastComponent(const std::string& id) {
    const size_t cut = id.find_last_of("\\/");
    return cut == std::string::npos ? id : id.substr(cut + 1);
}

// A picture's name as the list keeps it: the part after the bitmaps folder up to its ".bmp".
std::wstring pictureName(const std::wstring& src) {
    if (src.compare(0, kBitmaps.size(), kBitmaps) != 0)
        return src;
    const size_t bmp = src.find(L".bmp", kBitmaps.size());
    if (bmp == std::wstring::npos)
        return src;
    return src.substr(kBitmaps.size(), bmp + 4 - kBitmaps.size());
}

// Creates the file only when it does not exist: the claim of a profile number.
bool createNew(const File& file) {
    const std::wstring path = file;
    HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

// The property-XML value an entry's attribute gives when rewritten: a single space for none.
std::string storedValue(const Dom::INode& node) {
    return attributeText(node, "value").value_or(" ");
}

SmartPtr<Dom::INode> entryWithId(SmartPtr<Dom::INode> profiles, const std::string& key) {
    if (!profiles)
        return profiles;
    for (size_t i = 0; i < profiles->getNumChildren(); ++i)
        if (attributeText(*profiles->getChild(i), "id") == std::optional<std::string>(key))
            return profiles->getChild(i);
    return SmartPtr<Dom::INode>();
}

} // namespace

std::string ProfileUtils::nextProfileXML() {
    const ProfileFiles files(config);
    for (int i = 0; i < 20; ++i) {
        const std::string id = numberedId(i);
        if (!files.userFile(widen(id + ".xml")).exists())
            return id;
    }
    return "proftmp";
}

void ProfileUtils::buildListManager(const ProfileFiles& files, SmartPtr<Dom::INode> profiles,
                                    const std::string& skipKey, PropertyManager& manager) const {
    Property& buttons = manager["templateProfiles"];
    buttons = " ";
    const Property& bound = config["TEMPLATE_PROFILES"];
    for (const std::string& button : buttonNames())
        if (bound.exists(button))
            buttons[button] = bound[button];
    Property& list = manager["profiles"];
    list = " ";
    if (!profiles)
        return;
    for (size_t i = 0; i < profiles->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> entry = profiles->getChild(i);
        if (!isSafeEntry(files, *entry))
            continue;
        const std::string id = attributeOr(*entry, "id");
        if (id == skipKey)
            continue;
        Property& copy = list[id];
        copy = storedValue(*entry);
        for (size_t c = 0; c < entry->getNumChildren(); ++c) {
            SmartPtr<Dom::INode> child = entry->getChild(c);
            if (auto childId = attributeText(*child, "id"))
                copy[*childId] = storedValue(*child);
        }
    }
}

void ProfileUtils::recordPreviewPictures(Property& entry) const {
    const Property& boxes = config["CommonLeftBoxes"];
    if (boxes.size() == 0)
        return;
    const Property& first = boxes.begin()->second;
    if (first.propertyType() != PropertyValue::Object)
        return;
    auto* document = dynamic_cast<XUL::DocumentRef*>(static_cast<SmartPtr<RefCount>>(first).get());
    if (!document)
        return;
    for (const char* id : kPreviewPictures) {
        SmartPtr<XUL::Visible> found = document->findComponent(widen(id));
        if (auto* image = dynamic_cast<XUL::StaticImage*>(found.get()))
            entry[id] = pictureName(image->getAttribute(L"src"));
    }
}

std::string ProfileUtils::claimProfileNumber(const ProfileFiles& files, const std::string& key,
                                             const std::string& label, SmartPtr<Dom::INode> profiles) const {
    SmartPtr<Dom::INode> listed = entryWithId(profiles, key);
    if (!isNumberedId(key) || !listed || profileLabel(*listed) == label)
        return key;
    // The number went to another profile since it was chosen: take the next free one.
    for (int i = 0; i < 20; ++i) {
        const std::string id = numberedId(i);
        if (!entryWithId(profiles, id) && createNew(files.userFile(widen(id + ".xml"))))
            return id;
    }
    return "proftmp";
}

void ProfileUtils::writeListFile(const File& list, const PropertyManager& manager) const {
    Services::FileBackingStoreIO(list, false).write(manager.save());
}

std::string ProfileUtils::writeProfile(const std::string& id, const std::string& label) {
    const ProfileFiles files(config);
    std::string key = lastComponent(id);
    if (!isPlainProfileName(key) || !files.profileFile(widen(id))) {
        profileWarning("Profile id \"%s\" is not a plain name; not stored\n", id);
        return std::string();
    }
    // A host without rules has no "noprofile" features.
    std::list<std::string> excluded;
    if (host.engine())
        excluded = host.engine()->getFeaturesByAnnotation("noprofile", "");
    host.saveProfileSignal.emit(SaveProfileEventArg(excluded));
    const PropertyManager& settings = host.model()->toPropManager();
    std::vector<std::string> left(excluded.begin(), excluded.end());
    for (const auto& [name, value] : settings)
        if (isSecretSetting(name))
            left.push_back(name);
    SmartPtr<BackingStore> stored = settings.saveProfileFea(left);

    const File list = files.listFile();
    Services::FileBackingStoreIO listIO(list, false);
    auto held = listIO.hold();
    SmartPtr<Dom::INode> profiles = readProfilesNode(list);
    if (!profiles && !readDocumentRoot(list)) {
        keepDamagedList(list);
        setupDefaultProfiles();
        profiles = readProfilesNode(list);
    }
    key = claimProfileNumber(files, key, label, profiles);
    std::string storedId = key == lastComponent(id) ? id : key;
    File profile = *files.profileFile(widen(storedId));
    try {
        stored->seekStart(0);
        Services::FileBackingStoreIO(profile, false).write(stored);

        PropertyManager manager;
        buildListManager(files, profiles, key, manager);
        Property& entry = manager["profiles"][key];
        entry = key + ".xml";
        recordPreviewPictures(entry);
        entry["label"] = label;
        entry["profile"] = label;
        writeListFile(list, manager);
    } catch (const Exception& error) {
        // A full disk or a refused folder: the list stays as it was, and a number claimed for
        // this store is given back.
        if (storedId != id && profile.exists() && profile.size() == 0)
            profile.remove();
        Services::Logger::getInstance()->print(
            Services::Logger::kError, "Profile \"" + label + "\" could not be stored: " + error.msg() + "\n");
        return std::string();
    }
    return storedId;
}

void ProfileUtils::deleteProfile(const std::string& id) {
    const ProfileFiles files(config);
    const std::optional<File> file = files.profileFile(widen(id));
    if (!file)
        return;
    const std::string key = lastComponent(id);
    const File list = files.listFile();
    Services::FileBackingStoreIO listIO(list, false);
    auto held = listIO.hold();
    if (file->exists())
        file->remove();
    Property& bound = config["TEMPLATE_PROFILES"];
    for (const std::string& button : buttonNames())
        if (bound.exists(button) && settingIs(bound[button], id))
            bound[button] = "None";
    SmartPtr<Dom::INode> profiles = readProfilesNode(list);
    if (!profiles || profiles->getNumChildren() == 0)
        return;
    PropertyManager manager;
    buildListManager(files, profiles, key, manager);
    writeListFile(list, manager);
}

void ProfileUtils::updateProfileXML(SmartPtr<BackingStore> store) {
    const ProfileFiles files(config);
    const File list = files.listFile();
    if (!files.userFolder().isFolder())
        throw Exception("BackingStore::save", "cannot open file " + narrow(list));
    store->seekStart(0);
    Services::FileBackingStoreIO(list, false).write(store);
}

} // namespace Qvist
