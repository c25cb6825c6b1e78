#include "ui/components/lists/ListView.h"

namespace Qvist::XUL {

ListView::ListView(SmartPtr<Toolkit> toolkit) : ListView(toolkit, SmartPtr<ListViewData>()) {}

// A new model's rows are inserted without an update: list-view rows have no hidden state.
ListView::ListView(SmartPtr<Toolkit> toolkit, SmartPtr<ListViewData> model)
    : ListWidget(toolkit, model, false) {}

ListView::~ListView() = default;

void ListView::realise() {
    realiseRows("ListView", false);
}

void ListView::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (!ListAttributes::setSelection(*data, key, value))
        Visible::setAttribute(key, value);
}

} // namespace Qvist::XUL
