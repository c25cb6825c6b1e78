// The small operations the page scaling subfilter fits a page onto its sheet with: the page's
// size with A4 at 600 dpi in place of a size that is not positive, the test of the page's size
// against the sheet turned to the job's orientation, and the clip rectangle of an area less
// four margins. None keeps any state.
#pragma once
#include "core/SmartPtr.h"
#include "dom/FixedPage.h"
#include "dom/Path.h"

#include <cstdint>

namespace Qvist::Stock {
// A4 at 600 dpi, in device pixels.
inline constexpr float kA4WidthAt600 = 4960.63f;
inline constexpr float kA4HeightAt600 = 7015.748f;
} // namespace Qvist::Stock

// The page's "Width" ("Height"), or the A4 side for 0, a negative size or NaN. A page without
// the attribute raises the page model's AttributeException.
float getPageWidthOrA4(Qvist::SmartPtr<Qvist::Dom::FixedPage> page);
float getPageHeightOrA4(Qvist::SmartPtr<Qvist::Dom::FixedPage> page);

// 1 when the page's size differs from the sheet's turned to the orientation, else 0. With
// `landscape` set (any value but 0) the sheet's longer side is its width, else its shorter;
// equal sides and NaN are never turned. Sizes compare exactly: NaN equals nothing, -0 equals 0.
int32_t sizeDiffersFromOriented(float pageWidth, float pageHeight, float sheetWidth, float sheetHeight,
                                int32_t landscape);

// Appends the figure M l,t L w-r,t w-r,h-b l,h-b l,t Z after what the path holds: a move, one
// line of four points back to the start, and a close. Margins are not checked against the size.
// Always true; an error of the path's operations passes to the caller.
bool addRectangleToPath(Qvist::SmartPtr<Qvist::Path> path, float width, float height, float left, float right,
                        float top, float bottom);
