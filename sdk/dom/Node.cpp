#include "dom/Node.h"

#include "core/Exceptions.h"

namespace Qvist::Dom {

const std::string Node::cTypeName = "Node";

Node::Node(const std::string& name) : INode(Type, name) {}
Node::Node(const std::string& name, const std::string& ns, const std::string& prefix)
    : INode(Type, name), namespace_(ns), prefix_(prefix) {}
Node::Node(unsigned int type, const std::string& name) : INode(type, name) {}

// A linear scan with a one-entry memo, so that containsAttr followed by getAttr of the same
// name scans once.
Attribute* Node::find(const std::string& name) const {
    if (memo_ && memoName_ == name)
        return memo_;
    for (auto& entry : const_cast<AttrList&>(attributes_)) {
        if (entry.first == name) {
            memo_ = &entry.second;
            memoName_ = name;
            return memo_;
        }
    }
    return nullptr;
}

bool Node::containsAttr(const std::string& name) const {
    return find(name) != nullptr;
}

Attribute& Node::getAttr(const std::string& name) {
    if (Attribute* a = find(name))
        return *a;
    throw AttributeException(name);
}

const Attribute& Node::getAttr(const std::string& name) const {
    if (Attribute* a = find(name))
        return *a;
    throw AttributeException(name);
}

const Attribute& Node::getAttr(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= attributes_.size())
        badIndex();
    return attributes_[static_cast<size_t>(index)].second;
}
const std::string& Node::getAttrName(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= attributes_.size())
        badIndex();
    return attributes_[static_cast<size_t>(index)].first;
}
int Node::getAttrNum() const {
    return static_cast<int>(attributes_.size());
}

void Node::setAttr(const std::string& name, const Attribute& value) {
    forget();
    for (auto& entry : attributes_) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    attributes_.emplace_back(name, value);
}

void Node::removeAttr(const std::string& name) {
    forget();
    for (auto it = attributes_.begin(); it != attributes_.end(); ++it) {
        if (it->first == name) {
            attributes_.erase(it);
            return;
        }
    }
}

SmartPtr<INode> Node::internalClone() const {
    return new Node(getName());
}

SmartPtr<INode> Node::shallowClone() const {
    SmartPtr<INode> copy = internalClone();
    copy->setNamespace(namespace_);
    copy->setNamespacePrefix(prefix_);
    if (auto* element = dynamic_cast<Node*>(copy.get())) {
        element->forget();
        element->attributes_ = attributes_;
    }
    return copy;
}

SmartPtr<INode> Node::clone() const {
    return cloneTree();
}

} // namespace Qvist::Dom
