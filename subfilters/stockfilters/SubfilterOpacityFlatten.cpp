/*
 * Constructs the per-page subfilter "opacityflatten" and enables it at job start, whatever the
 * job's settings.
 */
#include "SubfilterOpacityFlatten.h"

SubfilterOpacityFlatten::SubfilterOpacityFlatten(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("opacityflatten", Qvist::PER_PAGE, std::move(controller)) {}

void SubfilterOpacityFlatten::startJob() {
    setEnabled(true);
}
