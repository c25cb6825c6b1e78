// Ordering constraints between plug-ins, by plug-in name: which plug-in goes before which, and
// which plug-ins are ruled out.
#pragma once
#include <set>
#include <string>
#include <utility>

namespace Qvist {

enum ConstraintType {
    BeforeAll = 0,
    Before = 1,
    BeforeRequired = 2,
    Excludes = 3,
    BeforeWeak = 4,
    After = 5,
};

class PluginConstraint {
public:
    using Pair = std::pair<ConstraintType, std::string>;
    using Pairs = std::set<Pair>;

    explicit PluginConstraint(const std::string& name);

    const std::string& getName() const { return name_; }

    void addConstraint(ConstraintType type, const std::string& pluginName);
    Pairs::iterator begin() { return constraints_.begin(); }
    Pairs::iterator end() { return constraints_.end(); }
    Pairs::const_iterator begin() const { return constraints_.begin(); }
    Pairs::const_iterator end() const { return constraints_.end(); }

    // Adds the names that an Excludes pair rules out; what `out` held stays.
    void invalidPlugins(std::set<std::string>& out) const;
    // Whether this plug-in goes before the other's.
    bool operator<(const PluginConstraint& other) const;

private:
    std::string name_;
    Pairs constraints_;
};

} // namespace Qvist
