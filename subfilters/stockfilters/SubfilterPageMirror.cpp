#include "SubfilterPageMirror.h"

SubfilterPageMirror::SubfilterPageMirror(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("pagemirror", Qvist::PER_PAGE, std::move(controller)) {}
