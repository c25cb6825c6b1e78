#include "colour/SubfilterImageRotate.h"

SubfilterImageRotate::SubfilterImageRotate(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("image.rotate", Qvist::PER_PAGE, std::move(controller)) {}

void SubfilterImageRotate::startJob() {
    setEnabled(true);
}
