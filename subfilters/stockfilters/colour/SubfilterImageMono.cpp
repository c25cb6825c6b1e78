#include "colour/SubfilterImageMono.h"

SubfilterImageMono::SubfilterImageMono(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("image.mono", Qvist::PER_PAGE, std::move(controller)) {}
