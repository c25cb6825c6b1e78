// "pageorientationproc", the page orientation subfilter of the pre-split stage: pages of a job in
// a reversed orientation, and A3 and Ledger pages of a job that asks for the A3/Ledger turn
// ("Rotate180ForA3LD" "Rotate180"), are turned by 180 degrees about their centre and given the
// plain orientation. Pages of a job that prints an overlay are never turned.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

#include <string>

class SubfilterPageOrientationProc : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageOrientationProc(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterPageOrientationProc() override;

    // "ReversePortrait" gives "Portrait", "ReverseLandscape" gives "Landscape"; any other text
    // is returned as it is.
    static std::string normalizeOrientation(const std::string& orientation);

    // Reads the job's orientation and A3/Ledger request; writes the plain "SheetOrientation".
    void startJob() override;
    void startDocument() override;
    // The turn is decided for each page on its own: the job's reversed orientation, or this
    // page's A3 or Ledger paper in A3/Ledger mode.
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

private:
    bool overlayOn = false; // the job prints an overlay
    bool reverse = false;   // the job is in a reversed orientation
    bool rotate180 = false; // the job asks for the A3/Ledger turn
    std::string jobOrientation;
};
