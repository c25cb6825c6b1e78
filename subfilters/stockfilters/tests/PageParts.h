// Page trees built by hand for the colour and image subfilters' tests (elements by name with
// attributes as page markup gives them, as text; brushes; property elements holding them), and
// a job through the library (one filter on its own: OneSubfilter.h).
#pragma once
#include "core/Colour.h"
#include "core/SmartPtr.h"
#include "dom/FixedPage.h"
#include "dom/INode.h"
#include "dom/NodeFactory.h"
#include "testing/LayoutJob.h"
#include "testing/PageText.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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

// Glyph runs and paths named by their "Name"; each path a triangle.
inline Qvist::SmartPtr<Qvist::Dom::INode>
glyphs(const char* name, Attrs attrs,
       std::initializer_list<Qvist::SmartPtr<Qvist::Dom::INode>> children = {}) {
    Qvist::SmartPtr<Qvist::Dom::INode> run = element("Glyphs", attrs, children);
    run->setAttr("Name", name);
    return run;
}
inline Qvist::SmartPtr<Qvist::Dom::INode> glyphFill(Qvist::SmartPtr<Qvist::Dom::INode> brush) {
    return property("Glyphs", "Fill", std::move(brush));
}
inline Qvist::SmartPtr<Qvist::Dom::INode>
path(const char* name, Attrs attrs, std::initializer_list<Qvist::SmartPtr<Qvist::Dom::INode>> children = {}) {
    Qvist::SmartPtr<Qvist::Dom::INode> p = element("Path", attrs, children);
    p->setAttr("Name", name);
    p->setAttr("Data", "M 0,0 L 100,0 100,100 Z");
    return p;
}
// A Letter page at 600 dpi holding the children.
inline Qvist::SmartPtr<Qvist::Dom::FixedPage>
page(std::initializer_list<Qvist::SmartPtr<Qvist::Dom::INode>> children) {
    Qvist::SmartPtr<Qvist::Dom::FixedPage> p =
        element("FixedPage", {{"Width", "5100"}, {"Height", "6600"}}, children);
    return p;
}

// The page text of each page the writer got from a job of the settings through the library,
// its one document of `pages` pages each made by `make`.
inline std::vector<std::string> jobPages(const QvTesting::LayoutSettings& settings,
                                         const std::function<Qvist::SmartPtr<Qvist::Dom::FixedPage>()>& make,
                                         int pages = 1) {
    QvTesting::LayoutJob job;
    job.pages = pages;
    job.settings = settings;
    job.writer = QvTesting::LayoutWriter::Pages;
    job.page = [&](int) { return make(); };
    std::vector<std::string> texts;
    for (const QvTesting::WrittenPage& page : QvTesting::runLayoutJob(job).pages)
        texts.push_back(page.text);
    return texts;
}

inline std::string text(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page) {
    return QvTesting::pageText(Qvist::SmartPtr<Qvist::Dom::INode>(page));
}

// A colour as the subfilters write one: typed.
inline Qvist::Dom::Attribute colour(int r, int g, int b, int a = 255) {
    return Qvist::Dom::Attribute(Qvist::Colour(r, g, b, a));
}
inline Qvist::SmartPtr<Qvist::Dom::INode> solidOf(const Qvist::Dom::Attribute& c) {
    return element("SolidColorBrush", {{"Color", c}});
}

} // namespace StockTesting
