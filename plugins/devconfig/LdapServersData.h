// One row of the LDAP server list: a server name, which is the row's id, label and only column.
#pragma once
#include "core/SignalTarget.h"
#include "ui/components/lists/ListViewItem.h"

#include <string>
#include <vector>

namespace Qvist {

class LdapServersData : public XUL::ListViewItem, public SignalTarget {
public:
    explicit LdapServersData(std::wstring name) : name_(std::move(name)) {}
    // A copy holds the same name and none of the original's connections.
    LdapServersData(const LdapServersData&) = default;
    LdapServersData& operator=(const LdapServersData&) = default;
    ~LdapServersData() override;

    const std::wstring& getId() const override { return name_; }
    SmartPtr<Image> getImage() const override { return SmartPtr<Image>(); }
    bool hasMask() const override { return false; }
    Colour getMask() const override { return Colour(); }
    const std::wstring& getLabel() const override { return name_; }
    XUL::ListItemState getState() const override { return XUL::StateNormal; }
    std::vector<std::wstring> getData() const override { return {name_}; }

    void setName(const std::wstring& name) { name_ = name; }

private:
    std::wstring name_;
};

} // namespace Qvist
