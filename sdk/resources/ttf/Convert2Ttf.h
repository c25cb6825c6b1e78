// The conversion of any font the font library reads into a plain TrueType font: quadratic
// outlines, a format-4 Unicode cmap and thirteen tables, for the output-language writers.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "resources/ttf/TTFGlyph.h"
#include "resources/ttf/TTFWriter.h"

namespace Qvist::Convert2Ttf {

// Reads the font from the start of `font` and writes the TrueType font at the position of
// `out`. Outlines, metrics and the head table's units per em are the source's own;
// `unitsPerEm` stands in only for a face that gives none. The face's (0, 3) character map is
// used, else its (3, 1) map. False, nothing written, when the library cannot start, the font
// does not open or it has neither map.
bool convert2ttf(SmartPtr<BackingStore> font, SmartPtr<BackingStore> out, int unitsPerEm);

// Adds the tables of a converted font that say nothing of its glyphs: "post" of version 1 (the
// standard glyph order), all else 0, and "cvt " (2 bytes), "prep" and "fpgm" (1 byte each) of
// zeros.
void addFixedTables(TTFWriter& writer);

// Adds to the glyph the quadratics that follow the cubic from the glyph's last point through
// the two controls to the end, each as its control point off the curve and its end point on
// it, in whole units. A quadratic is taken when its middle lies within half a unit of the
// cubic's, else the cubic is halved, at most ten times over.
void addCubic(TTFGlyph& glyph, double x1, double y1, double x2, double y2, double x3, double y3);

} // namespace Qvist::Convert2Ttf
