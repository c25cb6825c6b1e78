/*
 * Constructs the "grayscale.text" subfilter of the per-page stage through SubfilterCore.
 */
#include "SubfilterGrayscaleText.h"

SubfilterGrayscaleText::SubfilterGrayscaleText(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("grayscale.text", Qvist::PER_PAGE, std::move(controller)) {}
