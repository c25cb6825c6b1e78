// A settings tree as text, for whole-tree comparisons in tests: one "name<TAB>type<TAB>value"
// line per setting in name order, a child's settings under "name/".
#pragma once
#include "properties/Property.h"

#include <string>

namespace QvTesting {

inline std::string listing(const Qvist::Property& node, const std::string& prefix = "") {
    using Qvist::PropertyValue;
    std::string out;
    for (const auto& [name, child] : node) {
        out += prefix + name + "\t";
        switch (child.propertyType()) {
        case PropertyValue::Bool:
            out += std::string("Bool\t") + (static_cast<bool>(child) ? "true" : "false");
            break;
        case PropertyValue::Int:
            out += "Int\t" + std::to_string(static_cast<int>(child));
            break;
        case PropertyValue::String:
            out += "String\t" + static_cast<std::string>(child);
            break;
        default:
            out += "Type" + std::to_string(child.propertyType()) + "\t";
        }
        out += "\n";
        out += listing(child, prefix + name + "/");
    }
    return out;
}

// "type:value" of one setting of the tree, "missing" when there is none.
inline std::string valueOf(const Qvist::Property& tree, const std::string& name) {
    auto at = tree.find(name);
    if (at == tree.end())
        return "missing";
    Qvist::Property holder;
    holder["k"] = Qvist::PropertyValue(at->second);
    std::string line = listing(holder);
    line = line.substr(2, line.size() - 3); // without "k<TAB>" and the line end
    return line.replace(line.find('\t'), 1, ":");
}

} // namespace QvTesting
