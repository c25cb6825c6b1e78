#include "services/DomParser.h"

#include "core/Matrix.h"
#include "dom/Brush.h"
#include "dom/Node.h"
#include "dom/NodeFactory.h"
#include "dom/PageElementAccess.h"
#include "dom/SolidColourBrush.h"
#include "resources/Resource.h"
#include "services/OPAReader.h"

#include <locale>
#include <sstream>

namespace Qvist::Services {
namespace {

constexpr std::string_view kResourceTag = "[Resource]";
constexpr std::string_view kMatrixTag = "[MATRIX]";
constexpr std::string_view kColourTag = "[COLOUR]";

// A matrix written as six numbers separated by commas.
Matrix matrixOf(std::string numbers) {
    for (char& c : numbers)
        if (c == ',')
            c = ' ';
    std::istringstream in(numbers);
    in.imbue(std::locale::classic());
    float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    in >> a >> b >> c >> d >> e >> f;
    return Matrix(a, b, 0, c, d, 0, e, f, 1);
}

} // namespace

DomParser::DomParser(SmartPtr<OPAReader> reader) : reader_(std::move(reader)) {}

DomParser::~DomParser() = default;

void DomParser::reset() {
    root_ = nullptr;
    stack_.clear();
    guard_ = XmlEventGuard();
    nodes_ = 0;
}

SmartPtr<Dom::INode> DomParser::fillOf(const std::string& colour) {
    SmartPtr<Dom::INode> fill = Dom::NodeFactory::getInstance()->createNodeInstance("Glyphs.Fill");
    SmartPtr<Dom::SolidColourBrush> brush = Dom::createSolidColourBrush();
    if (!brush)
        return nullptr;
    brush->setColour(Dom::PageElementAccess::colourOf(Dom::Attribute(colour)));
    fill->addChild(SmartPtr<Dom::INode>(brush.get()));
    return fill;
}

void DomParser::setAttribute(Dom::INode& node, Dom::Node* element, std::string_view key, std::string_view value) {
    const size_t close = value.empty() || value[0] != '[' ? std::string_view::npos : value.find(']');
    const std::string_view tag = close == std::string_view::npos ? std::string_view() : value.substr(0, close + 1);
    const std::string_view rest = close == std::string_view::npos ? value : value.substr(close + 1);
    Dom::Attribute attribute(0);
    if (tag == kResourceTag) {
        SmartPtr<Resource> resource = reader_->readResource(std::string(rest));
        if (!resource)
            return;
        attribute = static_cast<RefCount*>(resource.get());
    } else if (tag == kMatrixTag && rest.find(',') != std::string_view::npos) {
        attribute = matrixOf(std::string(rest));
    } else {
        try {
            attribute = Dom::Attribute::fromString(value);
        } catch (const Exception&) {
            attribute = Dom::Attribute(value.data(), value.size()); // text no kind reads stays the text it was
        }
    }
    if (element)
        element->appendAttr(key, std::move(attribute));
    else
        node.setAttr(std::string(key), attribute);
}

Dom::Node* DomParser::asElement(Dom::INode* node) {
    // A page holds nodes of a few classes: each class is tested once.
    const std::type_info& type = typeid(*node);
    for (const KnownClass& known : knownClasses_)
        if (known.type == &type)
            return known.element ? static_cast<Dom::Node*>(node) : nullptr;
    auto* element = dynamic_cast<Dom::Node*>(node);
    knownClasses_.push_back({&type, element != nullptr});
    return element;
}

void DomParser::startElementRaw(const char* name, const char** attributes) {
    attributes_.clear();
    for (int i = 0; attributes[i]; i += 2)
        attributes_.emplace_back(attributes[i], attributes[i + 1]);
    start(name, attributes_);
}

void DomParser::startElement(const std::string& name, std::map<std::string, std::string>& attributes) {
    std::vector<std::pair<std::string_view, std::string_view>> pairs(attributes.begin(), attributes.end());
    start(name, pairs);
}

void DomParser::start(const std::string& name,
                      const std::vector<std::pair<std::string_view, std::string_view>>& attributes) {
    if (++nodes_ > OPAReader::kMaxPageNodes) {
        stopParsing(); // nothing more is built, and the rest is not read
        return;
    }
    guard_.run([&] {
        SmartPtr<Dom::INode> node = Dom::NodeFactory::getInstance()->createNodeInstance(name);
        // A new node of the framework's element class without attributes of its own (some
        // classes start with defaults) takes the part's at its end: an element's attribute
        // names are unique, as the XML parser refuses repeats.
        Dom::Node* element = asElement(node.get());
        if (element && element->getAttrNum() == 0)
            element->reserveAttrs(attributes.size());
        else
            element = nullptr;
        SmartPtr<Dom::INode> fill;
        const bool glyphs = name == "Glyphs";
        for (const auto& [key, value] : attributes) {
            if (glyphs && key == "Fill" && value.substr(0, kColourTag.size()) == kColourTag)
                fill = fillOf(std::string(value.substr(kColourTag.size())));
            else
                setAttribute(*node, element, key, value);
        }
        if (fill)
            node->addChild(fill);
        if (!stack_.empty())
            stack_.back()->addChild(node);
        else if (!root_)
            root_ = node;
        else
            return; // a second document element is not well-formed: the parse fails
        stack_.push_back(node);
    });
}

void DomParser::endElement(const std::string& name) {
    if (!guard_.failed() && !tooManyNodes() && !stack_.empty())
        stack_.pop_back();
}

} // namespace Qvist::Services
