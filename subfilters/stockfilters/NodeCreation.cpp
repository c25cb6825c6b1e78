#include "NodeCreation.h"

#include "dom/NodeFactory.h"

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
    return SmartPtr<T>(dynamic_cast<T*>(node.get()));
}

template SmartPtr<Dom::FixedPage> createNode<Dom::FixedPage>(const std::string&);
template SmartPtr<Dom::Canvas> createNode<Dom::Canvas>(const std::string&);
template SmartPtr<Dom::PathElement> createNode<Dom::PathElement>(const std::string&);
template SmartPtr<Dom::ImageBrush> createNode<Dom::ImageBrush>(const std::string&);

} // namespace Qvist::Stock
