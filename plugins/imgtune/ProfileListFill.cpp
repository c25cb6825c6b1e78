/*
 * Inserts the new names ahead of the old ones and then trims the old ones from the end, so the
 * fixed entries stay in place throughout.
 */
#include "ProfileListFill.h"

void fillProfileList(Qvist::XUL::DefaultListData& items, const std::vector<std::wstring>& names) {
    size_t fixed = 0;
    // The last match decides: the ids "x" and "default" give 2, which keeps "x" as well.
    for (size_t i = 0; i < 2 && i < items.size(); ++i)
        if (items.at(i).getId() == L"none" || items.at(i).getId() == L"default")
            fixed = i + 1;
    size_t next = fixed;
    for (const std::wstring& name : names)
        if (!name.empty())
            items.insert(Qvist::XUL::DefaultListItem(name, name), next++);
    // Going backwards keeps the remaining indices valid. With 1 fixed entry and 2 names, next is 3
    // and the items from index 3 on go.
    for (size_t last = items.size(); last > next; --last)
        items.remove(last - 1);
}
