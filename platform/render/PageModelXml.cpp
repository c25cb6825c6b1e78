/*
 * Converts nodes to XML text and back. Writing walks a subtree with an explicit stack, while
 * reading follows the parser's events: character data gathers in text_ until the next tag turns it
 * into a text node, and elements go straight to the receiver as start and end calls. The handlers
 * run inside guard_, which holds what they throw until read() passes it on.
 */
#include "PageModelXml.h"

#include "core/Exception.h"
#include "dom/Attribute.h"
#include "dom/NodeFactory.h"
#include "dom/TextNode.h"
#include "services/XMLWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace QvRender {

using Qvist::SmartPtr;
using Qvist::Dom::INode;
using Qvist::Services::XMLWriter;

void appendStartTag(std::string& out, const INode& node) {
    if (auto* text = dynamic_cast<const Qvist::Dom::TextNode*>(&node)) {
        out += XMLWriter::makeStringValid(text->getData());
        return;
    }
    out += "<" + node.getName();
    for (int i = 0; i < node.getAttrNum(); ++i)
        out += " " + node.getAttrName(i) + "=\"" + XMLWriter::makeStringValid(node.getAttr(i).serialise()) +
               "\"";
    out += ">";
}

void appendEndTag(std::string& out, const INode& node) {
    if (!dynamic_cast<const Qvist::Dom::TextNode*>(&node))
        out += "</" + node.getName() + ">";
}

std::string pageModelXml(const SmartPtr<INode>& root) {
    std::string out;
    if (!root)
        return out;
    // A work list of nodes still to open (and, marked, to close), so trees of any depth are written.
    std::vector<std::pair<SmartPtr<INode>, bool>> work{{root, false}};
    while (!work.empty()) {
        auto [node, close] = std::move(work.back());
        work.pop_back();
        if (close) {
            appendEndTag(out, *node);
            continue;
        }
        appendStartTag(out, *node);
        // The closing entry lies beneath the children, which are pushed last to first. For a node
        // A with children B and C the stack holds A-close, C, B, so B comes off first and A closes
        // after C.
        work.emplace_back(node, true);
        for (size_t i = node->getNumChildren(); i-- > 0;)
            work.emplace_back(node->getChild(i), false);
    }
    return out;
}

PageModelReader::PageModelReader(StartNode start, EndNode end, size_t maxNodes)
    : start_(std::move(start)), end_(std::move(end)), maxNodes_(maxNodes) {}

void PageModelReader::flushText() {
    // True for an empty string too, so adjacent tags make no text node. Text with one other
    // character keeps its surrounding white space.
    if (std::all_of(text_.begin(), text_.end(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; })) {
        text_.clear();
        return;
    }
    // Text nodes count towards the same limit as elements; with a limit of 2 the third node
    // throws.
    if (++nodes_ > maxNodes_)
        throw Qvist::Exception("PageModelReader", "more than " + std::to_string(maxNodes_) + " nodes");
    start_(SmartPtr<INode>(new Qvist::Dom::TextNode(std::exchange(text_, std::string()))));
    end_();
}

void PageModelReader::startElementRaw(const char* name, const char** attributes) {
    guard_.run([&] {
        // Text before this tag belongs to the enclosing element, so it goes out before the new one
        // opens.
        flushText();
        if (++nodes_ > maxNodes_)
            throw Qvist::Exception("PageModelReader", "more than " + std::to_string(maxNodes_) + " nodes");
        // A job is the whole document: one opened inside another element would restart the
        // job in the receiver and leave the outer one's elements unbalanced.
        if (depth_ > 0 && std::strcmp(name, "Job") == 0)
            throw Qvist::Exception("PageModelReader", "a Job inside another element");
        // Raised after the check above, so a Job at the root still sees 0 and passes.
        ++depth_;
        SmartPtr<INode> node = Qvist::Dom::NodeFactory::getInstance()->createNodeInstance(name);
        for (int i = 0; attributes[i]; i += 2)
            node->setAttr(attributes[i], Qvist::Dom::Attribute::fromString(attributes[i + 1]));
        start_(node);
    });
}

void PageModelReader::endElement(const std::string&) {
    guard_.run([&] {
        flushText();
        --depth_;
        end_();
    });
}

void PageModelReader::charDataRaw(const char* text, size_t length) {
    // The parser may deliver one run of text in several pieces, so they are joined here.
    guard_.run([&] { text_.append(text, length); });
}

void PageModelReader::read(std::istream& in) {
    nodes_ = 0;
    depth_ = 0;
    text_.clear();
    const bool wellFormed = parse(in);
    // Comes before the syntax check, so an error from a handler is reported as itself and not as
    // malformed input.
    guard_.rethrow();
    if (!wellFormed)
        throw Qvist::Exception("PageModelReader",
                               "not a well-formed page-model document, or nested deeper than " +
                                   std::to_string(kMaxDepth) + " levels");
}

} // namespace QvRender
