// The entries of a profile list element by label, each label's entries in list order: the first
// entry with a label is found without walking the list, so merging many downloaded profiles
// stays linear.
#pragma once
#include "dom/INode.h"

#include <map>
#include <string>
#include <unordered_map>

namespace Qvist {

class ProfileLabelIndex {
public:
    explicit ProfileLabelIndex(Dom::INode& profiles);

    // The first entry whose label (profileLabel) is `label`, or null.
    SmartPtr<Dom::INode> first(const std::string& label) const;
    // Appends an entry to the element and indexes it.
    void append(SmartPtr<Dom::INode> entry);
    // Indexes an entry again after its label changed.
    void update(const SmartPtr<Dom::INode>& entry);

private:
    struct Place {
        size_t position;
        std::string label;
    };
    void add(const SmartPtr<Dom::INode>& entry, size_t position);

    Dom::INode& profiles_;
    std::unordered_map<std::string, std::map<size_t, Dom::INode*>> byLabel_;
    std::unordered_map<const Dom::INode*, Place> places_;
};

} // namespace Qvist
