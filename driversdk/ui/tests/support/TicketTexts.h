// Print tickets for the driver UI entry's tests: documents of the print system's XML stand-in made
// from text and fixture files, trees imported from them and written back, a tree's outline, and
// DEVMODEs as the Base64 text of a ticket's snapshot.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <msxml2.h>
#include <qvplatform/ComRef.h>

#include <cstdint>
#include <string>
#include <vector>

namespace QvTesting {

using Document = QvPlatform::ComRef<IXMLDOMDocument2>;

// The document read from the text; empty (with a test failure) when it is none.
Document ticketDocument(const std::string& text);
// The text of driversdk/ui/tests/fixtures/<name>.
std::string ticketFixture(const std::string& name);
// The document's text, narrowed.
std::string documentXml(IXMLDOMNode* document);
// The tree of the document's root element.
Qvist::SmartPtr<Qvist::Dom::INode> importedRoot(IXMLDOMDocument2* document);
Qvist::SmartPtr<Qvist::Dom::INode> importedText(const std::string& text);
// The text of a fresh document whose root is the tree exported into it.
std::string exportedXml(Qvist::SmartPtr<Qvist::Dom::INode> tree);

// "prefix:name{namespace}[attribute=value ...](children)" for the tree, attributes in order.
std::string outline(const Qvist::Dom::INode& node);

// The bytes in Base64, with a line break after every `lineLength` characters (none for 0).
std::string base64(const std::vector<uint8_t>& bytes, size_t lineLength = 0);
// A ticket root holding the snapshot parameter with that Base64 text.
std::string snapshotTicket(const std::string& text, const std::string& more = "");

} // namespace QvTesting
