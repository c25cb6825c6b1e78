#include "NodeCreation.h"

#include "dom/NodeCast.h"

#include <cstdint>

namespace Qvist::Stock {

namespace {

// The maker of the name a thread last asked for of a class: sheets and canvases are made by the
// same few names over and over, each looked up again only once the factory's classes changed.
struct KeptMaker {
    std::string name;
    bool known = false;
    uint64_t generation = 0;
    Dom::NodeFactory::Maker maker;

    const Dom::NodeFactory::Maker& of(const std::string& typeName) {
        Dom::NodeFactory& factory = *Dom::NodeFactory::getInstance();
        const uint64_t now = factory.generation();
        if (!known || generation != now || name != typeName) {
            maker = factory.makerOf(typeName);
            name = typeName;
            generation = now;
            known = true;
        }
        return maker;
    }
};

} // namespace

template <class T> SmartPtr<T> createNode(const std::string& typeName) {
    thread_local KeptMaker kept;
    SmartPtr<Dom::INode> node = kept.of(typeName).make(typeName);
    return SmartPtr<T>(Dom::nodeAs<T>(node.get()));
}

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
template SmartPtr<Dom::FixedPage> createNode<Dom::FixedPage>(const std::string&);
template SmartPtr<Dom::Canvas> createNode<Dom::Canvas>(const std::string&);
template SmartPtr<Dom::PathElement> createNode<Dom::PathElement>(const std::string&);
template SmartPtr<Dom::ImageBrush> createNode<Dom::ImageBrush>(const std::string&);
template SmartPtr<Dom::SolidColourBrush> createNode<Dom::SolidColourBrush>(const std::string&);

} // namespace Qvist::Stock
