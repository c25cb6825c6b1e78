#include "FixedPageReader.h"

#include "XpsPackage.h"

#include "core/Colour.h"
#include "core/Exception.h"
#include "core/Matrix.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "dom/NodeFactory.h"
#include "dom/Path.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace QvRender {

using Qvist::SmartPtr;
using Qvist::Dom::Attribute;
using Qvist::Dom::INode;

namespace {

// The markup's unit: 1/96 inch.
constexpr double kMarkupDpi = 96.0;

enum class Kind { Text, Number, Point, Rect, Matrix, Colour, PathData, PartName };

// The kind of an attribute by its name; "Fill", "Stroke" and "Color" hold colours when given as
// one ("#..."), brushes otherwise (as property elements).
Kind kindOf(const std::string& name) {
    static const std::set<std::string> numbers = {
        "Width",   "Height",          "Opacity",          "FontRenderingEmSize", "OriginX",
        "OriginY", "StrokeThickness", "StrokeMiterLimit", "StrokeDashOffset",    "Offset",
        "RadiusX", "RadiusY",         "BidiLevel"};
    static const std::set<std::string> points = {"StartPoint", "EndPoint", "Center", "GradientOrigin"};
    static const std::set<std::string> rects = {"Viewbox", "Viewport", "ContentBox", "BleedBox"};
    static const std::set<std::string> matrices = {"RenderTransform", "Transform", "Matrix"};
    if (numbers.contains(name))
        return Kind::Number;
    if (points.contains(name))
        return Kind::Point;
    if (rects.contains(name))
        return Kind::Rect;
    if (matrices.contains(name))
        return Kind::Matrix;
    if (name == "Color" || name == "Fill" || name == "Stroke")
        return Kind::Colour;
    if (name == "Data" || name == "Clip")
        return Kind::PathData;
    if (name == "FontUri" || name == "ImageSource")
        return Kind::PartName;
    return Kind::Text;
}

// Numbers separated by commas and white space; false unless exactly `count` read.
bool numbers(const std::string& text, size_t count, std::vector<float>& out) {
    std::string spaced = text;
    for (char& c : spaced)
        if (c == ',')
            c = ' ';
    std::istringstream in(spaced);
    out.clear();
    for (std::string piece; in >> piece;) {
        char* end = nullptr;
        const double v = std::strtod(piece.c_str(), &end);
        if (end == piece.c_str() || *end)
            return false;
        out.push_back(static_cast<float>(v));
    }
    return out.size() == count;
}

bool isColourText(const std::string& text) {
    if (text.size() != 7 && text.size() != 9)
        return false;
    if (text[0] != '#')
        return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

} // namespace

FixedPageReader::FixedPageReader(StartNode start, EndNode end, std::string partName, double resolution,
                                 size_t maxNodes, PartResolver parts)
    : start_(std::move(start)), end_(std::move(end)), parts_(std::move(parts)),
      partName_(std::move(partName)), scale_(resolution / kMarkupDpi), maxNodes_(maxNodes) {}

Attribute FixedPageReader::typed(const std::string& element, const std::string& name,
                                 const std::string& value) {
    std::vector<float> v;
    switch (kindOf(name)) {
    case Kind::Number:
        if (numbers(value, 1, v))
            return Attribute(static_cast<double>(v[0]));
        break;
    case Kind::Point:
        if (numbers(value, 2, v))
            return Attribute(Qvist::Point(v[0], v[1]));
        break;
    case Kind::Rect:
        if (numbers(value, 4, v))
            return Attribute(Qvist::Rect(v[0], v[1], v[2], v[3]));
        break;
    case Kind::Matrix:
        if (numbers(value, 6, v))
            return Attribute(Qvist::Matrix(v[0], v[1], v[2], v[3], v[4], v[5]));
        break;
    case Kind::Colour:
        if (isColourText(value)) {
            // The alpha byte is opacity; "#RRGGBB" is opaque.
            Qvist::Colour colour(value);
            if (value.size() == 7)
                colour.alpha() = 255;
            return Attribute(colour);
        }
        if (value.starts_with("sc#"))
            unread_.insert(element + "." + name + " (scRGB colour)");
        else if (value.starts_with("{"))
            break;
        return Attribute(value);
    case Kind::PathData:
        if (value.starts_with("{"))
            break;
        return Attribute(static_cast<Qvist::RefCount*>(new Qvist::Path(value)));
    case Kind::PartName: {
        const std::string part = XpsPackage::resolve(partName_, value);
        if (!parts_)
            return Attribute(part);
        std::string why;
        if (SmartPtr<Qvist::Resource> resource = parts_(name, part, why))
            return Attribute(static_cast<Qvist::RefCount*>(resource.get()));
        if (!why.empty())
            unread_.insert(element + "." + name + " \"" + part + "\" (" + why + ")");
        return Attribute(part);
    }
    case Kind::Text:
        return Attribute(value);
    }
    if (value.starts_with("{"))
        unread_.insert(element + "." + name + " (resource reference)");
    else
        unread_.insert(element + "." + name + " (\"" + value + "\")");
    return Attribute(value);
}

void FixedPageReader::startElementRaw(const char* name, const char** attributes) {
    guard_.run([&] {
        const std::string element = name;
        if (++nodes_ > maxNodes_)
            throw Qvist::Exception("FixedPageReader", "more than " + std::to_string(maxNodes_) + " nodes");
        if (depth_ == 0 && element != "FixedPage")
            throw Qvist::Exception("FixedPageReader",
                                   "the page's root is \"" + element + "\", not \"FixedPage\"");
        if (element.find(':') != std::string::npos || element == "ResourceDictionary" ||
            element.ends_with(".Resources"))
            unread_.insert(element);
        SmartPtr<INode> node = Qvist::Dom::NodeFactory::getInstance()->createNodeInstance(element);
        for (int i = 0; attributes[i]; i += 2) {
            std::string attribute = attributes[i];
            const std::string value = attributes[i + 1];
            if (attribute == "xmlns" || attribute.starts_with("xmlns:"))
                continue;
            if (attribute == "xml:lang")
                attribute = "lang";
            else if (attribute.find(':') != std::string::npos)
                unread_.insert(element + "." + attribute);
            Attribute a = typed(element, attribute, value);
            // The page's size in device pixels.
            if (depth_ == 0 && (attribute == "Width" || attribute == "Height") &&
                a.getType() == Qvist::Dom::ATTR_DOUBLE)
                a = Attribute(a.toDouble() * scale_);
            node->setAttr(attribute, a);
        }
        start_(node);
        if (depth_++ == 0) {
            // The content in markup units, under a canvas that scales them to device pixels.
            SmartPtr<INode> canvas = Qvist::Dom::NodeFactory::getInstance()->createNodeInstance("Canvas");
            const float s = static_cast<float>(scale_);
            canvas->setAttr("RenderTransform", Attribute(Qvist::Matrix(s, 0, 0, s, 0, 0)));
            start_(canvas);
        }
    });
}

void FixedPageReader::endElement(const std::string&) {
    guard_.run([&] {
        if (--depth_ == 0)
            end_(); // the scaling canvas
        end_();
    });
}

void FixedPageReader::charDataRaw(const char* text, size_t length) {
    guard_.run([&] {
        for (size_t i = 0; i < length; ++i)
            if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') {
                unread_.insert("text in the markup");
                return;
            }
    });
}

void FixedPageReader::read(const std::string& markup) {
    nodes_ = 0;
    depth_ = 0;
    unread_.clear();
    std::istringstream in(markup);
    const bool wellFormed = parse(in);
    guard_.rethrow();
    if (!wellFormed)
        throw Qvist::Exception("FixedPageReader", "\"" + partName_ +
                                                      "\" is not a well-formed page, or nested deeper than " +
                                                      std::to_string(kMaxDepth) + " levels");
}

} // namespace QvRender
