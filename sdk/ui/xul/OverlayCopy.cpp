#include "ui/xul/OverlayCopy.h"

#include <unordered_set>
#include <utility>

namespace Qvist::XUL {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

} // namespace

OverlayCopy::OverlayCopy(SmartPtr<Dom::INode> root) : root_(std::move(root)) {
    // An explicit stack: pop an element, push its children in order. Each element's subtree is
    // visited in one run right after it, whose length is summed up from the end.
    struct Pending {
        SmartPtr<Dom::INode> node;
        Dom::INode* parent;
        size_t parentElement;
    };
    std::vector<Pending> stack;
    for (size_t i = 0; i < root_->getNumChildren(); ++i)
        stack.push_back({root_->getChild(i), root_.get(), kNone});
    std::vector<size_t> parents;
    while (!stack.empty()) {
        Pending next = std::move(stack.back());
        stack.pop_back();
        const size_t at = elements_.size();
        if (next.node->containsAttr("id"))
            byId_[next.node->getAttr("id").toString()].elements.push_back(at);
        for (size_t i = 0; i < next.node->getNumChildren(); ++i)
            stack.push_back({next.node->getChild(i), next.node.get(), at});
        elements_.push_back({std::move(next.node), next.parent, 1});
        parents.push_back(next.parentElement);
    }
    for (size_t at = elements_.size(); at-- > 0;)
        if (parents[at] != kNone)
            elements_[parents[at]].end += elements_[at].end;
    for (size_t at = 0; at < elements_.size(); ++at)
        elements_[at].end += at; // from a length to the run's end
}

bool OverlayCopy::isTaken(size_t element) const {
    auto run = taken_.upper_bound(element);
    return run != taken_.begin() && element < std::prev(run)->second;
}

SmartPtr<Dom::INode> OverlayCopy::take(const std::string& id) {
    auto found = byId_.find(id);
    if (found == byId_.end())
        return SmartPtr<Dom::INode>();
    Namesakes& namesakes = found->second;
    while (namesakes.next < namesakes.elements.size() && isTaken(namesakes.elements[namesakes.next]))
        ++namesakes.next;
    if (namesakes.next == namesakes.elements.size())
        return SmartPtr<Dom::INode>();
    const size_t at = namesakes.elements[namesakes.next++];
    const size_t end = elements_[at].end;
    cutOut(at + 1, end);
    // The runs inside it were cut out just now; its own run stands for them.
    taken_.erase(taken_.lower_bound(at), taken_.lower_bound(end));
    taken_.emplace(at, end);
    return elements_[at].node;
}

std::vector<SmartPtr<Dom::INode>> OverlayCopy::rest() {
    cutOut(0, elements_.size());
    taken_.clear();
    return root_->detachChildren();
}

void OverlayCopy::cutOut(size_t from, size_t to) {
    // Each parent is rebuilt once, however many of its children go.
    std::unordered_map<Dom::INode*, std::unordered_set<Dom::INode*>> leaving;
    for (auto run = taken_.lower_bound(from); run != taken_.end() && run->first < to; ++run)
        leaving[elements_[run->first].parent].insert(elements_[run->first].node.get());
    for (auto& [parent, children] : leaving) {
        for (SmartPtr<Dom::INode>& child : parent->detachChildren())
            if (children.count(child.get()) == 0)
                parent->addChild(child);
    }
}

} // namespace Qvist::XUL
