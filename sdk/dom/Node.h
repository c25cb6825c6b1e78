// An element of a document tree: a name, an optional namespace and ordered attributes.
#pragma once
#include "dom/INode.h"

#include <cstdint>

namespace Qvist::Dom {

class Node : public INode {
public:
    static const unsigned int Type = 0;
    static const std::string cTypeName;

    explicit Node(const std::string& name);
    Node(const std::string& name, const std::string& ns, const std::string& prefix);
    Node(unsigned int type, const std::string& name);
    // An element of the document whose arena is given (see INode::createIn).
    Node(NodeArena& arena, std::string_view name);
    // An element named by a shared name (NodeArena::internShared gave it), which it holds as it
    // is rather than looking the name up again.
    struct SharedName {
        const std::string& text;
    };
    explicit Node(SharedName name);
    ~Node() override;

    SmartPtr<INode> clone() const override;
    Node* asElement() override { return this; }
    using INode::getAttr;
    bool containsAttr(const std::string& name) const override;
    const Attribute& getAttr(int index) const override;
    Attribute& getAttr(const std::string& name) override;
    const Attribute& getAttr(const std::string& name) const override;
    void setAttr(const std::string& name, const Attribute& value) override;
    void removeAttr(const std::string& name) override;
    // For readers that fill a new node: room for `count` attributes, and one attribute the
    // node does not hold yet (the caller's source guarantees unique names), built in place.
    void reserveAttrs(size_t count);
    void appendAttr(const char* name, const char* value);
    void appendAttr(std::string_view name, Attribute&& value);
    // The same with a name the shared names hold (NodeArena::internShared gave it), for a reader
    // that looks each name up once, not once an attribute.
    void appendSharedAttr(const std::string& sharedName, Attribute&& value);
    const std::string& getAttrName(int index) const override;
    int getAttrNum() const override;
    // The same without a call or a check, for walks over every attribute: index below attrCount.
    uint32_t attrCount() const { return attrCount_; }
    const std::string& attrNameAt(uint32_t index) const { return *attrs_[index].name; }
    const Attribute& attrAt(uint32_t index) const { return attrs_[index].value; }
    const std::string& getNamespace() const override { return ns_ ? *ns_ : emptyString(); }
    const std::string& getNamespacePrefix() const override { return prefix_ ? *prefix_ : emptyString(); }
    void setNamespace(const std::string& ns) override { ns_ = &intern(ns); }
    void setNamespacePrefix(const std::string& prefix) override { prefix_ = &intern(prefix); }

protected:
    // A node of a class whose name is a constant of the class, kept as it is.
    Node(unsigned int type, const std::string* className) : INode(type, className) {}
    SmartPtr<INode> internalClone() const override;
    // The element's own class with this node's namespace and whole attribute list.
    SmartPtr<INode> shallowClone() const override;

private:
    // One attribute; the name is the node's kept copy (see INode::intern).
    struct Entry {
        const std::string* name;
        Attribute value;
    };

    Attribute* find(const std::string& name) const;
    void forget() const { memo_ = 0; }
    Entry* newTable(size_t count);
    void freeTable(Entry* table);
    // A table of room for `count` attributes at least, the entries moved over.
    void makeRoom(size_t count);
    void add(std::string_view name, Attribute&& value);
    // One attribute more, its name already the node's kept copy.
    void addKept(const std::string* kept, Attribute&& value);

    Entry* attrs_ = nullptr;
    uint32_t attrCount_ = 0;
    uint32_t attrCapacity_ = 0;
    mutable uint32_t memo_ = 0; // one more than the index last found by name; 0 for none
    const std::string* ns_ = nullptr;
    const std::string* prefix_ = nullptr;
};

} // namespace Qvist::Dom
