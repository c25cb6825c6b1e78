// The captions of the driver's paper size names, as localisation references: the settings
// summary and the preview's labels show the same ones, and each adds its own for the envelopes
// and the custom paper size.
#pragma once
#include <utility>
#include <vector>

namespace Qvist {

using PaperLabel = std::pair<const char*, const char*>; // paper name, caption

// The shared captions, then `own` (the envelopes and "Custom" as the caller names them).
std::vector<PaperLabel> paperLabels(const std::vector<PaperLabel>& own);

} // namespace Qvist
