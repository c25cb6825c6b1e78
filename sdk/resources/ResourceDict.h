// The resources a part of a page names, by key.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "resources/ResourceReference.h"

#include <map>
#include <string>

namespace Qvist {

class ResourceDict : public RefCount {
public:
    using Entries = std::map<std::string, SmartPtr<ResourceReference>>;

    ResourceDict() = default;
    explicit ResourceDict(Entries entries) : entries_(std::move(entries)) {}
    ~ResourceDict() override;

    bool contains(const std::string& key) const { return entries_.count(key) != 0; }
    // The entry of the key; a missing key is added with a null reference first.
    SmartPtr<ResourceReference>& getResourceReference(const std::string& key) { return entries_[key]; }
    size_t size() const { return entries_.size(); }
    // Always "[RESOURCE_DICTIONARY]", whatever the dictionary holds.
    std::string toString() const;

private:
    Entries entries_;
};

} // namespace Qvist
