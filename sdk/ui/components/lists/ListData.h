// A list model: ordered entries, one selected index, and the two signals through which every
// change reaches the widgets that show it. Derived models raise the same events.
#pragma once
#include "core/RefCount.h"
#include "core/Signal.h"
#include "ui/components/lists/ListDataEventArg.h"
#include "ui/components/lists/ListItem.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

class ListData : public RefCount {
public:
    Signal<ListDataEventArg> onContentChange;
    Signal<ListDataEventArg> onSelectionChange;

    ~ListData() override;
    virtual ListItem& at(const std::wstring& id) = 0;
    virtual ListItem& at(uint64_t index) = 0;
    virtual uint64_t size() const = 0;
    virtual uint64_t selectedIndex() const = 0;
    virtual void setSelectedIndex(uint64_t index) = 0;
    virtual void setSelected(const std::wstring& id) = 0;
    virtual void setSelected(const ListItem& item) = 0;

    ListItem& operator[](uint64_t index) { return at(index); }
    ListItem& operator[](const std::wstring& id) { return at(id); }
    ListItem& operator[](const wchar_t* id) { return at(std::wstring(id)); }
    ListItem& selectedItem() { return at(selectedIndex()); }
};

class ListDataV2 : public ListData {
public:
    ~ListDataV2() override;
    // A new model of the same kind, not yet referenced, that the caller takes over.
    virtual ListDataV2* clone() const = 0;
};

} // namespace Qvist::XUL
