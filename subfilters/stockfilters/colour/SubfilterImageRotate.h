// "image.rotate", the subfilter that finds turned images and builds upright copies; a subfilter of the
// per-page stage. It is on in every job; until its work is built it passes pages on unchanged.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterImageRotate : public Qvist::SubfilterCore {
public:
    explicit SubfilterImageRotate(Qvist::SmartPtr<Qvist::Controller> controller);
    void startJob() override;
};
