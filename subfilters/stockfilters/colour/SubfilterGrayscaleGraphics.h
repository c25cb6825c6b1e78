// "grayscale.graphics", the greyscale subfilter of path elements: each path's fill and stroke
// ("Fill" and "Stroke" colours, or without them the solid brushes of "Path.Fill" and
// "Path.Stroke") and the solid brush of its GDI fill become grey. A "FillGDIBrush" colour is
// turned into a "Path.FillGDIBrush" element holding the grey brush.
#pragma once
#include "colour/SubfilterGrayscale.h"
#include "pipeline/PageElementCache.h"

class SubfilterGrayscaleGraphics : public SubfilterGrayscale {
public:
    explicit SubfilterGrayscaleGraphics(Qvist::SmartPtr<Qvist::Controller> controller);
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> page) override;
};
