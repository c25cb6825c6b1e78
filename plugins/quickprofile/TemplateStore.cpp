// The template store: the editing copy of the six button assignments, applying it to the tab and
// the configuration, and writing it with the whole profile list into the user's profile list file.
#include "OneTouchPlugin.h"

#include "core/TextConv.h"
#include "model/ProfileFiles.h"
#include "model/ProfileListFile.h"
#include "model/ProfileUtils.h"
#include "properties/SettingText.h"
#include "services/FileBackingStoreIO.h"
#include "ui/components/buttons/CheckBox.h"

namespace Qvist {
namespace {

// The list file writes an absent or empty value as one space.
std::wstring storedText(const Dom::INode& node, const char* name) {
    const std::string value = attributeOr(node, name);
    return value.empty() ? std::wstring(L" ") : widen(value);
}

// A button's assignment as the list file keeps it: its value, and its "XMLFILE" only when that is
// a plain file name of the user folder (one space otherwise).
void copyAssignment(const Property& button, Property& into) {
    into = button;
    if (!button.exists("XMLFILE"))
        return;
    const std::string file = settingText(button["XMLFILE"]);
    if (file.empty() || file == " " || !isPlainProfileName(file)) {
        if (!file.empty() && file != " ")
            profileWarning("One-touch file \"%s\" is not a plain name; not stored\n", file);
        into["XMLFILE"] = std::wstring(L" ");
    }
}

} // namespace

void OneTouchPlugin::loadEditedTemplates() {
    const Property& assigned = getHost().getConfig()["TEMPLATE_PROFILES"];
    for (const std::string& key : ProfileUtils::buttonNames())
        // The list file's one space is no identifier.
        editedTemplates[key] = assigned.exists(key) && settingText(assigned[key]) != " "
                                   ? settingText(assigned[key])
                                   : std::string();
}

void OneTouchPlugin::saveTemplateProfiles() {
    PropertyManager& config = getHost().getConfig();
    // Read and written under the list file's lock: what another process stored or deleted since
    // this sheet read the file is what the file holds now.
    const ProfileFiles files(config);
    Services::FileBackingStoreIO listIO(files.listFile(), false);
    auto held = listIO.hold();
    ProfileUtils profiles(uiHost());
    SmartPtr<Dom::INode> list = profiles.loadProfileList();
    Property& assigned = config["TEMPLATE_PROFILES"];
    for (const std::string& key : ProfileUtils::buttonNames())
        assigned[key] = editedTemplates[key];

    PropertyManager tree;
    Property& buttons = tree["templateProfiles"];
    buttons = std::string(" ");
    for (const std::string& key : ProfileUtils::buttonNames())
        copyAssignment(assigned[key], buttons[key]);
    Property& entries = tree["profiles"];
    entries = std::string(" ");
    const size_t count = list ? list->getNumChildren() : 0;
    for (size_t i = 0; i < count; ++i) {
        SmartPtr<Dom::INode> entry = list->getChild(i);
        Property& stored = entries[widen(attributeOr(*entry, "id"))];
        stored = storedText(*entry, "value");
        for (size_t c = 0; c < entry->getNumChildren(); ++c) {
            SmartPtr<Dom::INode> child = entry->getChild(c);
            stored[attributeOr(*child, "id")] = storedText(*child, "value");
        }
    }
    profiles.updateProfileXML(tree.save());
}

void OneTouchPlugin::applyTemplateAssignments() {
    ProfileUtils profiles(uiHost());
    bool anyAssigned = false;
    for (const std::string& key : ProfileUtils::buttonNames()) {
        const std::string& id = editedTemplates[key];
        if (id == "None") {
            makeEmptyTemplateButton(key, TemplateKind::Tab);
        } else {
            makeTemplateButton(key, profiles.getProfile(widen(id)), TemplateKind::Tab);
            anyAssigned = true;
        }
    }
    Property& assigned = getHost().getConfig()["TEMPLATE_PROFILES"];
    for (const std::string& key : ProfileUtils::buttonNames())
        assigned[key] = editedTemplates[key];

    if (SmartPtr<XUL::Visible> showAtPrint = gui ? gui->findComponent(L"ePTKWJobTemplateDialog") : nullptr) {
        if (anyAssigned && uiHost().model()->getEnabled("OneTouchShowDlg", "True")) {
            showAtPrint->setEnabled(true);
        } else {
            showAtPrint->setEnabled(false);
            runTransition({{"OneTouchShowDlg", PropertyValue("False")}});
        }
    }
    if (buttonsMayBeEnabled())
        updateTemplateButtonsEnabled();
    saveTemplateProfiles();
}

void OneTouchPlugin::onConfigurationImported(ImportExportEventArg) {
    ProfileUtils(uiHost()).loadProfileList();
    loadEditedTemplates();
    applyTemplateAssignments();
}

} // namespace Qvist
