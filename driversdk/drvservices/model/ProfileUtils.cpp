#include "model/ProfileUtils.h"

#include "core/TextConv.h"
#include "model/DamagedFile.h"
#include "dom/Node.h"
#include "model/ProfileLabelIndex.h"
#include "model/ProfileListFile.h"
#include "model/UIHost.h"
#include "services/FileBackingStoreIO.h"
#include "services/SafeName.h"
#include "services/logger/Logger.h"

#include <algorithm>

namespace Qvist {
namespace {

bool idIs(const Dom::INode& node, const char* id) {
    return attributeText(node, "id") == std::optional<std::string>(id);
}

// The downloaded-profile folders of D, by name, so that later folders win the same way on every
// system.
std::vector<File> downloadFolders(const File& downloads) {
    std::vector<File> folders;
    if (std::wstring(downloads).empty() || !downloads.isFolder())
        return folders;
    std::vector<std::wstring> names;
    for (const File& entry : File::getFilesInDir(downloads, L"*")) {
        const std::wstring name = entry;
        if (name == L"." || name == L".." || !(downloads / name).isFolder())
            continue;
        if (!Services::isSafeNamePart(name)) {
            profileWarning("Download folder \"%s\" is not a plain name; skipped\n", narrow(name));
            continue;
        }
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::wstring& name : names)
        folders.push_back(downloads / name);
    return folders;
}

} // namespace

ProfileUtils::ProfileUtils(UIHost& host) : host(host), toolkit(host.getToolkit()), config(host.getConfig()) {}

ProfileUtils::~ProfileUtils() = default;

const std::vector<std::string>& ProfileUtils::buttonNames() {
    static const std::vector<std::string> names = {"BUTTON0", "BUTTON1", "BUTTON2",
                                                   "BUTTON3", "BUTTON4", "BUTTON5"};
    return names;
}

bool ProfileUtils::isSafeEntry(const ProfileFiles& files, const Dom::INode& entry) const {
    auto id = attributeText(entry, "id");
    if (!id) {
        profileWarning("Profile entry without id; skipped\n", std::string());
        return false;
    }
    if (!files.profileFile(widen(*id)))
        return false;
    auto value = attributeText(entry, "value");
    std::string blank = value.value_or(" ");
    if (blank.find_first_not_of(' ') == std::string::npos)
        return true;
    return files.profileFileOfName(widen(*value)).has_value();
}

bool ProfileUtils::keepDamagedList(const File& list) {
    if (!list.exists())
        return false;
    if (std::optional<File> kept = keepDamagedFile(list))
        profileWarning("Profile list \"%s\" does not parse; kept as \"%s\"\n", narrow(list), narrow(*kept));
    return true;
}

SmartPtr<Dom::INode> ProfileUtils::readListRoot(const ProfileFiles& files) {
    const File list = files.listFile();
    SmartPtr<Dom::INode> root = readDocumentRoot(list);
    if (root)
        return root;
    {
        Services::FileBackingStoreIO io(list, false);
        auto held = io.hold();
        // Another process may have set the list up while this one waited.
        root = readDocumentRoot(list);
        if (root)
            return root;
        keepDamagedList(list);
        setupDefaultProfiles();
    }
    return readDocumentRoot(list);
}

SmartPtr<Dom::INode> ProfileUtils::loadProfileList() {
    const ProfileFiles files(config);
    SmartPtr<Dom::INode> root = readListRoot(files);
    if (!root)
        return SmartPtr<Dom::INode>();
    SmartPtr<Dom::INode> result;
    for (size_t i = 0; i < root->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = root->getChild(i);
        if (idIs(*child, "templateProfiles"))
            setTemplateButtons(child);
        else if (idIs(*child, "profiles"))
            result = child;
    }
    if (!result)
        return result;
    for (size_t i = result->getNumChildren(); i-- > 0;)
        if (!isSafeEntry(files, *result->getChild(i)))
            result->removeChild(i);
    mergeDownloads(files, *result);
    return result;
}

void ProfileUtils::mergeDownloads(const ProfileFiles& files, Dom::INode& result) {
    const std::vector<File> folders = downloadFolders(files.downloadFolder());
    if (folders.empty())
        return;
    const bool merge = folders.size() >= 2 || (files.downloadFolder() / "~merge").exists();
    const bool marked = files.userDataFlag();
    ProfileLabelIndex labels(result);
    for (const File& folder : folders) {
        SmartPtr<Dom::INode> root = readDocumentRoot(files.listFileIn(folder));
        if (!root)
            continue;
        for (size_t r = 0; r < root->getNumChildren(); ++r) {
            SmartPtr<Dom::INode> profiles = root->getChild(r);
            if (!idIs(*profiles, "profiles"))
                continue;
            for (size_t e = 0; e < profiles->getNumChildren(); ++e) {
                SmartPtr<Dom::INode> entry = profiles->getChild(e);
                auto id = attributeText(*entry, "id");
                auto value = attributeText(*entry, "value");
                if (!id || !value || !isPlainProfileName(*id) || !isPlainProfileName(*value)) {
                    profileWarning("Downloaded profile \"%s\" in \"%s\" is not a plain name; skipped\n",
                                   id.value_or(""), narrow(folder));
                    continue;
                }
                std::string label = profileLabel(*entry);
                if (label == "$IDS_CMB_NONE;")
                    continue;
                if (!merge && marked)
                    label += "_G";
                SmartPtr<Dom::INode> target = labels.first(label);
                if (!target && merge && marked)
                    target = labels.first(label + "_G");
                if (!target) {
                    target = new Dom::Node("Item");
                    labels.append(target);
                }
                target->detachChildren();
                std::vector<SmartPtr<Dom::INode>> moved = entry->detachChildren();
                target->attachChildren(moved);
                target->setAttr("id", Dom::Attribute(relativeProfilePath(files.userFolder(), folder, *id)));
                target->setAttr("value",
                                Dom::Attribute(relativeProfilePath(files.userFolder(), folder, *value)));
                if (merge && marked)
                    label += "_G";
                setProfileLabel(*target, label);
                labels.update(target);
            }
        }
    }
}

SmartPtr<XUL::DefaultListData> ProfileUtils::getListData() {
    SmartPtr<XUL::DefaultListData> data(new XUL::DefaultListData());
    SmartPtr<Dom::INode> profiles = loadProfileList();
    if (!profiles)
        return data;
    for (size_t i = 0; i < profiles->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> entry = profiles->getChild(i);
        std::string label;
        for (size_t c = 0; c < entry->getNumChildren(); ++c)
            if (idIs(*entry->getChild(c), "label")) {
                label = attributeOr(*entry->getChild(c), "value");
                break;
            }
        data->push_back(XUL::DefaultListItem(widen(label), widen(attributeOr(*entry, "id"))));
    }
    if (data->size() > 0)
        data->setSelectedIndex(0);
    return data;
}

SmartPtr<Dom::INode> ProfileUtils::getProfile(const std::wstring& id) {
    SmartPtr<Dom::INode> profiles = loadProfileList();
    if (!profiles || profiles->getNumChildren() == 0)
        return profiles;
    const std::string wanted = narrow(id);
    for (size_t i = 0; i < profiles->getNumChildren(); ++i)
        if (idIs(*profiles->getChild(i), wanted.c_str()))
            return profiles->getChild(i);
    return SmartPtr<Dom::INode>(new Dom::Node(""));
}

void ProfileUtils::appendProfileList(std::vector<SmartPtr<ProfileListData>> lists,
                                     SmartPtr<Dom::INode> profiles, int count) {
    if (count <= 0 || !profiles)
        return;
    const size_t total = profiles->getNumChildren();
    const size_t first = total > static_cast<size_t>(count) ? total - static_cast<size_t>(count) : 0;
    for (const SmartPtr<ProfileListData>& list : lists)
        for (size_t i = first; i < total; ++i) {
            SmartPtr<Dom::INode> entry = profiles->getChild(i);
            const std::string label = profileLabel(*entry);
            if (!label.empty())
                list->push_back(ProfileListItem(toolkit, widen(label), widen(attributeOr(*entry, "id"))));
        }
}

void ProfileUtils::buildProfileList(std::vector<SmartPtr<XUL::ComboBox>> combos,
                                    std::vector<SmartPtr<ProfileListData>>& lists, int count) {
    for (size_t i = 0; i < combos.size(); ++i) {
        SmartPtr<XUL::ListData> data = combos[i]->getData();
        if (auto* profileData = dynamic_cast<ProfileListData*>(data.get())) {
            lists.push_back(SmartPtr<ProfileListData>(profileData));
            continue;
        }
        auto* plain = dynamic_cast<XUL::DefaultListData*>(data.get());
        if (!plain || i >= lists.size())
            continue;
        const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(std::max(count, 0)), plain->size());
        for (uint64_t k = 0; k < n; ++k) {
            XUL::ListItem& item = plain->at(k);
            lists[i]->push_back(ProfileListItem(toolkit, item.getLabel(), item.getId()));
            lists[i]->setState(k, item.getState());
        }
        lists[i]->setSelectedIndex(plain->selectedIndex());
    }
}

} // namespace Qvist
