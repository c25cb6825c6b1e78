// "pagemirror", the page mirror subfilter; a subfilter of the per-page stage.
// Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterPageMirror : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageMirror(Qvist::SmartPtr<Qvist::Controller> controller);
};
