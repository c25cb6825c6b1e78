#include "LdapServersListData.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "ui/components/lists/ListIndex.h"

#include <sstream>

namespace Qvist {

LdapServersListData::LdapServersListData(SmartPtr<XUL::Toolkit>) : columns_{L"$IDS_STB_LISTNAME;"} {}

LdapServersListData::~LdapServersListData() = default;

std::wstring LdapServersListData::trimmed(const std::wstring& name) {
    const std::string text = narrow(name);
    const std::string blanks = whitespaceChars<char>();
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::wstring();
    return widen(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

void LdapServersListData::raise(Signal<XUL::ListDataEventArg>& signal, uint64_t index,
                                XUL::ListDataEventType type) {
    signal.emit(XUL::ListDataEventArg(*this, index, type));
}

uint64_t LdapServersListData::find(const std::wstring& name) const {
    for (uint64_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].getId() == name)
            return i;
    return rows_.size();
}

XUL::ListViewItem& LdapServersListData::at(const std::wstring& id) {
    const uint64_t index = find(id);
    if (index == rows_.size())
        throw XUL::KeyError(narrow(id));
    return rows_[index];
}

XUL::ListViewItem& LdapServersListData::at(uint64_t index) {
    return XUL::checkedAt(rows_, index);
}

void LdapServersListData::setSelectedIndex(uint64_t index) {
    if (index == selected_)
        return;
    selected_ = index;
    raise(onSelectionChange, index, XUL::SelectionChanged);
}

void LdapServersListData::setSelected(const std::wstring& id) {
    if (selected_ < rows_.size() && rows_[selected_].getId() == id)
        return;
    const uint64_t index = find(id);
    if (index == rows_.size())
        throw XUL::KeyError(narrow(id));
    selected_ = index;
    raise(onSelectionChange, index, XUL::SelectionChanged);
}

void LdapServersListData::setSelected(const XUL::ListItem& item) {
    setSelected(item.getId());
}

bool LdapServersListData::addServer(const std::wstring& name) {
    const std::wstring server = trimmed(name);
    if (const uint64_t index = find(server); index < rows_.size()) {
        rows_[index].setName(server);
        raise(onContentChange, index, XUL::ItemUpdated);
        return false;
    }
    rows_.emplace_back(server);
    const uint64_t last = rows_.size() - 1;
    raise(onContentChange, last, XUL::ItemInserted);
    // The view selects the row and reports it back through setSelectedIndex.
    raise(onSelectionChange, last, XUL::SelectionChanged);
    return true;
}

void LdapServersListData::removeAt(uint64_t index) {
    XUL::checkedAt(rows_, index);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    raise(onContentChange, index, XUL::ItemRemoved);
    if (index == selected_) {
        selected_ = 0;
        raise(onSelectionChange, 0, XUL::SelectionChanged);
    }
}

bool LdapServersListData::containsServer(const std::wstring& name) {
    const uint64_t index = find(name);
    if (index == rows_.size())
        return false;
    rows_[index].setName(name);
    raise(onContentChange, index, XUL::ItemUpdated);
    return true;
}

std::wstring LdapServersListData::serialiseNames() const {
    std::wostringstream out;
    for (const LdapServersData& row : rows_)
        out << row.getId() << L'#';
    return out.str();
}

void LdapServersListData::loadNames(const std::wstring& value) {
    std::vector<LdapServersData> loaded;
    for (const std::wstring& name : tokenize(value, L"#"))
        loaded.emplace_back(name);
    rows_.insert(rows_.begin(), loaded.begin(), loaded.end());
}

void LdapServersListData::saveSnapshot() {
    saved_ = rows_;
}

void LdapServersListData::restoreSnapshot() {
    rows_ = saved_;
    saved_.clear();
}

void LdapServersListData::clearAll() {
    saved_.clear();
    rows_.clear();
}

} // namespace Qvist
