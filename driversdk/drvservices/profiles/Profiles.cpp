// The profile combo: binding, the list from the list file, choosing, deleting and the entries.
#include "profiles/Profiles.h"

#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "model/Model.h"
#include "model/ProfileListFile.h"
#include "model/ProfileUtils.h"
#include "model/UIHost.h"
#include "profiles/ConfirmDeleteDialog.h"
#include "properties/SettingText.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/xul/GUI.h"

namespace Qvist {

namespace {

const wchar_t* const kNone = L"None";
const wchar_t* const kTemporaryLabel = L"$IDS_TEMPORARY_PROFILE;";

} // namespace

std::string withoutDownloadMark(const std::string& label, bool userDataSupport) {
    if (userDataSupport && label.size() > 2 && label.find("_G") == label.size() - 2)
        return label.substr(0, label.size() - 2);
    return label;
}

Profiles::Profiles(UIHost& uiHost, SmartPtr<XUL::GUI> boxGui, SmartPtr<XUL::DocumentRef> boxDoc)
    : doc(boxDoc), gui(boxGui), utils(new ProfileUtils(uiHost)), model(uiHost.model()), host(uiHost),
      list(uiHost.getProfileList()) {
    if (list && list->size() > 0)
        list->setSelectedIndex(0);
    if (!doc || !list)
        return;
    if (SmartPtr<XUL::Button> restore = control<XUL::Button>(L"button_restoredefaults"))
        restore->onClick.connect(this, &Profiles::onUserClickedRestoreDefaults);
    if (SmartPtr<XUL::Button> add = control<XUL::Button>(L"button_addprofile"))
        add->onClick.connect(this, &Profiles::onUserClickedAddProfile);
    if (SmartPtr<XUL::Button> remove = control<XUL::Button>(L"button_deleteprofile"))
        remove->onClick.connect(this, &Profiles::onUserClickedDeleteProfile);
    SmartPtr<XUL::ComboBox> combo = control<XUL::ComboBox>(L"combo_profile");
    if (combo)
        combo->onSelect.connect(this, &Profiles::onChangedProfile);
    host.exportSignal.connect(this, &Profiles::onExportProfiles);
    list->onSelectionChange.connect(this, &Profiles::UpdateDeleteButton);
    if (SmartPtr<XUL::Visible> button = deleteButton())
        button->setEnabled(false);
    if (list->size() == 0)
        buildProfileList();
    if (combo)
        combo->setData(list);
}

Profiles::~Profiles() = default;

template <class Widget> SmartPtr<Widget> Profiles::widget(const wchar_t* id) const {
    return doc ? SmartPtr<Widget>(doc->findComponent(id)) : nullptr;
}

template <class Widget> SmartPtr<Widget> Profiles::control(const wchar_t* id) {
    SmartPtr<Widget> found = widget<Widget>(id);
    if (!found)
        host.logWarning("Profiles: the left box has no " + narrow(id) + "; not connected\n");
    return found;
}

SmartPtr<XUL::Visible> Profiles::deleteButton() const {
    return widget<XUL::Visible>(L"button_deleteprofile");
}

bool Profiles::userDataMarks() const {
    return configFlag(host.getConfig(), "orvelle.fennick.userdata.support");
}

void Profiles::buildProfileList() {
    SmartPtr<Dom::INode> entries = utils->loadProfileList();
    while (list->size() > 1)
        list->remove(1);
    if (entries) {
        const bool marks = userDataMarks();
        // The list's first item stands for the first entry ("None").
        for (size_t i = list->size(); i < entries->getNumChildren(); ++i) {
            const Dom::INode& entry = *entries->getChild(i);
            const std::string label = withoutDownloadMark(profileLabel(entry), marks);
            if (!label.empty())
                list->push_back(
                    ProfileListItem(host.getToolkit(), widen(label), widen(attributeOr(entry, "id"))));
        }
    }
    list->sort();
    if (!importing && list->size() > 0)
        list->setSelectedIndex(0);
}

void Profiles::onChangedProfile(EventArg<XUL::ComboBox> event) {
    SmartPtr<XUL::ListData> data = event.getSender().getData();
    if (!data || event.getVarData() >= data->size())
        return;
    const std::wstring id = data->at(event.getVarData()).getId();
    if (id != kNone)
        utils->loadProfile(narrow(id) + ".xml");
}

void Profiles::UpdateDeleteButton(XUL::ListDataEventArg) {
    SmartPtr<XUL::Visible> button = deleteButton();
    if (!button)
        return;
    bool deletable = false;
    if (list->selectedIndex() < list->size()) {
        const auto& item = static_cast<const ProfileListItem&>(list->at(list->selectedIndex()));
        deletable = isOwn(item);
    }
    button->setEnabled(deletable);
}

void Profiles::onUserClickedRestoreDefaults(EventArg<XUL::Button>) {
    if (list->size() > 0)
        list->setSelectedIndex(0);
}

void Profiles::onUserClickedDeleteProfile(EventArg<XUL::Button>) {
    if (list->selectedIndex() >= list->size())
        return;
    const auto& item = static_cast<const ProfileListItem&>(list->at(list->selectedIndex()));
    if (!isOwn(item))
        return;
    const std::wstring id = item.getId();
    const std::wstring label = item.getLabel();
    ConfirmDeleteDialog confirm(host);
    if (!confirm.profileDelete())
        return;
    utils->deleteProfile(narrow(id));
    deleteListEntry(label);
    list->setSelectedIndex(0);
}

bool Profiles::isOwn(const ProfileListItem& item) {
    return item.getId() != kNone && !item.isDownloaded();
}

bool Profiles::labelled(const ProfileListItem& item, const std::wstring& label) const {
    return item.getLabel() == label ||
           host.getToolkit()->getLocalise().localiseString(item.getLabel()) == label;
}

void Profiles::takeComboList() {
    if (SmartPtr<XUL::ComboBox> combo = widget<XUL::ComboBox>(L"combo_profile"))
        if (SmartPtr<ProfileListData> shown{combo->getData()})
            list = shown;
}

void Profiles::addListEntry(std::wstring label, std::wstring id) {
    const PropertyManager& config = host.getConfig();
    const bool customised = settingIs(config["UIMode"], "PDC") || configFlag(config, "orvelle.pdc.modified");
    if (customised)
        takeComboList();
    list->push_back(ProfileListItem(host.getToolkit(), label, id));
    if (!customised)
        list->sort();
    list->setSelected(id);
}

void Profiles::deleteListEntry(std::wstring label) {
    const bool pdc = settingIs(host.getConfig()["UIMode"], "PDC");
    if (pdc)
        takeComboList();
    for (uint64_t i = list->size(); i-- > 0;) {
        const auto& item = static_cast<const ProfileListItem&>(list->at(i));
        if (isOwn(item) && labelled(item, label))
            list->remove(i);
    }
    if (!pdc)
        list->sort();
    if (SmartPtr<XUL::ComboBox> combo = widget<XUL::ComboBox>(L"combo_profile"))
        combo->setData(list);
    if (label != kTemporaryLabel && list->size() > 0)
        list->setSelectedIndex(0);
}

} // namespace Qvist
