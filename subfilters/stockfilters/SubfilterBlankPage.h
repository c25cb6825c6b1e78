// "blankpage", the blank page subfilter: a blank back after each page of a letterhead job; a subfilter of the
// pre-split stage. Until its work is built it keeps the base behaviour: disabled, pages passed on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterBlankPage : public Qvist::SubfilterCore {
public:
    explicit SubfilterBlankPage(Qvist::SmartPtr<Qvist::Controller> controller);
};
