#include "NodeCreation.h"

#include "dom/KeptMaker.h"
#include "dom/NodeCast.h"

namespace Qvist::Stock {

template <class T> SmartPtr<T> createNode(const std::string& typeName) {
    // Sheets and canvases are made by the same few names over and over: the maker of the name a
    // thread last asked for of the class is kept.
    thread_local Dom::KeptMaker kept;
    kept.rename(typeName);
    SmartPtr<Dom::INode> node = kept.make();
    return SmartPtr<T>(Dom::nodeAs<T>(node.get()));
}

template SmartPtr<Dom::FixedPage> createNode<Dom::FixedPage>(const std::string&);
template SmartPtr<Dom::Canvas> createNode<Dom::Canvas>(const std::string&);
template SmartPtr<Dom::PathElement> createNode<Dom::PathElement>(const std::string&);
template SmartPtr<Dom::ImageBrush> createNode<Dom::ImageBrush>(const std::string&);
template SmartPtr<Dom::SolidColourBrush> createNode<Dom::SolidColourBrush>(const std::string&);

} // namespace Qvist::Stock
