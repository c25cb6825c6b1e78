#include "ImageQualityListData.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "properties/NumberText.h"
#include "properties/SettingText.h"
#include "resources/BmpImage.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

using namespace Qvist;

namespace {

constexpr const wchar_t* kPictureFolder = L"chrome://imagequality/content/bitmaps/";
constexpr const wchar_t* kEmptyPicture = L"0401_CN.bmp";

// The picture code of a profile type; null for a type without pictures of its own.
const wchar_t* pictureCodeOf(const std::wstring& type) {
    static const std::pair<const wchar_t*, const wchar_t*> codes[] = {
        {L"General", L"Ge"},      {L"General_BW", L"Ge"}, {L"Photograph", L"Ph"},
        {L"Presentation", L"Pr"}, {L"LineArt", L"LA"},    {L"Advanced", L"Adv"}};
    for (const auto& [name, code] : codes)
        if (type == name)
            return code;
    return nullptr;
}

bool isBuiltIn(const Property& profile) {
    return settingText(profile["readonly"]) == "true";
}

// A row of the list being rebuilt and the order it is shown with.
struct PlacedRow {
    const ImageQualityListItem* row;
    int order;
};

void byOrder(std::vector<PlacedRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlacedRow& a, const PlacedRow& b) { return a.order < b.order; });
}

} // namespace

ImageQualityListData::ImageQualityListData(SmartPtr<XUL::Toolkit> toolkit, bool userDataSupport)
    : toolkit(std::move(toolkit)), userDataSupport(userDataSupport) {}

ImageQualityListData::~ImageQualityListData() = default;

void ImageQualityListData::raise(Signal<XUL::ListDataEventArg>& signal, uint64_t index,
                                 XUL::ListDataEventType type) {
    signal.emit(XUL::ListDataEventArg(*this, index, type));
}

XUL::ListItem& ImageQualityListData::at(const std::wstring& id) {
    for (ImageQualityListItem& item : items)
        if (item.id == id)
            return item;
    throw XUL::KeyError(narrow(id));
}

XUL::ListItem& ImageQualityListData::at(uint64_t index) {
    if (index >= items.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return items[index];
}

void ImageQualityListData::setSelectedIndex(uint64_t index) {
    selected = index;
    raise(onSelectionChange, index, XUL::SelectionChanged);
}

void ImageQualityListData::setSelected(const std::wstring& id) {
    if (selected < items.size() && items[selected].id == id)
        return;
    auto found = std::find_if(items.begin(), items.end(),
                              [&](const ImageQualityListItem& item) { return item.id == id; });
    if (found == items.end())
        throw XUL::KeyError(narrow(id));
    selected = static_cast<uint64_t>(found - items.begin());
    raise(onSelectionChange, selected, XUL::SelectionChanged);
}

void ImageQualityListData::setSelected(const XUL::ListItem& item) {
    setSelected(dynamic_cast<const ImageQualityListItem&>(item).getId());
}

ImageQualityListData* ImageQualityListData::clone() const {
    auto* copy = new ImageQualityListData(toolkit, userDataSupport);
    copy->items = items;
    copy->selected = selected;
    copy->profiles = profiles;
    copy->pictures_ = pictures_;
    return copy;
}

SmartPtr<Image> ImageQualityListData::picture(const std::wstring& file, const std::string& name) {
    SmartPtr<Image>& cached = pictures_[name.empty() ? file : file + L"|" + widen(name)];
    if (!cached) {
        const std::wstring address = kPictureFolder + file;
        SmartPtr<BackingStore> store = toolkit->getURLResolver().resolve(address);
        cached = SmartPtr<Image>(new BmpImage(name.empty() ? narrow(address) : name, store));
    }
    return cached;
}

ImageQualityListItem ImageQualityListData::makeItem(const std::wstring& id, Property& profile) {
    const std::wstring type = settingTextW(profile["ImageQualityType"]);
    const std::wstring name = settingTextW(profile["ImageQualityNameText"]);
    const bool builtIn = settingText(profile["readonly"]) == "true";
    const int order = readInt(settingText(profile["order"])).value_or(1);

    // A downloaded user profile is shown without the "_G" its name was given in memory.
    const bool downloaded =
        userDataSupport && name.size() >= 3 && name.compare(name.size() - 2, 2, L"_G") == 0;
    const std::wstring label = downloaded ? name.substr(0, name.size() - 2) : name;
    const wchar_t* code = pictureCodeOf(type);
    std::wstring file = kEmptyPicture;
    if (code)
        file = builtIn ? std::wstring(L"0401_") + code + L".bmp"
                       : std::wstring(L"0401_C") + code + (downloaded ? L"Fennick" : L"") + L".bmp";
    return ImageQualityListItem(code ? XUL::StateNormal : XUL::StateDisabled, id, label, picture(file, ""),
                                type, order);
}

ImageQualityListItem ImageQualityListData::emptySlot(int64_t number, const std::string& pictureName) {
    const std::wstring text = std::to_wstring(number);
    return ImageQualityListItem(XUL::StateDisabled, text, L"$IDS_ICT_SETTINGS" + text + L";",
                                picture(kEmptyPicture, pictureName), L"", 0);
}

namespace {

// The entries of a profile that its row is made from.
constexpr const char* kRowEntries[] = {"ImageQualityType", "ImageQualityNameText", "readonly", "order"};

// Whether the profile's row entries hold the values, each of the same kind and value; a value
// whose text may change without the value changing (an object) holds none.
bool sameRowValues(const Property& profile, const std::array<PropertyValue, 4>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const Property* entry = profile.findChild(kRowEntries[i]);
        if (!entry || entry->propertyType() == PropertyValue::Object ||
            !(static_cast<const PropertyValue&>(*entry) == values[i]))
            return false;
    }
    return true;
}

} // namespace

const ImageQualityListData::MadeRow& ImageQualityListData::rowOf(const std::string& id, Property& profile) {
    MadeRow& made = madeRows_[id];
    made.rebuild = rebuilds_;
    if (made.row.id.empty() || made.userDataSupport != userDataSupport ||
        !sameRowValues(profile, made.values)) {
        made.row.id.clear(); // unusable until it is made again
        made.row = makeItem(widen(id), profile);
        // makeItem has created the entries that were missing.
        for (size_t i = 0; i < made.values.size(); ++i)
            made.values[i] = static_cast<const PropertyValue&>(*profile.findChild(kRowEntries[i]));
        made.userDataSupport = userDataSupport;
        made.builtIn = isBuiltIn(profile);
    }
    return made;
}

void ImageQualityListData::rebuildItems() {
    if (profiles.size() == 0)
        return;
    if (profiles.exists("General") && !profiles.exists("General_BW"))
        profiles["General_BW"] = Property(profiles["General"]);

    // The rows, made or taken again, each with the order it is shown with.
    std::vector<PlacedRow> builtIns;
    std::vector<PlacedRow> users;
    users.reserve(profiles.size());
    ++rebuilds_;
    for (auto& [id, profile] : profiles) {
        const MadeRow& made = rowOf(id, profile);
        (made.builtIn ? builtIns : users).push_back({&made.row, made.row.order});
    }
    // Rows of profiles that are gone are not kept.
    for (auto it = madeRows_.begin(); it != madeRows_.end();)
        it = it->second.rebuild == rebuilds_ ? std::next(it) : madeRows_.erase(it);
    byOrder(builtIns);
    byOrder(users);

    // Each user profile in the slot its order names; the others, in order, in the free slots.
    std::vector<std::optional<PlacedRow>> slots(kUserSlots);
    std::vector<PlacedRow> moved;
    constexpr int kFirstOrder = static_cast<int>(kFirstUserRow) - 1;
    for (const PlacedRow& row : users) {
        const int64_t slot = int64_t{row.order} - kFirstOrder;
        if (slot >= 0 && slot < static_cast<int64_t>(kUserSlots) && !slots[static_cast<size_t>(slot)])
            slots[static_cast<size_t>(slot)] = row;
        else
            moved.push_back(row);
    }
    std::vector<PlacedRow> beyond;
    for (PlacedRow& row : moved) {
        auto free = std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return !slot; });
        if (free == slots.end()) {
            beyond.push_back(row);
            continue;
        }
        row.order = kFirstOrder + static_cast<int>(free - slots.begin());
        profiles[narrow(row.row->id)]["order"] = stringify(row.order);
        *free = row;
    }

    // Copied into the list's own rows, whose texts keep their room from one rebuild to the next.
    items.resize(builtIns.size() + slots.size() + beyond.size());
    size_t next = 0;
    auto put = [&](const PlacedRow& placed) {
        items[next] = *placed.row;
        items[next++].order = placed.order;
    };
    for (const PlacedRow& row : builtIns)
        put(row);
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot])
            put(*slots[slot]);
        else
            items[next++] = emptySlot(static_cast<int64_t>(slot) + 1, "");
    }
    for (const PlacedRow& row : beyond)
        put(row);
}

int64_t ImageQualityListData::storeProfile(Property profile, bool replaceOnly) {
    const std::wstring name = settingTextW(profile["ImageQualityNameText"]);
    const std::wstring key = L"user_" + name;
    const std::wstring ownValue = settingTextW(profile);
    std::optional<uint64_t> row;
    for (uint64_t i = kFirstUserRow; i < items.size() && !row; ++i)
        if (items[i].label == name || items[i].id == ownValue)
            row = i;
    if (!row && replaceOnly)
        return -1;
    if (!row) {
        for (uint64_t i = kFirstUserRow; i < items.size() && !row; ++i)
            if (items[i].state == XUL::StateDisabled)
                row = i;
        if (!row)
            return -1;
        // A new profile made from a downloaded one is the user's own: it is saved with the others.
        profile.remove("SourceFile");
        profile.remove("OrigName");
    }
    const uint64_t i = *row;
    profiles.remove(narrow(items[i].id));
    profile["order"] = static_cast<int>(i - 1);
    profile = PropertyValue(key);
    Property& stored = profiles[narrow(key)];
    stored = profile;
    items[i] = makeItem(key, stored);
    selected = i;
    raise(onContentChange, i, XUL::ItemUpdated);
    raise(onSelectionChange, i, XUL::SelectionChanged);
    return static_cast<int64_t>(i);
}

void ImageQualityListData::removeProfileAt(uint64_t index) {
    if (index >= items.size() || selected >= items.size())
        throw std::out_of_range("invalid vector<T> subscript");
    profiles.remove(narrow(items[selected].id));
    selected = 0;
    raise(onSelectionChange, 0, XUL::SelectionChanged);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index),
                 emptySlot(static_cast<int64_t>(index) - 5, "unsetImgQlty"));
    raise(onContentChange, index, XUL::ItemUpdated);
}

void ImageQualityListData::setState(uint64_t index, XUL::ListItemState state) {
    if (index >= items.size())
        throw std::out_of_range("invalid vector<T> subscript");
    if (state != XUL::StateNormal && index == selected) {
        selected = 0;
        raise(onSelectionChange, 0, XUL::SelectionChanged);
    }
    items[index].state = state;
    raise(onContentChange, index, XUL::ItemUpdated);
}
