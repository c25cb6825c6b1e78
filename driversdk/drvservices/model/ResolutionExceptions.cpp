#include "model/ResolutionExceptions.h"

#include "core/TextConv.h"

namespace Qvist {

const std::array<const char*, 2> kResolutionExceptions = {"KESTROVA Mervale 8060", "KESTROVA Mervale 8060C"};

bool isResolutionException(const std::wstring& product) {
    for (const char* entry : kResolutionExceptions)
        if (widen(entry) == product)
            return true;
    return false;
}

} // namespace Qvist
