// The models whose default side margins on the wide papers ("SRA3", "_320x460mm") are short:
// values of the "ModelNumber" setting. Driver data: one list, read by the margin queries.
#pragma once
#include <array>

namespace Qvist {

extern const std::array<const char*, 23> kShortMarginModels;

} // namespace Qvist
