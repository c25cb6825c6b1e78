#include "SubfilterFixDependencies.h"

SubfilterFixDependencies::SubfilterFixDependencies(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("fixdependencies", Qvist::PER_PAGE, std::move(controller)) {}

void SubfilterFixDependencies::startJob() {
    setEnabled(true);
}
