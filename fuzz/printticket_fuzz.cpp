// A print ticket or capabilities document from outside, arbitrary bytes, as the print-ticket
// provider meets it: read by the print system's document stand-in, imported into a tree, its
// private media names rewritten both ways, its DEVMODE snapshot read, then exported into a fresh
// document. Nothing may crash or leak, and what is written must read back as a document.
#include "DevmodeSnapshot.h"
#include "PTProvider.h"
#include "TicketDocument.h"
#include "core/Exception.h"
#include "core/TextConv.h"
#include "fuzz/support/FuzzSupport.h"

#include <msxml2.h>
#include <qvplatform/Bstr.h>
#include <qvplatform/ComRef.h>
#include <qvplatform/XmlDom.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace Qvist;
using QvPlatform::ComRef;

const PTProvider& provider() {
    static PTProvider* provider = new PTProvider();
    return *provider;
}

// The document's text after it was exported into a fresh document.
std::string exported(SmartPtr<Dom::INode> tree) {
    ComRef<IXMLDOMDocument2> fresh(QvPlatform::XmlDom::newDocument());
    ComRef<IXMLDOMElement> root = exportTicketNode(tree, fresh.get());
    QvFuzz::check(SUCCEEDED(fresh->appendChild(root.get(), nullptr)));
    QvPlatform::Bstr xml;
    QvFuzz::check(fresh->get_xml(xml.out()) == S_OK);
    return narrow(xml.text());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ComRef<IXMLDOMDocument2> document(
        QvPlatform::XmlDom::loadDocument(std::string(reinterpret_cast<const char*>(data), size)));
    ComRef<IXMLDOMElement> root;
    if (!document || document->get_documentElement(root.out()) != S_OK)
        return 0;
    SmartPtr<Dom::INode> tree = importTicketNode(root.get());
    provider().toPluginOptionNames(tree);
    provider().toTicketOptionNames(tree);
    DevmodeSnapshot snapshot;
    if (snapshot.read(tree))
        QvFuzz::check(snapshot.blockOffset() + snapshot.blockBytes() == snapshot.bytes().size());
    const std::string text = exported(tree);
    ComRef<IXMLDOMDocument2> again(QvPlatform::XmlDom::loadDocument(text));
    QvFuzz::check(static_cast<bool>(again));
    root.reset();
    document.reset();
    again.reset();
    QvFuzz::check(QvPlatform::XmlDom::liveDocuments() == 0);
    return 0;
}
