// "overlay.create", a subfilter of the per-page stage that takes no part in the page work: at
// the start of a job with "PrintJob" "Overlay" and a target in "OverlayDestFileName" it puts one
// overlay writer in place of the controller's writers, so the job's first page of each document
// goes into the overlay file and nothing reaches a printer. It records its decision in the job's
// "creatingOverlay".
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

class SubfilterOverlayCreate : public Qvist::SubfilterCore {
public:
    explicit SubfilterOverlayCreate(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterOverlayCreate() override;

    void startJob() override;
};
