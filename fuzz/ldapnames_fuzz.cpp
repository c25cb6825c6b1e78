// Any text (the LDAP server names a device reports, as the option retrieval stores them) through
// the server list's reading, writing and reading again: the rows read back are the rows read
// first, none of them empty or holding "#".
#include "LdapServersListData.h"
#include "core/TextConv.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> rowsOf(Qvist::LdapServersListData& list) {
    std::vector<std::wstring> rows;
    for (uint64_t i = 0; i < list.size(); ++i)
        rows.push_back(list.at(i).getId());
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = Qvist::widen(std::string(reinterpret_cast<const char*>(data), size));
    Qvist::SmartPtr<Qvist::LdapServersListData> first(new Qvist::LdapServersListData(nullptr));
    first->loadNames(text);
    const std::vector<std::wstring> rows = rowsOf(*first);
    for (const std::wstring& row : rows)
        if (row.empty() || row.find(L'#') != std::wstring::npos)
            std::abort();
    const std::wstring written = first->serialiseNames();
    Qvist::SmartPtr<Qvist::LdapServersListData> second(new Qvist::LdapServersListData(nullptr));
    second->loadNames(written);
    if (rowsOf(*second) != rows || second->serialiseNames() != written)
        std::abort();
    return 0;
}
