// "blacktext", the black text subfilter: coloured text printed black; a subfilter of the per-page stage.
// Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterBlackText : public Qvist::SubfilterCore {
public:
    explicit SubfilterBlackText(Qvist::SmartPtr<Qvist::Controller> controller);
};
