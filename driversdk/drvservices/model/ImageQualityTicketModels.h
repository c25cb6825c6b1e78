// The models, by "ModelNumber", whose image-quality settings print tickets treat apart: printer
// darkness (and the smoothing rule of that family), smoothing, and the thin-line rule of the eco
// models. The smoothing list holds the other two. A model is in a list when its number equals
// an entry exactly.
#pragma once
#include <array>
#include <string>

namespace Qvist {

extern const std::array<const char*, 7> kDarknessTicketModels;
extern const std::array<const char*, 62> kSmoothingTicketModels;
extern const std::array<const char*, 2> kEcoThinLineModels;

bool isDarknessTicketModel(const std::string& modelNumber);
bool isSmoothingTicketModel(const std::string& modelNumber);
bool isEcoThinLineModel(const std::string& modelNumber);

} // namespace Qvist
