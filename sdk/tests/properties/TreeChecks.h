// Helpers shared by the property tests.
#pragma once
#include "properties/Property.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace PropertyTests {

// Labels are set by nothing in the system; a test node can set one.
struct Labelled : Qvist::Property {
    Labelled(const Qvist::PropertyValue& v, const std::string& l) : Property(v) { setLabel(l); }
};

// Every node below `p` names its holder as parent.
inline void expectLinked(const Qvist::Property& p) {
    for (const auto& entry : p) {
        ASSERT_TRUE(entry.second.hasParent()) << entry.first;
        EXPECT_EQ(&entry.second.getParent(), &p) << entry.first;
        expectLinked(entry.second);
    }
}

using Flat = std::map<std::string, std::string>;

// The direct children as texts (Empty ones show as "0").
inline Flat flat(const Qvist::Property& p) {
    Flat out;
    for (const auto& [name, child] : p)
        out[name] = static_cast<std::string>(child);
    return out;
}

} // namespace PropertyTests
