// Print tickets and capabilities as the tests check them: in canonical form (libxml2's C14N, with
// text that is only white space left out, as the print system's documents drop it), and against
// the test schema testing/printschema/printschema.xsd with xmllint.
#pragma once
#include <string>

namespace QvTesting {

// The canonical form of the document, or "not XML: " and the parser's message.
std::string canonicalXml(const std::string& text);
// Empty when the document passes the test schema, else what xmllint said.
std::string schemaErrors(const std::string& text);

} // namespace QvTesting
