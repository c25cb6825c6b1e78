#include "services/DomXmlParser.h"

#include "dom/Node.h"
#include "dom/TextNode.h"

#include <algorithm>

namespace Qvist::Services {

SmartPtr<Dom::INode> DomXmlParser::detachRoot() {
    SmartPtr<Dom::INode> root = root_;
    root_ = nullptr;
    return root;
}

void DomXmlParser::startElement(const std::string& name, std::map<std::string, std::string>& attributes) {
    flushText();
    SmartPtr<Dom::INode> node(new Dom::Node(name));
    for (const auto& [key, value] : attributes)
        node->setAttr(key, Dom::Attribute(value));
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
    if (!text.empty())
        pending_.push_back(text);
}

void DomXmlParser::flushText() {
    if (pending_.empty())
        return;
    std::vector<std::string> runs;
    runs.swap(pending_);
    if (stack_.empty())
        return;
    bool blank = std::all_of(runs.begin(), runs.end(), [](const std::string& run) {
        return run.find_first_not_of(" \t\r\n") == std::string::npos;
    });
    if (!blank)
        addText(*stack_.back(), runs);
}

void DomXmlParser::addText(Dom::INode& parent, const std::vector<std::string>& runs) {
    if (!processTextNodes_)
        return;
    std::string text;
    for (const auto& run : runs)
        text += run;
    size_t n = parent.getNumChildren();
    if (n > 0) {
        SmartPtr<Dom::INode> last = parent.getChild(n - 1);
        if (last->getType() == Dom::TextNode::Type) {
            static_cast<Dom::TextNode*>(last.get())->getData() += text;
            return;
        }
    }
    parent.addChild(new Dom::TextNode(text));
}

void DomXmlTextParser::addText(Dom::INode& parent, const std::vector<std::string>& runs) {
    for (const auto& run : runs)
        parent.addChild(new Dom::TextNode(run));
}

} // namespace Qvist::Services
