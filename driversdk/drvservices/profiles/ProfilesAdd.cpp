// Storing the current settings as a profile: the name dialog with its reserved names, the "full"
// case that keeps one temporary profile, and the confirmation before a profile is replaced.
#include "profiles/Profiles.h"

#include "commonleftbox/LocalisedNames.h"
#include "core/TextConv.h"
#include "model/ProfileUtils.h"
#include "model/UIHost.h"
#include "profiles/OverwriteProfileDialog.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/text/TextBox.h"
#include "ui/components/text/TextChangeEventArg.h"
#include "ui/xul/GUI.h"

#include <algorithm>

namespace Qvist {

namespace {

const char* const kTemporaryId = "proftmp";
const wchar_t* const kTemporaryLabel = L"$IDS_TEMPORARY_PROFILE;";
// What a typed name may not read as, in every locale: the "None" entry (both of its texts) and
// the temporary profile.
const wchar_t* const kReservedReferences = L"$IDS_NONE;\n$IDS_TEMPORARY_PROFILE;\n$IDS_CMB_NONE;";
const uint64_t kMaxNameLength = 63;

std::wstring trim(const std::wstring& text) {
    const std::wstring white = whitespaceChars<wchar_t>();
    const size_t first = text.find_first_not_of(white);
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(white) - first + 1);
}

} // namespace

void Profiles::onUserClickedAddProfile(EventArg<XUL::Button>) {
    if (utils->nextProfileXML() != kTemporaryId) {
        askForName();
        return;
    }
    // Every numbered slot is taken: the settings go to the one temporary profile.
    newName.clear();
    SmartPtr<XUL::MessagePopup> full(new XUL::MessagePopup(
        host.getToolkit(), gui ? gui->getRoot() : nullptr, L"$IDS_PROFILEFULL1;",
        L"$IDS_PROFILEFULL_CAPTION;", XUL::MessageType::Plain, XUL::ButtonCombination::Ok));
    full->realise();
    addProfile();
    if (list->size() > 0)
        list->setSelectedIndex(0);
}

void Profiles::askForName() {
    if (!gui)
        return;
    nameGui = gui->openSubDialog(L"chrome://base/content/dlg_profilename.xul");
    nameDialog = nameGui ? SmartPtr<XUL::SubDialog>(nameGui->getRoot()) : nullptr;
    if (!nameDialog) {
        host.logWarning("Profiles: the profile name dialog has no sub-dialog; nothing stored\n");
        return;
    }
    nameDialog->accepting.connect(this, &Profiles::onUserClickedAddProfileOk);
    nameDialog->cancelling.connect(this, &Profiles::onUserClickedAddProfileCancel);
    if (SmartPtr<XUL::TextBox> name{nameGui->findComponent(L"edt_ProProfileName")}) {
        name->setMaxLen(kMaxNameLength);
        name->onChange.connect(this, &Profiles::onUserChangedProfileName);
        name->onInput.connect(this, &Profiles::onUserChangedProfileName);
    }
    if (reservedNames.empty())
        buildReservedNames(kReservedReferences);
    newName.clear();
    if (SmartPtr<XUL::Button> ok = nameDialog->getOKButton())
        ok->setEnabled(false);
    nameGui->show();
}

void Profiles::buildReservedNames(const std::wstring& references) {
    const std::vector<std::wstring> texts = localisedInEveryLocale(*host.getToolkit(), references);
    reservedNames.insert(reservedNames.end(), texts.begin(), texts.end());
}

bool Profiles::isReservedName(const std::wstring& name) const {
    return std::find(reservedNames.begin(), reservedNames.end(), name) != reservedNames.end();
}

void Profiles::onUserChangedProfileName(SmartPtr<XUL::TextChangeEventArg> event) {
    newName = trim(event->value);
    if (nameDialog)
        if (SmartPtr<XUL::Button> ok = nameDialog->getOKButton())
            ok->setEnabled(!newName.empty() && !isReservedName(newName));
}

void Profiles::onUserClickedAddProfileOk(XUL::SubDialogEventArg&) {
    addProfile();
}

void Profiles::onUserClickedAddProfileCancel(XUL::SubDialogEventArg&) {
    newName.clear();
}

std::optional<std::string> Profiles::ownEntryNamed(const std::wstring& name) {
    for (uint64_t i = 0; i < list->size(); ++i) {
        const auto& item = static_cast<const ProfileListItem&>(list->at(i));
        if (isOwn(item) && labelled(item, name))
            return narrow(item.getId());
    }
    return std::nullopt;
}

void Profiles::addProfile() {
    std::string id;
    if (std::optional<std::string> existing = ownEntryNamed(newName)) {
        OverwriteProfileDialog confirm(host, nameGui);
        if (!confirm.profileOverwrite())
            return;
        id = *existing;
    } else {
        id = utils->nextProfileXML();
    }
    if (id == kTemporaryId)
        newName = kTemporaryLabel;
    // The entry it replaces goes only once the profile is stored: a failed store keeps it.
    const std::string stored = utils->writeProfile(id, narrow(newName));
    if (stored.empty())
        return;
    deleteListEntry(newName);
    addListEntry(newName, widen(stored));
}

} // namespace Qvist
