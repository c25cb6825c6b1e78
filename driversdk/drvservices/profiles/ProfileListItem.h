// One entry of a settings-profile list: a profile id, the label shown, a state, and the toolkit
// that loads the picture of a downloaded profile and localises the label for sorting. An entry
// is a downloaded profile when its id contains "local\userdata\".
#pragma once
#include "core/SmartPtr.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/ListItem.h"

#include <string>

namespace Qvist {

class ProfileListItem : public XUL::ListItem {
public:
    // The address of the picture that marks a downloaded profile.
    static constexpr const wchar_t* kDownloadedPicture = L"chrome://base/content/bitmaps/fennick_UD_tb.bmp";

    ProfileListItem() = default;
    // Note the order: label before id.
    ProfileListItem(SmartPtr<XUL::Toolkit> toolkit, const std::wstring& label, const std::wstring& id);
    ProfileListItem(const ProfileListItem& other) = default;
    ProfileListItem& operator=(const ProfileListItem& other) = default;
    ~ProfileListItem() override;

    const std::wstring& getId() const override { return id; }
    // A new picture on every call for a downloaded entry with a toolkit; null otherwise.
    SmartPtr<Image> getImage() const override;
    bool hasMask() const override { return isDownloaded(); }
    Colour getMask() const override;
    const std::wstring& getLabel() const override { return label; }
    XUL::ListItemState getState() const override { return state; }

    void setId(const std::wstring& value) { id = value; }
    void setLabel(const std::wstring& value) { label = value; }

    bool isDownloaded() const;
    // The label through the toolkit's localiser, a to z upper-cased: what the list sorts by.
    std::wstring sortKey() const;

private:
    friend class ProfileListData;

    std::wstring id;
    std::wstring label;
    XUL::ListItemState state = XUL::StateNormal;
    SmartPtr<XUL::Toolkit> toolkit;
};

} // namespace Qvist
