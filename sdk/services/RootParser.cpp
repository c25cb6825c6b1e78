#include "services/RootParser.h"

#include "services/DomParser.h"
#include "services/OPAPropertyParser.h"
#include "services/OPAReader.h"

namespace Qvist::Services {
RootParser::RootParser(SmartPtr<OPAReader> reader, OPAProcessor* processor)
    : reader_(std::move(reader)), processor_(processor) {}

RootParser::~RootParser() = default;

bool RootParser::read(SmartPtr<BackingStore> structure) {
    const bool wellFormed = parse(structure, -1);
    guard_.rethrow();
    return wellFormed && !failed_;
}

bool RootParser::readProperties(const std::string& name) {
    SmartPtr<BackingStore> data;
    if (reader_->readPart(name, data) != OPAReader::PartState::Ready)
        return false;
    if (data->size() == 0) // a scope without properties
        return true;
    OPAPropertyParser parser(processor_);
    const bool wellFormed = parser.parse(data, -1);
    parser.rethrow();
    return wellFormed;
}

bool RootParser::readPage(const std::string& name) {
    SmartPtr<BackingStore> data;
    std::string_view bytes;
    if (reader_->readPart(name, data, bytes) != OPAReader::PartState::Ready)
        return false;
    if (!pageParser_)
        pageParser_ = std::make_unique<DomParser>(reader_);
    DomParser& parser = *pageParser_;
    // The page goes with the parse that read it, whatever the way out.
    struct Forget {
        DomParser& parser;
        ~Forget() { parser.reset(); }
    } forget{parser};
    const bool wellFormed = data ? data->size() == 0 || parser.parse(data, -1)
                                 : bytes.empty() || parser.parseBytes(bytes.data(), bytes.size());
    parser.rethrow();
    if (parser.tooManyNodes()) {
        OPAReader::logDamage("page part \"" + name + "\" holds more than " +
                             std::to_string(OPAReader::kMaxPageNodes) + " nodes");
        return false;
    }
    if (!wellFormed)
        return false;
    processor_->sendNode(parser.getRoot());
    return true;
}

void RootParser::startElement(const std::string& name, std::map<std::string, std::string>& attributes) {
    guard_.run([&] {
        if (failed_)
            return;
        if (name == "job" || name == "doc" || name == "page") {
            if (!readProperties(attributeOf(attributes, "props"))) {
                failed_ = true;
                return;
            }
        }
        if (name == "job") {
            processor_->startJob();
        } else if (name == "doc") {
            processor_->startDocument();
        } else if (name == "page") {
            processor_->startPage();
            failed_ = !readPage(attributeOf(attributes, "entry"));
        }
    });
}

void RootParser::endElement(const std::string& name) {
    guard_.run([&] {
        if (failed_)
            return;
        if (name == "page")
            processor_->endPage();
        else if (name == "doc")
            processor_->endDocument();
        else if (name == "job")
            processor_->endJob();
    });
}

} // namespace Qvist::Services
