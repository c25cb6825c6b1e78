// An element of a document tree: a name, an optional namespace and ordered attributes.
#pragma once
#include "dom/INode.h"

#include <utility>
#include <vector>

namespace Qvist::Dom {

class Node : public INode {
public:
    static const unsigned int Type = 0;
    static const std::string cTypeName;

    explicit Node(const std::string& name);
    Node(const std::string& name, const std::string& ns, const std::string& prefix);
    Node(unsigned int type, const std::string& name);

    SmartPtr<INode> clone() const override;
    using INode::getAttr;
    bool containsAttr(const std::string& name) const override;
    const Attribute& getAttr(int index) const override;
    Attribute& getAttr(const std::string& name) override;
    const Attribute& getAttr(const std::string& name) const override;
    void setAttr(const std::string& name, const Attribute& value) override;
    void removeAttr(const std::string& name) override;
    const std::string& getAttrName(int index) const override;
    int getAttrNum() const override;
    const std::string& getNamespace() const override { return namespace_; }
    const std::string& getNamespacePrefix() const override { return prefix_; }
    void setNamespace(const std::string& ns) override { namespace_ = ns; }
    void setNamespacePrefix(const std::string& prefix) override { prefix_ = prefix; }

protected:
    SmartPtr<INode> internalClone() const override;
    // The element's own class with this node's namespace and whole attribute list.
    SmartPtr<INode> shallowClone() const override;

private:
    using AttrList = std::vector<std::pair<std::string, Attribute>>;
    Attribute* find(const std::string& name) const;
    void forget() const {
        memo_ = nullptr;
        memoName_.clear();
    }
    AttrList::const_iterator beginAttr() const { return attributes_.begin(); }
    AttrList::const_iterator endAttr() const { return attributes_.end(); }

    std::string namespace_;
    std::string prefix_;
    mutable Attribute* memo_ = nullptr;
    mutable std::string memoName_;
    AttrList attributes_;
};

} // namespace Qvist::Dom
