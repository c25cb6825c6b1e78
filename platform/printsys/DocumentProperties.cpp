#include "DocumentProperties.h"

namespace QvPrintSys {

void DocumentProperties::fill(OEMUIPSPARAM& param) {
    param.pPublicDM = devmode_.publicPart();
    param.pOEMDM = devmode_.privateBlock();
}

HRESULT DocumentProperties::enter(PROPSHEETUI_INFO& info) {
    return entry_.ui().DocumentPropertySheets(&info, 0);
}

} // namespace QvPrintSys
