#include "dom/TextNode.h"

#include "core/Exceptions.h"

namespace Qvist::Dom {

namespace {
[[noreturn]] void noAttributes() {
    throw AttributeException("Text Nodes dont have Attributes");
}
} // namespace

const std::string& TextNode::typeName() {
    static const std::string name = "TEXT";
    return name;
}

TextNode::TextNode(const std::string& data) : INode(Type, &typeName()), data_(data) {}
TextNode::TextNode(NodeArena& arena, const std::string& data) : INode(arena, Type, typeName()), data_(data) {}

Attribute& TextNode::getAttr(const std::string&) {
    noAttributes();
}
const Attribute& TextNode::getAttr(const std::string&) const {
    noAttributes();
}
void TextNode::setAttr(const std::string&, const Attribute&) {
    noAttributes();
}
void TextNode::removeAttr(const std::string&) {
    noAttributes();
}

SmartPtr<INode> TextNode::internalClone() const {
    return new TextNode(data_);
}

} // namespace Qvist::Dom
