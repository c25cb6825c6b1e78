// The pattern archive's model codes: which entry of the archive holds a printer model's dot
// patterns, and how its density records are chosen. The codes and model-number lists come with
// the archive; this table is the one copy of them in the library.
#pragma once
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <string>

namespace Qvist::Stock {

// The three-character code of the job's model ("ModelSelection", "ModelNumber" and the family's
// variant setting): the first row of the table whose family matches decides.
std::string hspModelCode(const SubfilterCore& filter);

// Whether the family chooses its density pair by "HspVisibleDensity" and "HspInvisibleDensity"
// (records 2v + 6 and 2i + 7) rather than by "HspDensity" (records 2d and 2d + 1).
bool hspHasDensityPair(const std::string& family);

} // namespace Qvist::Stock
