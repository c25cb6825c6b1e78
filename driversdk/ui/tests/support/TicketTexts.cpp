/*
 * Carries print tickets between text, DOM documents and node trees, so that tests can compare each
 * form as a plain string. Reading goes from text through a parsed document to the importer, and
 * writing goes from a tree through a fresh document to its XML. The outline and Base64 helpers
 * stand apart from that path. No state is shared, so calls may come in any order.
 */
#include "TicketTexts.h"

#include "TicketDocument.h"
#include "core/TextConv.h"
#include "testing/PlatformRoot.h"
#include "testing/Golden.h"

#include <qvplatform/Bstr.h>
#include <qvplatform/XmlDom.h>

#include <gtest/gtest.h>

namespace QvTesting {

using Qvist::SmartPtr;
using Qvist::Dom::INode;

// A failed parse is recorded without stopping the test, so the caller still gets the empty
// document and must check it before use, as importedText does.
Document ticketDocument(const std::string& text) {
    std::string error;
    Document document(QvPlatform::XmlDom::loadDocument(text, &error));
    EXPECT_TRUE(document) << error << "\n" << text;
    return document;
}

std::string ticketFixture(const std::string& name) {
    return readFile(sourceDir() + "/driversdk/ui/tests/fixtures/" + name);
}

std::string documentXml(IXMLDOMNode* document) {
    QvPlatform::Bstr xml;
    document->get_xml(xml.out());
    return Qvist::narrow(xml.text());
}

// A document without a root element gives a null tree, but the document pointer itself is
// dereferenced unchecked and must not be null.
SmartPtr<INode> importedRoot(IXMLDOMDocument2* document) {
    QvPlatform::ComRef<IXMLDOMElement> root;
    document->get_documentElement(root.out());
    return root ? Qvist::importTicketNode(root.get()) : nullptr;
}

SmartPtr<INode> importedText(const std::string& text) {
    Document document = ticketDocument(text);
    return document ? importedRoot(document.get()) : nullptr;
}

std::string exportedXml(SmartPtr<INode> tree) {
    Document document(QvPlatform::XmlDom::newDocument());
    QvPlatform::ComRef<IXMLDOMElement> root = Qvist::exportTicketNode(tree, document.get());
    // The document's XML covers only attached nodes, so the root has to be appended before the
    // text is taken.
    document->appendChild(root.get(), nullptr);
    return documentXml(document.get());
}

// Recurses depth first and leaves out empty parts: a node a with attribute x=1 and children b and
// c, without namespaces, gives "a[x=1](b c)".
std::string outline(const INode& node) {
    std::string out =
        node.getNamespacePrefix().empty() ? node.getName() : node.getNamespacePrefix() + ":" + node.getName();
    if (!node.getNamespace().empty())
        out += "{" + node.getNamespace() + "}";
    if (node.getAttrNum() > 0) {
        out += "[";
        for (int i = 0; i < node.getAttrNum(); ++i)
            out += (i ? " " : "") + node.getAttrName(i) + "=" + node.getAttr(i).toString();
        out += "]";
    }
    if (node.getNumChildren() > 0) {
        out += "(";
        for (size_t i = 0; i < node.getNumChildren(); ++i)
            out += (i ? " " : "") + outline(*node.getChild(i));
        out += ")";
    }
    return out;
}

std::string base64(const std::vector<uint8_t>& bytes, size_t lineLength) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Missing bytes of the last group count as zero and their characters become "=": 4D 61
        // packs to 4D6100 and gives "TWE=".
        const uint32_t n = (uint32_t{bytes[i]} << 16) |
                           (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    if (lineLength == 0)
        return out;
    std::string lines;
    // The last line may be shorter but also ends in a line break; no bytes give no lines.
    for (size_t i = 0; i < out.size(); i += lineLength)
        lines += out.substr(i, lineLength) + "\n";
    return lines;
}

// Both arguments go in unescaped, so they must already be valid XML content; `more` lands before
// the snapshot as a child of the root and can use the prefixes declared there.
std::string snapshotTicket(const std::string& text, const std::string& more) {
    return "<psf:PrintTicket "
           "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
           "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:ns0000=\"urn:qvist:printschema:private\">" +
           more +
           "<psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\"><psf:Value xsi:type=\"xsd:string\">" +
           text + "</psf:Value></psf:ParameterInit></psf:PrintTicket>";
}

} // namespace QvTesting
