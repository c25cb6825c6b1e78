#include "services/DomXmlParser.h"

#include "dom/Node.h"
#include "dom/TextNode.h"

#include <algorithm>
#include <cstring>

namespace Qvist::Services {

SmartPtr<Dom::INode> DomXmlParser::detachRoot() {
    SmartPtr<Dom::INode> root = root_;
    root_ = nullptr;
    return root;
}

void DomXmlParser::startElement(const std::string& name, std::map<std::string, std::string>& attributes) {
    flushText();
    SmartPtr<Dom::Node> node(Dom::INode::createIn<Dom::Node>(documentArena(), name));
    node->reserveAttrs(attributes.size());
    for (const auto& [key, value] : attributes)
        node->appendAttr(key.c_str(), value.c_str());
    push(node.get());
}

// Attributes go into the node in the order of their names, the order the map form gives.
void DomXmlParser::startElementRaw(const char* name, const char** attributes) {
    flushText();
    order_.clear();
    for (size_t i = 0; attributes[i]; i += 2)
        order_.push_back(i);
    std::sort(order_.begin(), order_.end(),
              [attributes](size_t a, size_t b) { return std::strcmp(attributes[a], attributes[b]) < 0; });
    SmartPtr<Dom::Node> node(Dom::INode::createIn<Dom::Node>(documentArena(), name));
    node->reserveAttrs(order_.size());
    for (size_t i : order_)
        node->appendAttr(attributes[i], attributes[i + 1]);
    push(node.get());
}

DomXmlParser::~DomXmlParser() {
    if (arena_)
        arena_->release();
}

// Each document read gets an arena of its own, from its first element on.
Dom::NodeArena& DomXmlParser::documentArena() {
    if (stack_.empty() || !arena_) {
        if (arena_)
            arena_->release();
        arena_ = Dom::NodeArena::create();
    }
    return *arena_;
}

void DomXmlParser::push(Dom::INode* node) {
    if (!stack_.empty())
        stack_.back()->addChild(node);
    else
        root_ = node;
    stack_.push_back(node);
}

void DomXmlParser::endElement(const std::string&) {
    flushText();
    if (!stack_.empty())
        stack_.pop_back();
}

void DomXmlParser::charData(const std::string& text) {
    charDataRaw(text.data(), text.size());
}

void DomXmlParser::charDataRaw(const char* text, size_t length) {
    if (length == 0)
        return;
    pending_.append(text, length);
    runEnds_.push_back(pending_.size());
}

void DomXmlParser::flushText() {
    if (runEnds_.empty())
        return;
    if (!stack_.empty() && pending_.find_first_not_of(" \t\r\n") != std::string::npos)
        addText(*stack_.back(), pending_, runEnds_);
    pending_.clear();
    runEnds_.clear();
}

void DomXmlParser::addText(Dom::INode& parent, const std::string& text, const std::vector<size_t>&) {
    if (!processTextNodes_)
        return;
    size_t n = parent.getNumChildren();
    if (n > 0) {
        SmartPtr<Dom::INode> last = parent.getChild(n - 1);
        if (last->getType() == Dom::TextNode::Type) {
            static_cast<Dom::TextNode*>(last.get())->getData() += text;
            return;
        }
    }
    parent.addChild(Dom::INode::createIn<Dom::TextNode>(documentArena(), text));
}

void DomXmlTextParser::addText(Dom::INode& parent, const std::string& text,
                               const std::vector<size_t>& runEnds) {
    size_t start = 0;
    for (size_t end : runEnds) {
        parent.addChild(
            Dom::INode::createIn<Dom::TextNode>(documentArena(), text.substr(start, end - start)));
        start = end;
    }
}

} // namespace Qvist::Services
