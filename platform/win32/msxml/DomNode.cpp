/*
 * Links nodes into trees, indexes their attributes and counts the references that keep them alive.
 * Tree links are plain pointers that own nothing; the Store owns the nodes, so removing or
 * replacing one never frees it. Each reference to a node also holds its store, and the last one
 * dropped deletes the store with all its nodes. The helpers at the end carry strings and nodes
 * across the COM boundary.
 */
#include "DomNode.h"

#include "DomObjects.h"

namespace QvMsxml {

// The private interface id through which the stand-in finds the node behind an interface.
const IID kNodeIid = {0x6A2C41F0, 0x3B5E, 0x4D19, {0x9F, 0x27, 0x51, 0xC8, 0x0E, 0x73, 0xA4, 0x11}};

// The cast relies on QueryInterface answering kNodeIid with a Node pointer, not an interface
// pointer.
Node* Node::from(IUnknown* object) {
    if (!object)
        return nullptr;
    void* node = nullptr;
    if (FAILED(object->QueryInterface(kNodeIid, &node)))
        return nullptr;
    return static_cast<Node*>(node);
}

// Splits at the first colon: "a:b" gives prefix "a" and base name "b", while "b" gives an empty
// prefix.
void Node::setName(const std::wstring& qualified) {
    name = qualified;
    const size_t colon = qualified.find(L':');
    prefix = colon == std::wstring::npos ? std::wstring() : qualified.substr(0, colon);
    baseName = colon == std::wstring::npos ? qualified : qualified.substr(colon + 1);
}

bool Node::hasValue() const {
    switch (type) {
    case NODE_ATTRIBUTE:
    case NODE_TEXT:
    case NODE_CDATA_SECTION:
    case NODE_COMMENT:
    case NODE_PROCESSING_INSTRUCTION:
        return true;
    default:
        return false;
    }
}

bool Node::isAncestorOrSelf(const Node* node) const {
    for (const Node* at = node; at; at = at->parent)
        if (at == this)
            return true;
    return false;
}

void Node::append(Node* child) {
    // Leaving the old parent first keeps the node in one child list at a time, and also lets a
    // node be moved to the end of its own parent.
    if (child->parent)
        child->parent->remove(child);
    child->parent = this;
    child->previous = last;
    child->next = nullptr;
    (last ? last->next : first) = child;
    last = child;
}

void Node::remove(Node* child) {
    (child->previous ? child->previous->next : first) = child->next;
    (child->next ? child->next->previous : last) = child->previous;
    // Clearing the links marks the node as detached, which append tests through `parent`.
    child->parent = child->previous = child->next = nullptr;
}

Node* Node::documentElement() const {
    for (Node* child = first; child; child = child->next)
        if (child->type == NODE_ELEMENT)
            return child;
    return nullptr;
}

Node* Node::attribute(const std::wstring& qualified) const {
    auto it = attributeIndex_.find(qualified);
    return it == attributeIndex_.end() ? nullptr : attributes[it->second];
}

Node* Node::putAttribute(Node* attribute) {
    // For a name already present emplace changes nothing and gives the existing entry, so the new
    // attribute takes over the old one's place and the index stays right.
    auto [it, added] = attributeIndex_.emplace(attribute->name, attributes.size());
    if (added) {
        attributes.push_back(attribute);
        return nullptr;
    }
    Node* replaced = attributes[it->second];
    attributes[it->second] = attribute;
    return replaced;
}

ULONG Node::addRef() {
    // The store is held before the node is counted and dropped after it in release, so it outlives
    // the node's count.
    store.hold();
    const long count = ++refs_;
    if (count == 1 && type != NODE_DOCUMENT)
        noteReferenced(true);
    return static_cast<ULONG>(count);
}

ULONG Node::release() {
    // Kept in a local because the node's members may be gone once the store is dropped.
    const long count = --refs_;
    if (count == 0 && type != NODE_DOCUMENT)
        noteReferenced(false);
    store.drop(); // may free this node
    return static_cast<ULONG>(count < 0 ? 0 : count);
}

Store::Store() {
    noteStore(this, true);
}

Store::~Store() {
    noteStore(this, false);
}

void Store::drop() {
    if (--refs_ == 0)
        delete this;
}

HRESULT giveString(const std::wstring& text, BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT giveNode(Node* node, IXMLDOMNode** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!node)
        return S_FALSE;
    node->addRef();
    *out = node->face();
    return S_OK;
}

std::wstring fromBstr(BSTR text) {
    // Taking the length from the BSTR keeps embedded nulls; a null BSTR reads as an empty string.
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

} // namespace QvMsxml
