#include "host/PluginConstraint.h"

namespace Qvist {

PluginConstraint::PluginConstraint(const std::string& name) : name_(name) {}

void PluginConstraint::addConstraint(ConstraintType type, const std::string& pluginName) {
    constraints_.insert({type, pluginName});
}

void PluginConstraint::invalidPlugins(std::set<std::string>& out) const {
    for (const Pair& pair : constraints_)
        if (pair.first == Excludes)
            out.insert(pair.second);
}

bool PluginConstraint::operator<(const PluginConstraint& other) const {
    for (const auto& [type, name] : constraints_) {
        if (type == BeforeAll)
            return true;
        bool namesOther = name == other.name_;
        if ((type == Before || type == BeforeRequired || type == BeforeWeak) && namesOther)
            return true;
        if (type == After && namesOther)
            return false;
    }
    bool result = false;
    for (const auto& [type, name] : other.constraints_) {
        if (type == BeforeAll)
            return false;
        bool namesThis = name == name_;
        if (type == Before || type == BeforeRequired) {
            result = true;
            if (namesThis)
                return false;
        } else if (type == BeforeWeak && namesThis) {
            return false;
        } else if (type == After && namesThis) {
            return true;
        }
    }
    return result;
}

} // namespace Qvist
