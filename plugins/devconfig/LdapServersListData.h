// The model of the LDAP server list: the server names as rows, a saved copy of them that a
// cancelled dialog goes back to, and the names' one-text form of "LDAPServerNames", each name
// followed by "#" ("a#b#"; no names is the empty text). Names are compared exactly.
//
// The stored selected index is what the list view last reported: adding a row asks the view to
// select it, and removing the selected row selects row 0, even when no row is left, so readers
// check the index against size().
#pragma once
#include "LdapServersData.h"

#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/ListViewData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

class LdapServersListData : public XUL::ListViewData, public SignalTarget {
public:
    explicit LdapServersListData(SmartPtr<XUL::Toolkit> toolkit);
    ~LdapServersListData() override;

    // The name without the blanks (space, tab, line feed, vertical tab, form feed, carriage
    // return) at either end, as the list adds it.
    static std::wstring trimmed(const std::wstring& name);

    // Both throw KeyError with the id for an id no row has.
    XUL::ListViewItem& at(const std::wstring& id) override;
    XUL::ListViewItem& at(uint64_t index) override;
    uint64_t size() const override { return rows_.size(); }
    uint64_t selectedIndex() const override { return selected_; }
    void setSelectedIndex(uint64_t index) override;
    void setSelected(const std::wstring& id) override;
    void setSelected(const XUL::ListItem& item) override;
    std::vector<std::wstring> getColumns() const override { return columns_; }

    // Appends the trimmed name unless a row has it: then that row is reported changed and the
    // result is false. An added row is reported added, then asked to be selected.
    bool addServer(const std::wstring& name);
    // `index` must be below size().
    void removeAt(uint64_t index);
    // Whether a row has exactly this name; that row is reported changed.
    bool containsServer(const std::wstring& name);
    std::wstring serialiseNames() const;
    // Puts the names of the one-text form before the current rows, as they stand.
    void loadNames(const std::wstring& value);

    // These four raise no event.
    void saveSnapshot();
    // The rows saved last come back, and the saved copy is emptied.
    void restoreSnapshot();
    // Empties the rows and the saved copy; the selected index stays.
    void clearAll();

private:
    void raise(Signal<XUL::ListDataEventArg>& signal, uint64_t index, XUL::ListDataEventType type);
    // The index of the first row with that name; size() for none.
    uint64_t find(const std::wstring& name) const;

    uint64_t selected_ = 0;
    std::vector<LdapServersData> rows_;
    std::vector<LdapServersData> saved_;
    std::vector<std::wstring> columns_;
};

} // namespace Qvist
