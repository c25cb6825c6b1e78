#include "NodeCreation.h"

#include "dom/NodeFactory.h"

namespace Qvist::Stock {

template <class T> SmartPtr<T> createNode(const std::string& typeName) {
    SmartPtr<Dom::INode> node = Dom::NodeFactory::getInstance()->createNodeInstance(typeName);
    return SmartPtr<T>(dynamic_cast<T*>(node.get()));
}

template SmartPtr<Dom::FixedPage> createNode<Dom::FixedPage>(const std::string&);
template SmartPtr<Dom::Canvas> createNode<Dom::Canvas>(const std::string&);
template SmartPtr<Dom::PathElement> createNode<Dom::PathElement>(const std::string&);
template SmartPtr<Dom::ImageBrush> createNode<Dom::ImageBrush>(const std::string&);

} // namespace Qvist::Stock
