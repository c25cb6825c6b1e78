// Reads a schema fragment or a print ticket into a tree of document nodes: each element's
// local name with its prefix beside it, every attribute (namespace declarations included) as
// written, and the text of a Value element in its attribute "value". Namespaces are not
// processed. One parser reads one document.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "services/XmlParser.h"

#include <map>
#include <string>
#include <vector>

namespace Qvist {

class SchemaParser : public virtual Services::XmlParser {
public:
    // Where an element name's prefix ends: schema fragments split at the last colon, print
    // tickets of XPS documents at the first.
    enum class PrefixEnd { LastColon, FirstColon };

    explicit SchemaParser(PrefixEnd prefixEnd = PrefixEnd::LastColon) : prefixEnd_(prefixEnd) {}
    ~SchemaParser() override = default;

    void startElement(const std::string& name, std::map<std::string, std::string>& attributes) override;
    void endElement(const std::string& name) override;
    void startNamespace(const std::string& prefix, const std::string& uri) override;
    void charData(const std::string& text) override;

    // The document element once a parse has begun; null before. After a parse that failed it
    // holds what was read up to the error.
    SmartPtr<Dom::INode> root;

private:
    // The open elements, innermost last; root owns them all.
    std::vector<Dom::INode*> stack_;
    PrefixEnd prefixEnd_;
};

} // namespace Qvist
