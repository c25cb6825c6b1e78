#include "SubfilterTandemPrint.h"

SubfilterTandemPrint::SubfilterTandemPrint(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("tandemprint", Qvist::PER_PAGE, std::move(controller)) {}
