// The one-touch bindings and the first-use set-up of the template profiles.
#include "model/ProfileListFile.h"
#include "model/ProfileUtils.h"
#include "model/UIHost.h"

#include "core/TextConv.h"
#include "host/PluginFactory.h"
#include "services/Archive.h"
#include "services/FileBackingStoreIO.h"

#include <utility>
#include <vector>

namespace Qvist {
namespace {

const char* const kDefaultBindings[] = {"prof000", "prof001", "prof002", "prof003", "prof004", "None"};

// The user file a package entry becomes: "prof" and the rest from the first "0" for a template
// profile, the name itself for the template list; empty for other entries.
std::string templateTarget(const std::string& entry) {
    if (entry.find("profile0") != std::string::npos)
        return "prof" + entry.substr(entry.find('0'));
    if (entry.find("profiles") != std::string::npos)
        return entry;
    return std::string();
}

} // namespace

void ProfileUtils::setDefaultTemplateButtons() {
    Property& bound = config["TEMPLATE_PROFILES"];
    for (size_t i = 0; i < buttonNames().size(); ++i)
        bound[buttonNames()[i]] = kDefaultBindings[i];
}

void ProfileUtils::setTemplateButtons(SmartPtr<Dom::INode> element) {
    if (!element || attributeText(*element, "id") != std::optional<std::string>("templateProfiles")) {
        setDefaultTemplateButtons();
        return;
    }
    const ProfileFiles files(config);
    Property& bound = config["TEMPLATE_PROFILES"];
    for (size_t i = 0; i < element->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = element->getChild(i);
        auto id = attributeText(*child, "id");
        auto value = attributeText(*child, "value");
        if (!id || !value || !files.profileFile(widen(*value))) {
            profileWarning("One-touch binding \"%s\" does not name a profile; skipped\n", id.value_or(""));
            continue;
        }
        Property& button = bound[*id];
        button = *value;
        // The button's own details (the one-touch plug-in's file name) come back with it.
        button.readDomTree(child);
    }
}

void ProfileUtils::setupDefaultProfiles() {
    const ProfileFiles files(config);
    // The template profiles are written in one step, and the list, which marks the set-up done,
    // takes its place after them, so a list on disk always finds its profiles there.
    using Written = Services::FileBackingStoreIO::Contents;
    Written profiles, list;
    for (const SmartPtr<PluginPackage>& package : host.getPluginFactory().plugins()) {
        if (package->name() != L"base")
            continue;
        auto* archive = dynamic_cast<Services::Archive*>(package->archive().get());
        if (!archive)
            continue;
        for (const std::string& entry : archive->getEntries()) {
            const std::string target = templateTarget(entry);
            if (target.empty())
                continue;
            if (!isPlainProfileName(entry)) {
                profileWarning("Template \"%s\" is not a plain name; skipped\n", entry);
                continue;
            }
            // A user's own file under the same name stays.
            const File file = files.userFile(widen(target));
            if (file.exists())
                continue;
            Written& into = std::wstring(file) == std::wstring(files.listFile()) ? list : profiles;
            into.emplace_back(file, toolkit->getURLResolver().resolve("chrome://base/content/" + entry));
        }
    }
    Services::FileBackingStoreIO::writeAll(profiles, list);
    setDefaultTemplateButtons();
}

} // namespace Qvist
