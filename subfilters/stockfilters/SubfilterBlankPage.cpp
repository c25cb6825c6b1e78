#include "SubfilterBlankPage.h"

SubfilterBlankPage::SubfilterBlankPage(Qvist::SmartPtr<Qvist::Controller> controller)
    : SubfilterCore("blankpage", Qvist::PRE_SPLIT, std::move(controller)) {}
