#include "properties/OldPropertyParser.h"

#include "properties/OldPropertyManager.h"

namespace Qvist::Services {

OldPropertyParser::OldPropertyParser(OldPropertyManager& manager) : manager(manager) {}

OldPropertyParser::~OldPropertyParser() {}

void OldPropertyParser::startElement(const std::string& name,
                                     std::map<std::string, std::string>& attributes) {
    if (name == "Property")
        manager.setLocalString(attributes["name"], attributes["value"]);
    else if (name == "Context")
        manager.enterContext(attributes["name"]);
}

void OldPropertyParser::endElement(const std::string& name) {
    if (name == "Context")
        manager.exitContext();
}

} // namespace Qvist::Services
