/*
 * Turns the elements of a property part into processor events, with QvConfig bracketing the part
 * and Context a nested scope. The calls run inside guard_, and an exception from the processor
 * comes out again through rethrow after the parse.
 */
#include "services/OPAPropertyParser.h"

namespace Qvist::Services {
// The processor is not owned, must not be null and has to outlive the parser.
OPAPropertyParser::OPAPropertyParser(OPAProcessor* processor) : processor_(processor) {}

OPAPropertyParser::~OPAPropertyParser() = default;

void OPAPropertyParser::startElement(const std::string& name,
                                     std::map<std::string, std::string>& attributes) {
    guard_.run([&] {
        if (name == "QvConfig")
            processor_->startProperties();
        else if (name == "Property")
            processor_->setProperty(attributeOf(attributes, "name"), attributeOf(attributes, "value"));
        else if (name == "Remove")
            processor_->removeProperty(attributeOf(attributes, "name"), attributeOf(attributes, "value"));
        else if (name == "Context")
            processor_->enterContext(attributeOf(attributes, "name"));
    });
}

// Property and Remove are finished at their start tag and need nothing here.
void OPAPropertyParser::endElement(const std::string& name) {
    guard_.run([&] {
        if (name == "QvConfig")
            processor_->endProperties();
        else if (name == "Context")
            processor_->exitContext();
    });
}

} // namespace Qvist::Services
