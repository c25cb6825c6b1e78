// Replays one property part of a job archive (configuration XML) as property events.
#pragma once
#include "services/OPAProcessor.h"
#include "services/XmlEventGuard.h"
#include "services/XmlParser.h"

#include <map>
#include <string>

namespace Qvist::Services {

class OPAPropertyParser : public XmlParser {
public:
    explicit OPAPropertyParser(OPAProcessor* processor);
    ~OPAPropertyParser() override;

    void startElement(const std::string& name, std::map<std::string, std::string>& attributes) override;
    void endElement(const std::string& name) override;

    // An exception the processor raised during the parse, raised again.
    void rethrow() { guard_.rethrow(); }

private:
    OPAProcessor* processor_;
    XmlEventGuard guard_;
};

} // namespace Qvist::Services
