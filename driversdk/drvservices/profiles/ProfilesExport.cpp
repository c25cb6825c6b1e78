// The profile combo's part in a configuration export and import: the user's profiles copied into
// the user-data folder under keys of their list position, and the list rebuilt after an import
// with the imported settings applied.
#include "profiles/Profiles.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "model/ProfileFiles.h"
#include "model/ProfileListFile.h"
#include "model/ProfileUtils.h"
#include "model/UIHost.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "services/FileBackingStoreIO.h"

#include <cstdio>
#include <map>

namespace Qvist {

namespace {

const std::string kNone = "None";

// The export key of the entry at `position` of the list, "None" first.
std::string exportKey(const std::string& id, size_t position) {
    if (id == kNone)
        return id;
    char key[32];
    std::snprintf(key, sizeof key, "prof%03zu", position);
    return key;
}

// The user-data folder's marker that puts the list in merge mode while it is read; made for the
// read when missing and removed again.
class MergeMarker {
public:
    explicit MergeMarker(const File& folder) : file_(folder / L"~merge") {
        if (file_.exists())
            return;
        SmartPtr<BackingStore> zero(new BackingStore());
        zero->write("0", 1);
        Services::FileBackingStoreIO(file_, false).write(zero);
        made_ = true;
    }
    ~MergeMarker() {
        if (made_)
            file_.remove();
    }
    MergeMarker(const MergeMarker&) = delete;
    MergeMarker& operator=(const MergeMarker&) = delete;

private:
    File file_;
    bool made_ = false;
};

} // namespace

void Profiles::onExportProfiles(ImportExportEventArg) {
    if (!settingIs(model->getValue("IncludeUserdata"), "True"))
        return;
    PropertyManager& config = host.getConfig();
    // The bindings as they were before the export: a binding moved once is not moved again.
    std::map<std::string, std::string> bindings;
    for (const std::string& button : ProfileUtils::buttonNames())
        bindings[button] = settingText(config["TEMPLATE_PROFILES"][button]);
    std::map<std::string, std::string> exported = bindings;

    const ProfileFiles files(config);
    const File& userData = files.downloadFolder();
    userData.mkdirs();
    SmartPtr<Dom::INode> entries;
    {
        const MergeMarker marker(userData);
        entries = utils->loadProfileList();
    }

    PropertyManager tree;
    tree["profiles"] = " ";
    const bool marks = userDataMarks();
    for (size_t i = 0; entries && i < entries->getNumChildren(); ++i) {
        const Dom::INode& entry = *entries->getChild(i);
        const std::optional<std::string> id = attributeText(entry, "id");
        const std::optional<std::string> value = attributeText(entry, "value");
        if (!id || !value)
            continue;
        const std::string key = exportKey(*id, i);
        Property& node = tree["profiles"][key];
        node = key + ".xml";
        for (size_t c = 0; c < entry.getNumChildren(); ++c) {
            const Dom::INode& child = *entry.getChild(c);
            const std::optional<std::string> childId = attributeText(child, "id");
            const std::optional<std::string> childValue = attributeText(child, "value");
            if (!childId || !childValue)
                continue;
            std::string text = *childId == "label" ? withoutDownloadMark(*childValue, marks) : *childValue;
            node[*childId] = text.empty() ? " " : text;
        }
        if (*id != kNone)
            // A profile whose file is missing is listed all the same.
            if (std::optional<File> source = files.profileFileOfName(widen(*value)))
                source->copy(userData / (files.prefix() + widen(key + ".xml")));
        for (const auto& [button, bound] : bindings)
            if (bound == *id)
                exported[button] = key;
    }
    tree["templateProfiles"] = " ";
    for (const auto& [button, bound] : exported)
        tree["templateProfiles"][button] = bound;
    Services::FileBackingStoreIO(userData / (files.prefix() + L"profiles.xml"), false).write(tree.save());
}

void Profiles::ProcessImportProfile(std::wstring name) {
    struct Importing {
        bool& flag;
        explicit Importing(bool& f) : flag(f) { flag = true; }
        ~Importing() { flag = false; }
    };
    {
        const Importing scope(importing);
        buildProfileList();
        utils->loadProfile(narrow(name));
        if (std::optional<File> document = ProfileFiles(host.getConfig()).profileFileOfName(name))
            document->remove();
    }
    if (list->size() > 0)
        list->setSelectedIndex(0);
}

} // namespace Qvist
