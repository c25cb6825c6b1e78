// The library's one export: the pipeline's controller gets a new instance of each built-in
// subfilter through it, appended in the library's order after what the vector holds.
#include "colour/SubfilterBlackText.h"
#include "colour/SubfilterGrayscaleGraphics.h"
#include "SubfilterPageLayoutPoster.h"
#include "colour/SubfilterGrayscaleText.h"
#include "colour/SubfilterOpacityFlatten.h"
#include "colour/SubfilterImageMono.h"
#include "colour/SubfilterImageRotate.h"
#include "SubfilterPageLayout_Booklet.h"
#include "SubfilterPageLayoutNup.h"
#include "SubfilterPageOrientationProc.h"
#include "secpattern/SubfilterHSPEnhanced.h"
#include "SubfilterPageLayout_Standard.h"
#include "SubfilterPageScale.h"
#include "SubfilterPageMirror.h"
#include "SubfilterPageNegative.h"
#include "watermark/SubfilterWatermark.h"
#include "overlays/SubfilterOverlayCreate.h"
#include "overlays/SubfilterOverlayUse.h"
#include "redirect/SubfilterTandemPrint.h"
#include "secpattern/SubfilterHsp.h"
#include "redirect/SubfilterPRNRedirect.h"
#include "SubfilterBlankPage.h"
#include "SubfilterFixDependencies.h"

#include <vector>

using Qvist::Controller;
using Qvist::SmartPtr;
using Qvist::SubfilterCore;

namespace {

template <class T>
void append(const SmartPtr<Controller>& controller, std::vector<SmartPtr<SubfilterCore>>& filters) {
    filters.push_back(SmartPtr<SubfilterCore>(new T(controller)));
}

} // namespace

// Each subfilter joins the vector as soon as it is made, so a failure part way leaves those
// made before it there; the library keeps no reference to any of them.
extern "C" __attribute__((visibility("default"))) void
RegisterSubfilter(SmartPtr<Controller> controller, std::vector<SmartPtr<SubfilterCore>>& filters) {
    append<SubfilterBlackText>(controller, filters);
    append<SubfilterGrayscaleGraphics>(controller, filters);
    append<SubfilterPageLayoutPoster>(controller, filters);
    append<SubfilterGrayscaleText>(controller, filters);
    append<SubfilterOpacityFlatten>(controller, filters);
    append<SubfilterImageMono>(controller, filters);
    append<SubfilterImageRotate>(controller, filters);
    append<SubfilterPageLayout_Booklet>(controller, filters);
    append<SubfilterPageLayoutNup>(controller, filters);
    append<SubfilterPageOrientationProc>(controller, filters);
    append<SubfilterHSPEnhanced>(controller, filters);
    append<SubfilterPageLayout_Standard>(controller, filters);
    append<SubfilterPageScale>(controller, filters);
    append<SubfilterPageMirror>(controller, filters);
    append<SubfilterPageNegative>(controller, filters);
    append<SubfilterWatermark>(controller, filters);
    append<SubfilterOverlayCreate>(controller, filters);
    append<SubfilterOverlayUse>(controller, filters);
    append<SubfilterTandemPrint>(controller, filters);
    append<SubfilterHsp>(controller, filters);
    append<SubfilterPRNRedirect>(controller, filters);
    append<SubfilterBlankPage>(controller, filters);
    append<SubfilterFixDependencies>(controller, filters);
}
