#include "NodeCreation.h"

#include "dom/NodeCast.h"

namespace Qvist::Stock {

template <class T>
NodeMaker<T>::NodeMaker(const std::string& typeName)
    : typeName_(typeName), maker_(Dom::NodeFactory::getInstance()->makerOf(typeName)) {}

template <class T> SmartPtr<T> NodeMaker<T>::make() const {
    SmartPtr<Dom::INode> node = maker_.make(typeName_);
    return SmartPtr<T>(Dom::nodeAs<T>(node.get()));
}

template class NodeMaker<Dom::FixedPage>;
template class NodeMaker<Dom::Canvas>;
template class NodeMaker<Dom::PathElement>;
template class NodeMaker<Dom::ImageBrush>;

} // namespace Qvist::Stock
