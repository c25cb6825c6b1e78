// A run of character data in a document tree.
#pragma once
#include "dom/INode.h"

namespace Qvist::Dom {

class TextNode : public INode {
public:
    static const unsigned int Type = 1;

    explicit TextNode(const std::string& data);
    // A run of text of the document whose arena is given (see INode::createIn).
    TextNode(NodeArena& arena, const std::string& data);

    std::string& getData() { return data_; }
    const std::string& getData() const { return data_; }

    SmartPtr<INode> clone() const override { return internalClone(); }
    bool containsAttr(const std::string&) const override { return false; }
    using INode::getAttr;
    Attribute& getAttr(const std::string& name) override;
    const Attribute& getAttr(const std::string& name) const override;
    void setAttr(const std::string& name, const Attribute& value) override;
    void removeAttr(const std::string& name) override;

protected:
    SmartPtr<INode> internalClone() const override;

private:
    static const std::string& typeName();

    std::string data_;
};

} // namespace Qvist::Dom
