// The mark a layout subfilter leaves for a paper value it sets on a sheet: a property named by
// the value itself ("Drawer1", "Plain", "A4"), holding the empty text, so that later subfilters
// and the writer can ask whether the value is in use by its name alone.
#pragma once
#include "core/SmartPtr.h"
#include "dom/ScopeNode.h"

#include <string>

namespace Qvist::Stock {

// A value that is itself the name of a setting the layout subfilters write on a sheet
// ("Orientation", "PageDuplex", ...) gets no marker: the marker would overwrite that setting.
void setValueMarker(const SmartPtr<Dom::ScopeNode>& node, const std::string& value);

} // namespace Qvist::Stock
