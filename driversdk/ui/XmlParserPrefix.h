// Reads the print ticket of an XPS document into a tree of document nodes: element names split at
// their first colon into prefix and local name, attributes as written, and the text of a Value
// element in its attribute "value".
#pragma once
#include "ticket/SchemaParser.h"

namespace Qvist {

class XmlParserPrefix : public SchemaParser {
public:
    XmlParserPrefix() : SchemaParser(PrefixEnd::FirstColon) {}

    // The document element (null when none was read); the parser keeps no reference.
    SmartPtr<Dom::INode> detachRoot() {
        SmartPtr<Dom::INode> taken = root;
        root = nullptr;
        return taken;
    }
};

} // namespace Qvist
