// The settings-profile store of one printer's settings state: the user's list file, one
// settings file per profile, the numbering of profile files, the merging of downloaded profiles
// into the list, the one-touch button bindings and the first-use set-up of the driver's template
// profiles, and applying a stored profile to the settings. It keeps no state of its own: every
// operation reads the configuration and the files again.
#pragma once
#include "core/BackingStore.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "model/ProfileFiles.h"
#include "profiles/ProfileListData.h"
#include "properties/PropertyManager.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"

#include <string>
#include <vector>

namespace Qvist {

class UIHost;

class ProfileUtils : public RefCount {
public:
    explicit ProfileUtils(UIHost& host);
    ~ProfileUtils() override;

    // The "profiles" element of the list file with the downloaded profiles merged in (in memory
    // only), after the file's "templateProfiles" went to the one-touch bindings. A missing list
    // file is set up from the templates first, a damaged one kept beside; null when the list
    // then has no "profiles" element or still cannot be read.
    SmartPtr<Dom::INode> loadProfileList();
    // One (label, id) entry per listed profile, in list order; the first selected.
    SmartPtr<XUL::DefaultListData> getListData();
    // The listed entry with this id; a new empty element when none has it; the "profiles" element
    // itself when it has no entries; null without one.
    SmartPtr<Dom::INode> getProfile(const std::wstring& id);
    // Stores the document as the list file, replacing it whole.
    void updateProfileXML(SmartPtr<BackingStore> store);
    // The first numbered id whose file does not exist ("prof000" to "prof019"), else "proftmp".
    std::string nextProfileXML();
    // Stores the current settings (no secret and no "noprofile" setting) as the profile and
    // lists it. A numbered id that another store took meanwhile, listed under another label,
    // gives way to the next free number. The id stored under; empty when the id is refused.
    std::string writeProfile(const std::string& id, const std::string& label);
    // Removes the profile's file and entry; buttons bound to it are set to "None". An id that is
    // not made of plain names changes nothing.
    void deleteProfile(const std::string& id);
    // For each combo with ready-made list data: its first `count` entries, states and
    // selection as profile entries of the matching list; a combo already showing a profile
    // list adds that list.
    void buildProfileList(std::vector<SmartPtr<XUL::ComboBox>> combos,
                          std::vector<SmartPtr<ProfileListData>>& lists, int count);
    // The last `count` entries of `profiles` with a label, appended to every list.
    void appendProfileList(std::vector<SmartPtr<ProfileListData>> lists, SmartPtr<Dom::INode> profiles,
                           int count);
    // Copies the template profiles of the "base" package into the user folder (never over an
    // existing file) and sets the default bindings.
    void setupDefaultProfiles();
    // Applies the profile stored under the file name (relative to the user folder, ".xml"
    // included); an empty name does nothing.
    void loadProfile(const std::string& name);

    // Empty operations of the exported interface.
    void saveProfile(const std::string&) {}
    void OverwriteProfile(const std::string&) {}
    std::string findProfile(const std::string&) { return std::string(); }

    // The one-touch buttons, "BUTTON0" to "BUTTON5".
    static const std::vector<std::string>& buttonNames();

private:
    void setDefaultTemplateButtons();
    void setTemplateButtons(SmartPtr<Dom::INode> element);
    void loadSettings(SmartPtr<Dom::INode> root);
    // The security pattern after a load: off without the plug-ins it needs, else the selected
    // pattern's details from the catalogue.
    void expandSecurityPattern(const ProfileFiles& files);
    // The catalogue's properties, the file made again from the resource when missing or empty.
    void readPatternCatalogue(const File& catalogue, Property& patterns);
    // The text of a pattern line of this kind, with its own text for "Text".
    std::wstring patternLineText(const std::wstring& kind, const std::wstring& edit);

    // The list's document root, set up from the templates once when there is no readable list.
    SmartPtr<Dom::INode> readListRoot(const ProfileFiles& files);
    // Moves a list file that does not parse aside; true when there was one.
    bool keepDamagedList(const File& list);
    void mergeDownloads(const ProfileFiles& files, Dom::INode& result);
    // Whether an entry's id and value may name files; a Warning when not.
    bool isSafeEntry(const ProfileFiles& files, const Dom::INode& entry) const;
    // A new list: the current bindings whole, and "profiles" with every safe entry of `profiles`
    // but the one keyed `skipKey`.
    void buildListManager(const ProfileFiles& files, SmartPtr<Dom::INode> profiles,
                          const std::string& skipKey, PropertyManager& manager) const;
    // The preview pictures of the first common left box, by picture id.
    void recordPreviewPictures(Property& entry) const;
    std::string claimProfileNumber(const ProfileFiles& files, const std::string& key,
                                   const std::string& label, SmartPtr<Dom::INode> profiles) const;
    void writeListFile(const File& list, const PropertyManager& manager) const;

    UIHost& host;
    SmartPtr<XUL::Toolkit> toolkit;
    PropertyManager& config;
};

} // namespace Qvist
