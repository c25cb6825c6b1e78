// Rebuilds one page's node tree from a page part of a job archive: a node of the factory's
// class for each element, typed attributes from their tagged texts, and resources shared
// through the archive's reader.
#pragma once
#include "dom/INode.h"
#include "dom/Node.h"
#include "services/OPAReader.h"
#include "services/XmlEventGuard.h"
#include "services/XmlParser.h"

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Qvist::Services {

class OPAReader;

class DomParser : public XmlParser {
public:
    explicit DomParser(SmartPtr<OPAReader> reader);
    ~DomParser() override;

    // Attributes are set in the order the part holds them, so a page reads back as it was
    // written; the map form (ordered by name) builds the same nodes for callers that have one.
    void startElementRaw(const char* name, const char** attributes) override;
    void startElement(const std::string& name, std::map<std::string, std::string>& attributes) override;
    void endElement(const std::string& name) override;

    // The first element read; null until then.
    SmartPtr<Dom::INode> getRoot() const { return root_; }
    // Lets go of the page read last, and of any exception kept from it, so that the next parse
    // reads a new page with the same expat parser.
    void reset();
    // An exception raised while a node was built, raised again after the parse.
    void rethrow() { guard_.rethrow(); }
    // Whether the part held more than OPAReader::kMaxPageNodes elements: the parse stopped at the
    // first element past the limit, and the tree is incomplete.
    bool tooManyNodes() const { return nodes_ > OPAReader::kMaxPageNodes; }

    // A glyph run's colour fill (the colour's text), kept as its "Glyphs.Fill" node holding a
    // solid brush; null when no brush can be made.
    static SmartPtr<Dom::INode> fillOf(const std::string& colour);

private:
    // attributes: each name and its value in turn.
    void start(const std::string& name,
               const std::vector<std::pair<std::string_view, std::string_view>>& attributes);
    // `element`: the node, when each attribute goes at its end; otherwise null.
    void setAttribute(Dom::INode& node, Dom::Node* element, std::string_view key, std::string_view value);
    // The node as the framework's element class; null when it is not one.
    Dom::Node* asElement(Dom::INode* node);

    SmartPtr<OPAReader> reader_;
    SmartPtr<Dom::INode> root_;
    // The open elements, innermost last; a glyph run's expanded fill is complete when it is
    // pushed, so children attach to the glyph run and every end pops one element.
    std::vector<SmartPtr<Dom::INode>> stack_;
    XmlEventGuard guard_;
    size_t nodes_ = 0;
    // The attributes of the element being started, kept for the next.
    std::vector<std::pair<std::string_view, std::string_view>> attributes_;
    // The node classes met so far, and whether each is the framework's element class.
    struct KnownClass {
        const std::type_info* type;
        bool element;
    };
    std::vector<KnownClass> knownClasses_;
};

} // namespace Qvist::Services
