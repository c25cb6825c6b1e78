// The XML document object model the print system hands print tickets and capabilities in: a
// namespace-aware document of element, attribute and text nodes, each a COM object. The subset
// the driver uses: navigation, names and values, the attribute map, creating, appending,
// removing and replacing nodes, and the document's text (`xml`). A document is made empty or
// from text (loadXML); the print system's stand-in makes them through qvplatform/XmlDom.h.
//
// Names: nodeName is the qualified name, baseName the local part, prefix the part before the
// colon. Namespace declarations are attributes ("xmlns" and "xmlns:prefix"). Text that is only
// white space is dropped when a document is read. Navigation getters answer S_FALSE and null when
// there is no such node.
#pragma once
#include "objbase.h"
#include "oleauto.h"

typedef enum tagDOMNodeType {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_ENTITY_REFERENCE = 5,
    NODE_ENTITY = 6,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_DOCUMENT_TYPE = 10,
    NODE_DOCUMENT_FRAGMENT = 11,
    NODE_NOTATION = 12
} DOMNodeType;

struct IXMLDOMNamedNodeMap;
struct IXMLDOMDocument;

struct IXMLDOMNode : public IUnknown {
    virtual HRESULT get_nodeName(BSTR* name) = 0;
    // An attribute's value, or the text of a text, CDATA, comment or processing-instruction
    // node, as VT_BSTR; VT_NULL for elements and documents.
    virtual HRESULT get_nodeValue(VARIANT* value) = 0;
    // Accepts VT_BSTR on the nodes that have a value; E_FAIL on the others.
    virtual HRESULT put_nodeValue(VARIANT value) = 0;
    virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
    virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;
    virtual HRESULT get_firstChild(IXMLDOMNode** child) = 0;
    virtual HRESULT get_lastChild(IXMLDOMNode** child) = 0;
    virtual HRESULT get_previousSibling(IXMLDOMNode** sibling) = 0;
    virtual HRESULT get_nextSibling(IXMLDOMNode** sibling) = 0;
    // Elements only.
    virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) = 0;
    // Moves the node (of the same document) to the end of this node's children. E_FAIL for a
    // node that cannot go there: an ancestor of this node, an attribute, a second document
    // element; E_INVALIDARG for a node of another document.
    virtual HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** outNewChild) = 0;
    // E_INVALIDARG when the node is not a child of this one.
    virtual HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** oldChild) = 0;
    virtual HRESULT hasChildNodes(VARIANT_BOOL* has) = 0;
    virtual HRESULT get_ownerDocument(IXMLDOMDocument** document) = 0;
    // The text of every text and CDATA node below, joined.
    virtual HRESULT get_text(BSTR* text) = 0;
    // The node and everything below it as XML text, with the namespace declarations its names
    // need that its ancestors do not make.
    virtual HRESULT get_xml(BSTR* xml) = 0;
    virtual HRESULT get_namespaceURI(BSTR* uri) = 0;
    virtual HRESULT get_prefix(BSTR* prefix) = 0;
    virtual HRESULT get_baseName(BSTR* name) = 0;

protected:
    ~IXMLDOMNode() = default;
};

struct IXMLDOMAttribute : public IXMLDOMNode {
    virtual HRESULT get_name(BSTR* name) = 0;
    virtual HRESULT get_value(VARIANT* value) = 0;
    virtual HRESULT put_value(VARIANT value) = 0;

protected:
    ~IXMLDOMAttribute() = default;
};

struct IXMLDOMText : public IXMLDOMNode {
    virtual HRESULT get_data(BSTR* data) = 0;
    virtual HRESULT put_data(BSTR data) = 0;

protected:
    ~IXMLDOMText() = default;
};

// An element's attributes in their order, namespace declarations among them.
struct IXMLDOMNamedNodeMap : public IUnknown {
    virtual HRESULT get_length(LONG* length) = 0;
    // S_FALSE and null past the end.
    virtual HRESULT get_item(LONG index, IXMLDOMNode** item) = 0;
    virtual HRESULT getNamedItem(BSTR name, IXMLDOMNode** item) = 0;

protected:
    ~IXMLDOMNamedNodeMap() = default;
};

struct IXMLDOMElement : public IXMLDOMNode {
    virtual HRESULT get_tagName(BSTR* name) = 0;
    // The value of the attribute of that qualified name as VT_BSTR; S_FALSE and VT_NULL without.
    virtual HRESULT getAttribute(BSTR name, VARIANT* value) = 0;
    // Attaches a free attribute of the same document, replacing one of the same qualified name
    // (handed back through `old`, null when there was none). E_FAIL for an attribute that
    // belongs to an element already.
    virtual HRESULT setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** old) = 0;

protected:
    ~IXMLDOMElement() = default;
};

struct IXMLDOMDocument : public IXMLDOMNode {
    virtual HRESULT get_documentElement(IXMLDOMElement** element) = 0;
    // A new free node of the document: `type` VT_I4 NODE_ELEMENT or NODE_ATTRIBUTE, a qualified
    // name and its namespace (empty or null for none; "xmlns" attributes take the xmlns
    // namespace). E_INVALIDARG for a name that is no qualified name, a prefix without a
    // namespace, or another node type.
    virtual HRESULT createNode(VARIANT type, BSTR name, BSTR namespaceURI, IXMLDOMNode** node) = 0;
    virtual HRESULT createTextNode(BSTR data, IXMLDOMText** node) = 0;
    // Replaces the document's content with the document read from the text: VARIANT_TRUE and
    // S_OK, or VARIANT_FALSE and S_FALSE (and an empty document) when the text is no
    // namespace-well-formed document. Entities are not expanded, and no DTD or other outside
    // resource is loaded.
    virtual HRESULT loadXML(BSTR text, VARIANT_BOOL* ok) = 0;

protected:
    ~IXMLDOMDocument() = default;
};

struct IXMLDOMDocument2 : public IXMLDOMDocument {
protected:
    ~IXMLDOMDocument2() = default;
};

#ifdef __cplusplus
extern "C" {
#endif
extern const IID IID_IXMLDOMNode;
extern const IID IID_IXMLDOMAttribute;
extern const IID IID_IXMLDOMText;
extern const IID IID_IXMLDOMNamedNodeMap;
extern const IID IID_IXMLDOMElement;
extern const IID IID_IXMLDOMDocument;
extern const IID IID_IXMLDOMDocument2;
#ifdef __cplusplus
}
#endif
