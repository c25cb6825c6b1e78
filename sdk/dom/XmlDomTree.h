// Reads an XML file into a tree of element nodes.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <string>

namespace Qvist::Dom {

// The root element of the XML file at `path` (character data dropped), or null when the file
// is missing, empty or not well-formed. A missing file is not created.
SmartPtr<INode> getXMLDomTree(std::wstring& path);
// The root element of the XML document the store holds, read from its start (character data
// dropped), or null when it is not well-formed.
SmartPtr<INode> readElementTree(SmartPtr<BackingStore> store);

} // namespace Qvist::Dom
