// The texts a set of entity references has in every locale of the "base" chrome package: what a
// name dialog reserves so that no typed name reads like one of the driver's own entries.
#pragma once
#include "ui/components/Toolkit.h"

#include <string>
#include <vector>

namespace Qvist {

// For each locale of the package "base", in the resolver's order, the localised text of each
// reference of `references` (separated by line feeds), in their order; duplicates stay.
std::vector<std::wstring> localisedInEveryLocale(XUL::Toolkit& toolkit, const std::wstring& references);

} // namespace Qvist
