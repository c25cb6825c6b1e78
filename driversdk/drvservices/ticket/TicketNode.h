// Reading the attributes and names of fragment and ticket nodes, shared by the conversions.
#pragma once
#include "dom/INode.h"

#include <string>
#include <string_view>

namespace Qvist::Ticket {

// The text of the attribute, or the empty text when the node has none.
inline std::string attributeText(const Dom::INode& node, const std::string& name) {
    return node.containsAttr(name) ? node.getAttr(name).toString() : std::string();
}

// The local part of a print-schema name: after its first colon, or the whole name.
inline std::string_view localName(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace Qvist::Ticket
