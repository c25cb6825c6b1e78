#include "ui/components/lists/RichList.h"

namespace Qvist::XUL {

RichList::RichList(SmartPtr<Toolkit> toolkit) : RichList(toolkit, SmartPtr<ListData>()) {}

RichList::RichList(SmartPtr<Toolkit> toolkit, SmartPtr<ListData> model) : ListWidget(toolkit, model) {}

RichList::~RichList() = default;

void RichList::realise() {
    peer = constructPeer("RichList");
    RichListPeer* p = typedPeer();
    if (!p)
        return;
    // Only a row of exactly StateHidden is left out; the peer maps model indexes to its rows.
    for (uint64_t i = 0; i < data->size(); ++i)
        if (data->at(i).getState() != StateHidden)
            p->insert(data->at(i), i);
    p->setSelectedIndex(data->selectedIndex());
}

void RichList::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (ListAttributes::setSelection(*data, key, value))
        return;
    if (key == L"click")
        onSelect.emit(EventArg<RichList>(this, data->selectedIndex()));
    else
        Visible::setAttribute(key, value);
}

} // namespace Qvist::XUL
