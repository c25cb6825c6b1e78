// Test control of the XML document stand-in (msxml2.h, libqvmsxml): documents made empty or from
// text, as the print system makes the ones it hands a driver, and the census of what is alive.
// A document and its nodes live while the document or any of its nodes is referenced; the
// census counts the documents alive and the node objects with references held.
#pragma once
#include "msxml2.h"

#include <cstddef>
#include <string>
#include <vector>

namespace QvPlatform::XmlDom {

// A new empty document with one reference.
IXMLDOMDocument2* newDocument();
// A new document read from UTF-8 text with one reference, or null (the parser's message in
// `error` when given) when the text is no namespace-well-formed document.
IXMLDOMDocument2* loadDocument(const std::string& text, std::string* error = nullptr);

// The documents alive, and the node objects other than documents with references held.
size_t liveDocuments();
size_t liveNodes();
// One line per live document and per referenced node; empty when everything was released.
std::vector<std::string> census();

} // namespace QvPlatform::XmlDom
