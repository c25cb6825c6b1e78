// One network printer the add-printer search found: what the device reported, turned into the
// texts the add-printer dialog shows, and a row of its network-printer list. A text the device
// did not deliver stays empty.
#pragma once
#include "ui/components/lists/ListViewItem.h"

#include <string>
#include <vector>

namespace Qvist {

struct PrinterData : public XUL::ListViewItem {
    PrinterData() = default;
    PrinterData(const PrinterData&) = default;
    PrinterData& operator=(const PrinterData&) = default;
    ~PrinterData() override;

    // The row's id and label are the device's name.
    const std::wstring& getId() const override { return name; }
    SmartPtr<Image> getImage() const override;
    bool hasMask() const override { return false; }
    Colour getMask() const override;
    const std::wstring& getLabel() const override { return name; }
    XUL::ListItemState getState() const override { return XUL::StateNormal; }
    // Name, location, model and status, also kept in `columns`.
    std::vector<std::wstring> getData() const override;

    std::wstring model;
    std::wstring name;
    std::wstring address;
    std::wstring location;
    std::wstring status;
    std::wstring colour;
    std::wstring duplex;
    std::wstring staple;
    std::wstring speed;
    std::wstring resolution;
    // The paper text ids of the trays, in tray order.
    std::vector<std::wstring> papers;
    mutable std::vector<std::wstring> columns;
};

} // namespace Qvist
