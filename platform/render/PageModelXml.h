// The page model as XML: one element per node, named as the node, with its attributes in their
// tagged text in attribute order; a text node is character data. What the writer gives, the
// reader turns back into the same nodes, so a job read and written again is the same bytes.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "services/XmlEventGuard.h"
#include "services/XmlParser.h"

#include <cstddef>
#include <functional>
#include <istream>
#include <string>

namespace QvRender {

// The start tag of a node (for a text node, its text), and its end tag (nothing for a text node).
void appendStartTag(std::string& out, const Qvist::Dom::INode& node);
void appendEndTag(std::string& out, const Qvist::Dom::INode& node);
// A node and its subtree.
std::string pageModelXml(const Qvist::SmartPtr<Qvist::Dom::INode>& root);

// Reads page-model XML and hands each node on as it opens and closes: the calling order of the
// controller's node intake, with no tree built on the way. Runs of white space between elements
// are layout, not text.
class PageModelReader : private Qvist::Services::XmlParser {
public:
    using StartNode = std::function<void(Qvist::SmartPtr<Qvist::Dom::INode>)>;
    using EndNode = std::function<void()>;

    // At most `maxNodes` nodes are read; XmlParser::kMaxDepth bounds the nesting.
    PageModelReader(StartNode start, EndNode end, size_t maxNodes = 1000000);

    // Throws Qvist::Exception("PageModelReader", ...) for input that is not one well-formed
    // document within the bounds or that opens a Job inside another element, and passes on what the receiver of the nodes throws.
    void read(std::istream& in);

private:
    void startElementRaw(const char* name, const char** attributes) override;
    void endElement(const std::string& name) override;
    void charDataRaw(const char* text, size_t length) override;
    // Hands on the text read since the last tag, unless it is only white space.
    void flushText();

    StartNode start_;
    EndNode end_;
    size_t maxNodes_;
    size_t nodes_ = 0;
    size_t depth_ = 0; // elements open
    std::string text_;
    // Errors of the receiver never unwind through expat.
    Qvist::Services::XmlEventGuard guard_;
};

} // namespace QvRender
