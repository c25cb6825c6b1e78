// "grayscale.text", the greyscale subfilter of glyph runs: each run's "Fill" colour, or without
// one the solid brush of its "Glyphs.Fill", becomes grey.
#pragma once
#include "colour/SubfilterGrayscale.h"
#include "pipeline/PageElementCache.h"

class SubfilterGrayscaleText : public SubfilterGrayscale {
public:
    explicit SubfilterGrayscaleText(Qvist::SmartPtr<Qvist::Controller> controller);
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> page) override;
};
