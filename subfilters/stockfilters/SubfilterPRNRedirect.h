// "prnredirect", the subfilter that redirects a job's printer data into a file; a subfilter of the per-page
// stage. Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterPRNRedirect : public Qvist::SubfilterCore {
public:
    explicit SubfilterPRNRedirect(Qvist::SmartPtr<Qvist::Controller> controller);
};
