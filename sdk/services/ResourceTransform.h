// A table of resources that stand in for other resources, keyed by object identity: two
// equal resources in different objects are two keys.
#pragma once
#include "core/SmartPtr.h"
#include "resources/Resource.h"

#include <map>

namespace Qvist::Services {

class ResourceTransform {
public:
    ResourceTransform() = default;
    ~ResourceTransform() = default;

    // Sets the replacement of `from`, releasing an earlier one.
    void addTransform(SmartPtr<Resource> from, SmartPtr<Resource> to);
    // The replacement of `from`; an entry with a null replacement is added when there is none.
    SmartPtr<Resource>& getTransform(SmartPtr<Resource> from);
    SmartPtr<Resource>& operator[](SmartPtr<Resource> from) { return getTransform(from); }
    bool containsTransform(SmartPtr<Resource> from) const;
    bool removeTransform(SmartPtr<Resource> from);
    void clear() { table_.clear(); }
    size_t size() const { return table_.size(); }

private:
    struct ByAddress {
        bool operator()(const SmartPtr<Resource>& a, const SmartPtr<Resource>& b) const {
            return std::less<const Resource*>()(a.get(), b.get());
        }
    };
    std::map<SmartPtr<Resource>, SmartPtr<Resource>, ByAddress> table_;
};

} // namespace Qvist::Services
