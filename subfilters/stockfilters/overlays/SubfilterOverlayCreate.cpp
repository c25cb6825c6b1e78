#include "overlays/SubfilterOverlayCreate.h"

#include "overlays/SubfilterOverlayWriter.h"
#include "redirect/JobOutput.h"

#include "pdlsupport/JobSettingQueries.h"
#include "properties/PropertyValue.h"

#include <string>
#include <utility>

using namespace Qvist;

SubfilterOverlayCreate::SubfilterOverlayCreate(SmartPtr<Controller> controller)
    : SubfilterCore("overlay.create", PER_PAGE, std::move(controller)) {}

SubfilterOverlayCreate::~SubfilterOverlayCreate() = default;

void SubfilterOverlayCreate::startJob() {
    std::string target;
    const bool creating = IsCreatingOverlay(SmartPtr<Dom::ScopeNode>(getJob().get()), target);
    getJob()->setProperty("creatingOverlay", PropertyValue(creating), false);
    setEnabled(creating);
    SmartPtr<Controller> controller = getController();
    if (!creating || !controller)
        return;
    Stock::removeWritersBut(*controller, {});
    controller->appendFilter(SmartPtr<SubfilterCore>(new SubfilterOverlayWriter(controller, target)));
}
