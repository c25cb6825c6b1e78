#include "SubfilterPageOrientationProc.h"

SubfilterPageOrientationProc::SubfilterPageOrientationProc(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("pageorientationproc", Qvist::PRE_SPLIT, std::move(controller)) {}
