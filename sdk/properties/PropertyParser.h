// Reads configuration XML into a property tree: each "Context" element is the child of that
// name, each "Property" element sets the text value of the child of that name.
#pragma once
#include "services/XmlParser.h"

namespace Qvist {
class Property;
}

namespace Qvist::Services {

class PropertyParser : public XmlParser {
public:
    // The tree is changed while a parse runs; it is neither owned nor copied.
    explicit PropertyParser(Property& root);
    ~PropertyParser() override;

    void startElement(const std::string& name, std::map<std::string, std::string>& attributes) override;
    void endElement(const std::string& name) override;

private:
    Property& root;
    Property* position;
};

} // namespace Qvist::Services
