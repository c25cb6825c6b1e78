#include "properties/OPAPropertyWriter.h"

#include "core/BackingStore.h"
#include "services/XMLWriter.h"

namespace Qvist::Services {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + XMLWriter::makeStringValid(text) + "\"";
}

} // namespace

OPAPropertyWriter::OPAPropertyWriter() : output(new BackingStore()) {
    writeLine("<QvConfig>");
}

OPAPropertyWriter::~OPAPropertyWriter() {}

void OPAPropertyWriter::writeLine(const std::string& line) {
    std::string text = line + "\n";
    output->write(text.data(), text.size());
}

void OPAPropertyWriter::enterContext(std::string name) {
    writeLine("<Context name=" + quoted(name) + ">");
}

void OPAPropertyWriter::exitContext() {
    writeLine("</Context>");
}

void OPAPropertyWriter::processProperty(std::string name, Property value) {
    writeLine("<Property name=" + quoted(name) + " value=" + quoted(static_cast<std::string>(value)) + " />");
}

void OPAPropertyWriter::processRemovedProperty(std::string name, Property) {
    writeLine("<Remove name=" + quoted(name) + " />");
}

SmartPtr<BackingStore> OPAPropertyWriter::finish() {
    writeLine("</QvConfig>");
    return output;
}

} // namespace Qvist::Services
