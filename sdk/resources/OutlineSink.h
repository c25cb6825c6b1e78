// The receiver of a glyph outline's path operations, fed by the font library's outline
// decomposition in font-library coordinates.
#pragma once
#include "resources/FreeTypeTypes.h"

namespace Qvist {

class OutlineSink {
public:
    virtual ~OutlineSink() = default;

    // 0 goes on with the outline; any other value ends it with that error.
    virtual int moveTo(const FT_Vector* to) = 0;
    virtual int lineTo(const FT_Vector* to) = 0;
    virtual int conicTo(const FT_Vector* control, const FT_Vector* to) = 0;
    virtual int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to) = 0;

    // Decomposes the outline into this sink's operations, shift and delta 0, and returns the
    // library's error. What an operation throws ends the outline and is thrown again here,
    // never through the library's frames.
    int decompose(const FT_Outline* outline);
};

} // namespace Qvist
