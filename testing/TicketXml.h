// Print tickets and capabilities as the tests check them: in canonical form (libxml2's C14N, with
// text that is only white space left out, as the print system's documents drop it), and against
// the test schema testing/printschema/printschema.xsd with xmllint.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

// The canonical form of the document, or "not XML: " and the parser's message.
std::string canonicalXml(const std::string& text);
// Empty when the document passes the test schema, else what xmllint said.
std::string schemaErrors(const std::string& text);

// The print schema's published framework and keywords namespaces, as other writers and readers
// of tickets know them.
inline constexpr const char* kPublishedFrameworkUri =
    "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
inline constexpr const char* kPublishedKeywordsUri =
    "http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";

// A print ticket written the way another program writes one: with libxml2's tree API, "psf" bound
// to `framework` and "psk" to the keywords namespace. One feature with one option for each
// (feature, option) pair, and one integer parameter for each (name, value) pair.
std::string outsideTicket(const std::vector<std::pair<std::string, std::string>>& options,
                          const std::vector<std::pair<std::string, int>>& parameters = {},
                          const std::string& framework = kPublishedFrameworkUri);
// The namespace URI of the document's root element, as libxml2 reads it.
std::string rootNamespaceOf(const std::string& text);

} // namespace QvTesting
