/*
 * Answers the COM calls on XML nodes by reading and changing the linked tree those nodes form
 * inside one Store. An incoming interface pointer is turned back into a Node with Node::from and
 * checked for kind, parent and store before the tree is touched; results leave through giveNode,
 * giveString or giveValue. Parsed text takes another path: loadXML empties the document, lets
 * readXml build nodes in the same store and then appends them. newDocument ties store and document
 * together, which get_ownerDocument relies on.
 */
#include "DomObjects.h"

#include "qvplatform/Text.h"

namespace QvMsxml {

namespace {

// A kind without a value yields VT_NULL and S_FALSE, which still counts as success, so callers
// must look at vt before reading bstrVal.
HRESULT giveValue(const Node& node, VARIANT* out) {
    if (!out)
        return E_POINTER;
    VariantInit(out);
    if (!node.hasValue()) {
        out->vt = VT_NULL;
        return S_FALSE;
    }
    out->vt = VT_BSTR;
    return giveString(node.value, &out->bstrVal);
}

// Depth-first, in document order. Comments, processing instructions and entity references add
// nothing: <a>x<b>y</b><!--z--></a> gives "xy".
void appendText(const Node& node, std::wstring& out) {
    for (const Node* child = node.first; child; child = child->next) {
        if (child->type == NODE_TEXT || child->type == NODE_CDATA_SECTION)
            out += child->value;
        else if (child->type == NODE_ELEMENT)
            appendText(*child, out);
    }
}

// An element's attributes as the DOM hands them out; holds the element's document.
class NamedNodeMap : public IXMLDOMNamedNodeMap {
public:
    // Keeps a reference to the element, not a copy of its list, so length and items follow later
    // setAttributeNode calls.
    explicit NamedNodeMap(Node& element) : element_(element) { element_.store.hold(); }

    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IXMLDOMNamedNodeMap))
            return E_NOINTERFACE;
        AddRef();
        *object = static_cast<IXMLDOMNamedNodeMap*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++refs_); }
    ULONG Release() override {
        const long count = --refs_;
        if (count == 0) {
            // Fetched before the delete because element_ is a member of this object; dropped after
            // it so that the element's store is still held while the map goes away.
            Store& store = element_.store;
            delete this;
            store.drop();
        }
        return static_cast<ULONG>(count);
    }
    HRESULT get_length(LONG* out) override {
        if (!out)
            return E_POINTER;
        *out = static_cast<LONG>(element_.attributes.size());
        return S_OK;
    }
    HRESULT get_item(LONG index, IXMLDOMNode** out) override {
        const bool inside = index >= 0 && static_cast<size_t>(index) < element_.attributes.size();
        return giveNode(inside ? element_.attributes[static_cast<size_t>(index)] : nullptr, out);
    }
    HRESULT getNamedItem(BSTR qualified, IXMLDOMNode** out) override {
        return giveNode(element_.attribute(fromBstr(qualified)), out);
    }

private:
    virtual ~NamedNodeMap() = default;

    Node& element_;
    // Starts at one: the reference get_attributes passes to its caller without an AddRef.
    std::atomic<long> refs_{1};
};

} // namespace

template <class Face> HRESULT NodeObject<Face>::get_nodeValue(VARIANT* out) {
    return giveValue(*this, out);
}

template <class Face> HRESULT NodeObject<Face>::put_nodeValue(VARIANT v) {
    if (!hasValue())
        return E_FAIL;
    // No conversion is tried: a VT_I4 is refused rather than turned into text.
    if (v.vt != VT_BSTR)
        return E_INVALIDARG;
    value = fromBstr(v.bstrVal);
    return S_OK;
}

// An element without attributes still gets a map, of length 0, and S_OK; other kinds get null and
// S_FALSE.
template <class Face> HRESULT NodeObject<Face>::get_attributes(IXMLDOMNamedNodeMap** out) {
    if (!out)
        return E_POINTER;
    *out = type == NODE_ELEMENT ? new NamedNodeMap(*this) : nullptr;
    return *out ? S_OK : S_FALSE;
}

template <class Face> HRESULT NodeObject<Face>::appendChild(IXMLDOMNode* newChild, IXMLDOMNode** out) {
    if (out)
        *out = nullptr;
    Node* child = Node::from(newChild);
    if (!child || &child->store != &store)
        return E_INVALIDARG;
    // The ancestor test keeps the tree free of cycles: neither a node nor anything above it can
    // become its own descendant.
    const bool placeable = child->type != NODE_ATTRIBUTE && child->type != NODE_DOCUMENT &&
                           canHoldChildren() && !child->isAncestorOrSelf(this);
    if (!placeable)
        return E_FAIL;
    if (type == NODE_DOCUMENT) {
        const bool textual = child->type == NODE_TEXT || child->type == NODE_CDATA_SECTION ||
                             child->type == NODE_ENTITY_REFERENCE;
        // A document has at most one root element. Appending the present root again is let
        // through, because it adds no second one.
        Node* element = documentElement();
        if (textual || (child->type == NODE_ELEMENT && element && element != child))
            return E_FAIL;
    }
    append(child);
    return out ? giveNode(child, out) : S_OK;
}

template <class Face> HRESULT NodeObject<Face>::removeChild(IXMLDOMNode* child, IXMLDOMNode** old) {
    if (old)
        *old = nullptr;
    Node* node = Node::from(child);
    // An attribute's parent is its element too, so the parent test alone would let an attribute
    // pass as a child.
    if (!node || node->parent != this || node->type == NODE_ATTRIBUTE)
        return E_INVALIDARG;
    remove(node);
    return old ? giveNode(node, old) : S_OK;
}

template <class Face> HRESULT NodeObject<Face>::get_ownerDocument(IXMLDOMDocument** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (type == NODE_DOCUMENT)
        return S_FALSE;
    store.document->addRef();
    *out = store.document;
    return S_OK;
}

// Nodes with a value return it directly, so a comment gives its own text here although it is
// skipped in the text of its parent.
template <class Face> HRESULT NodeObject<Face>::get_text(BSTR* out) {
    if (hasValue())
        return giveString(value, out);
    std::wstring text;
    appendText(*this, text);
    return giveString(text, out);
}

// The member bodies above are visible only in this file, so each Face that a node class builds on
// must be instantiated here; a class over a new Face would otherwise fail to link.
template class NodeObject<IXMLDOMNode>;
template class NodeObject<IXMLDOMElement>;
template class NodeObject<IXMLDOMAttribute>;
template class NodeObject<IXMLDOMText>;
template class NodeObject<IXMLDOMDocument2>;

HRESULT Element::getAttribute(BSTR qualified, VARIANT* out) {
    if (!out)
        return E_POINTER;
    Node* a = attribute(fromBstr(qualified));
    if (!a) {
        VariantInit(out);
        out->vt = VT_NULL;
        return S_FALSE;
    }
    return giveValue(*a, out);
}

HRESULT Element::setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** old) {
    if (old)
        *old = nullptr;
    Node* a = Node::from(attribute);
    if (!a || a->type != NODE_ATTRIBUTE || &a->store != &store)
        return E_INVALIDARG;
    if (a->parent == this)
        return S_OK;
    // An attribute belongs to one element at a time. One that already sits on another element is
    // refused, not moved.
    if (a->parent)
        return E_FAIL;
    a->parent = this;
    Node* replaced = putAttribute(a);
    if (!replaced)
        return S_OK;
    // With its parent cleared, the replaced attribute can be set on an element again.
    replaced->parent = nullptr;
    if (old) {
        replaced->addRef();
        *old = static_cast<Attribute*>(replaced);
    }
    return S_OK;
}

HRESULT Document::get_documentElement(IXMLDOMElement** out) {
    if (!out)
        return E_POINTER;
    Node* element = documentElement();
    *out = nullptr;
    if (!element)
        return S_FALSE;
    element->addRef();
    *out = static_cast<Element*>(element);
    return S_OK;
}

HRESULT Document::createNode(VARIANT kind, BSTR qualified, BSTR namespaceURI, IXMLDOMNode** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    const std::wstring name = fromBstr(qualified);
    std::wstring ns = fromBstr(namespaceURI);
    if (kind.vt != VT_I4 || !isQualifiedName(name))
        return E_INVALIDARG;
    // The name has passed isQualifiedName, so it holds at most one colon, with text on both sides.
    const size_t colon = name.find(L':');
    const std::wstring prefix = colon == std::wstring::npos ? std::wstring() : name.substr(0, colon);
    if (kind.lVal == NODE_ELEMENT) {
        // A prefixed element needs a namespace: "p:a" without one is refused, while "a" may come
        // with or without. The prefix xml goes only with its own namespace, and xmlns is never an
        // element's prefix.
        if ((!prefix.empty() && ns.empty()) || prefix == L"xmlns" || (prefix == L"xml" && ns != kXmlUri))
            return E_INVALIDARG;
        return giveNode(store.make<Element>(name, ns), out);
    }
    if (kind.lVal != NODE_ATTRIBUTE)
        return E_INVALIDARG;
    // For these reserved names the namespace is fixed: an empty argument is filled in, a different
    // one refused. "xmlns:p" with no namespace thus gets kXmlnsUri.
    const bool declaration = name == L"xmlns" || prefix == L"xmlns";
    if (declaration || prefix == L"xml") {
        const wchar_t* own = declaration ? kXmlnsUri : kXmlUri;
        if (!ns.empty() && ns != own)
            return E_INVALIDARG;
        ns = own;
    } else if (prefix.empty() != ns.empty()) {
        // Other attributes need both prefix and namespace or neither, since a default namespace
        // does not apply to unprefixed attributes.
        return E_INVALIDARG;
    }
    return giveNode(store.make<Attribute>(name, ns, std::wstring()), out);
}

HRESULT Document::createTextNode(BSTR data, IXMLDOMText** out) {
    if (!out)
        return E_POINTER;
    Text* text = store.make<Text>(NODE_TEXT, fromBstr(data));
    text->addRef();
    *out = text;
    return S_OK;
}

bool Document::load(const std::string& text, std::string& error) {
    // Emptied before parsing, so a failed load leaves a document without content, not the former
    // one.
    while (first)
        remove(first);
    std::vector<Node*> topLevel;
    if (!readXml(store, text, topLevel, error))
        return false;
    for (Node* node : topLevel)
        append(node);
    return true;
}

// Text that does not parse is reported as S_FALSE, not as a failure code; the parser's message is
// dropped. ok may be null.
HRESULT Document::loadXML(BSTR text, VARIANT_BOOL* ok) {
    std::string error;
    const bool loaded = load(QvPlatform::toUtf8(fromBstr(text)), error);
    if (ok)
        *ok = loaded ? VARIANT_TRUE : VARIANT_FALSE;
    return loaded ? S_OK : S_FALSE;
}

Document* newDocument() {
    Store* store = new Store();
    Document* document = store->make<Document>();
    // get_ownerDocument dereferences this pointer for every other node of the store, so it is set
    // before the document is handed out.
    store->document = document;
    document->addRef();
    return document;
}

} // namespace QvMsxml
