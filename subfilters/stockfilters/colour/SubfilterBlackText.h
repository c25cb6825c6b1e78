// "blacktext", the black text subfilter of the per-page stage: in a job with "AllTextBlack", each
// glyph run filled with a solid colour other than white is filled opaque black.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

class SubfilterBlackText : public Qvist::SubfilterCore {
public:
    explicit SubfilterBlackText(Qvist::SmartPtr<Qvist::Controller> controller);

    // On for the job when its "AllTextBlack" is true.
    void startJob() override;
    // A run whose fill is only a "Fill" colour gets a "Glyphs.Fill" brush of it first (the
    // attribute stays); a "Fill" that is no colour, and gradient, image and visual fills, stay.
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> page) override;
};
