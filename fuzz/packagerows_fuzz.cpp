// Any text as the package manager's answer of valid packages, made into the rows of the
// download-service dialog's package details.
#include "FennickPackageRows.h"
#include "tessel/TesselException.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TesselCore::json answer;
    try {
        answer = TesselCore::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const TesselException&) {
        return 0;
    }
    Qvist::XUL::DefaultListViewData list;
    Qvist::appendPackageRows(answer, list);
    return 0;
}
