// The image-quality profile list: the profiles of one model as a property tree, and the rows the
// tab's rich list shows for them. Colour models get 26 rows: the six built-in profiles, then
// twenty user slots, each holding the user profile whose order is its row less one or standing
// empty; profiles beyond the twenty slots get one row each after them.
#pragma once
#include "ImageQualityListItem.h"
#include "core/File.h"
#include "properties/PropertyManager.h"
#include "services/BackingStoreIO.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/ListData.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class ImageQualityListData : public Qvist::XUL::ListDataV2 {
public:
    // The first row of the user slots and the number of slots.
    static constexpr uint64_t kFirstUserRow = 6;
    static constexpr uint64_t kUserSlots = 20;

    ImageQualityListData(Qvist::SmartPtr<Qvist::XUL::Toolkit> toolkit, bool userDataSupport);
    ~ImageQualityListData() override;

    // The first row with the id; KeyError with the id when there is none.
    Qvist::XUL::ListItem& at(const std::wstring& id) override;
    // std::out_of_range for an index not below size().
    Qvist::XUL::ListItem& at(uint64_t index) override;
    uint64_t size() const override { return items.size(); }
    uint64_t selectedIndex() const override { return selected; }
    // Selects the index and sends a selection event, also when it was selected already.
    void setSelectedIndex(uint64_t index) override;
    // Nothing when the selected row has the id; else the first row with it (KeyError when none).
    void setSelected(const std::wstring& id) override;
    void setSelected(const Qvist::XUL::ListItem& item) override;
    // Copies of the rows, the selection, the profiles and the toolkit; no handlers.
    ImageQualityListData* clone() const override;

    // The row of a profile: its name (without a downloaded profile's "_G" when user data is
    // supported), its type's picture, and its order (1 when the entry is no number). The four
    // entries read are created empty in the profile when missing. A picture the resolver cannot
    // give raises its error.
    ImageQualityListItem makeItem(const std::wstring& id, Qvist::Property& profile);
    // Every row anew from the profiles (nothing when there are none), without an event: "General"
    // lends a copy to a missing "General_BW"; built-in profiles by order, then the user slots. A
    // user profile whose order names no slot (outside 5 to 24) or a slot another took moves to
    // the first free slot, its order with it; when all are taken it gets a row after them.
    void rebuildItems();
    // Stores a copy of the profile as "user_" and its name, replacing the user row of the same
    // name or id, else (unless replaceOnly) in the first free slot; the row is selected. The row
    // index, or -1 with nothing changed when there is no such row or no free slot.
    int64_t storeProfile(Qvist::Property profile, bool replaceOnly);
    // Removes the selected row's profile and empties its slot; the selection goes to row 0.
    void removeProfileAt(uint64_t index);
    // std::out_of_range, before any event, for an index not below size(). Disabling or hiding
    // the selected row selects row 0 first.
    void setState(uint64_t index, Qvist::XUL::ListItemState state);

    // ---- Profile files (ImageQualityProfileFiles.cpp) ----
    // Each reader ends with rebuildItems and raises no event. Only mergeUserDataFile marks
    // profiles with the file they came from ("SourceFile") and their name as read ("OrigName");
    // the other readers drop such marks from what they read, so a document cannot send a save
    // to a path it names.
    // Merges the document's profiles into the profiles.
    void mergeStore(Qvist::SmartPtr<Qvist::BackingStore> store);
    // Replaces the profiles by the document's; `name` is not used.
    void replaceFromIO(Qvist::SmartPtr<Qvist::Services::BackingStoreIO> io, const std::wstring& name);
    // The same from a file, which opening creates empty when it is missing; a file that holds
    // no profile document is kept beside as "<name>.damaged-<n>".
    void replaceFromFile(const Qvist::File& file);
    // Merges a downloaded user-data file: its user profiles get "_G" with user-data support;
    // every profile is marked with the file, and a later save writes it back there. True.
    bool mergeUserDataFile(const Qvist::File& file);
    // Writes every profile to the user-data file it came from, or else to `defaultFile`, names
    // restored and marks left out. Every user-data file merged is written, also when none of its
    // profiles is left; the default file only when it gets a profile. The default file, which other
    // sheets and processes share, is read again under its lock and written whole: what another
    // saved there since this list read it stays, and only the profiles this list stored, changed
    // or removed since go in; one that meets another's user profile in its slot moves to the
    // next free slot.
    void saveFiles(const Qvist::File& defaultFile);
    // Writes every profile, built-in ones included, into the file, names restored. True.
    bool exportFile(const Qvist::File& file);

    std::vector<ImageQualityListItem> items;
    uint64_t selected = 0;
    Qvist::PropertyManager profiles;
    Qvist::SmartPtr<Qvist::XUL::Toolkit> toolkit;
    bool userDataSupport = false;

private:
    // The user-data files merged since the list was made, which saves write back.
    std::vector<std::wstring> userDataFiles_;
    // The default file's profiles as this list read or last saved them, as written: a save finds
    // in them what this list changed.
    Qvist::PropertyManager saved_;
    // Writes the file's profiles that this list changed into what the file holds now.
    void saveMerged(const std::wstring& path, const Qvist::PropertyManager& mine);

    // A profile's row as rebuildItems made it last, with what it was made from: the four
    // entries' values and the user-data support. While they are unchanged the row is taken
    // again, as makeItem would make the same row, and the profile is built in or not as then.
    struct MadeRow {
        std::array<Qvist::PropertyValue, 4> values;
        bool userDataSupport = false;
        bool builtIn = false;
        ImageQualityListItem row;
        uint64_t rebuild = 0; // the last rebuild that took it
    };
    std::unordered_map<std::string, MadeRow> madeRows_;
    uint64_t rebuilds_ = 0;
    // makeItem's row of the profile, or the one made before from the same entries.
    const MadeRow& rowOf(const std::string& id, Qvist::Property& profile);

    // The empty user slot of that number (its row less 5), with the picture named `pictureName`.
    ImageQualityListItem emptySlot(int64_t number, const std::string& pictureName);
    // The picture of the package's file, read once per list and name: the pictures are the
    // package's and do not change, and rows share them.
    Qvist::SmartPtr<Qvist::Image> picture(const std::wstring& file, const std::string& name);
    std::map<std::wstring, Qvist::SmartPtr<Qvist::Image>> pictures_;
    void raise(Qvist::Signal<Qvist::XUL::ListDataEventArg>& signal, uint64_t index,
               Qvist::XUL::ListDataEventType type);
};
