// The COM faces of the document stand-in's nodes: one class per node kind over a template that
// answers the calls every node shares.
#pragma once
#include "DomNode.h"

namespace QvMsxml {

// Asks an object for its Node, the way back from a COM pointer to the tree.
extern const IID kNodeIid;

// Joins the COM interface Face with the tree data in Node. The two bases lie at different
// addresses in the object, so pointers must cross between them by static_cast through this class,
// never by reinterpretation.
template <class Face> class NodeObject : public Face, public Node {
public:
    NodeObject(Store& store, DOMNodeType type) : Node(store, type) {}

    IXMLDOMNode* face() override { return static_cast<Face*>(this); }

    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (IsEqualGUID(iid, kNodeIid)) {
            *object = static_cast<Node*>(this);
            // Handed out without addRef, unlike the interfaces below: the caller borrows the Node
            // and must not release it.
            return S_OK;
        }
        if (!answers(iid))
            return E_NOINTERFACE;
        *object = static_cast<Face*>(this);
        addRef();
        return S_OK;
    }
    // Counting is left to Node, so references taken through COM and those taken with addRef in
    // this code share one count.
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }

    HRESULT get_nodeName(BSTR* out) override { return giveString(name, out); }
    HRESULT get_nodeValue(VARIANT* out) override;
    HRESULT put_nodeValue(VARIANT value) override;
    HRESULT get_nodeType(DOMNodeType* out) override {
        if (!out)
            return E_POINTER;
        *out = type;
        return S_OK;
    }
    HRESULT get_parentNode(IXMLDOMNode** out) override {
        // Internally an attribute's parent is the element it sits on, but the DOM gives attributes
        // no parent node, so that link stays hidden.
        return giveNode(type == NODE_ATTRIBUTE ? nullptr : parent, out);
    }
    HRESULT get_firstChild(IXMLDOMNode** out) override { return giveNode(first, out); }
    HRESULT get_lastChild(IXMLDOMNode** out) override { return giveNode(last, out); }
    HRESULT get_previousSibling(IXMLDOMNode** out) override { return giveNode(previous, out); }
    HRESULT get_nextSibling(IXMLDOMNode** out) override { return giveNode(next, out); }
    HRESULT get_attributes(IXMLDOMNamedNodeMap** out) override;
    HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** outNewChild) override;
    HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** oldChild) override;
    // The return code repeats the answer: S_FALSE means no children and is not an error.
    HRESULT hasChildNodes(VARIANT_BOOL* out) override {
        if (!out)
            return E_POINTER;
        *out = first ? VARIANT_TRUE : VARIANT_FALSE;
        return first ? S_OK : S_FALSE;
    }
    HRESULT get_ownerDocument(IXMLDOMDocument** out) override;
    HRESULT get_text(BSTR* out) override;
    // Written from the tree as it stands at each call, so edits made since loading show up.
    HRESULT get_xml(BSTR* out) override { return giveString(writeXml(*this), out); }
    HRESULT get_namespaceURI(BSTR* out) override { return giveString(uri, out); }
    HRESULT get_prefix(BSTR* out) override { return giveString(prefix, out); }
    HRESULT get_baseName(BSTR* out) override { return giveString(baseName, out); }

protected:
    // The interfaces of the node's kind besides IUnknown and IXMLDOMNode.
    virtual bool answersOwn(const IID&) const { return false; }

private:
    // A derived class adds only its own interfaces in answersOwn; the two shared ones are settled
    // here. Whatever is accepted is handed out as Face*, so answersOwn may name only Face or
    // interfaces it inherits from.
    bool answers(const IID& iid) const {
        return IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IXMLDOMNode) || answersOwn(iid);
    }
};

class Element : public NodeObject<IXMLDOMElement> {
public:
    // The qualified name and namespace are stored as given. Checks on how they fit together happen
    // earlier, in Document::createNode or in the parser.
    Element(Store& store, const std::wstring& qualified, const std::wstring& ns)
        : NodeObject(store, NODE_ELEMENT) {
        setName(qualified);
        uri = ns;
    }
    HRESULT get_tagName(BSTR* out) override { return giveString(name, out); }
    HRESULT getAttribute(BSTR qualified, VARIANT* out) override;
    HRESULT setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** old) override;

protected:
    bool answersOwn(const IID& iid) const override { return IsEqualGUID(iid, IID_IXMLDOMElement); }
};

// The value sits in the node itself and not in child text nodes. The same class serves namespace
// declarations, which differ only in name and namespace.
class Attribute : public NodeObject<IXMLDOMAttribute> {
public:
    Attribute(Store& store, const std::wstring& qualified, const std::wstring& ns, const std::wstring& text)
        : NodeObject(store, NODE_ATTRIBUTE) {
        setName(qualified);
        uri = ns;
        value = text;
    }
    HRESULT get_name(BSTR* out) override { return giveString(name, out); }
    HRESULT get_value(VARIANT* out) override { return get_nodeValue(out); }
    // Follows the rule of put_nodeValue: anything but VT_BSTR is refused with E_INVALIDARG.
    HRESULT put_value(VARIANT v) override { return put_nodeValue(v); }

protected:
    bool answersOwn(const IID& iid) const override { return IsEqualGUID(iid, IID_IXMLDOMAttribute); }
};

// Text and CDATA sections.
class Text : public NodeObject<IXMLDOMText> {
public:
    Text(Store& store, DOMNodeType type, const std::wstring& data) : NodeObject(store, type) {
        // Every type other than NODE_TEXT is named as a CDATA section, so only those two types may
        // be passed in.
        name = type == NODE_TEXT ? L"#text" : L"#cdata-section";
        value = data;
    }
    HRESULT get_data(BSTR* out) override { return giveString(value, out); }
    HRESULT put_data(BSTR data) override {
        // Any string is accepted, even "]]>" in a CDATA section: the writer splits it, so "a]]>b"
        // comes out as <![CDATA[a]]]]><![CDATA[>b]]>.
        value = fromBstr(data);
        return S_OK;
    }

protected:
    // CDATA sections answer to this interface as well; get_nodeType tells the two apart.
    bool answersOwn(const IID& iid) const override { return IsEqualGUID(iid, IID_IXMLDOMText); }
};

// Comments, processing instructions, entity references and the document type: named nodes
// with at most a value.
class Other : public NodeObject<IXMLDOMNode> {
public:
    Other(Store& store, DOMNodeType type, const std::wstring& nodeName, const std::wstring& text)
        : NodeObject(store, type) {
        // Set directly and not through setName, which the element and attribute constructors use
        // for qualified names.
        name = nodeName;
        value = text;
    }
};

// The root of the tree and the maker of its nodes: they come from the document's own store, and
// appendChild and setAttributeNode refuse nodes of another.
class Document : public NodeObject<IXMLDOMDocument2> {
public:
    explicit Document(Store& store) : NodeObject(store, NODE_DOCUMENT) { name = L"#document"; }

    HRESULT get_documentElement(IXMLDOMElement** out) override;
    HRESULT createNode(VARIANT type, BSTR qualified, BSTR namespaceURI, IXMLDOMNode** node) override;
    HRESULT createTextNode(BSTR data, IXMLDOMText** node) override;
    HRESULT loadXML(BSTR text, VARIANT_BOOL* ok) override;

    // Replaces the content with the document read from UTF-8 text; false (and no content) when
    // the text is none.
    bool load(const std::string& text, std::string& error);

protected:
    bool answersOwn(const IID& iid) const override {
        // IXMLDOMDocument2 derives from IXMLDOMDocument, so one pointer serves both.
        return IsEqualGUID(iid, IID_IXMLDOMDocument) || IsEqualGUID(iid, IID_IXMLDOMDocument2);
    }
};

// A new document in a store of its own, with one reference.
Document* newDocument();

} // namespace QvMsxml
