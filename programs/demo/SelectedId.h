// The id of a list widget's selected entry as the demo prints it.
#pragma once
#include "core/TextConv.h"

#include <string>

// UTF-8; "(none)" when nothing is selected.
template <class List> std::string selectedId(const List& list) {
    auto data = list.getData();
    return data->selectedIndex() < data->size() ? Qvist::narrow(data->selectedItem().getId()) : "(none)";
}
