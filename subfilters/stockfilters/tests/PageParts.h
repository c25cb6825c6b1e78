// Page trees built by hand for the colour and image subfilters' tests: elements by name with
// attributes as page markup gives them (text), brushes, and property elements holding them.
#pragma once
#include "core/SmartPtr.h"
#include "dom/FixedPage.h"
#include "dom/INode.h"
#include "dom/NodeFactory.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace StockTesting {

using Attrs = std::initializer_list<std::pair<const char*, Qvist::Dom::Attribute>>;

// A node of the element's class with the attributes, and the children in order.
inline Qvist::SmartPtr<Qvist::Dom::INode>
element(const std::string& name, Attrs attrs = {},
        std::initializer_list<Qvist::SmartPtr<Qvist::Dom::INode>> children = {}) {
    Qvist::SmartPtr<Qvist::Dom::INode> node =
        Qvist::Dom::NodeFactory::getInstance()->createNodeInstance(name);
    for (const auto& [attr, value] : attrs)
        node->setAttr(attr, value);
    for (const Qvist::SmartPtr<Qvist::Dom::INode>& child : children)
        node->addChild(child);
    return node;
}

// The property element "<owner>.<property>" holding the value, as the owner's child.
inline Qvist::SmartPtr<Qvist::Dom::INode> property(const std::string& ownerName, const std::string& property,
                                                   Qvist::SmartPtr<Qvist::Dom::INode> value) {
    return element(ownerName + "." + property, {}, {std::move(value)});
}

inline Qvist::SmartPtr<Qvist::Dom::INode> solid(const char* colour, Attrs more = {}) {
    Qvist::SmartPtr<Qvist::Dom::INode> brush = element("SolidColorBrush", {{"Color", colour}});
    for (const auto& [attr, value] : more)
        brush->setAttr(attr, value);
    return brush;
}

// A linear gradient from the first colour to the second, stops in their property element.
inline Qvist::SmartPtr<Qvist::Dom::INode> gradient(const char* from, const char* to, Attrs more = {}) {
    Qvist::SmartPtr<Qvist::Dom::INode> brush =
        element("LinearGradientBrush", more,
                {element("LinearGradientBrush.GradientStops", {},
                         {element("GradientStop", {{"Color", from}, {"Offset", "0"}}),
                          element("GradientStop", {{"Color", to}, {"Offset", "1"}})})});
    return brush;
}

// A Letter page at 600 dpi holding the children.
inline Qvist::SmartPtr<Qvist::Dom::FixedPage>
page(std::initializer_list<Qvist::SmartPtr<Qvist::Dom::INode>> children) {
    Qvist::SmartPtr<Qvist::Dom::FixedPage> p =
        element("FixedPage", {{"Width", "5100"}, {"Height", "6600"}}, children);
    return p;
}

} // namespace StockTesting
