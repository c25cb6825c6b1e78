// Reads a job archive's structure part and replays it, part by part, to the reader's
// processor: each scope's property part, its start, a page's rebuilt nodes, and the ends.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "services/OPAProcessor.h"
#include "services/XmlEventGuard.h"
#include "services/XmlParser.h"

#include <map>
#include <memory>
#include <string>

namespace Qvist::Services {

class DomParser;
class OPAReader;

class RootParser : public XmlParser {
public:
    RootParser(SmartPtr<OPAReader> reader, OPAProcessor* processor);
    ~RootParser() override;

    // Parses the structure part to its end; false when it or a part it names is damaged or
    // missing. An exception of the processor is raised again once the parse has ended.
    bool read(SmartPtr<BackingStore> structure);

    void startElement(const std::string& name, std::map<std::string, std::string>& attributes) override;
    void endElement(const std::string& name) override;

private:
    // Replays one property part; false when it is named and missing, damaged or not XML.
    bool readProperties(const std::string& name);
    bool readPage(const std::string& name);

    SmartPtr<OPAReader> reader_;
    OPAProcessor* processor_;
    XmlEventGuard guard_;
    bool failed_ = false;
    // Reads every page in turn, made at the first.
    std::unique_ptr<DomParser> pageParser_;
};

} // namespace Qvist::Services
