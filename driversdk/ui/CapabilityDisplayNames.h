// The driver's own display names of media sizes and media types in print capabilities: two tables
// from a print-schema option name to a localised text, and the routine that writes the texts into
// the psk:DisplayName properties of a capabilities tree.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <map>
#include <string>
#include <vector>

namespace Qvist {

class UIHost;

// Option name to display text.
using DisplayNames = std::map<std::string, std::string>;

// One row: an option name and its text identifier ("$IDS_...;").
struct DisplayNameRow {
    std::string option;
    std::wstring id;
};

// The 40 media-size rows, in table order.
std::vector<DisplayNameRow> mediaSizeRows();
// The media-type rows for a driver technology ("PSCRIPT" names three options with the private
// prefix) and whether the model family takes the "_WGT" identifiers; user types included.
std::vector<DisplayNameRow> mediaTypeRows(const std::string& driverTech, bool cvnModel);

// The tables with the texts of the host's localiser ("strings.dtd" loaded). The media types
// follow the host's "orvelle.driver.tech" and its device settings "CvNModel" and "UserType1" to
// "UserType10", read without creating them.
DisplayNames mediaSizeDisplayNames(UIHost& host);
DisplayNames mediaTypeDisplayNames(UIHost& host);

// Below `start` (not `start` itself), every Option whose name the table holds gets the table's
// text as the value of its psk:DisplayName property's first child; an Option without that
// property, or with an empty one, is left.
void applyDisplayNames(SmartPtr<Dom::INode> start, DisplayNames table);

// The bare identifiers both tables may use, "_WGT" forms included.
std::vector<std::wstring> displayNameTextIds();

} // namespace Qvist
