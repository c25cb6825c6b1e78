// "pageorientationproc", the page orientation subfilter: 180-degree turns of reversed and A3/Ledger pages; a
// subfilter of the pre-split stage. Until its work is built it keeps the base behaviour: disabled, pages
// passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterPageOrientationProc : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageOrientationProc(Qvist::SmartPtr<Qvist::Controller> controller);
};
