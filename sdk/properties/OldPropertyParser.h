// Reads configuration XML into a context store: "Context" elements enter and leave contexts,
// "Property" elements set local texts.
#pragma once
#include "services/XmlParser.h"

namespace Qvist {
class OldPropertyManager;
}

namespace Qvist::Services {

class OldPropertyParser : public XmlParser {
public:
    // The manager is changed while a parse runs; it is neither owned nor copied.
    explicit OldPropertyParser(OldPropertyManager& manager);
    ~OldPropertyParser() override;

    void startElement(const std::string& name, std::map<std::string, std::string>& attributes) override;
    void endElement(const std::string& name) override;

private:
    OldPropertyManager& manager;
};

} // namespace Qvist::Services
