#include "ticket/SchemaParser.h"

#include "dom/Node.h"

namespace Qvist {

void SchemaParser::startElement(const std::string& name, std::map<std::string, std::string>& attributes) {
    if (stack_.empty() && root)
        return; // a second document element: the reader reports the error itself
    // A name without a colon is a local name with the empty prefix.
    const size_t colon = prefixEnd_ == PrefixEnd::LastColon ? name.rfind(':') : name.find(':');
    const std::string local = colon == std::string::npos ? name : name.substr(colon + 1);
    const std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
    SmartPtr<Dom::Node> node(new Dom::Node(local, std::string(), prefix));
    node->reserveAttrs(attributes.size());
    for (const auto& [attribute, value] : attributes)
        node->appendAttr(attribute.c_str(), value.c_str());
    if (!stack_.empty())
        stack_.back()->addChild(node);
    if (!root)
        root = node;
    stack_.push_back(node.get());
}

void SchemaParser::endElement(const std::string&) {
    if (!stack_.empty())
        stack_.pop_back();
}

// Declarations stay attributes of their element; nothing else keeps them.
void SchemaParser::startNamespace(const std::string&, const std::string&) {}

void SchemaParser::charData(const std::string& text) {
    if (stack_.empty() || stack_.back()->getName() != "Value")
        return;
    Dom::INode& value = *stack_.back();
    if (value.containsAttr("value"))
        value.setAttr("value", Dom::Attribute(value.getAttr("value").toString() + text));
    else
        value.setAttr("value", Dom::Attribute(text));
}

} // namespace Qvist
