// The document stand-in's nodes. Every node of a document belongs to the document's Store, which
// lives while the document or any of its nodes is referenced and then frees them all: a node
// taken out of the tree stays valid for as long as anything holds it or its document.
#pragma once
#include "msxml2.h"

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace QvMsxml {

inline constexpr const wchar_t* kXmlnsUri = L"http://www.w3.org/2000/xmlns/";
inline constexpr const wchar_t* kXmlUri = L"http://www.w3.org/XML/1998/namespace";

class Store;
class Document;

// What every node kind holds and shares, apart from its COM face.
class Node {
public:
    Node(Store& store, DOMNodeType type) : store(store), type(type) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The node's interface (no reference added).
    virtual IXMLDOMNode* face() = 0;
    // The node behind an interface of this stand-in; null for another object.
    static Node* from(IUnknown* object);

    // Sets the qualified name and splits it at its colon.
    void setName(const std::wstring& qualified);
    bool isNamespaceDeclaration() const { return type == NODE_ATTRIBUTE && uri == kXmlnsUri; }
    // The prefix a declaration binds ("" for the default namespace).
    std::wstring declaredPrefix() const { return prefix.empty() ? std::wstring() : baseName; }
    bool hasValue() const;
    bool canHoldChildren() const { return type == NODE_ELEMENT || type == NODE_DOCUMENT; }
    bool isAncestorOrSelf(const Node* node) const;

    void append(Node* child);
    void remove(Node* child);
    Node* documentElement() const;
    // The attribute of that qualified name, or null; found in one look.
    Node* attribute(const std::wstring& qualified) const;
    // Adds the attribute at the end, or puts it in the place of the one of its name, which it
    // returns (null when there was none).
    Node* putAttribute(Node* attribute);

    // Counted references of the node's COM face; each also holds the store.
    ULONG addRef();
    ULONG release();
    long references() const { return refs_; }

    Store& store;
    const DOMNodeType type;
    std::wstring name; // qualified name, or "#text", "#comment", ... for nodes without one
    std::wstring prefix;
    std::wstring baseName;
    std::wstring uri;
    std::wstring value; // attribute value, character data, processing-instruction data

    Node* parent = nullptr; // the element or document holding the node; an attribute's element
    Node* first = nullptr;
    Node* last = nullptr;
    Node* previous = nullptr;
    Node* next = nullptr;
    std::vector<Node*> attributes; // elements only; changed through putAttribute

private:
    std::atomic<long> refs_{0};
    std::unordered_map<std::wstring, size_t> attributeIndex_; // name to place in `attributes`
};

// The life of one document's nodes.
class Store {
public:
    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A new node of kind T owned by the store.
    template <class T, class... A> T* make(A&&... args) {
        auto node = std::make_unique<T>(*this, std::forward<A>(args)...);
        T* raw = node.get();
        nodes_.push_back(std::move(node));
        return raw;
    }
    void hold() { ++refs_; }
    // Frees the store and all its nodes at the last reference.
    void drop();

    Document* document = nullptr;
    const std::vector<std::unique_ptr<Node>>& nodes() const { return nodes_; }

private:
    std::atomic<long> refs_{0};
    std::vector<std::unique_ptr<Node>> nodes_;
};

// Copies out a text as a new BSTR; E_POINTER for a null out-pointer, E_OUTOFMEMORY when the
// string cannot be made.
HRESULT giveString(const std::wstring& text, BSTR* out);
// A node's face with a reference added through `out`; S_FALSE and null for no node.
HRESULT giveNode(Node* node, IXMLDOMNode** out);
std::wstring fromBstr(BSTR text);

// The node as XML text, with the namespace declarations its names need beyond those its
// ancestors make (DomWriter.cpp).
std::wstring writeXml(const Node& node);
// A new tree of the store read from UTF-8 text: the top-level nodes in order, or nothing with
// the parser's message in `error` (DomReader.cpp).
bool readXml(Store& store, const std::string& text, std::vector<Node*>& topLevel, std::string& error);
// Whether the text is a qualified name: one name, or two joined by one colon.
bool isQualifiedName(const std::wstring& name);

// The census of live stores and referenced nodes (Census.cpp).
void noteStore(Store* store, bool alive);
void noteReferenced(bool referenced);

} // namespace QvMsxml
