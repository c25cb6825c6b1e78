// The items and models of popup menus. Items of the ready-made models keep their addresses
// until they are removed, so a reference handed to a slot survives items added meanwhile.
#pragma once
#include "core/Base.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Qvist::XUL {

class PopupMenuItem : public virtual Base {
public:
    virtual ~PopupMenuItem();
    virtual const std::wstring& getValue() const = 0;
    virtual const std::wstring& getLabel() const = 0;
    virtual bool hasCheckbox() const = 0;
    virtual bool isEnabled() const = 0;
    virtual bool isHidden() const = 0;
};

class PopupMenuV3Data;

class PopupMenuV3Item : public virtual PopupMenuItem {
public:
    virtual bool isChecked() = 0;
    virtual void setChecked(bool checked) = 0;
    virtual bool hasSubMenu() = 0;
    virtual SmartPtr<PopupMenuV3Data> getSubMenu() = 0;
};

class PopupMenuData : public RefCount {
public:
    ~PopupMenuData() override;
    virtual PopupMenuItem& at(uint64_t index) = 0;
    virtual uint64_t size() const = 0;
    virtual uint64_t selectedIndex() const = 0;
    virtual void setSelectedIndex(uint64_t index) = 0;

    PopupMenuItem& selectedItem() { return at(selectedIndex()); }
    PopupMenuItem& operator[](uint64_t index) { return at(index); }
};

class PopupMenuV3Data : public virtual PopupMenuData {
public:
    virtual PopupMenuV3Item& itemAt(uint64_t index) = 0;
};

class DefaultPopupMenuItem : public PopupMenuItem {
public:
    DefaultPopupMenuItem(const std::wstring& label, const std::wstring& value);
    DefaultPopupMenuItem(const std::wstring& label, bool checkbox, const std::wstring& value);
    DefaultPopupMenuItem(const std::wstring& label, bool checkbox, bool enabled, const std::wstring& value);
    DefaultPopupMenuItem(const DefaultPopupMenuItem&) = default;
    DefaultPopupMenuItem& operator=(const DefaultPopupMenuItem&) = default;

    const std::wstring& getValue() const override { return value; }
    const std::wstring& getLabel() const override { return label; }
    bool hasCheckbox() const override { return checkbox; }
    bool isEnabled() const override { return enabled; }
    bool isHidden() const override { return hidden; }
    void setCheckBox(bool on) { checkbox = on; }
    void setEnabled(bool on) { enabled = on; }
    void setHidden(bool on) { hidden = on; }

    std::wstring value;
    std::wstring label;
    bool checkbox = false;
    bool enabled = true;
    bool hidden = false;
};

// Flags applied in this order to a plain, enabled, visible, unchecked item; 0 is a plain item.
enum class DefaultPopupMenuV3ItemStyle : int32_t {
    Plain = 0,
    Checked = 1,   // a check box, checked
    Unchecked = 2, // a check box, not checked
    Disabled = 4,
    Hidden = 8,
};

constexpr DefaultPopupMenuV3ItemStyle operator|(DefaultPopupMenuV3ItemStyle a,
                                                DefaultPopupMenuV3ItemStyle b) {
    return static_cast<DefaultPopupMenuV3ItemStyle>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

class DefaultPopupMenuV3Data;

class DefaultPopupMenuV3Item : public PopupMenuV3Item {
public:
    DefaultPopupMenuV3Item(const std::wstring& label, const std::wstring& value,
                           DefaultPopupMenuV3ItemStyle style);
    DefaultPopupMenuV3Item(const DefaultPopupMenuV3Item&) = default;
    DefaultPopupMenuV3Item& operator=(const DefaultPopupMenuV3Item&) = default;
    ~DefaultPopupMenuV3Item() override;

    const std::wstring& getValue() const override { return value; }
    const std::wstring& getLabel() const override { return label; }
    bool hasCheckbox() const override { return checkbox; }
    bool isEnabled() const override { return enabled; }
    bool isHidden() const override { return hidden; }
    bool isChecked() override { return checked; }
    void setChecked(bool on) override { checked = on; }
    bool hasSubMenu() override { return !subMenu.isNull(); }
    SmartPtr<PopupMenuV3Data> getSubMenu() override;
    void setCheckBox(bool on) { checkbox = on; }
    void setEnabled(bool on) { enabled = on; }
    void setHidden(bool on) { hidden = on; }
    void setSubMenu(SmartPtr<DefaultPopupMenuV3Data> menu);

    std::wstring value;
    std::wstring label;
    bool checkbox = false;
    bool enabled = true;
    bool hidden = false;
    bool checked = false;
    SmartPtr<DefaultPopupMenuV3Data> subMenu; // shared between copies
};

class DefaultPopupMenuData : public PopupMenuData {
public:
    DefaultPopupMenuData();
    // One plain item per pair of (value, label).
    explicit DefaultPopupMenuData(const std::vector<std::pair<std::wstring, std::wstring>>& entries);
    ~DefaultPopupMenuData() override;

    PopupMenuItem& at(uint64_t index) override;
    uint64_t size() const override { return items.size(); }
    uint64_t selectedIndex() const override { return selected; }
    // An index beyond the items selects 0. Nothing is signalled.
    void setSelectedIndex(uint64_t index) override;

    void push_back(const DefaultPopupMenuItem& item);
    // Note the order: the label first.
    void push_back(const std::wstring& label, const std::wstring& value);
    // Both reset a selection on that index to 0; indexes beyond the items change nothing else.
    void setHidden(uint64_t index, bool hidden);
    void remove(uint64_t index);

protected:
    std::vector<std::unique_ptr<DefaultPopupMenuItem>> items;
    uint64_t selected = 0;
};

// Items that may carry check marks and sub-menus; it has no selection.
class DefaultPopupMenuV3Data : public PopupMenuV3Data {
public:
    DefaultPopupMenuV3Data();
    ~DefaultPopupMenuV3Data() override;

    PopupMenuItem& at(uint64_t index) override { return itemAt(index); }
    PopupMenuV3Item& itemAt(uint64_t index) override;
    uint64_t size() const override { return items.size(); }
    uint64_t selectedIndex() const override { return 0; }
    void setSelectedIndex(uint64_t) override {}

    void push_back(const DefaultPopupMenuV3Item& item);
    void push_back(const std::wstring& label, const std::wstring& value, DefaultPopupMenuV3ItemStyle style);
    // Indexes beyond the items are ignored.
    void remove(uint64_t index);

protected:
    std::vector<std::unique_ptr<DefaultPopupMenuV3Item>> items;
};

} // namespace Qvist::XUL
