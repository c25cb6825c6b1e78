#include "ui/builders/GenericAttributes.h"

#include "core/TextConv.h"
#include "dom/Node.h"
#include "services/logger/Logger.h"
#include "ui/components/base/Container.h"
#include "ui/components/layout/BoxLayout.h"
#include "ui/components/layout/Grid.h"
#include "ui/components/layout/StackLayout.h"

#include <cstdint>
#include <sstream>

using Qvist::SmartPtr;
using Qvist::Dom::INode;
using namespace Qvist::XUL;
using namespace Qvist::XUL::ElementAttributes;

namespace {

// A whole number as Attribute::toInt reads it, or nothing when the text does not begin with one.
std::optional<long> wholeNumber(const INode& node, const std::string& name) {
    try {
        return node.getAttr(name).toInt();
    } catch (const Qvist::Dom::AttributeNumberException&) {
        return std::nullopt;
    }
}

// One token of a comma list: a signed 32-bit number after optional blanks, trailing text ignored.
std::optional<int32_t> tokenNumber(const std::string& token) {
    std::istringstream in(token);
    int32_t value = 0;
    if (!(in >> value))
        return std::nullopt;
    return value;
}

// "margins" and "padding": four numbers of 0 or more. Another number of tokens is ignored
// silently; a token that is no such number drops the whole list with the warning.
std::optional<Margins> readMargins(const INode& node, const std::string& name) {
    const std::vector<std::string> tokens = Qvist::tokenize(node.getAttr(name).toString(), ",");
    if (tokens.size() != 4)
        return std::nullopt;
    uint32_t edges[4];
    for (size_t i = 0; i < 4; ++i) {
        std::optional<int32_t> edge = tokenNumber(tokens[i]);
        if (!edge || *edge < 0) {
            warn("invalid margin in xul doc\n");
            return std::nullopt;
        }
        edges[i] = static_cast<uint32_t>(*edge);
    }
    return Margins(edges[0], edges[1], edges[2], edges[3]);
}

// The gap of a box: 0 when absent, and 0 with the warning when it is no number of 0 or more.
unsigned readGap(const INode& node) {
    if (!node.containsAttr("gap"))
        return 0;
    std::optional<long> gap = wholeNumber(node, "gap");
    if (!gap || *gap < 0) {
        warn("invalid gap in xul doc\n");
        return 0;
    }
    return static_cast<unsigned>(*gap);
}

// The columns of a grid: 1 when absent, and 1 with the warning when out of 1 to kMaxColumns.
size_t readColumns(const INode& node) {
    if (!node.containsAttr("columns"))
        return 1;
    std::optional<long> columns = wholeNumber(node, "columns");
    if (!columns || *columns < 1 || *columns > kMaxColumns) {
        warn("invalid columns in xul doc\n");
        return 1;
    }
    return static_cast<size_t>(*columns);
}

// A grid's "h,v" gap. A token that is no number gives 0 unreported; a negative one gives 0 with
// the gap warning.
std::pair<size_t, size_t> readGridGaps(const INode& node) {
    if (!node.containsAttr("gap"))
        return {0, 0};
    const std::vector<std::string> tokens = Qvist::tokenize(node.getAttr("gap").toString(), ",");
    if (tokens.size() != 2)
        return {0, 0};
    size_t gaps[2];
    for (size_t i = 0; i < 2; ++i) {
        const int32_t gap = tokenNumber(tokens[i]).value_or(0);
        if (gap < 0)
            warn("invalid gap in xul doc\n");
        gaps[i] = gap < 0 ? 0 : static_cast<size_t>(gap);
    }
    return {gaps[0], gaps[1]};
}

// The layout the element asks for; null to keep the container's own.
SmartPtr<Layout> layoutFor(const INode& node) {
    const std::string& name = node.getName();
    if (name == "hbox")
        return new HBox(readGap(node));
    if (name == "vbox")
        return new VBox(readGap(node));
    if (name == "grid") {
        const size_t columns = readColumns(node);
        const auto [hgap, vgap] = readGridGaps(node);
        return new Grid(columns, hgap, vgap);
    }
    if (name == "stack")
        return new StackLayout();
    if (!node.containsAttr("orient"))
        return nullptr;
    const unsigned gap = readGap(node);
    if (node.getAttr("orient").toString() == "horizontal")
        return new HBox(gap);
    return new VBox(gap);
}

// The value a keyword stands for in `table`, or nothing for another text.
template <class Value, size_t N>
std::optional<Value> keywordValue(const std::string& text, const std::pair<const char*, Value> (&table)[N]) {
    for (const auto& [keyword, value] : table)
        if (text == keyword)
            return value;
    return std::nullopt;
}

constexpr std::pair<const char*, Alignment> kAlignments[] = {{"stretch", Alignment::Stretch},
                                                             {"start", Alignment::Start},
                                                             {"center", Alignment::Center},
                                                             {"end", Alignment::End}};
constexpr std::pair<const char*, Packing> kPackings[] = {
    {"start", Packing::Start}, {"center", Packing::Center}, {"end", Packing::End}};

} // namespace

namespace Qvist::XUL::ElementAttributes {

bool isElement(const INode& node) {
    return node.getType() == Qvist::Dom::Node::Type;
}

bool isTrue(const INode& node, const std::string& name) {
    return node.containsAttr(name) && node.getAttr(name).toString() == "true";
}

std::wstring wideText(const INode& node, const std::string& name) {
    return node.containsAttr(name) ? widen(node.getAttr(name).toString()) : std::wstring();
}

bool readSize(const INode& node, Dimension& size, const char* warning) {
    for (auto [name, edge] : {std::pair{"width", &size.width}, std::pair{"height", &size.height}}) {
        if (!node.containsAttr(name))
            continue;
        std::optional<long> value = wholeNumber(node, name);
        if (!value || *value < 0) {
            warn(warning);
            return false;
        }
        *edge = static_cast<uint32_t>(*value);
    }
    return true;
}

bool readNumbers(const INode& node, std::initializer_list<NumberField> fields, const char* warning) {
    for (const NumberField& field : fields) {
        if (!node.containsAttr(field.name))
            continue;
        try {
            field.read(node.getAttr(field.name));
        } catch (const Qvist::Dom::AttributeNumberException&) {
            warn(warning);
            return false;
        }
    }
    return true;
}

std::function<void(const Qvist::Dom::Attribute&)> wholeInto(int32_t& value) {
    return
        [&value](const Qvist::Dom::Attribute& attribute) { value = static_cast<int32_t>(attribute.toInt()); };
}

std::function<void(const Qvist::Dom::Attribute&)> realInto(float& value) {
    return [&value](const Qvist::Dom::Attribute& attribute) { value = attribute.toFloat(); };
}

void warn(const char* text) {
    SmartPtr<Services::Logger> log = Services::Logger::getInstance();
    if (log->getLogLevel() & Services::Logger::kWarning)
        log->print(Services::Logger::kWarning, text);
}

} // namespace Qvist::XUL::ElementAttributes

void setGenericAttributes(SmartPtr<Qvist::Services::XULDocLoader> loader, SmartPtr<Visible> widget,
                          SmartPtr<INode> node) {
    if (node->containsAttr("flex")) {
        try {
            widget->setFlex(static_cast<float>(node->getAttr("flex").toDouble()));
        } catch (const Qvist::Dom::AttributeNumberException&) {
            warn("invalid flex in xul doc\n");
        }
    }
    if (node->containsAttr("id")) {
        const std::wstring id = wideText(*node, "id");
        widget->setId(id);
        loader->addId(id, widget.get());
    }
    if (node->containsAttr("margins"))
        if (std::optional<Margins> margins = readMargins(*node, "margins"))
            widget->setMargins(*margins);
    if (node->containsAttr("padding"))
        if (std::optional<Margins> padding = readMargins(*node, "padding"))
            widget->setPadding(*padding);
    if (node->containsAttr("disabled")) {
        if (isTrue(*node, "disabled"))
            widget->disable();
        else
            widget->enable();
    }
    if (isTrue(*node, "hidden"))
        widget->hide();
    if (node->containsAttr("tabafter"))
        loader->addTabAfter(widget, node->getAttr("tabafter").toString());
    if (node->containsAttr("dragSource"))
        widget->setIsDragSource(isTrue(*node, "dragSource"));
    if (node->containsAttr("dragTarget"))
        widget->setIsDragTarget(isTrue(*node, "dragTarget"));
    if (node->containsAttr("scrollbar"))
        widget->setScrollbar(isTrue(*node, "scrollbar"));
    if (node->containsAttr("opaque"))
        widget->setOpaque(isTrue(*node, "opaque"));
    if (node->containsAttr("bgcolour")) {
        widget->setOpaque(true);
        widget->setBackgroundColour(node->getAttr("bgcolour").toColour(), false);
    }
    if (node->containsAttr("fgcolour"))
        widget->setForegroundColour(node->getAttr("fgcolour").toColour());
    if (node->containsAttr("context"))
        loader->addContext(widget, node->getAttr("context").toString());
    if (node->containsAttr("width") || node->containsAttr("height")) {
        Dimension size;
        if (readSize(*node, size))
            widget->setPreferredSize(size);
    }
}

void setContainerAttributes(SmartPtr<Qvist::Services::XULDocLoader>, SmartPtr<Container> container,
                            SmartPtr<INode> node) {
    if (SmartPtr<Layout> layout = layoutFor(*node))
        container->setLayout(layout);
    if (node->containsAttr("align"))
        if (std::optional<Alignment> alignment = keywordValue(node->getAttr("align").toString(), kAlignments))
            container->setAlignment(*alignment);
    if (node->containsAttr("pack"))
        if (std::optional<Packing> packing = keywordValue(node->getAttr("pack").toString(), kPackings))
            container->setPacking(*packing);
}
