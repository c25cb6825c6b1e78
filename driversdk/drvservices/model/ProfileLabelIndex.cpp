#include "model/ProfileLabelIndex.h"

#include "model/ProfileListFile.h"

namespace Qvist {

ProfileLabelIndex::ProfileLabelIndex(Dom::INode& profiles) : profiles_(profiles) {
    for (size_t i = 0; i < profiles.getNumChildren(); ++i)
        add(profiles.getChild(i), i);
}

void ProfileLabelIndex::add(const SmartPtr<Dom::INode>& entry, size_t position) {
    const std::string label = profileLabel(*entry);
    byLabel_[label].emplace(position, entry.get());
    places_[entry.get()] = Place{position, label};
}

SmartPtr<Dom::INode> ProfileLabelIndex::first(const std::string& label) const {
    auto found = byLabel_.find(label);
    if (found == byLabel_.end() || found->second.empty())
        return SmartPtr<Dom::INode>();
    return SmartPtr<Dom::INode>(found->second.begin()->second);
}

void ProfileLabelIndex::append(SmartPtr<Dom::INode> entry) {
    const size_t position = profiles_.getNumChildren();
    profiles_.addChild(entry);
    add(entry, position);
}

void ProfileLabelIndex::update(const SmartPtr<Dom::INode>& entry) {
    auto place = places_.find(entry.get());
    if (place == places_.end())
        return;
    const std::string label = profileLabel(*entry);
    if (label == place->second.label)
        return;
    byLabel_[place->second.label].erase(place->second.position);
    byLabel_[label].emplace(place->second.position, entry.get());
    place->second.label = label;
}

} // namespace Qvist
