// "grayscale.graphics", the greyscale subfilter of path fills and strokes; a subfilter of the per-page stage.
// Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterGrayscaleGraphics : public Qvist::SubfilterCore {
public:
    explicit SubfilterGrayscaleGraphics(Qvist::SmartPtr<Qvist::Controller> controller);
};
