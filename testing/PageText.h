// A page tree written as canonical text, so that tests compare whole pages at once: one line
// per node in document order, indented by depth, with the node's name and its attributes in
// their tagged form, in attribute order; a text node shows its text.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <string>

namespace QvTesting {

std::string pageText(const Qvist::SmartPtr<Qvist::Dom::INode>& root);

} // namespace QvTesting
