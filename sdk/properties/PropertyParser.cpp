#include "properties/PropertyParser.h"

#include "properties/Property.h"

namespace Qvist::Services {

PropertyParser::PropertyParser(Property& root) : root(root), position(&root) {}

PropertyParser::~PropertyParser() {}

void PropertyParser::startElement(const std::string& name, std::map<std::string, std::string>& attributes) {
    if (name == "Property")
        (*position)[attributes["name"]] = PropertyValue(attributes["value"]);
    else if (name == "Context")
        position = &(*position)[attributes["name"]];
}

void PropertyParser::endElement(const std::string& name) {
    // Never above the tree given, which may itself be held by a larger one.
    if (name == "Context" && position != &root)
        position = &position->getParent();
}

} // namespace Qvist::Services
