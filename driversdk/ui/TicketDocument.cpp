/*
 * Copies XML elements into framework trees and back, and edits documents in place. Import and
 * export both recurse over elements and turn failed document calls into exceptions. Export also
 * carries a stack of the namespace declarations met on the way down, because a prefix in a tree
 * has a meaning only by its place. The attribute writer stands apart: it reports HRESULTs, and the
 * exporter uses it for its attributes. Moving exported children under an existing root empties the
 * exported element.
 */
#include "TicketDocument.h"

#include "core/Exception.h"
#include "core/TextConv.h"
#include "dom/Node.h"
#include "ticket/PrintSchemaNamespaces.h"
#include "ticket/PrivateNamespace.h"

#include <qvplatform/Bstr.h>

#include <cstdio>
#include <new>
#include <utility>
#include <vector>

namespace Qvist {

namespace {

using QvPlatform::Bstr;
using QvPlatform::ComRef;

constexpr const wchar_t* kXmlnsNamespaceUri = L"http://www.w3.org/2000/xmlns/";
constexpr const wchar_t* kXmlNamespaceUri = L"http://www.w3.org/XML/1998/namespace";

// Raises on failure codes only. S_FALSE passes, which matters because MSXML uses it for "nothing
// there", such as no next sibling or no prefix. E_FAIL, for example, ends the message with "failed
// with 0x80004005": ten characters, which fit the buffer with their terminator.
void check(HRESULT result, const char* call) {
    if (FAILED(result)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
        throw Exception("XmlDomException", std::string(call) + " failed with " + code);
    }
}

// The getter is passed as a member pointer so that local name, prefix and namespace share one
// error path; `call` serves only the message.
std::string textOf(IXMLDOMNode* node, HRESULT (IXMLDOMNode::*get)(BSTR*), const char* call) {
    Bstr text;
    check((node->*get)(text.out()), call);
    return narrow(text.text());
}

// The value as text, or an empty string when the node has none: an element's value is VT_NULL, not
// a string.
std::string valueOf(IXMLDOMNode* node) {
    VARIANT value;
    VariantInit(&value);
    check(node->get_nodeValue(&value), "IXMLDOMNode::get_nodeValue");
    std::string text;
    if (value.vt == VT_BSTR && value.bstrVal)
        text = narrow(std::wstring(value.bstrVal, SysStringLen(value.bstrVal)));
    // The variant owns the string the document returned, so it is cleared after the text has been
    // copied out.
    VariantClear(&value);
    return text;
}

DOMNodeType typeOf(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    check(node->get_nodeType(&type), "IXMLDOMNode::get_nodeType");
    return type;
}

// Null after the last sibling, which is what ends the loops over children.
ComRef<IXMLDOMNode> nextOf(IXMLDOMNode* node) {
    ComRef<IXMLDOMNode> sibling;
    check(node->get_nextSibling(sibling.out()), "IXMLDOMNode::get_nextSibling");
    return sibling;
}

ComRef<IXMLDOMNode> firstOf(IXMLDOMNode* node) {
    ComRef<IXMLDOMNode> child;
    check(node->get_firstChild(child.out()), "IXMLDOMNode::get_firstChild");
    return child;
}

std::string qualified(const std::string& prefix, const std::string& name) {
    return prefix.empty() ? name : prefix + ":" + name;
}

// "xmlns:psk" gives "xmlns", while a plain "xmlns" has no colon and gives an empty prefix; callers
// test for the default declaration separately.
std::string prefixOf(const std::string& name) {
    const size_t colon = name.find(':');
    return colon == std::string::npos ? std::string() : name.substr(0, colon);
}

// The namespace the print system gives a prefix of the plug-ins' trees; empty for another.
std::wstring knownNamespace(const std::string& prefix) {
    static const std::pair<const char*, const wchar_t*> known[] = {
        {"psf", kFrameworkNamespaceUri},      {"psk", kKeywordsNamespaceUri},
        {"xsi", kSchemaInstanceNamespaceUri}, {"xsd", kSchemaNamespaceUri},
        {"ns0000", kPrivateNamespaceUri},     {"kvtc", kPrivateNamespaceUri}};
    for (const auto& [p, uri] : known)
        if (prefix == p)
            return uri;
    return std::wstring();
}

// Whether a node's namespace is a namespace name, an absolute URI (with its scheme and colon): the
// plug-ins' trees carry their prefix there instead ("psf").
bool isNamespaceName(const std::string& ns) {
    return ns.find(':') != std::string::npos;
}

// Whether an attribute's value is a name whose private prefix the print system writes "ns0000".
bool holdsSchemaName(const std::string& attribute) {
    return attribute == "name" || attribute == "constrained" || attribute == "xsi:type";
}

// "kvtc:Tray" becomes "ns0000:Tray"; a value with the prefix anywhere but at its start is returned
// unchanged.
std::string ticketName(const std::string& value) {
    static const std::string kPluginPrefix = "kvtc:";
    return value.compare(0, kPluginPrefix.size(), kPluginPrefix) == 0
               ? "ns0000:" + value.substr(kPluginPrefix.size())
               : value;
}

// Writes one tree into one document. scope_ grows on the way down and shrinks on the way up, so at
// any element it holds the declarations of that element and its ancestors within the tree.
class Exporter {
public:
    explicit Exporter(IXMLDOMDocument2* document) : document_(document) {}

    ComRef<IXMLDOMElement> element(const Dom::INode& node) {
        const size_t mark = scope_.size();
        // An element may use a prefix it declares itself, so its declarations must be in scope
        // before its own namespace is looked up. The 6 is the length of "xmlns:", so "xmlns:psk"
        // is stored under "psk" and a default declaration under the empty prefix.
        for (int i = 0; i < node.getAttrNum(); ++i) {
            const std::string& name = node.getAttrName(i);
            if (name == "xmlns" || prefixOf(name) == "xmlns")
                scope_.emplace_back(name == "xmlns" ? std::string() : name.substr(6),
                                    widen(node.getAttr(i).toString()));
        }
        // An imported node carries a full URI and keeps it; a node with "psf" here has no colon
        // and goes through the prefix lookup below.
        std::wstring uri = isNamespaceName(node.getNamespace()) ? widen(node.getNamespace()) : std::wstring();
        if (uri.empty()) {
            uri = namespaceOf(node.getNamespacePrefix());
            // Without a prefix an empty result is valid: no default namespace is declared, and the
            // element simply has none.
            if (uri.empty() && !node.getNamespacePrefix().empty())
                throw Exception("XmlDomException", "The element " +
                                                       qualified(node.getNamespacePrefix(), node.getName()) +
                                                       " has a prefix declared nowhere");
        }
        ComRef<IXMLDOMElement> element = create<IXMLDOMElement>(
            NODE_ELEMENT, qualified(node.getNamespacePrefix(), node.getName()), uri, IID_IXMLDOMElement);
        // Children come before attributes because "value" is appended as a text node and has to
        // follow the child elements. They also need this element's declarations, which are still
        // in scope here.
        for (size_t i = 0; i < node.getNumChildren(); ++i)
            check(element->appendChild(this->element(*node.getChild(i)).get(), nullptr),
                  "IXMLDOMNode::appendChild");
        for (int i = 0; i < node.getAttrNum(); ++i)
            attribute(*element.get(), node.getAttrName(i), node.getAttr(i).toString());
        // Drops this element's declarations, so that its siblings do not resolve prefixes through
        // them.
        scope_.resize(mark);
        return element;
    }

private:
    // The namespace a prefix stands for where the tree is: its declaration in the tree, or the
    // print system's; empty when there is none.
    std::wstring namespaceOf(const std::string& prefix) const {
        // XML binds this prefix by itself, so no declaration is needed.
        if (prefix == "xml")
            return kXmlNamespaceUri;
        // Searched from the innermost declaration outwards: if both the root and a nested element
        // declare "psk", the nested one wins below it. A declaration in the tree also wins over
        // the built-in table.
        for (auto it = scope_.rbegin(); it != scope_.rend(); ++it)
            if (it->first == prefix)
                return it->second;
        return knownNamespace(prefix);
    }

    void attribute(IXMLDOMElement& element, const std::string& name, const std::string& value) {
        if (name == "mappedName" || name == "ignore" || name == "selected" ||
            (name == "xsi:type" && value.empty()))
            return;
        // The counterpart of the import, which stores an element's text under this name.
        if (name == "value") {
            ComRef<IXMLDOMText> text;
            check(document_->createTextNode(Bstr(widen(value)).get(), text.out()),
                  "IXMLDOMDocument::createTextNode");
            check(element.appendChild(text.get(), nullptr), "IXMLDOMNode::appendChild");
            return;
        }
        const std::string prefix = prefixOf(name);
        std::wstring uri;
        // XML puts declarations in a namespace of their own. An attribute without a prefix has no
        // namespace, even below a default declaration, so the lookup is made for prefixed names
        // only.
        if (name == "xmlns" || prefix == "xmlns")
            uri = kXmlnsNamespaceUri;
        else if (!prefix.empty() && (uri = namespaceOf(prefix)).empty())
            return; // a prefix declared nowhere cannot be written
        const std::wstring wideName = widen(name);
        const std::wstring wideValue = widen(holdsSchemaName(name) ? ticketName(value) : value);
        setXmlAttribute(document_, &element, wideName.c_str(), uri.empty() ? nullptr : uri.c_str(),
                        wideValue.c_str());
    }

    // Goes through createNode because MSXML's createElement takes no namespace. The node comes
    // back as a general IXMLDOMNode and is then asked for the interface `iid` names, which must
    // belong to `Face`.
    template <class Face>
    ComRef<Face> create(DOMNodeType type, const std::string& name, const std::wstring& uri, const IID& iid) {
        VARIANT kind;
        VariantInit(&kind);
        kind.vt = VT_I4;
        kind.lVal = type;
        ComRef<IXMLDOMNode> node;
        check(document_->createNode(kind, Bstr(widen(name)).get(), Bstr(uri).get(), node.out()),
              "IXMLDOMDocument::createNode");
        ComRef<Face> face = node.as<Face>(iid);
        if (!face)
            throw Exception("XmlDomException", "IXMLDOMDocument::createNode gave no " + name);
        return face;
    }

    IXMLDOMDocument2* document_;
    std::vector<std::pair<std::string, std::wstring>> scope_; // declarations above, innermost last
};

// Element and attribute are matched by local name, so any prefix on "Feature" or "name" will do.
// The value is compared as written, prefix included: "psk:PageMediaSize" does not match
// "ns1:PageMediaSize".
bool isFeatureNamed(IXMLDOMNode* node, const std::wstring& featureName) {
    if (typeOf(node) != NODE_ELEMENT ||
        textOf(node, &IXMLDOMNode::get_baseName, "IXMLDOMNode::get_baseName") != "Feature")
        return false;
    ComRef<IXMLDOMNamedNodeMap> attributes;
    check(node->get_attributes(attributes.out()), "IXMLDOMNode::get_attributes");
    LONG count = 0;
    check(attributes->get_length(&count), "IXMLDOMNamedNodeMap::get_length");
    for (LONG i = 0; i < count; ++i) {
        ComRef<IXMLDOMNode> attribute;
        check(attributes->get_item(i, attribute.out()), "IXMLDOMNamedNodeMap::get_item");
        if (attribute &&
            textOf(attribute.get(), &IXMLDOMNode::get_baseName, "IXMLDOMNode::get_baseName") == "name" &&
            widen(valueOf(attribute.get())) == featureName)
            return true;
    }
    return false;
}

} // namespace

// Expects a non-null node. Recursion goes as deep as the elements are nested.
SmartPtr<Dom::INode> importTicketNode(IXMLDOMNode* xmlNode) {
    SmartPtr<Dom::INode> node(
        new Dom::Node(textOf(xmlNode, &IXMLDOMNode::get_baseName, "IXMLDOMNode::get_baseName"),
                      textOf(xmlNode, &IXMLDOMNode::get_namespaceURI, "IXMLDOMNode::get_namespaceURI"),
                      textOf(xmlNode, &IXMLDOMNode::get_prefix, "IXMLDOMNode::get_prefix")));
    for (ComRef<IXMLDOMNode> child = firstOf(xmlNode); child; child = nextOf(child.get())) {
        const DOMNodeType type = typeOf(child.get());
        if (type == NODE_ELEMENT)
            node->addChild(importTicketNode(child.get()));
        else if (type == NODE_TEXT)
            node->setAttr("value", Dom::Attribute(valueOf(child.get())));
    }
    // Nodes that are not elements can have no attribute map; the count then stays 0 and the loop
    // is skipped.
    ComRef<IXMLDOMNamedNodeMap> attributes;
    check(xmlNode->get_attributes(attributes.out()), "IXMLDOMNode::get_attributes");
    LONG count = 0;
    if (attributes)
        check(attributes->get_length(&count), "IXMLDOMNamedNodeMap::get_length");
    for (LONG i = 0; i < count; ++i) {
        ComRef<IXMLDOMNode> attribute;
        check(attributes->get_item(i, attribute.out()), "IXMLDOMNamedNodeMap::get_item");
        if (!attribute)
            continue;
        // The name is rebuilt from prefix and local name, so that "xsi:type" keeps the form the
        // exporter looks for.
        const std::string name =
            qualified(textOf(attribute.get(), &IXMLDOMNode::get_prefix, "IXMLDOMNode::get_prefix"),
                      textOf(attribute.get(), &IXMLDOMNode::get_baseName, "IXMLDOMNode::get_baseName"));
        node->setAttr(name, Dom::Attribute(valueOf(attribute.get())));
    }
    return node;
}

// Each call starts with an empty scope, so declarations above the given node are not known to it.
// The node must not be null.
ComRef<IXMLDOMElement> exportTicketNode(SmartPtr<Dom::INode> node, IXMLDOMDocument2* document) {
    return Exporter(document).element(*node);
}

HRESULT setXmlAttribute(IXMLDOMDocument2* document, IXMLDOMElement* element, const wchar_t* name,
                        const wchar_t* namespaceUri, const wchar_t* value) {
    if (!document || !element || !name || !value)
        return E_INVALIDARG;
    // Building the strings can throw; running out of memory is turned into a result code, since
    // callers expect one.
    try {
        VARIANT kind;
        VariantInit(&kind);
        kind.vt = VT_I4;
        kind.lVal = NODE_ATTRIBUTE;
        ComRef<IXMLDOMNode> node;
        // The temporary strings live until the end of the whole statement, so their pointers stay
        // valid during the call.
        HRESULT result = document->createNode(kind, Bstr(name).get(),
                                              namespaceUri ? Bstr(namespaceUri).get() : nullptr, node.out());
        if (FAILED(result))
            return result;
        ComRef<IXMLDOMAttribute> attribute = node.as<IXMLDOMAttribute>(IID_IXMLDOMAttribute);
        if (!attribute)
            return E_NOINTERFACE;
        Bstr text{std::wstring(value)};
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        // The variant only borrows the string, which `text` keeps; clearing the variant would free
        // it a second time.
        v.bstrVal = text.get();
        result = attribute->put_nodeValue(v);
        if (FAILED(result))
            return result;
        ComRef<IXMLDOMAttribute> replaced;
        return element->setAttributeNode(attribute.get(), replaced.out());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

bool removeFeature(IXMLDOMNode* xmlNode, const std::wstring& featureName) {
    if (!xmlNode || typeOf(xmlNode) != NODE_ELEMENT)
        return false;
    if (isFeatureNamed(xmlNode, featureName)) {
        // A node is removed through its parent. When it has none, or the removal fails, the search
        // goes on among its children.
        ComRef<IXMLDOMNode> parent;
        check(xmlNode->get_parentNode(parent.out()), "IXMLDOMNode::get_parentNode");
        ComRef<IXMLDOMNode> removed;
        if (parent && SUCCEEDED(parent->removeChild(xmlNode, removed.out())) && removed)
            return true;
    }
    // The search stops at the first removal, since a removed child no longer leads to its
    // siblings.
    for (ComRef<IXMLDOMNode> child = firstOf(xmlNode); child; child = nextOf(child.get()))
        if (removeFeature(child.get(), featureName))
            return true;
    return false;
}

// Both loops take the first child until none is left, which works because each round removes that
// child from its parent. Appending a node that already has a parent moves it, so the second loop
// drains `exported` in document order. A failed call has to raise: the same child would otherwise
// come up again without end.
void replaceRootChildren(IXMLDOMElement* root, IXMLDOMElement* exported) {
    QvPlatform::ComRef<IXMLDOMNode> child;
    while (root->get_firstChild(child.out()) == S_OK && child)
        if (FAILED(root->removeChild(child.get(), nullptr)))
            throw Exception("XmlDomException", "The document's old content cannot be removed");
    while (exported->get_firstChild(child.out()) == S_OK && child)
        if (FAILED(root->appendChild(child.get(), nullptr)))
            throw Exception("XmlDomException", "The document's new content cannot be placed");
}

} // namespace Qvist
