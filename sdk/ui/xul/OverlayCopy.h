// An overlay element's copy as a merge takes it apart: its elements by id, in the order the merge
// looks for them (depth first, the last child first, the root itself left out), so that each
// element of the target finds its namesake without walking the copy again. An element taken out
// leaves with its subtree: nothing inside it is found after.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Qvist::XUL {

class OverlayCopy {
public:
    // Indexes the elements below `root`, which the copy then owns.
    explicit OverlayCopy(SmartPtr<Dom::INode> root);
    OverlayCopy(const OverlayCopy&) = delete;
    OverlayCopy& operator=(const OverlayCopy&) = delete;

    // Takes out the first element with the id still in the copy, without what was taken out
    // below it before; null when none is left.
    SmartPtr<Dom::INode> take(const std::string& id);
    // The root's children still in the copy, each without what was taken out below it; the
    // root is left without children.
    std::vector<SmartPtr<Dom::INode>> rest();

private:
    struct Element {
        SmartPtr<Dom::INode> node;
        Dom::INode* parent;
        size_t end; // one past the last element of its subtree, in visit order
    };
    struct Namesakes {
        std::vector<size_t> elements; // in visit order
        size_t next = 0;              // those before it are taken out
    };

    bool isTaken(size_t element) const;
    // Takes the elements taken out between `from` and `to` (visit order) off their parents.
    void cutOut(size_t from, size_t to);

    SmartPtr<Dom::INode> root_;
    std::vector<Element> elements_; // in visit order: a subtree is one run
    std::unordered_map<std::string, Namesakes> byId_;
    std::map<size_t, size_t> taken_; // the runs taken out, start to end, none inside another
};

} // namespace Qvist::XUL
