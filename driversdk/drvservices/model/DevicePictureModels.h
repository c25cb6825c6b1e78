// The two lists of "ModelNumber" values the device picture's layers look up: the models whose
// job separator is the high one, and the models whose third drawer is their low variant's.
#pragma once
#include <array>
#include <string>

namespace Qvist {

extern const std::array<const char*, 8> kSeparatorModels;
extern const std::array<const char*, 2> kDrawer3Models;

// Whether the model's job separator finisher is drawn as the high separator ("H").
bool isSeparatorModel(const std::string& modelNumber);
// Whether the model's third drawer is drawn from its low variant under its own number.
bool isDrawer3Model(const std::string& modelNumber);

} // namespace Qvist
