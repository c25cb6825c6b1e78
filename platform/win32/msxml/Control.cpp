// Test control of the document stand-in: documents made as the print system makes them.
#include "DomObjects.h"

#include "qvplatform/XmlDom.h"

namespace QvPlatform::XmlDom {

IXMLDOMDocument2* newDocument() {
    return QvMsxml::newDocument();
}

IXMLDOMDocument2* loadDocument(const std::string& text, std::string* error) {
    QvMsxml::Document* document = QvMsxml::newDocument();
    std::string message;
    if (document->load(text, message))
        return document;
    if (error)
        *error = message;
    document->Release();
    return nullptr;
}

} // namespace QvPlatform::XmlDom
