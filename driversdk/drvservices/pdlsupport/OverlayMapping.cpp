#include "pdlsupport/OverlayMapping.h"

namespace Qvist {

OverlayMapping::OverlayMapping(const File& folder, bool alternate)
    : file(folder / File(alternate ? L"ovlNmFleB3.flo" : L"ovlNmFl.flo")) {}

OverlayMapping::~OverlayMapping() = default;

std::wstring getUserPath() {
    return std::wstring();
}

void getDriverPath(Printer, wchar_t*) {}

} // namespace Qvist
