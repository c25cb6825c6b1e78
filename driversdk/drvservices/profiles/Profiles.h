// The profile combo box of a common left box and its buttons: choosing an entry applies that
// stored profile, "add" stores the current settings under a name asked for in a small dialog
// (confirming before it replaces a profile of that name), "delete" removes the chosen profile
// after a confirmation, and restore defaults selects the first entry ("None"). Every box's
// `Profiles` works on the one list its host holds. It also copies the user's profiles into the
// user-data folder of a configuration export and rebuilds the list after an import.
//
// The "None" entry is never overwritten or deleted, and a downloaded entry (an id with folders)
// is read only here: a name that only a downloaded entry has is stored as a new profile of the
// user's, and the delete button stays disabled on such an entry.
#pragma once
#include "core/EventArg.h"
#include "core/RefCount.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "model/ImportExportEventArg.h"
#include "profiles/ProfileListData.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListDataEventArg.h"

#include <optional>
#include <string>
#include <vector>

namespace Qvist {

class Model;
class ProfileUtils;
class UIHost;
namespace XUL {
class DocumentRef;
class GUI;
class SubDialog;
class SubDialogEventArg;
class TextChangeEventArg;
} // namespace XUL

class Profiles : public virtual RefCount, public SignalTarget {
public:
    // Binds the combo and the buttons of `doc` (none without one) to the host's list, which is
    // built from the list file when it is still empty.
    Profiles(UIHost& host, SmartPtr<XUL::GUI> gui, SmartPtr<XUL::DocumentRef> doc);
    ~Profiles() override;
    Profiles(const Profiles&) = delete;
    Profiles& operator=(const Profiles&) = delete;

    // After a configuration import unpacked its files into the user folder: rebuilds the list,
    // applies the settings document `name` (prefix + name in the user folder) as a profile,
    // removes that document and selects "None". A document the profile loader refuses changes
    // no setting; it is removed all the same.
    void ProcessImportProfile(std::wstring name);
    // The list again from the list file: the first entry stays, the rest is replaced and sorted.
    void buildProfileList();
    // Stores the current settings under the typed name.
    void addProfile();
    // Appends an entry (sorted in unless the sheet is customised) and selects it.
    void addListEntry(std::wstring label, std::wstring id);
    // Removes every entry of the user's own whose label, as it stands or localised, is `label`;
    // selects "None" unless the label is the temporary profile's.
    void deleteListEntry(std::wstring label);

    void UpdateDeleteButton(XUL::ListDataEventArg event);
    void onChangedProfile(EventArg<XUL::ComboBox> event);
    void onUserClickedAddProfile(EventArg<XUL::Button> event);
    void onUserClickedAddProfileOk(XUL::SubDialogEventArg& event);
    void onUserClickedAddProfileCancel(XUL::SubDialogEventArg& event);
    void onUserChangedProfileName(SmartPtr<XUL::TextChangeEventArg> event);
    void onUserClickedDeleteProfile(EventArg<XUL::Button> event);
    void onUserClickedRestoreDefaults(EventArg<XUL::Button> event);
    // Before a configuration export: with "IncludeUserdata" "True", the user's profiles and a
    // list file of them, renumbered in list order, in the user-data folder.
    void onExportProfiles(ImportExportEventArg event);

    // What a typed name may not be: "None" and the temporary profile in every locale.
    const std::vector<std::wstring>& getReservedNames() const { return reservedNames; }

private:
    SmartPtr<XUL::DocumentRef> doc;
    SmartPtr<XUL::GUI> gui;
    SmartPtr<ProfileUtils> utils;
    SmartPtr<Model> model;
    UIHost& host;
    std::wstring newName;
    SmartPtr<ProfileListData> list;
    SmartPtr<XUL::GUI> nameGui;
    SmartPtr<XUL::SubDialog> nameDialog;
    std::vector<std::wstring> reservedNames;
    bool importing = false;

    void buildReservedNames(const std::wstring& references);
    bool isReservedName(const std::wstring& name) const;
    // The name dialog over `gui`, run until the user closes it.
    void askForName();
    // The user's own entry (never "None", never a downloaded one) whose label, as it stands or
    // localised, is `name`; its id.
    std::optional<std::string> ownEntryNamed(const std::wstring& name);
    // An entry of the user's own, which may be replaced and deleted: neither "None" nor a
    // downloaded profile.
    static bool isOwn(const ProfileListItem& item);
    // Whether the entry's label, as it stands or localised, is `label`.
    bool labelled(const ProfileListItem& item, const std::wstring& label) const;
    // The combo's list in place of the host's in a customised sheet ("PDC", or
    // "orvelle.pdc.modified"), where the list is not sorted.
    void takeComboList();
    bool userDataMarks() const;
    template <class Widget> SmartPtr<Widget> widget(const wchar_t* id) const;
    // The same for a control the set-up connects: a Warning names one that is missing.
    template <class Widget> SmartPtr<Widget> control(const wchar_t* id);
    SmartPtr<XUL::Visible> deleteButton() const;
};

// A downloaded profile's label without the "_G" that marks it, when the user-data support is on
// and the label ends in its only (first) "_G"; the label as it stands otherwise.
std::string withoutDownloadMark(const std::string& label, bool userDataSupport);

} // namespace Qvist
