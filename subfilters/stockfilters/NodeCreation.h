// New page-model nodes from the process node factory, by the element name of their class. The
// subfilters build their sheets, canvases and paths through it.
#pragma once
#include "core/SmartPtr.h"
#include "dom/Canvas.h"
#include "dom/FixedPage.h"
#include "dom/ImageBrush.h"
#include "dom/NodeFactory.h"
#include "dom/PathElement.h"
#include "dom/SolidColourBrush.h"

#include <string>

namespace Qvist::Stock {

// A new node of the class registered under `typeName`, as that class; null when the factory's
// class for the name is another. The maker a thread last used for the class is kept until the
// factory's classes change.
template <class T> SmartPtr<T> createNode(const std::string& typeName = T::cTypeName);

extern template SmartPtr<Dom::FixedPage> createNode<Dom::FixedPage>(const std::string&);
extern template SmartPtr<Dom::Canvas> createNode<Dom::Canvas>(const std::string&);
extern template SmartPtr<Dom::PathElement> createNode<Dom::PathElement>(const std::string&);
extern template SmartPtr<Dom::ImageBrush> createNode<Dom::ImageBrush>(const std::string&);
extern template SmartPtr<Dom::SolidColourBrush> createNode<Dom::SolidColourBrush>(const std::string&);

} // namespace Qvist::Stock

// The names the subfilters call it by.
inline Qvist::SmartPtr<Qvist::Dom::FixedPage> newFixedPage() {
    return Qvist::Stock::createNode<Qvist::Dom::FixedPage>();
}
inline Qvist::SmartPtr<Qvist::Dom::Canvas> createCanvasNode() {
    return Qvist::Stock::createNode<Qvist::Dom::Canvas>();
}
inline Qvist::SmartPtr<Qvist::Dom::PathElement> createPathElementNode() {
    return Qvist::Stock::createNode<Qvist::Dom::PathElement>();
}
inline Qvist::SmartPtr<Qvist::Dom::ImageBrush> createImageBrushNode() {
    return Qvist::Stock::createNode<Qvist::Dom::ImageBrush>();
}
// A solid colour brush of the colour, made as createNode makes its nodes.
inline Qvist::SmartPtr<Qvist::Dom::SolidColourBrush> createSolidColourBrushNode(Qvist::Colour colour) {
    Qvist::SmartPtr<Qvist::Dom::SolidColourBrush> brush =
        Qvist::Stock::createNode<Qvist::Dom::SolidColourBrush>();
    if (brush)
        brush->setColour(colour);
    return brush;
}
