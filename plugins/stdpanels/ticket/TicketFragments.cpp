/*
 * Builds pieces of print-ticket XML by joining strings. Caller-supplied text passes through
 * escaped() before it is joined, while names and nested markup handed to scoredSize() go in as
 * they are. Nothing is parsed or checked here, so a change to one literal must keep its opening
 * and closing tags paired.
 */
#include "ticket/TicketFragments.h"

#include "services/XMLWriter.h"

namespace Qvist::TicketFragments {

namespace {

std::string stringValue(const std::string& text) {
    return "<psf:Value xsi:type=\"xsd:string\">" + escaped(text) + "</psf:Value>";
}

// Neither argument is escaped: the name is a literal and the inner text is finished markup, which
// escaping would turn into plain characters.
std::string scoredSize(const char* name, const std::string& inner) {
    return std::string("<psf:ScoredProperty name=\"") + name + "\">" + inner + "</psf:ScoredProperty>";
}

} // namespace

std::string escaped(const std::string& text) {
    return Services::XMLWriter::makeStringValid(text);
}

std::string filterVersion(const BuildStamp& stamp) {
    return "<psf:Feature name=\"kvtc:JobFilterInfo\"><psf:Option name=\"kvtc:FilterVersion\">"
           "<psf:Property name=\"kvtc:BuildDate\">" +
           stringValue(stamp.date) + "</psf:Property><psf:Property name=\"kvtc:TimeStamp\">" +
           stringValue(stamp.time) + "</psf:Property></psf:Option></psf:Feature>";
}

// Width and height are written as given, so callers must pass whole numbers to match xsd:integer.
std::string namedForm(const std::string& name, const std::string& width, const std::string& height) {
    const auto integer = [](const std::string& value) {
        return "<psf:Value xsi:type=\"xsd:integer\">" + escaped(value) + "</psf:Value>";
    };
    return "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"kvtc:" + escaped(name) + "\">" +
           scoredSize("psk:MediaSizeWidth", integer(width)) +
           scoredSize("psk:MediaSizeHeight", integer(height)) + "</psf:Option></psf:Feature>";
}

std::string customMediaSize() {
    return "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:CustomMediaSize\">" +
           scoredSize("psk:MediaSizeWidth", "<psf:ParameterRef name=\"psk:PageMediaSizeMediaSizeWidth\"/>") +
           scoredSize("psk:MediaSizeHeight",
                      "<psf:ParameterRef name=\"psk:PageMediaSizeMediaSizeHeight\"/>") +
           "</psf:Option></psf:Feature>";
}

// The option comes with its prefix, unlike the name in namedForm(), which gets "kvtc:" put before
// it.
std::string collation(const std::string& option) {
    return "<psf:Feature name=\"psk:JobCollateAllDocuments\"><psf:Option name=\"" + escaped(option) +
           "\"/></psf:Feature>";
}

std::string jobName(const std::string& name) {
    return "<psf:Property name=\"psk:JobName\">" + stringValue(name) + "</psf:Property>";
}

} // namespace Qvist::TicketFragments
