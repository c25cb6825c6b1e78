// Reading the attributes of fragment and ticket nodes, shared by the conversions.
#pragma once
#include "dom/INode.h"

#include <string>

namespace Qvist::Ticket {

// The text of the attribute, or the empty text when the node has none.
inline std::string attributeText(const Dom::INode& node, const std::string& name) {
    return node.containsAttr(name) ? node.getAttr(name).toString() : std::string();
}

} // namespace Qvist::Ticket
