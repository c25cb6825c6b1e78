// The tandem settings tree under "TandemPrint": its nodes, the model feature each mirrors and
// its default, and the rules every reader of the tree shares.
#pragma once
#include "properties/Property.h"

#include <array>
#include <string>

namespace Qvist {

// The most copies one partner printer is given.
constexpr int kMostTandemCopies = 999;

struct TandemNode {
    const char* entry; // "0", "1", or null for a node of "TandemPrint" itself
    const char* node;
    const char* feature;
    const char* fallback; // the default; null for the model's "NumberOfCopies"
};

inline constexpr std::array<TandemNode, 8> kTandemNodes{{
    {"0", "name", "CTP_Device0Name", "None"},
    {"0", "count", "CTPDevice0Value", "1"},
    {"1", "name", "CTP_Device1Name", "None"},
    {"1", "count", "CTPDevice1Value", "1"},
    {nullptr, "always_use", "AlwaysUseSetting", "False"},
    {nullptr, "auto", "AutoOutputDevice", "False"},
    {nullptr, "mode", "CTPModeOptions", "Relay"},
    {nullptr, "total", "CTPTotalValue", nullptr},
}};

// The node under the "TandemPrint" element; the const form reads a missing node as empty.
inline Property& nodeOf(Property& root, const TandemNode& node) {
    return node.entry ? root[node.entry][node.node] : root[node.node];
}
inline const Property& nodeOf(const Property& root, const TandemNode& node) {
    return node.entry ? root[node.entry][node.node] : root[node.node];
}

// Tandem printing is on unless both partner names are exactly "None".
inline bool tandemOn(const Property& root) {
    return std::string(root["0"]["name"]) != "None" || std::string(root["1"]["name"]) != "None";
}

// Whether a partner name names a printer for the copies and for preparing it: neither "None"
// nor "0".
inline bool namesPartner(const std::wstring& name) {
    return name != L"None" && name != L"0";
}

} // namespace Qvist
