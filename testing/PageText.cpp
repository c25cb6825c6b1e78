/*
 * Turns a node tree into indented text by walking it depth first with an explicit work list
 * instead of recursion.
 */
#include "testing/PageText.h"

#include "dom/TextNode.h"

#include <utility>
#include <vector>

namespace QvTesting {

using Qvist::SmartPtr;
using Qvist::Dom::INode;

namespace {

void writeNode(std::string& out, INode& node, size_t depth) {
    out.append(depth * 2, ' ');
    out += node.getName();
    // A text node ends its line here, so its attributes are not written.
    if (auto* text = dynamic_cast<Qvist::Dom::TextNode*>(&node)) {
        out += " \"" + text->getData() + "\"\n";
        return;
    }
    for (int i = 0; i < node.getAttrNum(); ++i)
        out += " " + node.getAttrName(i) + "=\"" + node.getAttr(i).serialise() + "\"";
    out += "\n";
}

} // namespace

std::string pageText(const SmartPtr<INode>& root) {
    if (!root)
        return "(none)\n";
    std::string out;
    // A work list of (node, depth), so that pages of any depth are written.
    std::vector<std::pair<SmartPtr<INode>, size_t>> work{{root, 0}};
    while (!work.empty()) {
        auto [node, depth] = std::move(work.back());
        work.pop_back();
        writeNode(out, *node, depth);
        // Nodes are taken from the back, so children go in last to first: for A and B, B is pushed
        // first, and A is written with its whole subtree before B.
        for (size_t i = node->getNumChildren(); i-- > 0;)
            work.emplace_back(node->getChild(i), depth + 1);
    }
    return out;
}

} // namespace QvTesting
